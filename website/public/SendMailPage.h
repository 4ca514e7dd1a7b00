// SendMailPage: "Common/SendMail.asp?ArticleID=", the "告诉好友" page of a
// live article: a form (the visitor's name, one friend's address) that
// posts to itself, and the mail it sends.
//
// Rules it keeps:
// - The mail is the site's, never the visitor's: from WebmasterEmail as
//   WebName, subject "好友推荐:" + the title, a fixed body naming the
//   visitor, the title and the article's address; the visitor chooses only
//   his name (1-20 characters, escaped) and one recipient (isMailAddress),
//   so the page relays nothing.
// - It goes through Common.SendMail with the configured MailServer,
//   MailUserName and MailUserPass; no MailServer: "本站未开启邮件发送功能。".
// - "邮件已发送!" only when SendMail answers "OK"; any other answer is
//   logged and the visitor reads "邮件发送失败,请稍后再试。".
// - One address sends at most 5 mails an hour (cms::AttemptLimit, kind
//   "mail"); every try that reaches the mail server counts.
// Public: no login, no Session.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class SendMailPage : public Page {
 public:
  std::string_view className() const override { return "SendMailPage"; }

  static constexpr int kMaxMails = 5;
  static constexpr int kWindowMinutes = 60;

 protected:
  void render() override;

 private:
  void message(std::string_view text);
};

}  // namespace qw::site
