/*
 * Builds HTML form fragments as strings and hands them back to the caller. Fixed choosers loop
 * over constant tables and mark the entry whose text equals the argument. The folder tree is
 * different: folderSelect lists the top folders, and subTree hands deeper levels to the
 * OptionLists walker, which gets its rows from folderChildren. The two information blocks embed
 * that tree through infoRow and infoBlock. The database connection is opened at the first query
 * and then shared by the later ones.
 */
#include "common/services/LabelPickers.h"

#include <algorithm>

#include "common/services/SiteConfig.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// The date-rule codes 0 to 16, shown on 1 October 2005 at 12:12.
constexpr const char* kDateRules[] = {
    "-不显示日期-", "2005-10-1", "2005.10.1",   "2005/10/1", "10/1/2005", "2005年10月",
    "2005年10月1日", "10.1.2005", "10-1-2005",   "10/1",      "10.1",      "10月1日",
    "1日12时",       "1日12点",   "12时12分",    "12:12",     "10-1",
};

// The picture-list styles 1 to 5.
constexpr const char* kPictureStyles[] = {
    "①:仅显示缩略图", "②:缩略图+名称:上下", "③:缩略图+(名称+简介:上下):左右",
    "④:(名称+简介:上下)+缩略图:左右", "⑤:名称+添加日期:左右",
};

// Texts here are both the option value and the label, and are compared with the caller's value as
// they stand, dot included.
constexpr const char* kPageExtensions[] = {".html", ".htm", ".shtm", ".shtml", ".asp"};

constexpr const char* kLinkTargets[] = {"_blank", "_parent", "_self", "_top"};

// The hidden fields that carry the snippet list's search through a save.
constexpr const char* kSearchFields[] = {"KeyWord", "SearchType", "StartDate", "EndDate"};

// For values placed between quotes in a tag. Text between tags goes through htmlEncode instead.
std::string attr(const Variant& v) { return text::attrEncode(v.text()); }

// The frame of the information blocks: a fieldset with its legend around
// a table of rows.
std::string infoBlock(const char* legend, const std::string& rows) {
  return std::string("<table width=\"96%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>"
                     "<fieldset><legend>") +
         legend + "</legend><table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\">" + rows +
         "</table></fieldset></td></tr></table>";
}

// One row of a block: the caption, then the field and its red hint in one cell.
std::string infoRow(const char* caption, const std::string& field, const char* hint) {
  // Caption, field and hint are inserted as markup, so a caller must escape any variable part of
  // the field beforehand.
  std::string row = std::string("<tr><td width=\"100\" align=\"right\">") + caption + "</td><td>" + field;
  // An empty hint leaves out the font element altogether, as the folder row of ReturnJSInfo does.
  if (*hint) row += std::string("<font color=\"#FF0000\">") + hint + "</font>";
  return row + "</td></tr>";
}

}  // namespace

// Opens the site database at first use and keeps it in db_. A tree runs one query per folder, and
// these share the connection; the choosers that use constant tables do not open one.
db::Connection& LabelPickers::db() {
  if (!db_) db_ = SiteConfig::openSiteDb(c_);
  return *db_;
}

// Returns the direct children of one folder, newest first. The folder type is not tested here: it
// filters the top level in folderSelect, and deeper folders follow their parent.
std::vector<OptionLists::TreeRow> LabelPickers::folderChildren(const std::string& parentId) {
  auto rs = db().query("SELECT ID, FolderName, TS FROM QW_LabelFolder WHERE ParentID = ? ORDER BY AddDate DESC",
                       {Variant(parentId)});
  std::vector<OptionLists::TreeRow> rows;
  for (; !rs->eof(); rs->moveNext()) {
    // A label folder's depth is the number of IDs in its path.
    std::string ts = rs->field(2).text();
    // Depth is counted from the commas in TS, so a path of "0,5,9," gives 3.
    rows.push_back(
        {trimmedText(rs->field(0)), trimmedText(rs->field(1)), static_cast<long>(std::ranges::count(ts, ','))});
  }
  return rows;
}

