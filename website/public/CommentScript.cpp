/*
 * Builds a table of comments on the server and sends it as a single document.write call, so a
 * static page can show current data. The request's channel and item are resolved first, and the
 * body stays empty when either fails. Approved comments are then counted, and only a nonzero count
 * leads to the row query and the link to the full list. JavaScript escaping comes last, over the
 * finished HTML.
 */
#include "website/public/CommentScript.h"

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "website/public/CommentList.h"
#include "website/public/PublicItem.h"

namespace qw::site {

void CommentScript::render() {
  response().setContentType("application/x-javascript");
  response().setCacheControl("no-store");
  const cms::Channel* channel = requestedChannel(field("ChannelID"));
  std::optional<LiveItem> item;
  if (channel) item = findLiveItem(db(), *channel, field("InfoID"));
  if (!item) return;
  const Variant ch(static_cast<long>(channel->number)), key(item->key);
  const long long total =
      db().query(std::string("SELECT COUNT(*)") + CommentList::kApprovedSql, {ch, key})->field(size_t{0}).int64();
  std::string html = "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"0\" "
                     "class=\"comment_show_table\">\n";
  if (total == 0) {
    html += "<tr><td>暂无评论</td></tr>\n";
  } else {
    auto rs = db().query(std::string("SELECT UserName, AddDate, Content") + CommentList::kApprovedSql +
                             " ORDER BY AddDate DESC, ID DESC LIMIT ?",
                         {ch, key, Variant(static_cast<long>(kShown))});
    for (; !rs->eof(); rs->moveNext()) html += CommentList::entry(*rs);
    // The address is put together raw and made fit for the attribute once, below. Its folder ID is
    // the item's own, so the request's ClassID has no influence.
    const std::string list = services().siteAddress() + "Common/Comment.asp?ChannelID=" +
                             std::to_string(channel->number) + "&ClassID=" + text::urlEncode(item->tid) +
                             "&InfoID=" + text::urlEncode(item->key);
    html += "<tr><td align=\"right\"><a href=\"" + text::addressEncode(list) + "\" target=\"_blank\">查看全部评论(" +
            std::to_string(total) + ")</a></td></tr>\n";
  }
  html += "</table>";
  write("document.write('" + text::jsEncode(html) + "');");
}

}  // namespace qw::site
