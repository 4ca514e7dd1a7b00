/*
 * Shows and saves the form for one filter. render() sends the action SaveAdd to save(); otherwise
 * it fills a Filter from the stored row, or leaves its defaults, and hands it to showForm(). The
 * form posts back to the same page with the hidden FilterID, and that key alone decides in save()
 * between an update and an insert. save() gathers its messages first and touches the database only
 * when there are none, then answers with a script that moves the browser on.
 */
#include "collect/admin/Collect_ItemFilterAdd.h"

#include "collect/admin/CollectListPage.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/CollectPickers.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// A script statement without its closing semicolon. Both answers of save() append it after a
// finished statement and close the script or the block right behind it.
constexpr const char* kListToolbar =
    "parent.frames['BottomFrame'].location.href='../Split.asp?OpStr=信息采集管理 >> <font color=red>过滤设置</font>"
    "&ButtonSymbol=Disabled'";

// A whole number of the request, raising on what is no number.
long wholeNumber(const std::string& text) { return CLng(Variant(text)).lng(); }

// The leading space lets the result follow directly on the closing quote of the attribute before
// it.
std::string selected(bool on) { return on ? " selected" : ""; }
std::string checked(bool on) { return on ? " checked" : ""; }

}  // namespace

// The initial values are the blank form for a new filter: title filter, simple replacement,
// enabled, private. An itemId of 0 means that no item is chosen, and save() refuses it.
struct Collect_ItemFilterAdd::Filter {
  long itemId = 0, object = 1, type = 1;
  bool flag = true, publicTf = false;
  std::string name, content, start, end, replacement;
};

void Collect_ItemFilterAdd::render() {
  requireRight("QWCL10003");
  const std::string action = field("Action");
  const std::string filterId = field("FilterID");
  if (action == "SaveAdd") return save(filterId);

  // The defaults stay when no key is given and also when the key has no row. In the second case
  // the key still goes into the form, so saving it takes the update branch and raises there.
  Filter f;
  if (!filterId.empty()) {
    auto rs = items().query(
        "SELECT ItemID, FilterName, FilterObject, FilterType, FilterContent, FisString, FioString, FilterRep, Flag, "
        "PublicTf FROM QW_Filters WHERE FilterID = ?",
        {Variant(wholeNumber(filterId))});
    if (!rs->eof()) {
      // Null columns read as 0 or False. An object or type of 0 then shows as the second option,
      // because showForm() compares with 1 only.
      auto num = [&](const char* n) { const Variant v = rs->field(n); return v.isNull() ? 0L : CLng(v).lng(); };
      auto flag = [&](const char* n) { const Variant v = rs->field(n); return !v.isNull() && CBool(v).boolean(); };
      f.itemId = num("ItemID");
      f.object = num("FilterObject");
      f.type = num("FilterType");
      f.flag = flag("Flag");
      f.publicTf = flag("PublicTf");
      f.name = rs->field("FilterName").text();
      f.content = rs->field("FilterContent").text();
      f.start = rs->field("FisString").text();
      f.end = rs->field("FioString").text();
      f.replacement = rs->field("FilterRep").text();
    }
  }
  showForm(f, filterId);
}

