/*
 * Stores how the list area and the further list pages are found, tries this on the first list page
 * and asks for the link rules. render() calls save(), reads the row back and passes it to test(),
 * which hands the cut area and the next page's address to showLinkForm() through references. In
 * the edit twin recheck() goes over the stored rules in between. Complaints gather in one
 * SaveMessages, and render() shows either these or the form.
 */
#include "collect/admin/ItemListSave.h"

#include "collect/admin/ItemRow.h"
#include "collect/admin/ListProbe.h"
#include "collect/admin/SaveMessages.h"
#include "collect/engine/CollectMessages.h"
#include "cms/ContentCleaner.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/core/Error.h"
#include "host/text/CodePage.h"
#include "host/page/StoredMarkup.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// Turns each line break into one bar, be it CR LF, CR or LF, so that a, CR LF, b becomes a|b. An
// empty line gives two bars in a row, and a break at the end leaves a bar there.
std::string lineBreaksToBars(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Steps from the CR to its LF, so the pair yields a single bar. The length test keeps a CR at
    // the very end from looking past the string.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    out += (s[i] == '\r' || s[i] == '\n') ? '|' : s[i];
  }
  return out;
}

}  // namespace

// Checks and writes the two list markers and the fields of the chosen paging type. What belongs to
// other types is neither checked nor touched, so their stored values survive a change of type.
void ItemListSave::save(long itemId, SaveMessages& m) {
  auto posted = [&](const char* name) { return request().Form(name).text(); };
  auto trimmed = [&](const char* name) { return formField(name); };
  // The edit twin keeps the range and the manual list as posted.
  auto editRaw = [&](const char* name) { return twin_.edit ? posted(name) : trimmed(name); };
  const std::string ls = posted("LsString"), lo = posted("LoString"), typeText = posted("ListPaingType");
  const std::string listStr = trimmed("ListStr"), lps = posted("LPsString"), lpo = posted("LPoString");
  const std::string str1 = trimmed("ListPaingStr1"), str2 = trimmed("ListPaingStr2");
  const std::string id1 = editRaw("ListPaingID1"), id2 = editRaw("ListPaingID2");
  std::string str3 = editRaw("ListPaingStr3");

  m.check(ls.empty(), "列表开始标记不能为空");
  m.check(lo.empty(), "列表结束标记不能为空");
  long type = -1;
  // Three names stand against two values here; the third value is added once the type is read.
  // Without a type the lists stay uneven, but the message added then ends the save before they are
  // used.
  std::vector<std::string> columns{"LsString", "LoString", "ListPaingType"};
  std::vector<Variant> values{Variant(ls), Variant(lo)};
  if (typeText.empty()) {
    m.add("请选择列表索引分页类型");
  } else {
    type = CLng(Variant(typeText)).lng();
    values.emplace_back(type);
    // Both types start from the list address; type 1 also needs the markers around the link to the
    // next page.
    if (type == 0 || type == 1) {
      m.check(listStr.empty(), "列表索引页不能为空");
      columns.emplace_back("ListStr");
      values.emplace_back(listStr);
      if (type == 1) {
        m.check(lps.empty() || lpo.empty(), "索引分页开始/结束标记不能为空");
        m.check(!str1.empty() && text::charCount(str1) < ListProbe::kPatternMinimum, "索引分页重定向设置不正确(至少15个字符)");
        columns.insert(columns.end(), {"LPsString", "LPoString"});
        values.emplace_back(lps);
        values.emplace_back(lpo);
        // An empty pattern is written in the edit twin only, where clearing the field is meant to
        // clear the column. The add twin leaves the column as it is.
        if (twin_.edit || !str1.empty()) {
          columns.emplace_back("ListPaingStr1");
          values.emplace_back(str1);
        }
      }
    } else if (type == 2) {
      m.check(str2.empty(), "批量生成字符不能为空");
      // Asked before CLng(), so that words in the range fields end in a message and not in a
      // raise.
      if (IsNumeric(Variant(id1)) && IsNumeric(Variant(id2))) {
        const long a = CLng(Variant(id1)).lng(), b = CLng(Variant(id2)).lng();
        // Fails only when both ends are 0: 0 to 5 passes, and so does 5 to 1.
        m.check(a == 0 && b == 0, "批量生成范围设置不正确");
        columns.insert(columns.end(), {"ListPaingStr2", "ListPaingID1", "ListPaingID2"});
        values.emplace_back(str2);
        values.emplace_back(a);
        values.emplace_back(b);
      } else {
        m.add("批量生成的范围只能是数字");
      }
    } else if (type == 3) {
      m.check(str3.empty(), "列表索引分页不能为空，请手动添加");
      columns.emplace_back("ListPaingStr3");
      // The list is typed one entry per line and stored as a single line with bars between the
      // entries.
      values.emplace_back(lineBreaksToBars(str3));
    } else {
      m.add("请选择列表索引分页类型");
    }
  }
  // Up to here nothing has been written; from here on the columns go out together or not at all.
  if (!m.empty()) return;
  std::string set;
  // The values follow the order of the names, with the item key behind them for the WHERE.
  for (const std::string& c : columns) set += (set.empty() ? "" : ", ") + c + " = ?";
  values.emplace_back(itemId);
  if (items().execute("UPDATE QW_CollectItem SET " + set + " WHERE ItemID = ?", values) == 0)
    raise(err::General, "no collection item has this key");
}

