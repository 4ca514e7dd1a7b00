/*
 * Turns the labels of the announcement and friend-link pages into HTML built from database rows.
 * For the friend-link page the request is first reduced to a Choice of bounded values;
 * fillLinkIndex builds the navigation, the search form and the list from it, and detailList reads
 * the request again for the pager's parameters. The grouped view goes through folderSites instead
 * and has no pager. The four members at the end take their values from Args, call the typed
 * methods and, except for GetDetailListStr, write a value back into an argument. The class holds
 * nothing but its Refresh reference, which supplies database, request, configuration and services.
 */
#include "common/generator/LinkPages.h"

#include <charconv>
#include <optional>

#include "common/generator/Refresh.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Request.h"
#include "host/text/AsciiText.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

// Serves as the LIMIT, the OFFSET step and the pager's page size, so the three stay in step: page
// 3 starts at offset 40.
constexpr long kPerPage = 20;
// Must differ from 0, which means all folders: -1 adds the FolderID condition and so finds nothing
// instead of everything. It also has to fit the int16_t in GetClassSiteList.
constexpr long kNoFolder = -1;  // a folder number no folder has
// The logo of a text link, below the installation folder.
constexpr std::string_view kPlaceholderLogo = "Skin/Default/NoLinkLogo.gif";

// A whole number as a visitor writes it: digits with an optional sign.
std::optional<long> wholeNumber(std::string_view s) {
  s = text::trimWhitespace(s);
  // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The end check refuses a number followed by other text, such as "1.5" or "12abc"; ec covers
  // text without digits and values too large for long.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// The range of a 16-bit integer, used for folder and page numbers: 32767 passes, 40000 does not.
bool in16Bits(long n) { return n >= -32768 && n <= 32767; }

// Removes both kinds of quote wherever they stand, not just around the value: a'b becomes ab.
std::string withoutQuotes(std::string s) {
  std::erase(s, '"');
  std::erase(s, '\'');
  return s;
}

// A logo address worth loading: http(s) or a site path; else the
// placeholder below `installDir`.
std::string logoAddress(std::string_view logo, std::string_view installDir) {
  // The lower-case copy serves the tests alone; the address returned keeps its own case, since
  // paths can depend on it.
  std::string lower = text::asciiLower(text::trimWhitespace(logo));
  std::string_view l = lower;
  // An address starting with "//" names another host under the page's scheme, so it does not count
  // as a site path.
  bool ok = l.starts_with("http://") || l.starts_with("https://") || (l.starts_with("/") && !l.starts_with("//"));
  return ok && l != "http://" ? std::string(text::trimWhitespace(logo))
                               : std::string(installDir) + std::string(kPlaceholderLogo);
}

// An e-mail address: one "@" with text on both sides and no blank or markup.
std::string emailAddress(std::string_view email) {
  email = text::trimWhitespace(email);
  size_t at = email.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 >= email.size() || email.find('@', at + 1) != email.npos)
    return "";
  // The loop variable is unsigned so that bytes of 0x80 and above, as in Chinese text, do not
  // compare as negative and fall under the blank test.
  for (unsigned char c : email)
    if (c <= ' ' || std::string_view("\"'<>()[]\\,;:").find(static_cast<char>(c)) != std::string_view::npos) return "";
  return std::string(email);
}

// Encodes a value for use as element text or inside a quoted attribute; the list and form code
// below use it for stored names.
std::string html(const Variant& v) { return text::htmlEncode(v.text()); }

// What the visitor asked for, as the page understands it.
struct Choice {
  // Goes false only for ClassID text that is present but no whole number; fillLinkIndex then
  // answers with the alert.
  bool classIsNumber = true;
  // These defaults are also what a refused value falls back to: linkType 2 puts no condition on
  // the type, viewKind 0 lists the newest first. Folder 0 stands for all folders.
  long classId = 0, linkType = 2, viewKind = 0, page = 1;
  std::string keyWord;
};

