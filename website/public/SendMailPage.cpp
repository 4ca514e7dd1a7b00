/*
 * Lets a visitor mail a friend a pointer to one live article. A request that is not a POST gets
 * the form; a POST is validated, checked against the attempt limit for the sender's address,
 * recorded and then mailed. The article and the mail server setting are tested before either path,
 * so the form is not offered when sending is impossible. Refusals and the final outcome are shown
 * through message().
 */
#include "website/public/SendMailPage.h"

#include "cms/AttemptLimit.h"
#include "host/core/DateFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/text/Escape.h"
#include "website/public/ItemAddress.h"
#include "website/public/MailAddress.h"
#include "website/public/PublicItem.h"

namespace qw::site {

namespace {

// The limit check and the recording in render() must use the same kind, so both take it from here.
constexpr std::string_view kAttemptKind = "mail";

// The article key travels in the action's query string, not in a hidden field. It is URL-encoded
// first and attribute-encoded second, since it sits in a URL inside an attribute. The maxlength
// values bind only the browser, so render() tests the fields again.
std::string form(const std::string& key, const std::string& title) {
  return "<form accept-charset=\"GB18030\" name=\"MailForm\" method=\"post\" action=\"SendMail.asp?ArticleID=" +
         text::attrEncode(text::urlEncode(key)) +
         "\">\n<table width=\"400\" border=\"0\" align=\"center\" cellpadding=\"4\" cellspacing=\"0\">\n"
         "<tr><td colspan=\"2\" align=\"center\"><b>告诉好友</b>:" + text::htmlEncode(title) + "</td></tr>\n"
         "<tr><td width=\"120\" align=\"right\">你的名字:</td><td><input name=\"UserName\" id=\"UserName\" "
         "type=\"text\" maxlength=\"20\" size=\"24\"></td></tr>\n"
         "<tr><td align=\"right\">好友的邮件地址:</td><td><input name=\"Email\" id=\"Email\" type=\"text\" "
         "maxlength=\"50\" size=\"24\"></td></tr>\n"
         "<tr><td colspan=\"2\" align=\"center\"><input type=\"submit\" name=\"Submit\" id=\"MailSubmit\" "
         "value=\"发 送\">&nbsp;<input type=\"button\" value=\"关 闭\" onclick=\"window.close();\"></td></tr>\n"
         "</table>\n</form>\n";
}

}  // namespace

// Takes plain text and encodes it here, so callers must not pass markup. It writes a whole page,
// which is why render() returns right after each refusal.
void SendMailPage::message(std::string_view text) {
  write(publicPage("告诉好友", "<div class=\"msg\"><p id=\"MailMessage\">" + text::htmlEncode(text) +
                                   "</p><p><a href=\"javascript:history.back();\">返回</a>&nbsp;&nbsp;"
                                   "<a href=\"javascript:window.close();\">关闭窗口</a></p></div>"));
}

void SendMailPage::render() {
  const cms::Channel& articles = *cms::openChannel(1);
  std::optional<LiveItem> item = findLiveItem(db(), articles, field("ArticleID"));
  if (!item) return message("该文章不存在!");
  const std::string server = services().config("MailServer");
  // Trimming makes a setting of nothing but blanks count as switched off.
  if (trimmedText(Variant(server)).empty()) return message("本站未开启邮件发送功能。");
  if (request().ServerVariables("REQUEST_METHOD").text() != "POST") {
    write(publicPage("告诉好友", form(item->key, item->title)));
    return;
  }
  // The checks run on the cleaned text, the same text that goes into the mail.
  const std::string name = cleanVisitorText(request().Form("UserName").text(), false);
  if (name.empty()) return message("请填写你的名字!");
  if (characters(name) > 20) return message("名字不能超过20个字符!");
  const std::string to = cleanVisitorText(request().Form("Email").text(), false);
  if (!isMailAddress(to)) return message("好友的邮件地址不正确!");

  const std::string address = request().ServerVariables("REMOTE_ADDR").text();
  // Read once, so the check and the record use the same moment.
  const double now = Now().dateValue().serial;
  if (cms::AttemptLimit::reached(db(), kAttemptKind, address, kMaxMails, kWindowMinutes, now))
    return message("发送过于频繁,请稍后再试!");
  // Recorded before sending, so a mail that fails to go out still uses up one attempt. Input
  // refused above does not.
  cms::AttemptLimit::record(db(), kAttemptKind, address, now);

  const std::string site = services().config("WebName");
  const std::string page = ItemAddress(*this).item(item->tid, item->fname);
  // The body is HTML, so each inserted value is encoded. When the article has no address, the link
  // is dropped and the title stands alone.
  const std::string body = "<p>您好!</p><p>您的朋友 " + text::htmlEncode(name) + " 向您推荐" +
                           text::htmlEncode(site) + "的文章:<br><b>" + text::htmlEncode(item->title) + "</b><br>" +
                           (page.empty() ? std::string()
                                         : "<a href=\"" + text::addressEncode(page) + "\">" + text::htmlEncode(page) + "</a>") +
                           "</p><p>" + text::htmlEncode(site) + "</p>";
  const std::string result =
      services().sendMail(trimmedText(Variant(server)), services().config("MailUserName"),
                          services().config("MailUserPass"), "好友推荐:" + item->title, to, site, body,
                          services().config("WebmasterEmail"));
  // Any result other than "OK" is a failure. Its text goes to the log only, and the visitor sees a
  // general message.
  if (result != "OK") {
    response().AppendToLog("SendMail.asp: the mail was not sent: " + result);
    return message("邮件发送失败,请稍后再试。");
  }
  message("邮件已发送!");
}

}  // namespace qw::site
