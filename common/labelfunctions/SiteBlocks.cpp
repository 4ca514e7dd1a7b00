/*
 * Builds the HTML of the announcement block and of the friend-link block from label parameters,
 * which arrive by position. Each method turns its numeric parameters into whole numbers, runs one
 * query on the request's connection, and assembles the text according to a type or style number; a
 * number outside the known ones gives empty text. Announcements are written while the recordset is
 * being walked. Links are first copied into a list, because the filler cells that invite visitors
 * to apply depend on how many links were found.
 */
#include "common/labelfunctions/SiteBlocks.h"

#include <vector>

#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kCrLf = LabelValues::kCrLf;

// A whole number written by the label; `fallback` for anything else.
long whole(const Variant& v, long fallback) {
  if (!IsNumeric(v)) return fallback;
  double d = v.dbl();
  // The cast there and back detects fractions: 3.0 becomes 3 and compares equal, while 2.5 becomes
  // 2, differs, and yields the fallback.
  return d == static_cast<double>(static_cast<long>(d)) ? static_cast<long>(d) : fallback;
}

// 0 means "all"; a value that is no whole number of 0 or more too.
std::string limitOf(const Variant& v) {
  long n = whole(v, 0);
  return n > 0 ? " LIMIT " + std::to_string(n) : "";
}

// Gives 2006年3月5 for 5 March 2006. The closing 日 is left to the caller, which appends it in both
// layouts.
std::string unpaddedDate(const Variant& d) {
  if (!IsDate(d)) return "";
  return std::to_string(Year(d).lng()) + "年" + std::to_string(Month(d).lng()) + "月" + std::to_string(Day(d).lng());
}


}  // namespace

std::string SiteBlocks::safeLogo(std::string_view logo) {
  std::string t = trimmedText(Variant(std::string(logo)));
  std::string lower = text::toLower(t);
  if (lower.starts_with("http://") || lower.starts_with("https://")) return t;
  // A leading "//" would name another host under the page's own scheme, and browsers read a
  // backslash much like a slash, so neither counts as a path of the site.
  if (t.empty() || t.starts_with("//") || t.starts_with("\\")) return "";
  // A site path: no scheme before its first "/".
  size_t colon = t.find(':'), slash = t.find('/');
  // For example "data:x" has a colon and no slash and is refused, while "img/a:b.gif" has its
  // slash at 3 before the colon at 5 and is kept.
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return "";
  return t;
}

