/*
 * Writes the articles of one script snippet as a table of cells. A single query picks the
 * articles; for each one the loop first prepares the shared pieces, namely title link, date,
 * summary and details link, and the style letter then decides which of them go into the cell and
 * in what order. Several pieces leave a tag open or close one opened elsewhere, so a piece and the
 * styles using it have to be changed together.
 */
#include "common/labelfunctions/WordList.h"

#include "cms/SnippetMembers.h"
#include "common/labelfunctions/FolderAddresses.h"
#include "common/labelfunctions/Formatting.h"
#include "common/labelfunctions/LabelValues.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

// JSID, WordCss, ColNumber, OpenType, ArticleListNumber, RowHeight, TitleLen,
// ContentLen, NavType, Nav, MoreLinkType, MoreLink, SplitPic, DateRule,
// DateAlign, TitleCss, DateCss, ContentCss, BGCss.
Variant WordList::RefreshCss(Args a) {
  std::string jsid = a[0].text();
  if (jsid.empty()) return Variant("");
  // ArticleListNumber 0 takes every article of the snippet.
  long number = IsNumeric(a[4]) && a[4].dbl() >= 1 ? LabelValues::count(a[4]) : 0;
  std::string sql = "SELECT Title, TitleType, TitleFontColor, TitleFontType, Tid, Fname, ArticleContent, AddDate FROM "
                    "QW_Article WHERE " +
                    std::string(cms::kSnippetMemberSql) + " AND Verific = 1 AND DelTF = 0 ORDER BY AddDate DESC";
  // A count of 0 adds no LIMIT. Text that is no number, and values below 1 such as 0.5, come out
  // as 0 and so take all the articles too.
  if (number > 0) sql += " LIMIT " + std::to_string(number);
  auto rs = r_.db().query(sql, {Variant(cms::snippetMemberPattern(jsid))});
  if (rs->eof()) return Variant("");

  Formatting fmt(r_);
  FolderAddresses folders(r_);
  std::string style = a[1].text(), target = RefreshFunction::openTypeAttr(a[3]);
  long columns = LabelValues::columns(a[2]);
  std::string width = std::to_string(LabelValues::cellWidth(columns)), height = Formatting::rowHeight(a[5]);
  std::string mark = fmt.navi(a[8], a[9]), titleCss = Formatting::css(a[15].text());
  std::string dateCss = Formatting::css(a[16].text()), contentCss = Formatting::css(a[17].text());
  std::string rule = a[13].text(), align = a[14].text();
  // As in the topic lists, an empty rule or "0" means no date.
  bool dated = !rule.empty() && rule != "0", split = !a[12].text().empty();
  const std::string t100 = "<table width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">";

  std::string out = "<table " + Formatting::css(a[18].text()) +
                    " border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" align=\"center\">";
  // The recordset moves on in the inner loop only, so columns must be at least 1. Seven articles
  // in 3 columns give rows of 3, 3 and 1 cells.
  while (!rs->eof()) {
    out += "<tr>";
    for (long c = 0; c < columns && !rs->eof(); ++c, rs->moveNext()) {
      // articleTitle works on the copy, so that stored keeps the full title for the title
      // attribute and for the vertical form.
      std::string stored = rs->field("Title").text(), title = stored;
      std::string shown = Formatting::articleTitle(title, a[6], false, rs->field("TitleType"),
                                                   rs->field("TitleFontColor"), rs->field("TitleFontType"));
      std::string address = folders.folderPath(rs->field("Tid").text(), false) + rs->field("Fname").text();
      std::string link = "<a " + titleCss + " href=\"" + text::addressEncode(address) + "\"" + target + " title=\"" +
                         text::attrEncode(stored) + "\">" + shown + "</a>";
      std::string date = dated ? text::htmlEncode(RefreshFunction::formatDate(rs->field("AddDate"), a[13]).text()) : "";
      // Leaves its span open: styles B to E close it after adding the "……" that follows the
      // summary. A new style using block must do the same.
      std::string block = "<span " + contentCss + ">&nbsp;&nbsp;&nbsp;&nbsp;" +
                          Formatting::summary(rs->field("ArticleContent").text(), a[7], true);
      // Built for one column, because it becomes a row of the small table around the summary, not
      // of the outer grid.
      std::string details = fmt.moreLink(Variant("1"), a[5], a[10], a[11], Variant(address), target);
      // A lambda, so the vertical title is worked out only for styles D and E, which show it in
      // place of the link.
      auto vertical = [&] { return Formatting::listTitle(trimmedText(Variant(stored)), a[6], true); };
      // Closes the title's cell and row in both cases, with or without a date. Styles B and C
      // therefore add no closing tags of their own after it.
      std::string dateOnLine = dated ? "&nbsp;&nbsp;<span align=" + align + dateCss + ">" + date + "</span></td></tr>"
                                     : "</td></tr>";
      // Stays empty for a style other than the capitals "A" to "E"; the article then still takes
      // up a cell, with nothing in it.
      std::string body;
      // A is the title line alone, with the date in a cell of its own, hence 2 for splitPic when
      // dated. B puts the title above the summary and C below it; D puts a vertical title to the
      // left of the summary and E to its right. D and E always have two cells and so pass 2, and
      // they show no date.
      if (style == "A") {
        body = "<table width=\"100%\" height=\"" + height + "\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">" +
               "<tr><td> " + mark + link + "</td>" +
               (dated ? "<td width=\"20%\" nowrap align=" + align + "><span " + dateCss + ">" + date +
                            "</span></td></tr>"
                      : "</tr>") +
               (split ? fmt.splitPic(a[12], dated ? 2 : 1) : "") + "</table>";
      } else if (style == "B") {
        body = t100 + "<tr><td height=\"" + height + "\"> " + mark + link + dateOnLine +
               "<tr><td><table border=0 align=center width=100%><tr><td>" + block + "……</span></td></tr>" + details +
               "</table></td></tr>" + (split ? fmt.splitPic(a[12], dated ? 2 : 1) : "") + "</table>";
      } else if (style == "C") {
        body = t100 + "<tr><td width=\"100%\"><table border=0 align=center width=100%><tr><td>" + block +
               "……</span></td></tr>" + details + "</table></td></tr>" + "<tr><td width=\"100%\" height=\"" + height +
               "\"> " + mark + link + dateOnLine + (split ? fmt.splitPic(a[12], 1) : "") + "</table>";
      } else if (style == "D") {
        body = t100 + "<tr><td> " + mark + "<br><span " + titleCss + ">" + vertical() + "</span></td>" +
               "<td><table width=100% height=100%><tr><td>" + block + "……</span></tr>" + details +
               "</table></td></tr>" + (split ? fmt.splitPic(a[12], 2) : "") + "</table>";
      } else if (style == "E") {
        body = t100 + "<tr><td><table width=100% height=100%><tr><td>" + block + "……</span></tr>" + details +
               "</table></td>" + "<td> " + mark + "<br><span" + titleCss + " >" + vertical() + "</span></td></tr>" +
               (split ? fmt.splitPic(a[12], 2) : "") + "</table>";
      }
      out += "<td width=\"" + width + "%\">" + body + "</td>";
    }
    out += "</tr>";
  }
  return Variant(out + "</table>");
}

}  // namespace qw::common
