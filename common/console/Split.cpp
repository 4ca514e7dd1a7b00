/*
 * Builds the toolbar frame as one HTML page. render() turns a visitor away first, then reads the
 * query, lets breadcrumb() resolve folder ids to names through the database, and encodes the
 * result once with breadcrumbHtml(). Only then does it write the page, followed by the block from
 * script() that fits the buttons to the mode. Folder names travel as raw text until that single
 * encoding step, so the lookup helpers must not encode. The late-bound members at the end reuse
 * the same helpers and return that raw text.
 */
#include "common/console/Split.h"

#include "common/console/ToolbarModes.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Matched as a whole and without regard to case, so a tag with one more attribute does not match
// and is encoded as text. Output always uses this lower-case spelling.
constexpr std::string_view kRedOpen = "<font color=red>";
constexpr std::string_view kRedClose = "</font>";

// The pieces of a TS path ("id1,id2,"), the empty one after the last comma left out.
std::vector<std::string> pathIds(const std::string& ts) {
  // Every id must end in a comma: "b,a," gives b and a, while "b,a" gives b alone.
  std::vector<std::string> ids;
  size_t start = 0;
  for (size_t comma; (comma = ts.find(',', start)) != std::string::npos; start = comma + 1)
    ids.push_back(ts.substr(start, comma - start));
  return ids;
}

// "0" stands for "no folder" from here on: breadcrumb() skips its lookup for it, and the cancel
// addresses carry it as the folder id.
std::string orZero(std::string s) { return s.empty() ? "0" : s; }

// The section title for folder types 0 to 3, or nullptr, which tells breadcrumb() to keep the text
// it already has.
const char* labelSection(const Variant& folderType) {
  static const char* const kSections[] = {"标签管理 >> 系统函数标签", "标签管理 >> 自由标签", "JS 管理 >> 系统 JS",
                                          "JS 管理 >> 自由 JS"};
  if (folderType.isNull() || folderType.isEmpty()) return nullptr;
  // Compared as a double, so 1.5 matches no section instead of being cut down to 1.
  double t = folderType.dbl();
  for (int i = 0; i < 4; ++i)
    if (t == i) return kSections[i];
  return nullptr;
}

}  // namespace

const MemberTable& Split::members() const {
  using M = Members<Split>;
  // Built on the first call and then shared by all instances. The strings are the names late-bound
  // callers use, so renaming one breaks them.
  static const MemberTable t(pageMembers(), {M::method("GetLabelFolderName", &Split::GetLabelFolderName, 1),
                                             M::method("GetFolderName", &Split::GetFolderName, 1),
                                             M::method("GetSubFolderName", &Split::GetSubFolderName, 1)});
  return t;
}

// Collects plain text in run and encodes it whenever a highlight tag or the end is reached. For
// "a<font color=red>b", "a" is flushed, the tag is copied, and "b" goes out with the last flush.
std::string Split::breadcrumbHtml(std::string_view raw) {
  std::string out, run;
  auto flush = [&] {
    out += text::htmlEncode(run);
    run.clear();
  };
  for (size_t i = 0; i < raw.size();) {
    if (text::startsWithNoCase(raw.substr(i), kRedOpen)) {
      flush();
      out += kRedOpen;
      i += kRedOpen.size();
    } else if (text::startsWithNoCase(raw.substr(i), kRedClose)) {
      flush();
      out += kRedClose;
      i += kRedClose.size();
    } else {
      run += raw[i++];
    }
  }
  // Without this flush the text after the last tag would be lost.
  flush();
  return out;
}

void Split::render() {
  // A visitor gets a bare strip without lookups or buttons. No alert: the
  // log-out button reloads this frame while the session is being ended,
  // and a dialog there would greet every administrator who logs out.
  if (!loggedIn()) {
    write("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
          "<link href=\"Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
          "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" class=\"ToolbarBody\">\n"
          "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" class=\"ToolbarTable\"><tr>"
          "<td height=\"26\" class=\"sortbutton\" nowrap>你没有此项操作的权限,请先登录</td></tr></table>\n"
          "</body>\n</html>\n");
    // Ends the page for a visitor; the lookups and buttons below are for a logged-in
    // administrator.
    response().End();
  }
  Request& rq = request();
  std::string folderId = orZero(rq.QueryString("FolderID").text());
  std::string labelFolderId = orZero(rq.QueryString("LabelFolderID").text());
  // ToolbarModes::find() compares exactly with upper-case names, so the symbol has to be folded
  // before it gets there.
  std::string mode = UCase(Variant(field("ButtonSymbol"))).text();
  std::string crumb = breadcrumbHtml(breadcrumb(rq.QueryString("OpStr").text(), folderId, labelFolderId));

  // The onClick names must match the functions script() generates. The first three buttons are
  // written with article captions that the mode then replaces; the help button does not depend on
  // the mode.
  write("<html>\n<head>\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<link href=\"Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\" src=\"JS/SetFocus.js\"></script>\n"
        "<title>操作导航</title>\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" class=\"ToolbarBody\">\n"
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" class=\"ToolbarTable\">\n<tr>\n"
        "<td height=\"26\" class=\"sortbutton\" nowrap width=\"70\"><b>操作导航:</b></td>\n"
        "<td height=\"26\" class=\"sortbutton\" id=\"daohang\" nowrap><img src=\"Images/HardWare.gif\" "
        "align=\"absmiddle\">：" +
        crumb +
        "</td>\n<td height=\"26\" class=\"sortbutton\" align=\"right\" nowrap>"
        "<input type=\"button\" name=\"Button1\" id=\"Button1\" value=\"添加文章\" class=\"buttonstyle\" "
        "onClick=\"ClickButton1();\">&nbsp;"
        "<input type=\"button\" name=\"Button2\" id=\"Button2\" value=\"编辑文章\" class=\"buttonstyle\" "
        "onClick=\"ClickButton2();\">&nbsp;"
        "<input type=\"button\" name=\"Button3\" id=\"Button3\" value=\"删除文章\" class=\"buttonstyle\" "
        "onClick=\"ClickButton3();\">&nbsp;"
        "<input type=\"button\" name=\"Button4\" id=\"Button4\" value=\"查看帮助\" class=\"buttonstyle\" "
        "onClick=\"window.open('Help.html','ConsoleHelp');\">&nbsp;</td>\n"
        "</tr>\n</table>\n");
  write(script(mode, folderId));
  response().End();
}

