/*
 * Supplies the checks, lookups and page frames that the public pages are built from. A page turns
 * its request values into a channel and an item row with the help of these functions, then wraps
 * its markup in one of two frames. The live-item condition is one SQL text used by each query that
 * must hide items, so approval, deletion and channel state are judged inside the statement itself.
 * The frames escape titles and configuration values but take the body as finished markup.
 */
#include "website/public/PublicItem.h"

#include "host/core/Error.h"
#include "host/core/StringFunctions.h"
#include "host/core/Variant.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::site {

namespace {

constexpr PublicColumns kColumns[] = {
    {1, "ArticleContent", "Author", "ArticleInput", false},
    {2, "PictureContent", "Author", "PictureInput", true},
    {3, "DownContent", "Author", "DownInput", true},
};

}  // namespace

// A channel without a row raises an error instead of falling back to another channel's columns.
const PublicColumns& publicColumns(const cms::Channel& c) {
  for (const auto& p : kColumns)
    if (p.channel == c.number) return p;
  raise(err::InvalidProcedureCall, "channel " + std::to_string(c.number) + " has no public pages", "PublicItem");
}

const cms::Channel* requestedChannel(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The length test refuses "01" and "12" before the digit is looked at, so the subtraction below
  // gives 1, 2 or 3.
  if (text.size() != 1 || text[0] < '1' || text[0] > '3') return nullptr;
  return cms::openChannel(text[0] - '0');
}

size_t characters(std::string_view text) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A three-byte Chinese
  // character adds 1, for its first byte.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string cleanVisitorText(std::string_view text, bool keepLines) {
  std::string out;
  out.reserve(text.size());
  // The bytes are taken as unsigned so that those of multi-byte characters, 0x80 and up, are not
  // mistaken for control characters. Trimming follows the removal, so blanks that stood behind a
  // control character go as well.
  for (unsigned char c : text) {
    const bool line = c == '\r' || c == '\n' || c == '\t';
    if ((c < 0x20 && !(keepLines && line)) || c == 0x7f) continue;
    out += static_cast<char>(c);
  }
  const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; };
  size_t b = 0, e = out.size();
  while (b < e && blank(out[b])) ++b;
  while (e > b && blank(out[e - 1])) --e;
  return out.substr(b, e - b);
}

bool plausibleKey(std::string_view key) { return !key.empty() && characters(key) <= 50; }

std::string liveCondition(std::string_view alias) {
  const std::string a(alias);
  // The placeholder for the channel stands inside this text. A caller that puts its key test in
  // front must bind the key first and the channel number second.
  return a + "Verific = 1 AND " + a + "DelTF = 0 AND EXISTS (SELECT 1 FROM QW_Channel WHERE ChannelID = ? AND ChannelStatus = 1)";
}

long liveParameter(const cms::Channel& c) { return c.number; }

std::optional<LiveItem> findLiveItem(db::Connection& db, const cms::Channel& c, const std::string& key) {
  if (!plausibleKey(key)) return std::nullopt;
  auto rs = db.query("SELECT " + std::string(c.keyColumn) + ", " + std::string(c.folderColumn) +
                         ", Title, Fname, Comment FROM " + std::string(c.itemTable) + " WHERE " +
                         std::string(c.keyColumn) + " = ? AND " + liveCondition() + " ORDER BY ID LIMIT 1",
                     {Variant(key), Variant(liveParameter(c))});
  // An unknown key, a hidden item and a closed channel all end here alike, so the caller cannot
  // tell them apart.
  if (rs->eof()) return std::nullopt;
  LiveItem item;
  item.key = rs->field(size_t{0}).text();
  item.tid = qw::trimmedText(rs->field(1));
  item.title = rs->field(2).text();
  item.fname = rs->field(3).text();
  item.comments = rs->field(4).text() == "1";
  return item;
}

bool channelOpen(db::Connection& db, const cms::Channel& c) {
  auto rs = db.query("SELECT ChannelStatus FROM QW_Channel WHERE ChannelID = ?", {Variant(static_cast<long>(c.number))});
  // A channel without a row counts as closed.
  return !rs->eof() && rs->field(size_t{0}).text() == "1";
}

bool commentsReviewed(db::Connection& db, const cms::Channel& c) {
  auto rs = db.query("SELECT VerificCommentTF FROM QW_Channel WHERE ChannelID = ?", {Variant(static_cast<long>(c.number))});
  return !rs->eof() && rs->field(size_t{0}).text() == "1";
}

namespace {

// The title is escaped here and styleLink is written as it is. The link stands before the inline
// rules, so these win over equally specific rules of the style sheet.
std::string pageHead(std::string_view title, std::string_view styleLink) {
  return "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
         text::htmlEncode(title) + "</title>\n" + std::string(styleLink) +
         "<style type=\"text/css\">body{font-size:12px;line-height:1.6}"
         "td{font-size:12px}.msg{margin:40px auto;width:80%;text-align:center}</style>\n</head>\n<body>\n";
}

}  // namespace

std::string publicPage(std::string_view title, std::string_view bodyHtml) {
  return pageHead(title, "") + std::string(bodyHtml) + "\n</body>\n</html>\n";
}

std::string sitePage(Services& services, std::string_view title, std::string_view bodyHtml) {
  std::string home = services.config("InstallDir");
  // An empty folder becomes "/" and "/sub" becomes "/sub/", so "Skin/Style.css" can be appended
  // directly.
  if (home.empty() || home.back() != '/') home += '/';
  const std::string homeAttr = text::addressEncode(home);
  return pageHead(title, "<link href=\"" + text::addressEncode(home + "Skin/Style.css") +
                             "\" rel=\"stylesheet\" type=\"text/css\">\n") +
         "<div class=\"Top\"><div class=\"Wrap\"><a class=\"Logo\" href=\"" + homeAttr + "\">" +
         text::htmlEncode(services.config("WebName")) + "</a></div></div>\n<div class=\"Wrap\">\n<div class=\"Location\" id=\"HomeLink\">"
         "<a href=\"" + homeAttr + "\">返回首页</a> &gt; " + text::htmlEncode(title) + "</div>\n" +
         std::string(bodyHtml) + "\n</div>\n</body>\n</html>\n";
}

}  // namespace qw::site