// Adapts folderChildren to the callback the shared walker expects. The caller must seed path with
// the folder the walk starts from, because the walker compares against it to stop at a loop.
std::string LabelPickers::subTree(const std::string& parentId, const std::string& markId,
                                  std::vector<std::string>& path) {
  OptionLists::ChildrenOf children = [this](const std::string& p) { return folderChildren(p); };
  return OptionLists::subTreeOptions(children, parentId, markId, path);
}

// Top folders are the rows whose ParentID is '0', the same value the fixed root option carries.
// Each is followed at once by its subtree, so the options come out in tree order.
std::string LabelPickers::folderSelect(const Variant& selectId, const Variant& folderType) {
  std::string mark = trimmedText(selectId);
  // A blank type counts as type 0; other text is converted to a number before it reaches the
  // query.
  Variant type = folderType.text().empty() ? Variant(0) : Variant(folderType.lng());
  // The root option is marked Selected in all cases. When a folder further down matches too, a
  // browser takes the last marked option of a single select, so the folder wins and the root
  // remains the fallback.
  std::string out =
      "<select class='textbox' style='width:200;border-style: solid; border-width: 1' name='ParentID'>"
      "<option value='0' Selected>根目录</option>";
  auto rs = db().query(
      "SELECT ID, FolderName FROM QW_LabelFolder WHERE FolderType = ? AND ParentID = '0' ORDER BY AddDate DESC",
      {type});
  for (; !rs->eof(); rs->moveNext()) {
    std::string id = trimmedText(rs->field(0));
    out += std::string("<option  ") + (id == mark ? " Selected" : "") + " value='" + text::attrEncode(id) + "'>" +
           text::htmlEncode(trimmedText(rs->field(1))) + " </option>";
    // A new path per top folder, already holding its ID, so that a descendant pointing back to it
    // ends the walk.
    std::vector<std::string> path{id};
    out += subTree(id, mark, path);
  }
  return out + "</select>";
}

Variant LabelPickers::ReturnLabelFolderTree(Args a) { return Variant(folderSelect(a[0], a[1])); }

// Returns bare options without a select around them, for a caller that supplies its own. The start
// folder itself is not listed, but it goes into the path so the walk cannot come back to it.
Variant LabelPickers::ReturnSubLabelFolderTree(Args a) {
  std::string parent = a[0].text();
  std::vector<std::string> path{parent};
  return Variant(subTree(parent, a[1].text(), path));
}

// Arguments are the name, the selected folder's ID and the description. The folder list is fixed
// to type 0, whereas ReturnJSInfo takes the type from its caller.
Variant LabelPickers::ReturnLabelInfo(Args a) {
  std::string rows =
      infoRow("标签名称",
              "<input name=\"LabelName\" type=\"text\" class=\"textbox\" id=\"LabelName\" value=\"" + attr(a[0]) + "\">",
              " *例如标签名称：&quot;推荐文章列表&quot;，则调用：&quot;{LB_推荐文章列表}&quot;。") +
      infoRow("标签目录 ", folderSelect(a[1], Variant(0)), "请选择标签归属目录，以便日后管理标签") +
      infoRow("标签描述",
              "<input name=\"Descript\" type=\"text\" class=\"textbox\" id=\"Descript\" size=\"40\" value=\"" +
                  attr(a[2]) + "\">",
              "请在此输入标签的说明,方便以后查找");
  return Variant(infoBlock("标签基本信息", rows));
}