// Reads each request value on its own, so one bad value does not affect the others. Both
// fillLinkIndex and detailList call it and get the same answer for the same request.
Choice visitorChoice(Request& req) {
  auto query = [&req](std::string_view name) { return withoutQuotes(req.QueryString(name).text()); };
  Choice c;
  std::string classText = query("ClassID");
  // A missing ClassID counts as 0, all folders, and not as a wrong number.
  std::optional<long> classNumber = classText.empty() ? std::optional<long>(0) : wholeNumber(classText);
  c.classIsNumber = classNumber.has_value();
  // A number outside 16 bits is still a number, so ClassID=40000 raises no alert but becomes
  // kNoFolder and lists nothing.
  c.classId = classNumber && in16Bits(*classNumber) ? *classNumber : kNoFolder;
  std::optional<long> lt = wholeNumber(query("LinkType"));
  if (lt && *lt >= 0 && *lt <= 2) c.linkType = *lt;
  std::optional<long> vk = wholeNumber(query("ViewKind"));
  if (vk && *vk >= 1 && *vk <= 3) c.viewKind = *vk;
  std::optional<long> page = wholeNumber(trimmedText(req.item("page")));
  // Zero and negative pages are raised to 1; a page outside 16 bits, such as 99999, leaves the
  // default 1. The upper limit depends on the link count, so fillLinkIndex applies it.
  if (page && in16Bits(*page)) c.page = std::max(*page, 1L);
  c.keyWord = query("KeyWord");
  return c;
}

}  // namespace

// Replaces the labels one after another in the same text, so a label inside an earlier value is
// filled as well: a title holding {$GetAnnounceAuthor} shows the author. A field is read only if
// its label occurs.
std::string LinkPages::fillAnnouncement(const db::Recordset& row, std::string page) {
  // The position in this array is also the column position in the row, and index 3 is the one left
  // unencoded. Reordering it means reordering the callers' SELECT lists.
  const char* labels[] = {"{$GetAnnounceTitle}", "{$GetAnnounceAuthor}", "{$GetAnnounceDate}", "{$GetAnnounceContent}"};
  // Title, author and date are text; the content is the announcement's markup.
  for (size_t i = 0; i < 4; ++i)
    if (page.find(labels[i]) != std::string::npos)
      text::replaceAll(page, labels[i], i < 3 ? html(row.field(i)) : row.field(i).text());
  return page;
}

// Returns one table row for the caller's table, holding either a notice or an inner table of
// links, six to a line.
std::string LinkPages::folderSites(long folderId) {
  auto rs = r_.db().query(
      "SELECT LinkID, SiteName FROM QW_Link WHERE FolderID = ? AND Verific = 1 AND Locked = 0 ORDER BY LinkID",
      {Variant(folderId)});
  std::string out = "<tr><td>";
  if (rs->eof()) return out + "该类别下没有任何站点!</td></tr>";
  out += "<table width=\"100%\" border=\"0\">";
  for (int cell = 0; !rs->eof(); rs->moveNext(), ++cell) {
    // Cells 0, 6, 12 and so on start a line; all but the first also close the line before. Seven
    // sites give one line of six and one of a single cell.
    if (cell % 6 == 0) out += cell ? "</tr><tr>" : "<tr>";
    std::string name = html(rs->field("SiteName"));
    out += "<td><a href = \"ToLink.asp?LinkID=" + rs->field("LinkID").text() + "\" target='blank' title='" + name +
           "'>" + name + "</a></td>";
  }
  return out + "</tr></table></td></tr>";
}