// Runs the shared check with this step's wording; the texts are matched by position.
void ItemListSave::recheck(const ItemRow& r, SaveMessages& m) {
  static constexpr ListProbe::RecheckTexts kTexts{
      "列表开始标记不能为空！", "列表结束标记不能为空！", "列表索引页不能为空！", "索引分页开始/结束标记不能为空！",
      "索引分页绝对链接设置不正确(请留空或者字符>15个)！", "批量生成原字符串不能为空！", "批量生成的范围不正确！",
      "批量生成的范围不正确！无", "索引分页不能为空！", "参数错误，请选择索引分页类型", "请将登录信息填写完整"};
  ListProbe::recheck(r, m, kTexts);
}

// Fetches the first list page with the stored rules. area receives the cut list, and next the
// address of the following page or nothing. Each false comes with a message in m, which is what
// render() goes by; area may then hold kFalse and must not be shown.
bool ItemListSave::test(long itemId, const ItemRow& r, SaveMessages& m, std::string& area, std::string& next) {
  const long type = r.number("ListPaingType");
  const std::string address = ListProbe::firstAddress(r);
  // Must come before the fetch, as the list page may be readable only after the login. Here it is
  // done in both twins and after a save too.
  if (r.number("LoginType") == 1 && !ListProbe::logIn(items(), itemId, r)) {
    m.add(twin_.edit ? "登录网站时发生错误，请确认登录信息的正确性！" : "网站登录失败，请检查登录参数！");
    return false;
  }
  const std::string page = HttpFetch::getPage(Variant(address));
  if (page == kFalse) {
    m.add("在获取:" + htmlEncode(address) + (twin_.edit ? "网页源码时发生错误。" : "网页源码时发生错误"));
    return false;
  }
  // Not finding a next page is no error, since a list can end on its first page. next then stays
  // empty and the form leaves out that block.
  if (type == 1) {
    std::string start = r.text("LPsString"), end = r.text("LPoString");
    const std::string raw = MarkerCut::paging(Variant(page), start, end, false, false);
    if (raw != kFalse) {
      const std::string pattern = r.text("ListPaingStr1");
      next = pattern.empty() ? MarkerCut::definiteUrl(Variant(raw), Variant(address)) : ListProbe::replaceId(pattern, raw);
      // showLinkForm() asks only whether next is empty, so kFalse has to be cleared or it would be
      // shown as an address.
      if (next == kFalse) next.clear();
    }
  }
  std::string start = r.text("LsString"), end = r.text("LoString");
  area = MarkerCut::body(Variant(page), start, end, false, false);
  if (area == kFalse) {
    m.add(twin_.edit ? std::string("在截取列表时发生错误。") : "在截取:" + htmlEncode(address) + "列表时发生错误");
    return false;
  }
  return true;
}

// Checks the right before anything is read or written. The add twin saves on every call, the edit
// twin only with its action; without it the stored rules are tested as they are.
void ItemListSave::render() {
  requireRight("QWCL10001");
  SaveMessages m;
  const std::string idText = twin_.edit ? field("ItemID") : formField("ItemID");
  // Stops before CLng(), which needs a number to convert.
  if (idText.empty()) {
    write(CollectMessages::errorPage(twin_.edit ? "<br><li>参数错误，项目ID不能为空！</li>"
                                                : "<br><li>参数错误，请从有效链接进入</li>"));
    return;
  }
  const long itemId = CLng(Variant(idText)).lng();
  if (!twin_.edit || field("Action") == "SaveEdit") save(itemId, m);
  ItemRow r;
  if (m.empty()) {
    // Read after the save, so that the test sees the row as stored.
    if (!r.load(items(), itemId)) m.add("参数错误，项目ID不能为空");
    if (twin_.edit) recheck(r, m);
  }
  std::string area, next;
  if (m.empty()) test(itemId, r, m, area, next);
  // Asked again because test() adds its own messages; nothing has been written to the page so far.
  if (!m.empty()) {
    write(CollectMessages::errorPage(m.html()));
    return;
  }
  showLinkForm(r, itemId, area, next);
}