// AnnounceType, OWidth, OHeight, Width, Height, Speed, ShowStyle, OpenType,
// ListNumber, TitleLen, ShowAuthor, ContentLen, NavType, Nav, TitleCss.
Variant SiteBlocks::GetAnnounceList(Args a) {
  Formatting fmt(r_);
  std::string mark = fmt.navi(a[12], a[13]), css = Formatting::css(a[14].text());
  const std::string& domain = r_.siteDomain();
  // The fallback -1 matches no type and no style, so a value that is not a whole number ends in
  // the empty result below rather than in some default layout.
  long type = whole(a[0], -1), style = whole(a[6], -1), contentLen = whole(a[11], 0);
  bool popupLinks = whole(a[7], -1) == 0, author = whole(a[10], 0) == 1;
  std::string oWidth = text::attrEncode(a[1].text()), oHeight = text::attrEncode(a[2].text());
  auto rs = r_.db().query("SELECT ID, Title, Content, Author, AddDate FROM QW_Announce ORDER BY NewestTF DESC, AddDate "
                          "DESC" +
                          limitOf(a[8]));
  // Reads the ID from the row the recordset stands on at the time of the call, so it may be called
  // only while rs is not at its end.
  auto pageOf = [&] { return domain + "Announce.asp?AnnounceID=" + rs->field(size_t{0}).text(); };
  // Type 1 opens one window for the first row of the sort order: flagged announcements come first,
  // then the latest date. It returns before the style is checked, so ShowStyle has no effect on
  // it.
  if (type == 1) {
    if (rs->eof()) return Variant("");  // nothing to open
    std::string out = "<Script Language=\"Javascript\">\r\n<!--\r\nwindow.open('" + text::jsUrlEncode(text::scriptlessAddress(pageOf())) +
                      "','NewWin','height=" + text::jsEncode(a[2].text()) + ", width=" + text::jsEncode(a[1].text()) +
                      ",  toolbar=no, menubar=no, scrollbars=auto, resizable=no, location=no, status=no');\r\n-->\r\n"
                      "</Script>\r\n";
    return Variant(out);
  }
  if ((type != 0 && type != 2) || (style != 1 && style != 2)) return Variant("");
  std::string items;
  for (; !rs->eof(); rs->moveNext()) {
    std::string title = trimmedText(rs->field(1)), page = pageOf(), anchor;
    // The page address passes through layers that must keep this order. The browser undoes the
    // attribute escaping first and then reads the result as script, so the script escaping has to
    // be applied inside and the attribute escaping outside.
    if (popupLinks)
      anchor = "<a" + css + " href=\"#\" onclick=\"javascript:window.open('" + text::attrEncode(text::jsUrlEncode(text::scriptlessAddress(page))) +
               "','NewWin','height=" + oHeight + ", width=" + oWidth +
               ", toolbar=no, menubar=no, scrollbars=auto, resizable=no, location=no, status=no');\" title=\"" +
               text::attrEncode(title) + "\"> ";
    else
      anchor = "<a" + css + " href=\"" + text::addressEncode(page) + "\" title=\"" + text::attrEncode(title) +
               "\" target=\"_blank\"> ";
    // Only the visible text is shortened to TitleLen; the tooltip built above keeps the full
    // title.
    std::string shown = Formatting::shortTitle(Variant(title), a[9]);
    std::string who = text::htmlEncode(rs->field(3).text()), when = unpaddedDate(rs->field(4));
    // Style 1 gives every announcement its own table rows, with optional rows for summary, author
    // and date. Style 2 runs them on in one line, puts author and date in brackets, and shows no
    // summary.
    if (style == 1) {
      items += "<tr><td>" + anchor + mark + shown + "</a></td></tr>\r\n";
      if (contentLen != 0) {
        items += "<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;" +
                 Formatting::summary(trimmedText(rs->field(2)), Variant(contentLen), false) + "…</td></tr>\r\n";
      }
      if (author) items += "<tr><td align=right>" + who + "</td></tr>\r\n<tr><td align=right>" + when + "日</td></tr>\r\n";
    } else {
      items += anchor + mark + shown + "</a>";
      if (author) items += "[" + who + "&nbsp;&nbsp;" + when + "日]";
      items += "&nbsp;&nbsp;";
    }
  }
  // Only style 1 needs a table around its rows. It takes the full width when it stands alone (type
  // 0), and no width when it goes inside the marquee (type 2).
  std::string body = style == 1 ? (type == 0 ? "<table border=\"0\" width=\"100%\">" : "<table border=0>") +
                                      std::string(kCrLf) + items + "</table>" + std::string(kCrLf)
                                : items;
  if (type == 0) return Variant(body);
  // Type 2 wraps the same body in a marquee. Style 1 scrolls upward because its items are stacked;
  // style 2 names no direction and so takes the element's default, to the left.
  std::string open = style == 1 ? "<Marquee direction=up onmouseover=this.stop() onmouseout=this.start() scrollamount="
                                : "<Marquee onmouseover=this.stop() onmouseout=this.start() scrollamount=";
  open += text::attrEncode(a[5].text()) + " scrollDelay=4 width=" + text::attrEncode(a[3].text()) +
          " Height=" + text::attrEncode(a[4].text()) + (style == 1 ? ">" : " align=\"left\">");
  return Variant(open + body + "</Marquee>");
}