// Here total and page go to the pager only; the caller must already have placed rs at the first
// link of that page.
std::string LinkPages::detailList(db::Recordset& rs, long total, long perPage, long page, long classId) {
  std::string out;
  const std::string installDir = r_.config("InstallDir");
  for (long shown = 0; shown < perPage && !rs.eof(); ++shown, rs.moveNext()) {
    std::string id = rs.field("LinkID").text(), name = html(rs.field("SiteName"));
    // Only a stored type of 0 is a text link; other values are shown as logo links.
    bool textLink = trimmedText(rs.field("LinkType")) == "0";
    out +=
        "<TABLE cellSpacing=1 cellPadding=4 width=100% align=center bgColor=#ffffff border=0><TBODY><TR "
        "Class=\"link_table_title\" height=20>";
    out += textLink ? "<TD width=\"14%\"><a href=\"Index.asp?LinkType=0\" title=\"按文字链接查看\">文字链接</a></TD>"
                    : "<TD width=\"14%\"><a href=\"Index.asp?LinkType=1\" title=\"按LOGO链接查看\">LOGO链接</a></TD>";
    out += "<TD width=\"36%\"><A href = \"ToLink.asp?LinkID=" + id + "\" target=\"_blank\" title=\"网站名称\"><B>" +
           name + "</B>  " + (trimmedText(rs.field("Recommend")) == "1" ? " <font color=\"red\">推荐</font>" : "") +
           "</A></TD>";
    out += "<TD width=\"15%\">";
    // Runs one query per link shown. A link whose folder no longer exists gets an empty cell and
    // stays in the list.
    auto folder = r_.db().query("SELECT FolderID, FolderName FROM QW_LinkFolder WHERE FolderID = ?",
                                {Variant(rs.field("FolderID").dbl())});
    if (!folder->eof())
      out += "<a href=\"Index.asp?ViewKind=2&ClassID=" + folder->field("FolderID").text() + "\"  Title=\"网站类别\">" +
             html(folder->field("FolderName")) + "</a>";
    out += "</TD>";
    // An address that emailAddress refuses leaves a bare "mailto:", while the webmaster's name is
    // still shown.
    out += "<TD width=\"12%\" nowrap><a href=\"mailto:" + text::htmlEncode(emailAddress(rs.field("Email").text())) +
           "\" Title=\"网站站长\">" + html(rs.field("WebMaster")) + "</a></TD>";
    const Variant& added = rs.field("AddDate");
    out += "<TD width=\"15%\" nowrap>";
    // The parts are joined without leading zeros, as in 2024-2-3; a value that is no date leaves
    // the cell empty.
    if (IsDate(added)) out += Year(added).text() + "-" + Month(added).text() + "-" + Day(added).text();
    out += "</TD><TD width=\"15%\" nowrap>点击 <B>" + rs.field("Hits").text() + "</B> 次</TD></TR><TR height=40>";
    // A text link passes an empty logo, so it shows the placeholder whatever its row stores.
    out +=
        "<TD Style = \"BORDER-RIGHT: #efefef 1px dotted; BORDER-LEFT: #efefef 1px dotted; BORDER-BOTTOM: #efefef "
        "1px dotted\" align=middle width=\"14%\"><table border=0><tr><td><A href = \"ToLink.asp?LinkID=" +
        id + "\" target=\"_blank\"><IMG height=31 src=\"" +
        text::addressEncode(logoAddress(textLink ? "" : rs.field("Logo").text(), installDir)) +
        "\" alt=\"" + name +
        "\" width=88 border=0></A></td></tr><tr><td align=\"center\"><a href=\"FriendLinkModify.asp?LinkID=" + id +
        "\">修改</a> <a href=\"FriendLinkDel.asp?LinkID=" + id + "\">删除</a></td></tr></table></TD>";
    std::string description = trimmedText(rs.field("Description"));
    out +=
        "<TD style=\"BORDER-RIGHT: #efefef 1px dotted; BORDER-BOTTOM: #efefef 1px dotted\" title=\"网站简介\" "
        "colSpan=5>" +
        (description.empty() ? std::string("暂无简介") : text::htmlEncode(description)) +
        "</TD></TR><TR><TD colSpan=6 height=3></TD></TR></TBODY></TABLE>";
  }
  // The pager carries the visitor's choices as the page understood them.
  Choice choice = visitorChoice(r_.request());
  // Uses the bounded numbers, not the raw request text. A view kind of 0 is written as an empty
  // value, which visitorChoice reads back as 0.
  std::string params = "ClassID=" + std::to_string(classId) + "&LinkType=" + std::to_string(choice.linkType) +
                       "&ViewKind=" + (choice.viewKind ? std::to_string(choice.viewKind) : std::string());
  return out + "<table width=\"100%\" aling=\"center\"><tr><td align=right>" +
         r_.services().pager(total, perPage, "Index.asp", true, "个站点", page, params) + "</td></tr></table>";
}