// The first argument matters only as empty or not: text in it marks the snippet as existing. After
// it come name, file name, folder ID, folder type and description. The description is the one
// value written as element text, inside a textarea.
Variant LabelPickers::ReturnJSInfo(Args a) {
  // An existing snippet keeps its file name: the field is disabled, so the
  // browser does not post it.
  bool existing = !a[0].text().empty();
  std::string rows =
      infoRow("JS 名 称",
              "&nbsp;<input name=\"JSName\" type=\"text\" class=\"textbox\" id=\"JSName\" value=\"" + attr(a[1]) +
                  "\">",
              " *例如JS名称：&quot;推荐文章列表&quot;，则在模板中调用：&quot;{JS_推荐文章列表}&quot;（注意英文大小写及全半角）。") +
      infoRow("JS文件名",
              "<input name=\"JSFileName\" type=\"text\" class=\"textbox\" id=\"JSFileName\" value=\"" + attr(a[2]) +
                  "\" title=\"JS文件名：不能带\\/：*？“ < > | 等特殊符号\"" + (existing ? " disabled=true" : "") + ">",
              "* 例如 &quot;News.js&quot; 一定要以扩展名 &quot;.js&quot;结束") +
      infoRow("存放目录 ", folderSelect(a[3], a[4]), "") +
      infoRow("JS 描 述",
              "<textarea name=\"Descript\" id=\"Descript\" class=\"textbox\" cols=\"60\" rows=\"4\">" +
                  text::htmlEncode(a[5].text()) + "</textarea>",
              "请在此输入JS的说明,方便以后查找");
  std::string out = infoBlock("JS基本信息", rows);
  // The values come from the query string of the current request and are escaped as attributes.
  // These inputs follow the block's closing table, so they add no visible row.
  for (const char* name : kSearchFields)
    out += std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" +
           text::attrEncode(c_.request().QueryString(name).text()) + "\">";
  return Variant(out);
}

// The option value is the index into kDateRules, so inserting or reordering an entry there would
// change the meaning of codes already saved.
Variant LabelPickers::ReturnDateFormat(Args a) {
  std::string selected = a[0].text();
  std::string out;
  for (size_t code = 0; code < std::size(kDateRules); ++code) {
    std::string digits = std::to_string(code);
    // The comparison is on text: "1" marks 2005-10-1, while "01" marks nothing. The additional
    // spaces at codes 0 and 1 fall inside a tag or between options, where a browser ignores them.
    out += "<option value=\"" + digits + "\"" + (digits == selected ? " Selected" : "") + (code == 1 ? " >" : ">") +
           kDateRules[code] + "</option>" + (code == 0 ? " " : "");
  }
  return Variant(out);
}

// Lays a text input over a select, so a target can be picked or typed. The current value goes into
// the input and need not be one of kLinkTargets. The blank first option matters: without it
// "_blank" would start out selected, and picking it would fire no change event.
Variant LabelPickers::ReturnOpenTypeStr(Args a) {
  std::string out =
      "<div style=\"position:relative;\">链接目标"
      "<span style=\"margin-left:175px;width:18px;overflow:hidden;\">"
      "<select style=\"width:185px;margin-left:-167px\" onchange=\"this.parentNode.nextSibling.value=this.value\">"
      "<option value=\"\"></option>";
  for (const char* target : kLinkTargets)
    out += std::string("<option value=\"") + target + "\"> " + target + " </option>";
  // The input follows the span at once: the select's change handler writes
  // into the span's next sibling.
  out += "</select></span><input name=\"OpenType\" type=\"text\" style=\"width:175px;position:absolute;left:55px;\" "
         "value=\"" +
         attr(a[0]) + "\"></div>";
  return Variant(out);
}

Variant LabelPickers::ReturnPictureStyle(Args a) {
  std::string selected = a[0].text();
  std::string out;
  for (size_t i = 0; i < std::size(kPictureStyles); ++i) {
    // Styles count from 1 but the table from 0, so "3" marks the entry at index 2. A value outside
    // 1 to 5 marks nothing.
    std::string digits = std::to_string(i + 1);
    out += "<option value=\"" + digits + "\"" + (digits == selected ? " selected" : "") + ">" + kPictureStyles[i] +
           "</option>";
  }
  return Variant(out);
}

// The match is exact, so "html" without its dot or ".HTML" marks nothing, and the browser then
// shows the first entry, ".html".
Variant LabelPickers::GetFsoTypeStr(Args a) {
  std::string selected = a[0].text();
  std::string out = "<select name='fnametype' id='fnametype'>";
  for (const char* ext : kPageExtensions)
    out += std::string("<option value='") + ext + "'" + (selected == ext ? " selected" : "") + ">" + ext + "</option>";
  return Variant(out + "</select>");
}

}  // namespace qw::common