// Both groups of text boxes are always written; showset() merely hides the group that does not fit
// the chosen type. It runs once while the page loads, so a stored type of 2 opens with the start
// and end markers, and again on each change. The hidden group is still posted, which is why save()
// has to pick the texts by type.
void Collect_ItemFilterAdd::showForm(const Filter& f, const std::string& filterId) {
  // The text is escaped so that a filter holding markup, such as a closing textarea tag, stays
  // inside its box.
  auto area = [](const char* name, const std::string& text) {
    return std::string("<textarea name=\"") + name + "\" cols=\"49\" rows=\"5\" id=\"" + name + "\">" +
           htmlEncode(text) + "</textarea>";
  };
  write("<html>\n<head>\n<title>采集系统</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\n<link href=\"../Inc/Admin_Style.css\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
        "<body topmargin=\"2\" leftmargin=\"2\">\n<form accept-charset=\"GB18030\" name=\"form1\" id=\"form1\" method=\"post\" "
        "action=\"Collect_ItemFilterAdd.asp\">\n<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\" "
        "class=\"border\">\n<tr class=\"title\"><td colspan=\"2\" align=\"center\" height=\"22\"><b>添 加 新 过 滤</b>"
        "</td></tr>\n<tr class=\"tdbg\"><td width=\"20%\" align=\"right\">过滤名称：</td><td><input name=\"FilterName\" "
        "type=\"text\" id=\"FilterName\" size=\"27\" maxlength=\"30\" value=\"" +
        attrEncode(f.name) + "\"> <font color=red>*</font></td></tr>\n"
        "<tr class=\"tdbg\"><td align=\"right\">所属项目：</td><td>" +
        CollectPickers::itemSelect(items(), f.itemId) +
        " <font color=red>*</font></td></tr>\n<tr class=\"tdbg\"><td align=\"right\">过滤对象：</td><td><select "
        "name=\"FilterObject\" id=\"FilterObject\"><option value=\"1\"" +
        selected(f.object == 1) + ">标题过滤</option><option value=\"2\"" + selected(f.object != 1) +
        ">正文过滤</option></select></td></tr>\n<tr class=\"tdbg\"><td align=\"right\">过滤类型：</td><td><select "
        "name=\"FilterType\" id=\"FilterType\" onchange=\"showset(this.value);\"><option value=\"1\"" +
        selected(f.type == 1) + ">简单替换</option><option value=\"2\"" + selected(f.type != 1) +
        ">高级过滤</option></select></td></tr>\n<tr class=\"tdbg\"><td align=\"right\">使用状态：</td><td><input "
        "type=\"radio\" name=\"Flag\" value=\"yes\"" +
        checked(f.flag) + ">启用 <input type=\"radio\" name=\"Flag\" value=\"no\"" + checked(!f.flag) +
        ">禁用</td></tr>\n<tr class=\"tdbg\"><td align=\"right\">使用范围：</td><td><input type=\"radio\" "
        "name=\"PublicTf\" value=\"no\"" +
        checked(!f.publicTf) + ">私有 <input type=\"radio\" name=\"PublicTf\" value=\"yes\"" + checked(f.publicTf) +
        ">公有</td></tr>\n<tbody id=\"FilterType1\"><tr class=\"tdbg\"><td align=\"right\">内容：</td><td>" +
        area("FilterContent", f.content) +
        "</td></tr></tbody>\n<tbody id=\"FilterType2\"><tr class=\"tdbg\"><td align=\"right\">开始标记：</td><td>" +
        area("FisString", f.start) + "</td></tr>\n<tr class=\"tdbg\"><td align=\"right\">结束标记：</td><td>" +
        area("FioString", f.end) + "</td></tr></tbody>\n<tr class=\"tdbg\"><td align=\"right\">替换：</td><td>" +
        area("FilterRep", f.replacement) +
        "</td></tr>\n</table>\n<input type=\"hidden\" name=\"FilterID\" value=\"" + attrEncode(filterId) +
        "\">\n<input type=\"hidden\" name=\"Page\" value=\"" +
        std::to_string(CollectListPage::returnPage(field("Page"))) +
        "\">\n<input type=\"hidden\" name=\"Action\" value=\"SaveAdd\">\n</form>\n"
        "<script language=\"JavaScript\">\n"
        "function showset(num){document.getElementById('FilterType1').style.display=(num==1)?'':'none';"
        "document.getElementById('FilterType2').style.display=(num==1)?'none':'';}\n"
        "showset(document.form1.FilterType.value);\n"
        "function CheckForm(){var f=document.form1;"
        "if(f.FilterName.value==''){alert('请输入过滤名称');f.FilterName.focus();return false;}"
        "if(f.ItemID.value==''){alert('请选择一个项目');f.ItemID.focus();return false;}"
        "f.submit();}\n</script>\n</body>\n</html>\n");
}