// Edits page in place and builds each part only if its label occurs, which spares the queries
// behind the form and the list.
bool LinkPages::fillLinkIndex(std::string& page) {
  Choice choice = visitorChoice(r_.request());
  // Checked before the first replacement, so a refused request leaves page as it came.
  if (!choice.classIsNumber) {
    r_.services().alert("非法参数!");
    return false;
  }
  long classId = choice.classId, linkType = choice.linkType, viewKind = choice.viewKind, pageNo = choice.page;
  const std::string& keyWord = choice.keyWord;

  std::string site = r_.siteDomain();
  if (page.find("{$GetLinkCommonInfo}") != std::string::npos) {
    std::string base = text::addressEncode(site) + "FriendLink/";
    text::replaceAll(page, "{$GetLinkCommonInfo}",
                     "<a href=\"" + base + "Index.asp\">常规查看</a> | <a href=\"" + base +
                         "Index.asp?ViewKind=1\">按点击数查看</a> | <a href=\"" + base +
                         "Index.asp?ViewKind=2\">按类别查看</a> | <a href=\"" + base +
                         "Index.asp?ViewKind=3\">所有推荐站点</a> | <a href=\"" + base +
                         "FriendLinkReg.asp\">申请友情链接</a> ");
  }
  if (page.find("{$GetClassLink}") != std::string::npos) {
    std::string t = std::to_string(linkType);
    std::string form =
        "<table width=\"100%\" border=\"0\"><form accept-charset=\"GB18030\" action=\"Index.asp\" method=\"get\" name=\"SearchLink\"><tr><td>"
        "分类显示：<select name='LinkType' id='LinkType' "
        "onchange=\"if(this.options[this.selectedIndex].value!=''){location='Index.asp?LinkType='+this.options[this."
        "selectedIndex].value;}\">";
    // linkType can only be 0, 1 or 2 here, so exactly one of the three options is selected.
    form += linkType == 2 ? "<option value='2' selected>所有类型</option>" : "<option value='2'>所有类型</option>";
    form += linkType == 1 ? "<option value='1' selected>LOGO链接</option>" : "<option value='1'>LOGO链接</option>";
    form += linkType == 0 ? "<option value='0' selected>文字链接</option>" : "<option value='0'>文字链接</option>";
    form +=
        "</select>&nbsp;<select name='ViewClassID' id='ViewClassID' "
        "onchange=\"if(this.options[this.selectedIndex].value!=''){location='Index.asp?LinkType=" +
        t + "&ClassID='+this.options[this.selectedIndex].value;}\"><option value='0'>所有分类站点</option>";
    auto rs = r_.db().query("SELECT FolderID, FolderName FROM QW_LinkFolder ORDER BY AddDate DESC, FolderID DESC");
    for (; !rs->eof(); rs->moveNext()) {
      std::string id = rs->field("FolderID").text();
      // Compared as text; with kNoFolder no folder option matches and the list stays on its first
      // entry.
      form += "<option value='" + id + (id == std::to_string(classId) ? "' selected>" : "'>") +
              html(rs->field("FolderName")) + "</option>";
    }
    form +=
        "</select>&nbsp;&nbsp;关键字：<input type=\"text\" size=\"22\" name=\"KeyWord\"> &nbsp;<input "
        "type=\"submit\" value=\" 搜 索 \"></td></tr></form></table>";
    text::replaceAll(page, "{$GetClassLink}", form);
  }
  if (page.find("{$GetLinkDetail}") == std::string::npos) return true;

  std::string detail;
  // The grouped view without a chosen folder lists every folder with its sites, one further query
  // per folder.
  if (viewKind == 2 && classId == 0) {
    auto rs = r_.db().query("SELECT FolderID, FolderName FROM QW_LinkFolder ORDER BY AddDate DESC, FolderID DESC");
    if (rs->eof()) {
      detail = "还没有任何友情链接站点分类!";
    } else {
      detail =
          "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" Class=\"table_border\"><tr><td><table "
          "width='100%' cellSpacing=2 cellPadding=1 border=0>";
      for (; !rs->eof(); rs->moveNext())
        detail +=
            "<tr><td Class=\"link_table_title\"><a href='Index.asp?ViewKind=2&ClassID=" + rs->field("FolderID").text() +
            "'><b>" + html(rs->field("FolderName")) + "</b></a></td></tr>" + folderSites(rs->field("FolderID").lng());
      detail += "</table></td></tr></table>";
    }
  } else if (viewKind == 2) {
    // An unknown folder gives an empty heading, and folderSites then adds its notice.
    auto rs = r_.db().query("SELECT FolderName FROM QW_LinkFolder WHERE FolderID = ?", {Variant(classId)});
    std::string name = rs->eof() ? std::string() : html(rs->field("FolderName"));
    detail =
        "<table width=\"100%\"  cellpadding=\"0\" cellspacing=\"0\"  Class=\"table_border\"><tr><td><table "
        "width='100%' cellSpacing=2 cellPadding=1 border=0><tr><td  Class=\"link_table_title\"><b>" +
        name + "</b></td></tr>" + folderSites(classId) + "</table></td></tr></table>";
  } else {
    // The count and the page query share this text and its parameters, so the total matches what
    // is listed. Each condition must append its values in the order of its question marks.
    std::string where = " FROM QW_Link WHERE Verific = 1 AND Locked = 0";
    std::vector<Variant> params;
    if (linkType == 0 || linkType == 1) {
      where += " AND LinkType = ?";
      params.emplace_back(linkType);
    }
    if (classId != 0) {
      where += " AND FolderID = ?";
      params.emplace_back(classId);
    }
    if (!keyWord.empty()) {
      // Matches the word anywhere in the name or the description: 站4 also finds 站45. The pattern
      // is bound twice because the condition has two placeholders.
      std::string like = "%" + keyWord + "%";
      where += " AND (SiteName LIKE ? OR Description LIKE ?)";
      params.emplace_back(like);
      params.emplace_back(like);
    }
    if (viewKind == 3) where += " AND Recommend = 1";
    long total = static_cast<long>(r_.db().query("SELECT COUNT(*)" + where, params)->field(0).dbl());
    std::string open = "<TABLE WIDTH=\"100%\"  Cellpadding=\"0\" Cellspacing=\"0\" Class=\"table_border\"><TR><TD>";
    if (total == 0) {
      detail = open + (classId == 0 ? "还没有加入任何友情链接!" : "没有该类别的友情链接站点!") + "</TD></TR></TABLE>";
    } else {
      // With 45 links, page 9 would start at 160, past the total, so it becomes (45 + 19) / 20 =
      // 3, the last page.
      if ((pageNo - 1) * kPerPage > total) pageNo = (total + kPerPage - 1) / kPerPage;
      // Catches the start that equals the total: with 40 links, page 3 starts at 40, passes the
      // test above and becomes page 1.
      if (pageNo != 1 && (pageNo - 1) * kPerPage >= total) pageNo = 1;
      // LinkID settles ties in hits or date; without it a link could appear on two pages or on
      // none.
      std::string order =
          viewKind == 1 || viewKind == 3 ? " ORDER BY Hits DESC, LinkID DESC" : " ORDER BY AddDate DESC, LinkID DESC";
      // Added only after the count has run, since its statement has no placeholders for them; the
      // limit comes before the offset, as in the SQL.
      params.emplace_back(kPerPage);
      params.emplace_back((pageNo - 1) * kPerPage);
      auto rs = r_.db().query("SELECT *" + where + order + " LIMIT ? OFFSET ?", params);
      detail = open + detailList(*rs, total, kPerPage, pageNo, classId) + "</TD></TR></TABLE>";
    }
  }
  // Comes last, so label text inside a stored site name is not expanded by the replacements above.
  text::replaceAll(page, "{$GetLinkDetail}", detail);
  return true;
}

// Takes the recordset and then the page text; the filled text is both the result and the new value
// of the second argument.
Variant LinkPages::ReplaceAnnounceContent(Args a) {
  a[1] = Variant(fillAnnouncement(Refresh::rowOf(a[0]), a[1].text()));
  return a[1];
}

Variant LinkPages::ReplaceListContent(Args a) {
  std::string page = a[0].text();
  // An empty result tells the caller that the alert was written; the argument is then left alone.
  if (!fillLinkIndex(page)) return {};
  a[0] = Variant(page);
  return a[0];
}

// The arguments after the recordset are total, links per page, page number and folder number.
Variant LinkPages::GetDetailListStr(Args a) {
  return Variant(detailList(Refresh::rowOf(a[0]), a[1].lng(), a[2].lng(), a[3].lng(), a[4].lng()));
}

Variant LinkPages::GetClassSiteList(Args a) {
  std::optional<long> n = wholeNumber(trimmedText(a[0]));
  long folder = n && in16Bits(*n) ? *n : kNoFolder;
  // The number is within 16 bits by now, so the cast loses nothing; text that is no number is
  // written back as -1.
  a[0] = Variant(static_cast<int16_t>(folder));
  return Variant(folderSites(folder));
}

}  // namespace qw::common
