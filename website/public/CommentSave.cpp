/*
 * Takes one posted comment through a chain of checks and stores it if they pass. The order is
 * method, item, text fields, then the rate limit, and the first failure answers with a message and
 * returns before the insert. An accepted comment is inserted, counted against the sender's address
 * and confirmed with links back to the list and the item.
 */
#include "website/public/CommentSave.h"

#include "cms/AttemptLimit.h"
#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/text/Escape.h"
#include "website/public/ItemAddress.h"
#include "website/public/PublicItem.h"
#include "website/public/MailAddress.h"

namespace qw::site {

namespace {

constexpr std::string_view kAttemptKind = "comment";

}  // namespace

// The message is escaped here, but linksHtml goes in as markup, so callers must encode whatever
// they put into it.
void CommentSave::answer(std::string_view message, std::string_view linksHtml) {
  write(sitePage(services(), "发表评论", "<div class=\"msg\"><p>" + text::htmlEncode(message) + "</p><p>" +
                                   std::string(linksHtml) +
                                   "<a href=\"javascript:history.back();\">返回</a></p></div>"));
}

void CommentSave::render() {
  if (request().ServerVariables("REQUEST_METHOD").text() != "POST") {
    response().setStatus("405 Method Not Allowed");
    response().AddHeader("Allow", "POST");
    return answer("请通过评论表单发表评论!");
  }
  const cms::Channel* channel = requestedChannel(formField("ChannelID"));
  std::optional<LiveItem> item;
  if (channel) item = findLiveItem(db(), *channel, formField("InfoID"));
  if (!item || !item->comments) return answer("该内容不存在或不允许评论!");

  std::string name = cleanVisitorText(request().Form("UserName").text(), false);
  // Tested after cleaning, so a name that cleaning reduces to nothing also gets the default.
  if (name.empty()) name = "匿名";
  if (characters(name) > 20) return answer("昵称不能超过20个字符!");
  const std::string email = cleanVisitorText(request().Form("Email").text(), false);
  if (!email.empty() && !isMailAddress(email))
    return answer("电子邮件地址不正确!");
  const std::string content = cleanVisitorText(request().Form("Content").text(), true);
  if (content.empty()) return answer("评论内容不能为空!");
  if (characters(content) > 1000) return answer("评论内容不能超过1000个字符!");

  const std::string address = request().ServerVariables("REMOTE_ADDR").text();
  // One reading of the clock serves the limit test, the comment's date and the recorded attempt,
  // so the three agree.
  const double now = Now().dateValue().serial;
  if (cms::AttemptLimit::reached(db(), kAttemptKind, address, kMaxComments, kWindowMinutes, now))
    return answer("评论发表过于频繁,请稍后再试!");

  // Review on stores Verific 0, which CommentList's query for Verific = 1 leaves out until it
  // changes.
  const bool reviewed = commentsReviewed(db(), *channel);
  db().execute(
      "INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, Email, UserIP, AddDate, score, oscore, Verific, "
      "Content) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)",
      {Variant(static_cast<long>(channel->number)), Variant(item->tid), Variant(item->key), Variant(name),
       Variant(email), Variant(address), Variant::date(now), Variant(reviewed ? 0L : 1L), Variant(content)});
  // Recorded after the insert, so posts refused above do not use up the address's allowance.
  cms::AttemptLimit::record(db(), kAttemptKind, address, now);

  std::string links = "<a href=\"Comment.asp?ChannelID=" + std::to_string(channel->number) + "&amp;ClassID=" +
                      text::attrEncode(text::urlEncode(item->tid)) + "&amp;InfoID=" +
                      text::attrEncode(text::urlEncode(item->key)) + "\">查看全部评论</a>&nbsp;&nbsp;";
  // The address can be empty; the link to the item is then dropped and the one to the comment list
  // remains.
  const std::string page = ItemAddress(*this).item(item->tid, item->fname);
  if (!page.empty()) links += "<a href=\"" + text::addressEncode(page) + "\">返回" + text::htmlEncode(item->title) + "</a>&nbsp;&nbsp;";
  answer(reviewed ? "评论已提交,审核后显示。" : "评论发表成功!", links);
}

}  // namespace qw::site