// The click functions and the captions of the mode. Captions are applied
// once the buttons exist (the block follows them) and again on the
// document's ready-state change. A button the mode switches off is also
// hidden: its written caption (an article command) is not this page's.
// A symbol without a mode gives no button anything to do: all three are off.
std::string Split::script(std::string_view mode, const std::string& folderId) {
  const ToolbarMode* m = ToolbarModes::find(mode);
  // The table must keep its DISABLED row: m is used below without another check.
  if (!m) m = ToolbarModes::find("DISABLED");
  std::string clicks, apply;
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i + 1);
    const ToolbarButton& b = m->buttons[i];
    // A function is written even for a button that is off, with an empty body, so each onClick
    // name exists.
    clicks += "function ClickButton" + n + "(){" + ToolbarModes::clickStatements(b, folderId) + "}\n";
    std::string el = "document.getElementById('Button" + n + "')";
    if (b.kind == ToolbarButton::Kind::Disabled)
      apply += el + ".disabled=true;" + el + ".style.display='none';";
    else if (b.kind != ToolbarButton::Kind::Keep)
      apply += el + ".value='" + text::jsEncode(b.caption) + "';";
  }
  // Applying the mode twice is harmless, since it only sets fixed values.
  return "<script language=\"JavaScript\">\n" + clicks + "function ApplyToolbarMode(){" + apply +
         "}\nApplyToolbarMode();\ndocument.onreadystatechange=function(){ApplyToolbarMode();};\n</script>\n";
}

// Starts from OpStr, puts the channel path before it when there is a FolderID, then lets a label
// folder add its own path. Returns unencoded text.
std::string Split::breadcrumb(const std::string& opStr, const std::string& folderId,
                              const std::string& labelFolderId) {
  std::string text = opStr;
  if (folderId != "0") {
    text = folderPath(folderId);
    // The mixed-case tag still counts as the highlight because breadcrumbHtml() ignores case. An
    // unknown folder has an empty path, which leaves " >> " at the front.
    if (!opStr.empty()) text += " >> <Font Color=Red>" + opStr + "</Font>";
  }
  if (labelFolderId == "0") return text;
  auto rs = db().query("SELECT TS, FolderType FROM QW_LabelFolder WHERE ID = ?", {Variant(labelFolderId)});
  if (rs->eof()) return text;
  // A known section replaces everything gathered so far, OpStr included. With type 7 there is
  // none, so folder "B" followed by label folder "O" reads "B >> O".
  if (const char* section = labelSection(rs->field("FolderType"))) text = section;
  for (const std::string& id : pathIds(rs->field("TS").text())) text += " >> " + labelFolderName(id);
  // Only a label folder path is cut, to its last 30 characters. With section "标签管理 >> 自由标签" and
  // two ten-letter names the text has 40, so the first 10 go and it begins "标签 >> ". Cutting
  // before encoding keeps character references whole.
  return Right(Variant(text), Variant(30)).text();
}

// TS lists the ids from the top folder down to the folder itself, and each id costs one more
// query. An unknown folder gives an empty path.
std::string Split::folderPath(const std::string& folderId) {
  auto rs = db().query("SELECT TS FROM QW_Class WHERE ID = ?", {Variant(folderId)});
  if (rs->eof()) return "";
  std::string path;
  // A flag rather than a test for an empty path, so that a first folder without a name still gets
  // its separator.
  bool first = true;
  for (const std::string& id : pathIds(rs->field("TS").text())) {
    if (!first) path += " >> ";
    path += subFolderName(id);
    first = false;
  }
  return path;
}

// An id without a row gives an empty name, which shows in the breadcrumb as an empty step between
// separators.
std::string Split::labelFolderName(const std::string& id) {
  auto rs = db().query("SELECT FolderName FROM QW_LabelFolder WHERE ID = ?", {Variant(id)});
  return rs->eof() ? "" : rs->field("FolderName").text();
}

std::string Split::subFolderName(const std::string& id) {
  auto rs = db().query("SELECT FolderName FROM QW_Class WHERE ID = ?", {Variant(id)});
  return rs->eof() ? "" : rs->field("FolderName").text();
}

Variant Split::GetLabelFolderName(Args a) { return Variant(labelFolderName(a[0].text())); }
// Returns the whole path, such as "B >> A"; GetSubFolderName returns the last name alone.
Variant Split::GetFolderName(Args a) { return Variant(folderPath(a[0].text())); }
Variant Split::GetSubFolderName(Args a) { return Variant(subFolderName(a[0].text())); }

}  // namespace qw::common
