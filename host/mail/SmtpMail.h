// SmtpMail: the mail object of page code ("JMail.SMTPMail").
//
// Page code sets the properties (Charset "gb2312" and ContentType
// "text/plain" by default; ServerAddress "host[:port]", port 25 unless
// given, several servers separated by ";" are tried in turn), adds
// recipients, then calls Execute, which returns True when a server took
// the message and False otherwise, with ErrorMessage saying why. With
// silent False a failure also raises. Rules it keeps: the password can be
// set but never read back, and it never appears in ErrorMessage, an error
// or a log; Priority is 1..5 (X-Priority); Bcc recipients get the message
// without appearing in it.
#pragma once

#include <string>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/mail/MimeMessage.h"

namespace qw::mail {

class SmtpMail : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "SMTPMail"; }

  // Sends the message; false with errorMessage() set when it was not sent.
  bool execute();
  const std::string& errorMessage() const { return error_; }

 private:
  template <std::string SmtpMail::*F>
  Variant getText(Args) { return Variant(this->*F); }
  template <std::string SmtpMail::*F>
  Variant putText(Args a) {
    this->*F = a[0].text();
    return {};
  }
  Variant GetSilent(Args);
  Variant PutSilent(Args a);
  Variant GetPriority(Args);
  Variant PutPriority(Args a);
  Variant AddRecipient(Args a);
  Variant AddRecipientCC(Args a);
  Variant AddRecipientBCC(Args a);
  Variant AppendText(Args a);
  Variant Execute(Args);
  Variant Close(Args);

  static MailAddress addressOf(Args a, const char* member);
  bool fail(std::string why);
  std::string scrub(std::string text) const;

  bool silent_ = false;
  std::string charset_ = "gb2312";
  std::string contentType_ = "text/plain";
  std::string serverAddress_;
  std::string user_;
  std::string password_;
  std::string sender_;
  std::string senderName_;
  std::string replyTo_;
  std::string subject_;
  std::string body_;
  int priority_ = 0;
  std::vector<MailAddress> to_, cc_, bcc_;
  std::string error_;
};

}  // namespace qw::mail
