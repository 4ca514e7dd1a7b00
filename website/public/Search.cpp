/*
 * Turns the query string into a page of matching items: one paged list for a chosen channel, or
 * the first page of title matches for each open channel when none is chosen. render() checks the
 * input and builds the surrounding HTML, while results() composes the SQL, appends table rows to a
 * string its caller owns and returns the total over all pages. Both branches of render() go
 * through results(), so they share one rule for what counts as a match. The keyword and folder
 * from the request reach the SQL only as bound parameters.
 */
#include "website/public/Search.h"

#include <algorithm>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "website/public/CommentList.h"
#include "website/public/ItemAddress.h"
#include "website/public/PublicItem.h"

namespace qw::site {

namespace {

// The column SearchType 1-4 searches; anything else searches the title.
std::string searchColumn(const cms::Channel& c, int searchType) {
  const PublicColumns& p = publicColumns(c);
  switch (searchType) {
    case 2: return std::string(p.bodyColumn);
    case 3: return std::string(p.authorColumn);
    case 4: return std::string(p.inputColumn);
    default: return "Title";
  }
}

// Takes exactly one digit from 1 to 4: "3" gives 3, while "", "0", "12" and "3x" all give 1. No
// number parsing is involved, so a long digit string cannot overflow.
int searchTypeOf(const std::string& s) { return s.size() == 1 && s[0] >= '1' && s[0] <= '4' ? s[0] - '0' : 1; }

// The keyword and folder are URL-encoded here, but the result is not yet fit for an HTML
// attribute; callers pass it through addressEncode when they write the href.
std::string searchLink(int channel, int searchType, const std::string& keyword, const std::string& classId) {
  std::string url = "Search.asp?ChannelID=" + std::to_string(channel) + "&SearchType=" + std::to_string(searchType) +
                    "&KeyWord=" + text::urlEncode(keyword);
  if (!classId.empty()) url += "&ClassID=" + text::urlEncode(classId);
  return url;
}

}  // namespace

// Puts a backslash before each special character, so "50%_a" becomes "50\%\_a". The result is
// right only in a LIKE that declares ESCAPE '\', as both patterns in results() do.
std::string Search::likeLiteral(std::string_view text) {
  std::string s;
  for (char ch : text) {
    if (ch == '%' || ch == '_' || ch == '\\') s += '\\';
    s += ch;
  }
  return s;
}

std::string Search::containsPattern(std::string_view keyword) { return "%" + likeLiteral(keyword) + "%"; }

// `page` counts from 1, since the offset is computed from page - 1. Rows are appended to
// `rowsHtml` without clearing it, so a caller that asks twice must empty it in between.
long long Search::results(const cms::Channel& c, int searchType, const std::string& keyword,
                          const std::string& classId, long long page, long long perPage, std::string& rowsHtml) {
  const std::string table(c.itemTable);
  // The left join keeps an item whose folder row is missing; it is still listed and counted. The
  // "i." prefix ties the conditions to the item table now that two tables are joined.
  std::string where = " FROM " + table + " i LEFT JOIN QW_Class f ON f.ID = i." + std::string(c.folderColumn) +
                      " WHERE " + liveCondition("i.") + " AND i." + searchColumn(c, searchType) + " LIKE ? ESCAPE '\\'";
  // The values must follow the order of the question marks in the text: live condition, keyword,
  // then the optional channel and folder path, with limit and offset last.
  std::vector<Variant> params{Variant(liveParameter(c)), Variant(containsPattern(keyword))};
  if (!classId.empty() && plausibleKey(classId)) {
    auto folder = db().query("SELECT ID FROM QW_Class WHERE ID = ? AND ChannelID = ?",
                             {Variant(classId), Variant(static_cast<long>(c.number))});
    if (!folder->eof()) {
      // The folder and every folder whose chain of ancestors holds it.
      where += " AND i." + std::string(c.folderColumn) +
               " IN (SELECT ID FROM QW_Class WHERE ChannelID = ? AND (',' || TS) LIKE ? ESCAPE '\\')";
      params.emplace_back(static_cast<long>(c.number));
      // With folder 12 the pattern is "%,12,%". A TS of "5,12,30," is compared as ",5,12,30," and
      // matches, while "112," does not, because the commas keep 12 from matching inside a longer
      // ID. The SQL adds only the leading comma, so the last ID in TS is found only when TS itself
      // ends with one.
      params.emplace_back("%," + likeLiteral(folder->field(size_t{0}).text()) + ",%");
    }
  }
  // One scan gives the page and the number of matches; only a page past
  // the end needs the count on its own.
  std::vector<Variant> pageParams(params);
  // A copy takes the limit and offset, because the separate count below reuses `where` with
  // `params` and has no placeholders for them.
  pageParams.emplace_back(perPage);
  pageParams.emplace_back((page - 1) * perPage);
  // The window count is taken before LIMIT applies, so each returned row carries the full number
  // of matches. The ID breaks ties between equal dates; without it such items could repeat or
  // vanish between pages.
  auto rs = db().query("SELECT i.Title, i." + std::string(c.folderColumn) +
                           ", i.Fname, i.AddDate, f.FolderName, COUNT(*) OVER () AS Matches" + where +
                           " ORDER BY i.AddDate DESC, i.ID DESC LIMIT ? OFFSET ?",
                       pageParams);
  // No rows on page 1 means no matches at all, so 0 is returned without a second query.
  if (rs->eof()) return page > 1 ? db().query("SELECT COUNT(*)" + where, params)->field(size_t{0}).int64() : 0;
  // Read before the loop, which leaves the recordset past its last row.
  const long long total = rs->field(5).int64();
  ItemAddress addresses(*this);
  for (; !rs->eof(); rs->moveNext()) {
    const std::string title = text::htmlEncode(rs->field(size_t{0}).text());
    // An empty address leaves the title as plain text instead of a link.
    const std::string address = addresses.item(trimmedText(rs->field(1)), rs->field(2).text());
    rowsHtml += "<tr><td>" + (address.empty() ? title : "<a href=\"" + text::addressEncode(address) + "\" target=\"_blank\">" + title + "</a>") +
                "</td><td width=\"160\">" + text::htmlEncode(rs->field(4).text()) + "</td><td width=\"100\">" +
                text::htmlEncode(FormatDateTime(rs->field(3), vbShortDate).text()) + "</td></tr>\n";
  }
  return total;
}

void Search::render() {
  auto refuse = [&](std::string_view message) {
    write(sitePage(services(), "搜索", "<div class=\"msg\"><p id=\"SearchMessage\">" + text::htmlEncode(message) +
                                 "</p><p><a href=\"javascript:history.back();\">返回</a></p></div>"));
  };
  const std::string keyword = trimmedText(request().QueryString("KeyWord"));
  if (keyword.empty() || keyword == "关键字") return refuse("请输入关键字!");
  // The message spells out the limit as well, so a change to kMaxKeyWord must be made in both
  // places.
  if (characters(keyword) > kMaxKeyWord) return refuse("关键字不能超过50个字符!");
  const std::string channelText = trimmedText(request().QueryString("ChannelID"));
  const int searchType = searchTypeOf(trimmedText(request().QueryString("SearchType")));
  const std::string heading = "<p id=\"SearchHeading\">搜索关键字:<b>" + text::htmlEncode(keyword) + "</b></p>\n";

  if (channelText.empty() || channelText == "0") {
    std::string out = heading;
    for (const cms::Channel& c : cms::channels()) {
      if (!c.open || !channelOpen(db(), c)) continue;
      std::string rows;
      // The type is fixed at 1 and the folder left empty, so SearchType and ClassID from the
      // request have no effect in this branch.
      const long long total = results(c, 1, keyword, {}, 1, kPerPage, rows);
      out += "<table width=\"98%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\" class=\"SearchChannel\">\n"
             "<tr><td colspan=\"3\"><b>" + std::string(c.centreWord) + "</b>(" + std::to_string(total) + ")</td></tr>\n" +
             (total == 0 ? std::string("<tr><td colspan=\"3\">没有找到相关内容</td></tr>\n") : rows);
      if (total > 0)
        out += "<tr><td colspan=\"3\" align=\"right\"><a href=\"" +
               text::addressEncode(searchLink(c.number, 1, keyword, {})) + "\">更多</a></td></tr>\n";
      out += "</table>\n";
    }
    write(sitePage(services(), "搜索结果", out));
    return;
  }
  const cms::Channel* channel = requestedChannel(channelText);
  if (!channel) return refuse("频道参数错误!");
  const std::string classId = trimmedText(request().QueryString("ClassID"));
  long long page = pageNumber(trimmedText(request().QueryString("Page")));
  std::string rows;
  long long total = results(*channel, searchType, keyword, classId, page, kPerPage, rows);
  // Rounds up: 41 matches give (41 + 19) / 20 = 3 pages. No matches would give 0, so the minimum
  // of 1 keeps `page` valid.
  const long long pages = std::max(1LL, (total + kPerPage - 1) / kPerPage);
  // The number of pages is known only after a query. Asking for page 9 of 41 matches yields no
  // rows but the total, and the search then runs again for page 3.
  if (page > pages) {
    page = pages;
    rows.clear();
    total = results(*channel, searchType, keyword, classId, page, kPerPage, rows);
  }
  std::string out = heading + "<table width=\"98%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\" id=\"SearchResults\">\n"
                    "<tr><td colspan=\"3\"><b>" + std::string(channel->centreWord) + "</b>:共找到" +
                    std::to_string(total) + "条</td></tr>\n" +
                    (total == 0 ? std::string("<tr><td colspan=\"3\">没有找到相关内容</td></tr>\n") : rows) + "</table>\n";
  if (pages > 1) {
    // The page number goes last, so each pager link only appends its own number to the shared
    // base.
    const std::string base = searchLink(channel->number, searchType, keyword, classId) + "&Page=";
    out += "<p align=\"center\" id=\"SearchPager\">第" + std::to_string(page) + "/" + std::to_string(pages) + "页&nbsp;";
    if (page > 1) out += "<a href=\"" + text::addressEncode(base + std::to_string(page - 1)) + "\">上一页</a>&nbsp;";
    if (page < pages) out += "<a href=\"" + text::addressEncode(base + std::to_string(page + 1)) + "\">下一页</a>";
    out += "</p>\n";
  }
  write(sitePage(services(), "搜索结果", out));
}

}  // namespace qw::site
