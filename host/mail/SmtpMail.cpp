/*
 * Collects a message from property writes and method calls, then sends it on Execute. execute()
 * checks sender, recipients and servers, renders the message once and offers it to the listed
 * servers in turn until one takes it. Its failures go through fail(), which keeps the text for
 * ErrorMessage and raises unless the object is silent. Wrong arguments to the recipient methods
 * raise at once, silent or not.
 */
#include "host/mail/SmtpMail.h"

#include "host/mail/SmtpTransport.h"

namespace qw::mail {

namespace {

std::vector<std::string> splitServers(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t p = s.find_first_of(";,", start);
    std::string part = s.substr(start, p == std::string::npos ? std::string::npos : p - start);
    // Blank parts are dropped, so "a;;b;" gives two servers. Blanks around a name stay here, since
    // SmtpServer::parse trims them.
    if (part.find_first_not_of(" \t") != std::string::npos) out.push_back(part);
    if (p == std::string::npos) return out;
    start = p + 1;
  }
}

void replaceAll(std::string& s, const std::string& what, std::string_view with) {
  // An empty search text matches everywhere and the loop would never end; scrub() passes one
  // whenever no password is set.
  if (what.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
}

}  // namespace

const MemberTable& SmtpMail::members() const {
  using M = Members<SmtpMail>;
  using S = SmtpMail;
  // Built once and shared by all mail objects. The password has a put entry and no get. The
  // recipient methods are entered with -1, and addressOf checks for one or two arguments itself.
  static const MemberTable t{
      M::get("silent", &S::GetSilent),
      M::put("silent", &S::PutSilent),
      M::get("Charset", &S::getText<&S::charset_>),
      M::put("Charset", &S::putText<&S::charset_>),
      M::get("ContentType", &S::getText<&S::contentType_>),
      M::put("ContentType", &S::putText<&S::contentType_>),
      M::get("ServerAddress", &S::getText<&S::serverAddress_>),
      M::put("ServerAddress", &S::putText<&S::serverAddress_>),
      M::get("MailServerUserName", &S::getText<&S::user_>),
      M::put("MailServerUserName", &S::putText<&S::user_>),
      M::put("MailServerPassword", &S::putText<&S::password_>),
      M::get("Sender", &S::getText<&S::sender_>),
      M::put("Sender", &S::putText<&S::sender_>),
      M::get("SenderName", &S::getText<&S::senderName_>),
      M::put("SenderName", &S::putText<&S::senderName_>),
      M::get("ReplyTo", &S::getText<&S::replyTo_>),
      M::put("ReplyTo", &S::putText<&S::replyTo_>),
      M::get("Subject", &S::getText<&S::subject_>),
      M::put("Subject", &S::putText<&S::subject_>),
      M::get("Body", &S::getText<&S::body_>),
      M::put("Body", &S::putText<&S::body_>),
      M::get("Priority", &S::GetPriority),
      M::put("Priority", &S::PutPriority),
      M::get("ErrorMessage", &S::getText<&S::error_>),
      M::method("AddRecipient", &S::AddRecipient, -1, AllByVal),
      M::method("AddRecipientCC", &S::AddRecipientCC, -1, AllByVal),
      M::method("AddRecipientBCC", &S::AddRecipientBCC, -1, AllByVal),
      M::method("AppendText", &S::AppendText, 1, AllByVal),
      M::method("Execute", &S::Execute, 0),
      M::method("Close", &S::Close, 0),
  };
  return t;
}

// A library or server text may quote what was sent, so the password is masked before fail() stores
// or raises the text.
std::string SmtpMail::scrub(std::string text) const {
  replaceAll(text, password_, "***");
  return text;
}

bool SmtpMail::fail(std::string why) {
  // Stored before raising, so page code that handles the error can still read ErrorMessage.
  error_ = scrub(std::move(why));
  if (!silent_) raise(err::General, error_, "SMTPMail");
  return false;
}

bool SmtpMail::execute() {
  // A successful call must not leave the reason of an earlier failure behind.
  error_.clear();
  if (sender_.find('@') == std::string::npos) return fail("The sender address is missing or not valid");
  // Any one of the three lists is enough, so a message with only Bcc recipients may go out.
  if (to_.empty() && cc_.empty() && bcc_.empty()) return fail("The message has no recipient");
  std::vector<std::string> servers = splitServers(serverAddress_);
  if (servers.empty()) return fail("No mail server is set");

  MimeMessage m;
  m.charset = charset_.empty() ? "gb2312" : charset_;
  m.contentType = contentType_;
  m.from = {sender_, senderName_};
  m.replyTo = replyTo_;
  m.to = to_;
  m.cc = cc_;
  m.priority = priority_;
  m.subject = subject_;
  m.body = body_;
  // Rendered once ahead of the loop, so every server tried gets the same Date and Message-ID.
  std::string message = m.render();

  SmtpTransport::Envelope env;
  env.from = m.from.address;
  // The Bcc list is used here and not given to the message, so those recipients are served without
  // being named. An address in two lists is entered twice.
  for (const auto* list : {&to_, &cc_, &bcc_})
    for (const auto& a : *list) env.recipients.push_back(a.address);

  // Each failed attempt overwrites this, so with several servers the error describes the last one
  // tried.
  std::string why;
  for (const auto& text : servers) {
    SmtpServer server;
    if (!SmtpServer::parse(text, server)) {
      why = "The mail server address is not valid: " + text;
      // A malformed entry does not stop the servers after it from being tried.
      continue;
    }
    if (SmtpTransport::send(server, user_, password_, env, message, why)) return true;
  }
  return fail(why);
}

MailAddress SmtpMail::addressOf(Args a, const char* member) {
  if (a.size() < 1 || a.size() > 2) raise(err::WrongArgumentCount, std::string("Wrong number of arguments: ") + member);
  MailAddress m;
  for (char c : a[0].text())
    if (c != '<' && c != '>' && c != ' ' && c != '\r' && c != '\n' && c != '\t') m.address += c;
  if (a.size() == 2) m.name = a[1].text();
  // Raised before the caller's push_back, so a rejected address leaves its list unchanged.
  if (m.address.find('@') == std::string::npos)
    raise(err::InvalidProcedureCall, "Not a mail address: " + m.address, "SMTPMail");
  return m;
}

Variant SmtpMail::GetSilent(Args) { return Variant(silent_); }
Variant SmtpMail::PutSilent(Args a) {
  silent_ = a[0].boolean();
  return {};
}

// 0 means never set: it reads as 3, the middle, yet render() writes no X-Priority for it.
Variant SmtpMail::GetPriority(Args) { return Variant(priority_ == 0 ? 3 : priority_); }
Variant SmtpMail::PutPriority(Args a) {
  int p = a[0].lng();
  // Clamped, not rejected: 0 becomes 1 and 9 becomes 5. Once set, the value cannot return to the
  // unset 0.
  priority_ = p < 1 ? 1 : p > 5 ? 5 : p;
  return {};
}

Variant SmtpMail::AddRecipient(Args a) {
  to_.push_back(addressOf(a, "AddRecipient"));
  return {};
}
Variant SmtpMail::AddRecipientCC(Args a) {
  cc_.push_back(addressOf(a, "AddRecipientCC"));
  return {};
}
Variant SmtpMail::AddRecipientBCC(Args a) {
  bcc_.push_back(addressOf(a, "AddRecipientBCC"));
  return {};
}

Variant SmtpMail::AppendText(Args a) {
  // Joins the text as it comes; a line break has to be part of the argument.
  body_ += a[0].text();
  return {};
}

Variant SmtpMail::Execute(Args) { return Variant(execute()); }

// Nothing stays open between calls; Close forgets the message and the
// credentials so that a kept object holds no password.
Variant SmtpMail::Close(Args) {
  // Server, sender, reply address, charset, priority and the last error text are kept for the next
  // message.
  password_.clear();
  user_.clear();
  to_.clear();
  cc_.clear();
  bcc_.clear();
  subject_.clear();
  body_.clear();
  return {};
}

}  // namespace qw::mail
