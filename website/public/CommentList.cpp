/*
 * Builds the public comment page for one item, from request fields to finished markup. The item is
 * looked up first, and its own stored key and folder, not the request's values, feed the queries,
 * links and form. The count is taken before the rows, since it fixes the number of pages and so
 * the offset. Pieces are appended to one string in display order and written once at the end.
 */
#include "website/public/CommentList.h"

#include <algorithm>

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "website/public/ItemAddress.h"
#include "website/public/PublicItem.h"

namespace qw::site {

namespace {

// The folder and key are attribute-encoded because they land inside quoted values. CommentSave
// reads ChannelID and InfoID to find the item again, and stores the folder of the item it finds.
std::string commentForm(int channel, const std::string& tid, const std::string& key) {
  return "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
         "class=\"comment_write_table\">\n<form accept-charset=\"GB18030\" name=\"form1\" action=\"CommentSave.asp\" method=\"post\">\n"
         "<input type=\"hidden\" value=\"" + std::to_string(channel) + "\" name=\"ChannelID\">"
         "<input type=\"hidden\" value=\"" + text::attrEncode(tid) + "\" name=\"ClassID\">"
         "<input type=\"hidden\" value=\"" + text::attrEncode(key) + "\" name=\"InfoID\">\n"
         "<tr><td height=\"30\" colspan=\"2\" class=\"comment_write_title\">发表评论</td></tr>\n"
         "<tr><td height=\"30\" colspan=\"2\" align=\"center\">你的昵称:<input name=\"UserName\" type=\"text\" "
         "id=\"UserName\" maxlength=\"20\" style=\"width:30%\"/>&nbsp;邮件:<input name=\"Email\" type=\"text\" "
         "id=\"Email\" maxlength=\"50\" style=\"width:30%\" /></td></tr>\n"
         "<tr><td width=\"80\" align=\"center\">评论内容:</td><td height=\"25\" align=\"center\" width=\"90%\">"
         "<textarea name=\"Content\" rows=\"6\" id=\"Content\" style=\"width:98%\"></textarea></td></tr>\n"
         "<tr><td height=\"25\" colspan=\"2\" align=\"center\"><input type=\"submit\" name=\"Submit\" "
         "value=\"提交发表\" /></td></tr>\n</form>\n</table>\n";
}

}  // namespace

// Nine digits at most keeps stoll within range, so it cannot throw. "7" gives 7 and "007" also 7;
// "0", "-3", "1.5", an empty text and a ten-digit number give 1.
long long pageNumber(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 1;
  return std::max(1LL, std::stoll(text));
}

std::string CommentList::entry(db::Recordset& row) {
  return "<tr><td class=\"comment_head\">发表人:" + text::htmlEncode(row.field("UserName").text()) +
         "&nbsp;&nbsp;时间:" + text::htmlEncode(FormatDateTime(row.field("AddDate"), vbShortDate).text()) +
         "</td></tr>\n<tr><td class=\"comment_content\">" + text::htmlEncodeLines(row.field("Content").text()) +
         "</td></tr>\n";
}

void CommentList::render() {
  const cms::Channel* channel = requestedChannel(field("ChannelID"));
  std::optional<LiveItem> item;
  if (channel) item = findLiveItem(db(), *channel, field("InfoID"));
  // An item can be set only when the channel was found, so this one test also covers the channel
  // pointer used below.
  if (!item) {
    write(sitePage(services(), "评论", "<div class=\"msg\"><p>该内容不存在或不允许评论!</p></div>"));
    return;
  }
  const Variant ch(static_cast<long>(channel->number)), key(item->key);
  // Shares its condition and bound values with the row query below, so the total and the listed
  // rows follow the same filter.
  const long long total = db().query(std::string("SELECT COUNT(*)") + kApprovedSql, {ch, key})->field(size_t{0}).int64();
  // Rounds up: 41 comments give (41 + 19) / 20 = 3 pages. With none, 19 / 20 is 0 and is raised to
  // 1, which keeps the page number at least 1 and the offset from going negative.
  const long long pages = std::max(1LL, (total + kPerPage - 1) / kPerPage);
  const long long page = std::min(pageNumber(field("page")), pages);

  const std::string address = ItemAddress(*this).item(item->tid, item->fname);
  const std::string title = text::htmlEncode(item->title);
  std::string out = "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"0\">\n"
                    "<tr><td class=\"comment_title\" id=\"CommentItem\"><b>" +
                    (address.empty() ? title : "<a href=\"" + text::addressEncode(address) + "\">" + title + "</a>") +
                    "</b>&nbsp;&nbsp;评论(" + std::to_string(total) + ")</td></tr>\n</table>\n"
                    "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"0\" "
                    "id=\"CommentList\">\n";
  if (total == 0) out += "<tr><td>暂无评论</td></tr>\n";
  // ID settles the order of comments with equal dates; without it, such rows could repeat or go
  // missing between pages. Page 3 of 41 comments skips 40 and shows one.
  auto rs = db().query(std::string("SELECT UserName, AddDate, Content") + kApprovedSql +
                           " ORDER BY AddDate DESC, ID DESC LIMIT ? OFFSET ?",
                       {ch, key, Variant(kPerPage), Variant((page - 1) * kPerPage)});
  for (; !rs->eof(); rs->moveNext()) out += entry(*rs);
  out += "</table>\n";
  if (pages > 1) {
    // Values are encoded for the address first and for the attribute second, and the separators
    // are already written as entities, so base goes into href unchanged.
    const std::string base = "Comment.asp?ChannelID=" + std::to_string(channel->number) +
                             "&amp;ClassID=" + text::attrEncode(text::urlEncode(item->tid)) +
                             "&amp;InfoID=" + text::attrEncode(text::urlEncode(item->key)) + "&amp;page=";
    out += "<p align=\"center\" id=\"CommentPager\">第" + std::to_string(page) + "/" + std::to_string(pages) + "页&nbsp;";
    if (page > 1) out += "<a href=\"" + base + std::to_string(page - 1) + "\">上一页</a>&nbsp;";
    if (page < pages) out += "<a href=\"" + base + std::to_string(page + 1) + "\">下一页</a>";
    out += "</p>\n";
  }
  // An item closed to new comments still lists its approved ones; it just gets no form.
  if (item->comments) out += commentForm(channel->number, item->tid, item->key);
  write(sitePage(services(), item->title + " - 评论", out));
}

}  // namespace qw::site
