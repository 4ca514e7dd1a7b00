/*
 * Holds what the record pages share: checks of posted values, the folder and key of a topic, and
 * the form for both add and edit. The checked functions return the cleaned value or answer with an
 * alert that ends the page, so their callers use the result without a further test. isFolderName
 * is the base rule for names that become part of a path, and specialFolder relies on its callers
 * having applied it. The form marks its options from the SpecialValues the page fills in.
 */
#include "special/records/TopicRecord.h"

#include <array>
#include <filesystem>

#include "cms/ItemPages.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::special {

namespace {

// The names the form offers, the first being the one marked. checkedIndexFile does not compare
// with this list but goes by the ending, so a stored name outside it can be saved again.
constexpr std::array<std::string_view, 5> kIndexFiles = {"Index.html", "Index.htm", "Index.shtm", "Index.shtml",
                                                         "Index.asp"};

// Value and text are encoded separately, as an attribute and as page text, so names from the
// database cannot break the markup.
std::string option(std::string_view value, std::string_view text, bool selected) {
  return "<option value=\"" + text::attrEncode(value) + "\"" + (selected ? " selected" : "") + ">" +
         text::htmlEncode(text) + "</option>";
}

}  // namespace

// Removes quotes before testing, so the limit applies to what is stored: 99 counted characters
// pass, 100 do not. The name is not trimmed.
std::string checkedName(qw::PageComponent& page, std::string_view posted) {
  std::string name(posted);
  std::erase(name, '\'');
  std::erase(name, '"');
  if (name.empty()) page.services().alertBack("请输入专题名称!");
  if (text::charCount(name) >= 100) page.services().alertBack("专题名称不能超过50个字符!");
  return name;
}

long checkedTemplateId(qw::PageComponent& page, std::string_view posted, std::string_view back) {
  const std::string t = trimmedText(Variant(std::string(posted)));
  // Nine digits at most, so the largest value is 999999999, which fits even a 32-bit long and
  // keeps std::stol from overflowing. A sign, a blank inside or a letter fails the loop.
  bool whole = !t.empty() && t.size() <= 9;
  for (char c : t) whole = whole && c >= '0' && c <= '9';
  if (!whole) page.services().alertGo("请选择专题模板", back);
  return std::stol(t);
}

std::string checkedIndexFile(qw::PageComponent& page, std::string_view posted) {
  const std::string name = trimmedText(Variant(std::string(posted)));
  // The name must be a single path part and must not start with a dot. "../../index.html" fails on
  // the slash, ".html" on the leading dot, and "Index.php" on the endings below; letter case in
  // the ending does not matter.
  bool ok = isFolderName(name) && name.find('.') != 0;
  ok = ok && (text::endsWithNoCase(name, ".html") || text::endsWithNoCase(name, ".htm") ||
              text::endsWithNoCase(name, ".shtm") || text::endsWithNoCase(name, ".shtml") ||
              text::endsWithNoCase(name, ".asp"));
  if (!ok) page.services().alertBack("请选择生成专题页的文件名!");
  return name;
}

// Accepts one path part: no separator, no drive colon, no control character, and neither "." nor
// "..". Bytes from 0x80 up pass, so names in Chinese are allowed. Special_Del uses it before
// removing a folder, so loosening it widens what can be deleted.
bool isFolderName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
  return true;
}

// Joins the name unchecked and ends with a slash. An empty name would give the directory of all
// topics and ".." its parent, so test isFolderName first.
std::string specialFolder(qw::PageComponent& page, std::string_view eName) {
  Services& s = page.services();
  return cms::channelDirectory(s.config("InstallDir"), s.config("SpecialDir")) + std::string(eName) + "/";
}

bool clashesWithSite(qw::PageComponent& page, std::string_view eName) {
  std::string dir = page.services().config("SpecialDir");
  // One leading slash is dropped, so "/" becomes empty and means that topics lie directly in the
  // install directory, beside the site's own folders.
  if (!dir.empty() && (dir.front() == '/' || dir.front() == '\\')) dir.erase(0, 1);
  if (!dir.empty()) return false;  // topics live in a folder of their own
  // The site's addresses ignore letter case, so "article" names "Article/".
  std::error_code ec;
  const std::filesystem::path install = page.server().MapPath(page.services().config("InstallDir"));
  // Files count as well as folders, since any entry of that name is in the way. The error code
  // form is used for opening and stepping, so a failure ends the loop and reaches the return below
  // instead of throwing.
  for (std::filesystem::directory_iterator it(install, ec), end; !ec && it != end; it.increment(ec))
    if (text::equalsNoCase(it->path().filename().string(), eName)) return true;
  return static_cast<bool>(ec);  // an unreadable folder refuses rather than guesses
}

// Month and day have no leading zero, so 2026-1-11 and 2026-11-1 both begin "2026111". Uniqueness
// therefore rests on the caller's test and not on the date.
std::string newSpecialKey(qw::PageComponent& page) {
  const Variant now = Now();
  return Year(now).text() + Month(now).text() + Day(now).text() + page.services().randomDigits(5);
}

