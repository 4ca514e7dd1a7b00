/*
 * Builds the print view of one article from a single row. An implausible key skips the query and
 * ends in the same message as a row that is not found. Otherwise the body is either the stored
 * markup with its page marks removed or, for a link article, a sentence around the stored address.
 * The rows of the table are then added in reading order, and the optional ones are left out when
 * empty.
 */
#include "website/public/PrintPage.h"

#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "website/public/ItemAddress.h"
#include "website/public/PublicItem.h"

namespace qw::site {

namespace {

std::string joinedParts(std::string body) {
  static constexpr std::string_view kMark = "[NextPage]";
  // The search goes on where the mark was removed: "A[NextPage]B" becomes "AB" and continues at B.
  for (size_t at = body.find(kMark); at != std::string::npos; at = body.find(kMark, at)) body.erase(at, kMark.size());
  return body;
}

std::string orDefault(const Variant& v, const char* fallback) {
  std::string s = trimmedText(v);
  return s.empty() ? fallback : s;
}

}  // namespace

void PrintPage::render() {
  const std::string key = field("ArticleID");
  const cms::Channel& articles = *cms::openChannel(1);
  std::shared_ptr<db::Recordset> rs;
  if (plausibleKey(key))
    rs = db().query("SELECT Title, SubTitle, Author, Origin, AddDate, ArticleContent, Changes, Tid, Fname FROM "
                    "QW_Article WHERE NewsID = ? AND " + liveCondition() + " ORDER BY ID LIMIT 1",
                    {Variant(key), Variant(liveParameter(articles))});
  // The recordset is null when the key was refused, so the pointer is tested before eof.
  if (!rs || rs->eof()) {
    write(publicPage("打印文章", "<div class=\"msg\"><p>该文章不存在!</p></div>"));
    return;
  }
  const std::string title = rs->field("Title").text();
  std::string body = rs->field("ArticleContent").text();
  // Here the content field holds an address instead of markup. It is encoded as an address for the
  // href and as plain text for the visible part.
  if (rs->field("Changes").text() == "1") {
    const std::string link = trimmedText(Variant(body));
    body = "<p>本文章是链接外部文章内容。链接地址为：<a href=\"" + text::addressEncode(link) + "\" target=\"_blank\">" +
           text::htmlEncode(link) + "</a></p>";
  } else {
    body = joinedParts(body);
  }
  const std::string address = ItemAddress(*this).item(trimmedText(rs->field("Tid")), rs->field("Fname").text());
  std::string out =
      "<table width=\"96%\" border=\"0\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\" id=\"PrintArea\">\n"
      "<tr><td align=\"center\" id=\"PrintTitle\"><font size=\"4\"><b>" + text::htmlEncode(title) + "</b></font></td></tr>\n";
  const std::string sub = rs->field("SubTitle").text();
  // Only the test uses the trimmed subtitle; the text is shown as stored.
  if (!trimmedText(Variant(sub)).empty())
    out += "<tr><td align=\"center\" id=\"PrintSubTitle\">" + text::htmlEncode(sub) + "</td></tr>\n";
  out += "<tr><td align=\"center\" id=\"PrintInfo\">作者:" + text::htmlEncode(orDefault(rs->field("Author"), "佚名")) +
         "&nbsp;&nbsp;来源:" + text::htmlEncode(orDefault(rs->field("Origin"), "本站原创")) + "&nbsp;&nbsp;日期:" +
         text::htmlEncode(FormatDateTime(rs->field("AddDate"), vbShortDate).text()) + "</td></tr>\n"
         "<tr><td><hr size=\"1\"></td></tr>\n<tr><td id=\"PrintContent\">" + body + "</td></tr>\n"
         "<tr><td><hr size=\"1\"></td></tr>\n";
  if (!address.empty())
    out += "<tr><td id=\"PrintAddress\">本文地址:" + text::htmlEncode(address) + "</td></tr>\n";
  out += "<tr><td align=\"center\"><a href=\"javascript:window.print();\">打印本页</a>&nbsp;&nbsp;"
         "<a href=\"javascript:window.close();\">关闭窗口</a></td></tr>\n</table>\n";
  // The title goes in raw because publicPage escapes it; escaping here would show entities to the
  // visitor.
  write(publicPage(title, out));
}

}  // namespace qw::site