// FolderID, LinkType, ShowStyle, LogoWidth, LogoHeight, ListNumber,
// TitleLen, ColNumber.
Variant SiteBlocks::GetLinkList(Args a) {
  const std::string& domain = r_.siteDomain();
  const std::string apply = text::addressEncode(domain + "FriendLink/FriendLinkReg.asp");
  // Folder 0 means no folder filter and also switches on the invitation cells further down; a
  // chosen folder is never padded. Link type 2 means both kinds of link.
  long folder = whole(a[0], 0), linkType = whole(a[1], 0), style = whole(a[2], -1), number = whole(a[5], 0);
  // The column count must be at least 1: it divides the number of rows below, and the loop over
  // the links advances only inside a column.
  long columns = LabelValues::columns(a[7]);
  std::string width = std::to_string(LabelValues::cellWidth(columns)) + "%";
  std::string logoW = text::attrEncode(a[3].text()), logoH = text::attrEncode(a[4].text());
  if (style != 1 && style != 2 && style != 3) return Variant("");
  std::string sql = "SELECT LinkID, LinkType, SiteName, Description, Logo, AddDate FROM QW_Link WHERE Locked = 0 AND "
                    "Verific = 1";
  std::vector<Variant> params;
  // Each condition is added together with its parameter, so the values stay in the order of the
  // question marks. A new condition has to keep this pairing.
  if (folder != 0) {
    sql += " AND FolderID = ?";
    params.emplace_back(static_cast<int32_t>(folder));
  }
  if (linkType != 2) {
    sql += " AND LinkType = ?";
    params.emplace_back(static_cast<int32_t>(linkType));
  }
  // With both kinds in one block, sorting by LinkType first keeps them in groups, the higher type
  // ahead; within a group the recommended and most visited links lead.
  sql += linkType == 2 ? " ORDER BY LinkType DESC, Recommend DESC, Hits DESC, AddDate DESC"
                       : " ORDER BY Recommend DESC, Hits DESC, AddDate DESC";
  sql += limitOf(a[5]);
  auto rs = r_.db().query(sql, params);

  struct Link {
    std::string address, shown, tooltip, alt, logo;
    bool logoLink;
  };
  std::vector<Link> links;
  for (; !rs->eof(); rs->moveNext()) {
    Link l;
    std::string name = rs->field(2).text();
    l.address = text::addressEncode(domain + "FriendLink/ToLink.asp?LinkID=" + rs->field(size_t{0}).text());
    l.shown = Formatting::shortTitle(Variant(name), a[6]);
    // The line breaks of the tooltip are written as character references. The values are therefore
    // escaped one by one, since escaping the joined text would turn the references into visible
    // characters.
    l.tooltip = " title=\"网站名称:" + text::attrEncode(name) + "&#13;&#10;添加日期:" +
                text::attrEncode(rs->field(5).text()) + "&#13;&#10;网站描述:" + text::attrEncode(rs->field(3).text()) +
                "\"";
    l.alt = text::attrEncode(name);
    std::string logo = safeLogo(rs->field(4).text());
    l.logo = text::addressEncode(logo.empty() ? domain + "Skin/Default/nologo.gif" : logo);
    // When both kinds are listed, the row's own LinkType decides: "0" gives a text link, anything
    // else a picture. Otherwise the label's link type decides for the whole block.
    l.logoLink = linkType == 1 || (linkType == 2 && rs->field(1).text() != "0");
    links.push_back(std::move(l));
  }
  bool scrolling = style == 1;
  auto linkCell = [&](const Link& l) {
    std::string open = scrolling ? "<td><a href=\""
                                 : "<td width=\"" + width + (l.logoLink ? "\"><a href=\"" : "\" nowrap><a href=\"");
    if (!l.logoLink) return open + l.address + "\" target=\"_blank\"" + l.tooltip + ">" + l.shown + "</a></td>";
    return open + l.address + "\" target=\"_blank\"><img src=\"" + l.logo + "\"" + l.tooltip + " alt=\"" + l.alt +
           (scrolling ? "\"  width=\"" : "\" width=\"") + logoW + "\" height=\"" + logoH +
           (linkType == 2 ? "\" border=\"0\"></img></a></td>" : "\"  border=\"0\"></img></a></td>");
  };
  // Makes a cell that leads to the application page, as a picture or as text. It looks at whether
  // the list is empty, so it must be called after the links have been collected.
  auto invitation = [&](bool logo) {
    std::string open = scrolling ? "<td><a href=\""
                                 : "<td width=\"" + width + (logo ? "\"><a href=\"" : "\" nowrap><a href=\"");
    if (!logo) return open + apply + "\" target=\"_blank\" title=\"点击申请\">您的位置</a></td>";
    bool none = links.empty();
    return open + apply + (none ? "\" target=\"_blank\" title=\"点击申请\"><Img src=\"" : "\" target=\"_blank\"  title=\"点击申请\"><Img src=\"") +
           text::addressEncode(domain) +
           (none && scrolling ? "Skin/Default/nologo.gif\" border=\"0\"></img></a></td>"
                              : "Skin/Default/nologo.gif\" alt=\"点击申请\" border=\"0\"></img></a></td>");
  };

  std::string out;
  if (style == 1) {
    out = "<div id=rolllinkArea style=overflow:hidden;height:100%;width:100%>\r\n<div id=rolllinkArea1>\r\n"
          " <table width=\"100%\" cellSpacing=\"2\"> \r\n";
    auto row = [&](const std::string& cell) { out += "<tr align=\"center\" height=\"22\">\r\n" + cell + "</tr>\r\n"; };
    for (const auto& l : links) row(linkCell(l));
    // Fills the list up to ListNumber: 3 links with a ListNumber of 5 get 2 invitations. A
    // ListNumber of 0 adds none, as the loop never starts.
    if (folder == 0)
      for (long n = static_cast<long>(links.size()); n < number; ++n) row(invitation(linkType != 0));
    // The script copies the first block into the second and scrolls one pixel every 20
    // milliseconds. Once the copy reaches the top, the position jumps back by the height of the
    // first block, which looks like an endless list.
    out += "</table></div>\r\n<div id=rolllinkArea2></div>\r\n</div>\r\n"
           "<script>\r\nvar rollspeed = 20\r\nrolllinkArea2.innerHTML = rolllinkArea1.innerHTML\r\n"
           "function Marquee(){\r\nif(rolllinkArea2.offsetTop-rolllinkArea.scrollTop<=0)\r\n"
           "rolllinkArea.scrollTop-=rolllinkArea1.offsetHeight\r\nelse{\r\nrolllinkArea.scrollTop++\r\n}}\r\n"
           "var MyMar = setInterval(Marquee, rollspeed)\r\n"
           "rolllinkArea.onmouseover=function() {clearInterval(MyMar)}\r\n"
           "rolllinkArea.onmouseout=function() {MyMar=setInterval(Marquee,rollspeed)}\r\n</script>\r\n";
  } else if (style == 2) {
    out = " <table width=\"100%\" cellSpacing=\"2\"> \r\n";
    // Here a block of both kinds (link type 2) gets text invitations, whereas the scrolling list
    // above gives it picture ones.
    bool logoInvite = linkType == 1;
    if (links.empty()) {
      // The division drops the remainder: a ListNumber of 10 in 4 columns gives 2 full rows, 8
      // cells. A ListNumber of 0 still gives one row, and a chosen folder gives none.
      long rows = folder != 0 ? 0 : number == 0 ? 1 : number / columns;
      for (long r = 0; r < rows; ++r) {
        out += "<tr align=\"center\">\r\n";
        for (long c = 0; c < columns; ++c) out += invitation(logoInvite);
        out += "</tr>\r\n";
      }
    }
    // The loop header has no step, because the inner loop moves i on by one for each cell written.
    for (size_t i = 0; i < links.size();) {
      out += columns == 1 ? "<tr align=\"center\">\r\n" : "<tr>\r\n";
      // The counter is declared outside the loops so that the second one continues where the links
      // ran out: 5 links in 3 columns leave one invitation in the second row.
      long c = 0;
      for (; c < columns && i < links.size(); ++c, ++i) out += linkCell(links[i]);
      if (folder == 0)
        for (; c < columns; ++c) out += invitation(logoInvite);
      out += "</tr>\r\n";
    }
    out += "</table>";
  } else {
    // The first option has an empty value and acts as the heading; the change handler tests for
    // that, so choosing it opens nothing.
    out = "<select name=\"FriendLink\" onchange=\"if(this.options[this.selectedIndex].value!=''){window.open(this."
          "options[this.selectedIndex].value,'_blank');}\">\r\n";
    out += linkType == 2 ? "<option value=''>---链接站点导航---</option>"
           : linkType == 1 ? "<option value=''>---Logo链接站点导航---</option>"
                           : "<option value=''>---文字链接导航---</option>";
    for (const auto& l : links) out += "<option value='" + l.address + "'>" + l.shown + "</option>\r\n";
    out += "</select>\r\n";
  }
  return Variant(out);
}

}  // namespace qw::common