// Writes the whole page in one go after building the three option lists. Edit and add differ in
// title, labels, hidden Action, script checks and the fields that are locked.
void writeSpecialForm(qw::PageComponent& page, bool edit, const SpecialValues& v, std::string_view action) {
  const std::string title = edit ? "编辑专题" : "专题添加";
  std::string folders = "<option value=\"0\">--请选择--</option>";
  auto rs = page.db().query(
      "SELECT ID, FolderName FROM QW_Class WHERE TN = '0' AND DelTF = 0 ORDER BY ChannelID, FolderOrder");
  for (; !rs->eof(); rs->moveNext()) {
    const std::string id = trimmedText(rs->field(0));
    folders += option(id, edit ? rs->field(1).text() : trimmedText(rs->field(1)), id == v.folderId);
  }
  rs->close();
  // The stored template is marked; the default only when the stored one is
  // none of the list, so an unchanged save keeps the template.
  std::string templates;
  // Whether the stored template is in the list is known only after the last row, so the rows are
  // kept first and the options are built afterwards.
  bool storedShown = false;
  auto tr = page.db().query("SELECT TemplateName, TemplateID, IsDefault FROM QW_Template WHERE TemplateType = 6 "
                            "ORDER BY TemplateID");
  std::vector<std::array<std::string, 3>> rows;
  for (; !tr->eof(); tr->moveNext()) {
    rows.push_back({tr->field(0).text(), trimmedText(tr->field(1)), trimmedText(tr->field(2))});
    storedShown = storedShown || (v.templateId >= 0 && rows.back()[1] == std::to_string(v.templateId));
  }
  tr->close();
  // With template 1 stored and 2 the default, only 1 is marked; if the stored one is not listed,
  // the row whose IsDefault is "1" is marked.
  for (const auto& r : rows)
    templates += option(r[1], r[0], storedShown ? r[1] == std::to_string(v.templateId) : r[2] == "1");
  if (rows.empty()) templates = option("0", "请先添加专题页模板", true);
  // The five names, "Index.html" marked; the edit form adds the stored name
  // as a sixth option, marked last so that it shows.
  std::string files;
  for (std::string_view f : kIndexFiles) files += option(f, f, f == kIndexFiles[0]);
  // A browser shows the last option marked in a single-choice list, so this one wins over
  // "Index.html".
  if (edit) files += option(v.indexFile, v.indexFile, true);

  const std::string row = "<tr><td height=\"35\" align=\"center\">";
  const std::string mid = "</td><td>";
  // A disabled field is not posted, so the edit form sends neither English name nor date. The add
  // form's date is only readonly and does arrive with the post. The script's checks are for
  // convenience; the pages test the names again.
  page.write(
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" + title +
      "</title>\n<link href=\"../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n"
      "<script language=\"JavaScript\">\nfunction SubmitFun()\n{\n"
      " var f=document.SpecialForm;\n"
      " if (f.FolderID.value=='0') { alert('请选择一个频道!'); f.FolderID.focus(); return; }\n"
      " if (f.SpecialName.value=='') { alert('请输入专题名称!'); f.SpecialName.focus(); return; }\n" +
      std::string(edit ? ""
                       : " if (f.SpecialEName.value=='') { alert('请输入专题的英文名称!'); f.SpecialEName.focus(); "
                         "return; }\n if (!CheckEnglishStr(f.SpecialEName,'目录的英文名称')) return;\n") +
      " f.submit();\n}\n</script>\n</head>\n"
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\n"
      "<form accept-charset=\"GB18030\" name=\"SpecialForm\" method=\"post\" action=\"" +
      text::addressEncode(action) +
      "\">\n<input type=\"hidden\" name=\"channelID\" value=\"1\">\n<input type=\"hidden\" name=\"Action\" value=\"" +
      (edit ? "EditSpecial" : "AddSpecial") +
      "\">\n<table width=\"99%\" border=\"0\" align=\"center\"><tr><td>\n<fieldset><legend>" +
      (edit ? "编辑专题" : "添加专题") + "</legend>\n<table width=\"100%\" border=\"0\">\n" + row +
      "所属频道" + mid + "<select name=\"FolderID\" style=\"width:200px\">" + folders + "</select></td></tr>\n" + row +
      "专题名称" + mid + "<input name=\"SpecialName\" type=\"text\" size=\"30\" value=\"" + text::attrEncode(v.name) +
      "\"> " + (edit ? "概况情说明文字" : "概况性说明文字") + "</td></tr>\n" + row + "英文名称" + mid +
      "<input name=\"SpecialEName\" type=\"text\" size=\"30\" value=\"" + text::attrEncode(v.eName) + "\"" +
      (edit ? " disabled" : "") + "> 不能改</td></tr>\n" + row + (edit ? "专题模板" : "专题页模板") + mid +
      "<select name=\"TemplateID\">" + templates + "</select></td></tr>\n" + row + "生成专题页的文件名" + mid +
      "<select name=\"FsoSpecialIndex\">" + files + "</select></td></tr>\n" + row + "添加时间" + mid +
      "<input name=\"SpecialAddDate\" type=\"text\" size=\"30\" value=\"" + text::attrEncode(v.addDate) + "\"" +
      (edit ? " disabled" : " readonly") + "></td></tr>\n" + row + "简要说明" + mid +
      "<textarea name=\"SpecialNote\" rows=\"8\" style=\"width:80%\">" + text::htmlEncode(v.note) +
      "</textarea></td></tr>\n</table>\n</fieldset>\n</td></tr>\n<tr><td align=\"center\" height=\"35\">"
      "<input type=\"button\" class=\"buttonstyle\" value=\"" +
      (edit ? " 修 改 " : " 创 建 ") +
      "\" onclick=\"SubmitFun();\"> <input type=\"button\" class=\"buttonstyle\" value=\" 取 消 \" "
      "onclick=\"top.close();\"></td></tr>\n</table>\n</form>\n</body>\n</html>\n");
}

}  // namespace qw::special

namespace qw::special {

// Turns a page number from the address into a value that can be written into scripts and
// addresses: "12" gives 12, while "0", an empty value, ten digits or "1';alert(1)//" give 1.
long pageNumber(const Variant& v) {
  const std::string t = trimmedText(v);
  if (t.empty() || t.size() > 9) return 1;
  for (char c : t)
    if (c < '0' || c > '9') return 1;
  return std::max(1L, std::stol(t));
}

}  // namespace qw::special