// Reads the posted fields into a Filter, checks them, and builds one column list that serves both
// the update and the insert.
void Collect_ItemFilterAdd::save(const std::string& filterId) {
  Filter f;
  f.name = formField("FilterName");
  const std::string item = formField("ItemID");
  const std::string object = request().Form("FilterObject").text();
  const std::string type = request().Form("FilterType").text();
  // Filter texts are taken straight from the form, unlike the name and the item, which go through
  // formField.
  f.content = request().Form("FilterContent").text();
  f.start = request().Form("FisString").text();
  f.end = request().Form("FioString").text();
  f.replacement = request().Form("FilterRep").text();
  f.flag = request().Form("Flag").text() == "yes";
  f.publicTf = request().Form("PublicTf").text() == "yes";

  SaveMessages m;
  m.check(f.name.empty(), "过滤名称不能为空");
  // A blank item skips the conversion and keeps 0, so it gets the same message as a posted 0.
  // Other text that is no number raises instead of adding a message.
  if (!item.empty()) f.itemId = wholeNumber(item);
  m.check(f.itemId == 0, "请选择过滤所属项目");
  if (object.empty())
    m.add("请选择过滤对象");
  else
    f.object = wholeNumber(object);
  if (type.empty()) {
    m.add("请选择过滤类型");
  } else {
    f.type = wholeNumber(type);
    // Only types 1 and 2 pass, each with its own required texts, so the column choice further down
    // can treat everything other than 1 as type 2.
    if (f.type == 1)
      m.check(f.content.empty(), "过滤的内容不能为空");
    else if (f.type == 2)
      m.check(f.start.empty() || f.end.empty(), "开始/结束标记不能为空");
    else
      m.add("参数错误，请从有效链接进入");
  }
  if (!m.empty()) {
    write(CollectMessages::errorPage(m.html()));
    return;
  }

  // The columns written: those of the posted type only.
  std::vector<std::string> columns{"FilterName", "ItemID", "FilterObject", "FilterType"};
  // Values are bound by position, so each column added here or below needs its value added at the
  // same place.
  std::vector<Variant> values{Variant(f.name), Variant(f.itemId), Variant(f.object), Variant(f.type)};
  if (f.type == 1) {
    columns.emplace_back("FilterContent");
    values.emplace_back(f.content);
  } else {
    columns.insert(columns.end(), {"FisString", "FioString"});
    values.emplace_back(f.start);
    values.emplace_back(f.end);
  }
  columns.insert(columns.end(), {"FilterRep", "Flag", "PublicTf"});
  values.emplace_back(f.replacement);
  values.emplace_back(f.flag);
  values.emplace_back(f.publicTf);

  // The key is appended last because its mark stands last, in the WHERE clause. A type 1 filter
  // has eight columns, so the statement gets eight marks in SET and a ninth value for FilterID.
  if (!filterId.empty()) {
    std::string set;
    for (const std::string& c : columns) set += (set.empty() ? "" : ", ") + c + " = ?";
    values.emplace_back(wholeNumber(filterId));
    // A count of 0 means the key has no row, for instance because the filter was deleted while the
    // form was open; raising keeps the success message from being shown.
    if (items().execute("UPDATE QW_Filters SET " + set + " WHERE FilterID = ?", values) == 0)
      raise(err::General, "no filter has this key");
    write("<script>alert('过滤修改成功!');location.href='Collect_ItemFilters.asp?Page=" +
          std::to_string(CollectListPage::returnPage(field("Page"))) + "';" + kListToolbar + "</script>");
    return;
  }
  // Builds the two lists in step, one mark for each column: nine of each for type 2, eight for
  // type 1. Columns of the other type are not named, so the database gives them their default.
  std::string names, marks;
  for (const std::string& c : columns) {
    names += (names.empty() ? "" : ", ") + c;
    marks += marks.empty() ? "?" : ", ?";
  }
  items().execute("INSERT INTO QW_Filters (" + names + ") VALUES (" + marks + ")", values);
  // Confirming opens a blank form for the next filter. Declining goes to the list and resets the
  // toolbar frame, which the first branch leaves alone.
  write(std::string("<script>if (confirm('过滤添加成功，继续添加吗?')){location.href='Collect_ItemFilterAdd.asp';}"
                    "else{location.href='Collect_ItemFilters.asp';") +
        kListToolbar + "}</script>");
}

}  // namespace qw::collect