// Prints the form for the link rules and below it the result of the test. The cut area is remote
// markup, so it passes through the cleaner and is then shown in a frame.
void ItemListSave::showLinkForm(const ItemRow& r, long itemId, const std::string& area, const std::string& next) {
  const bool edit = twin_.edit;
  // -1 matches neither button, so an edited item without a stored type shows none checked. The add
  // twin starts with 0.
  const long type = edit ? (r.text("HttpUrlType").empty() ? -1 : r.number("HttpUrlType")) : 0;
  auto area49 = [&](const char* name) {
    return std::string("<textarea name=\"") + name + "\" id=\"" + name + "\" cols=\"49\" rows=\"7\">" +
           (edit ? htmlEncode(r.text(name)) : std::string()) + "</textarea>";
  };
  // A click also switches the pattern row: 1 shows it, 0 hides it.
  auto radio = [&](int v, const char* caption) {
    return "<input type=\"radio\" name=\"HttpUrlType\" value=\"" + std::to_string(v) + "\"" +
           (type == v ? " checked" : "") + " onclick=\"document.getElementById('UrlRow').style.display='" +
           (v == 1 ? "" : "none") + "';\">" + caption + " ";
  };
  // The pattern row opens hidden unless the type is 1, in line with the buttons. A hidden field is
  // still posted, but the link step stores it for type 1 only.
  std::string out = WizardTwin::head() + twin_.stepBar(3) + "<form accept-charset=\"GB18030\" name=\"form1\" id=\"form1\" method=\"post\" action=\"" +
                    twin_.page(4) +
                    "\">\n<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" "
                    "class=\"border\">\n<tr class=\"tdbg\"><td width=\"20%\" align=\"right\">链接开始标记：</td><td>" +
                    area49("HsString") +
                    "</td></tr>\n<tr class=\"tdbg\"><td align=\"right\">链接结束标记：</td><td>" + area49("HoString") +
                    "</td></tr>\n<tr class=\"tdbg\"><td align=\"right\">" + (edit ? "链接特殊处理：" : "链接处理类型：") +
                    "</td><td>" + radio(0, "自动处理") + radio(1, edit ? "重新定位" : "重新定向") +
                    "</td></tr>\n<tr class=\"tdbg\" id=\"UrlRow\"" + (type == 1 ? "" : " style=\"display:none\"") +
                    "><td align=\"right\">" + (edit ? "绝对链接字符：" : "重新定向链接字符：") +
                    "</td><td><input name=\"HttpUrlStr\" type=\"text\" id=\"HttpUrlStr\" size=\"50\" maxlength=\"200\" "
                    "value=\"" +
                    (edit ? attrEncode(r.text("HttpUrlStr")) : std::string()) + "\">" +
                    (edit ? "" : "<br>格式：http://www.example.com/news/show.asp?id={$ID}") +
                    "</td></tr>\n<tr class=\"tdbg\"><td colspan=\"2\" align=\"center\"><input type=\"button\" "
                    "value=\"上&nbsp;一&nbsp;步\" onclick=\"history.back();\"> <input type=\"submit\" name=\"Submit\" "
                    "value=\"下&nbsp;一&nbsp;步\"></td></tr>\n</table>\n" +
                    twin_.carry(itemId) +
                    "</form>\n<br>\n<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" "
                    "class=\"border\">\n<tr class=\"title\"><td align=\"center\" height=\"22\"><b>列 表 截 取 测 试</b>"
                    "</td></tr>\n<tr class=\"tdbg\"><td>" +
                    StoredMarkup::framed(cms::ContentCleaner::clean(area)).markup() + "</td></tr>\n</table>\n";
  // Appears only when test() found a following page, so the user can open it and compare.
  if (!next.empty())
    out += "<br>\n<table width=\"80%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\" "
           "class=\"border\">\n<tr class=\"tdbg\"><td>下一页列表：" +
           text::StoredAddress::link(next, "<font color=red>" + htmlEncode(next) + "</font>", "target=\"_blank\"") +
           "</td></tr>\n</table>\n";
  write(out + "</body>\n</html>\n");
}

}  // namespace qw::collect
