/*
 * Drives the mail object end to end against a loopback SMTP server that records what it receives.
 * A test sets properties and adds recipients by name, runs Execute, then compares the recorded
 * envelope, headers and body, or the ErrorMessage, with what it expects. Helpers undo base64 and
 * encoded header words, so the assertions compare readable text instead of one particular wire
 * form. The address parsing test stands apart and needs no server.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/com/Registry.h"
#include "host/mail/Components.h"
#include "host/mail/MimeMessage.h"
#include "host/mail/SmtpMail.h"
#include "host/mail/SmtpTransport.h"
#include "host/text/CodePage.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/SmtpSink.h"

using namespace qw;
using qw::test::SmtpMessage;
using qw::test::SmtpSink;

namespace {

// Gathers six bits per character and emits a byte as soon as eight are waiting. Characters outside
// the alphabet, such as line breaks and '=' padding, are skipped. "TWE=" gives the values 19, 22
// and 4, which is 18 bits: two bytes, "Ma", come out and the last two bits are dropped.
std::string unbase64(std::string_view in) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    const char* tbl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // strchr also finds the terminating NUL, so a zero byte has to be ruled out first or it would
    // count as index 64.
    const char* p = c ? std::strchr(tbl, c) : nullptr;
    if (!p) continue;
    acc = (acc << 6) | static_cast<uint32_t>(p - tbl);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

// Decodes a header of "=?charset?B?...?=" words (and plain text) to UTF-8.
std::string decodeHeader(const std::string& h) {
  std::string out;
  size_t pos = 0;
  while (pos < h.size()) {
    size_t start = h.find("=?", pos);
    if (start == std::string::npos) {
      out += h.substr(pos);
      break;
    }
    std::string between = h.substr(pos, start - pos);
    // White space in front of an encoded word is dropped, because folding a long header puts a
    // break between words that is not part of the text. Plain text after the last word is added
    // above with its blanks kept.
    if (between.find_first_not_of(" \t") != std::string::npos) out += between;
    // q1 ends the charset and q2 ends the encoding letter. The letter itself is not examined; the
    // payload is taken as base64.
    size_t q1 = h.find('?', start + 2);
    size_t q2 = h.find('?', q1 + 1);
    size_t end = h.find("?=", q2 + 1);
    std::string charset = h.substr(start + 2, q1 - start - 2);
    std::string decoded;
    EXPECT_TRUE(text::decode(unbase64(h.substr(q2 + 1, end - q2 - 1)), charset, decoded)) << h;
    out += decoded;
    pos = end + 2;
  }
  return out;
}

// Undoes the transfer encoding first and the charset second. The charset is fixed to gb2312, so
// this suits only messages sent in it.
std::string decodedBody(const SmtpMessage& m) {
  std::string body = m.body();
  if (m.header("Content-Transfer-Encoding") == "base64") body = unbase64(body);
  std::string out;
  EXPECT_TRUE(text::decode(body, "gb2312", out));
  return out;
}

// Gives a mail object that lacks only recipients and content. It is silent, so a failed Execute
// returns false and leaves its reason in ErrorMessage.
Variant newMail(const SmtpSink& sink) {
  Variant m = Variant(std::make_shared<mail::SmtpMail>());
  put(m, "silent", true);
  put(m, "ServerAddress", sink.address());
  put(m, "Sender", "editor@example.com");
  return m;
}

// The listener goes away on return, which leaves a port number nobody is expected to be listening
// on.
uint16_t closedPort() {
  test::LoopbackListener gone;
  return gone.port();
}

TEST(Mail, ChineseMessageArrivesDecodable) {
  SmtpSink sink;
  mail::registerComponents();
  Variant m = com::Registry::instance().create("jmail.smtpmail");
  put(m, "silent", true);
  // The defaults are checked before the lines below overwrite them.
  EXPECT_EQ(get(m, "Charset").str(), "gb2312");
  EXPECT_EQ(get(m, "ContentType").str(), "text/plain");
  put(m, "Charset", "GB2312");
  put(m, "ContentType", "text/html");
  put(m, "ServerAddress", sink.address());
  call(m, "AddRecipient", "reader@example.com");
  call(m, "AddRecipientCC", "copy@example.com", "抄送人");
  call(m, "AddRecipientBCC", "hidden@example.com");
  put(m, "SenderName", "网站管理员");
  put(m, "Sender", "admin@example.com");
  put(m, "ReplyTo", "reply@example.com");
  put(m, "Priority", 1);
  const std::string subject = "新闻通知：欢迎访问我们的中文网站，这是一个相当长的标题，用来检验折行与编码";
  put(m, "Subject", subject);
  put(m, "Body", "<p>你好，世界</p>\n");
  call(m, "AppendText", "第二行");
  EXPECT_TRUE(call(m, "Execute").boolean()) << get(m, "ErrorMessage").str();
  EXPECT_EQ(get(m, "ErrorMessage").str(), "");
  call(m, "Close");

  // A fatal check, since the next line indexes the first message.
  ASSERT_EQ(sink.messages().size(), 1u);
  SmtpMessage got = sink.messages()[0];
  EXPECT_EQ(got.from, "admin@example.com");
  // The envelope lists To, Cc and Bcc recipients alike, in the order they were added.
  EXPECT_EQ(got.recipients,
            (std::vector<std::string>{"reader@example.com", "copy@example.com", "hidden@example.com"}));
  EXPECT_EQ(got.authMechanism, "");  // no user name: no AUTH
  EXPECT_EQ(decodeHeader(got.header("Subject")), subject);
  // Measures each line of the raw message without its CRLF. The long subject above is there to
  // force folding.
  for (size_t p = 0, e; (e = got.data.find("\r\n", p)) != std::string::npos; p = e + 2)
    EXPECT_LE(e - p, 78u) << "line too long";
  EXPECT_EQ(decodeHeader(got.header("From")), "网站管理员 <admin@example.com>");
  EXPECT_EQ(decodeHeader(got.header("Cc")), "抄送人 <copy@example.com>");
  EXPECT_EQ(got.header("To"), "reader@example.com");
  EXPECT_EQ(got.data.find("hidden@example.com"), std::string::npos);  // Bcc is envelope only
  EXPECT_EQ(got.header("Reply-To"), "reply@example.com");
  EXPECT_EQ(got.header("X-Priority"), "1");
  EXPECT_EQ(got.header("MIME-Version"), "1.0");
  EXPECT_NE(got.header("Date"), "");
  EXPECT_NE(got.header("Message-ID").find("@example.com>"), std::string::npos);
  EXPECT_EQ(got.header("Content-Type"), "text/html; charset=\"GB2312\"");
  EXPECT_EQ(got.header("Content-Transfer-Encoding"), "base64");
  // The lone "\n" of Body arrives as CRLF, and AppendText joins its text without adding a
  // separator.
  EXPECT_EQ(decodedBody(got), "<p>你好，世界</p>\r\n第二行");
}

TEST(Mail, AsciiMessageGoesAsSevenBitAndHeadersCannotBeInjected) {
  SmtpSink sink;
  Variant m = newMail(sink);
  call(m, "AddRecipient", "a@example.com");
  put(m, "SenderName", "Smith, John");
  put(m, "Subject", "Hello\r\nBcc: victim@example.com");
  put(m, "Body", ".leading dot\nplain text");
  ASSERT_TRUE(call(m, "Execute").boolean()) << get(m, "ErrorMessage").str();
  SmtpMessage got = sink.messages().at(0);
  // CR and LF each turn into one blank, hence the two blanks. What would have been a Bcc header
  // stays inside the subject.
  EXPECT_EQ(got.header("Subject"), "Hello  Bcc: victim@example.com");
  EXPECT_EQ(got.header("Bcc"), "");
  // Without quotes the comma in the name would read as a separator between two addresses.
  EXPECT_EQ(got.header("From"), "\"Smith, John\" <editor@example.com>");
  EXPECT_EQ(got.header("Content-Transfer-Encoding"), "7bit");
  // The leading dot must survive SMTP's dot stuffing, and the last line gains the CRLF it lacked
  // in Body.
  EXPECT_EQ(got.body(), ".leading dot\r\nplain text\r\n");
}

TEST(Mail, LogsInWhenAUserIsSet) {
  // The server offers one mechanism per pass, so the client cannot fall back on the other.
  for (const char* mechanism : {"PLAIN", "LOGIN"}) {
    SCOPED_TRACE(mechanism);
    SmtpSink sink;
    sink.setAuthMechanisms(mechanism);
    sink.expectPassword("mail-pw-1");
    Variant m = newMail(sink);
    put(m, "MailServerUserName", "editor");
    put(m, "MailServerPassword", "mail-pw-1");
    call(m, "AddRecipient", "a@example.com");
    put(m, "Subject", "s");
    ASSERT_TRUE(call(m, "Execute").boolean()) << get(m, "ErrorMessage").str();
    SmtpMessage got = sink.messages().at(0);
    EXPECT_EQ(got.authMechanism, mechanism);
    EXPECT_EQ(got.authUser, "editor");
    EXPECT_TRUE(got.passwordMatched);
    EXPECT_THROW(get(m, "MailServerPassword"), Error);  // never read back
  }
}

// Each case breaks one step of the delivery. The expected text is only a fragment of ErrorMessage,
// and the password must not appear in that message.
TEST(Mail, FailuresReturnFalseWithAMessageAndNoPassword) {
  struct Case {
    const char* name;
    void (*setup)(SmtpSink&);
    bool unreachable;
    const char* expected;
  } cases[] = {
      {"refused recipient", [](SmtpSink& s) { s.rejectRecipient("a@example.com"); }, false, "550"},
      {"refused sender", [](SmtpSink& s) { s.rejectSender(553); }, false, "553"},
      {"wrong password", [](SmtpSink& s) { s.expectPassword("other"); }, false, "refused the login"},
      {"unreachable server", [](SmtpSink&) {}, true, "could not be reached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmtpSink sink;
    c.setup(sink);
    Variant m = newMail(sink);
    // Replaces the working address set by newMail, so the sink of this pass is never contacted.
    if (c.unreachable) put(m, "ServerAddress", "127.0.0.1:" + std::to_string(closedPort()));
    put(m, "MailServerUserName", "editor");
    put(m, "MailServerPassword", "pw-never-shown");
    call(m, "AddRecipient", "a@example.com");
    EXPECT_FALSE(call(m, "Execute").boolean());
    std::string error = get(m, "ErrorMessage").str();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find("pw-never-shown"), std::string::npos) << error;
    EXPECT_TRUE(sink.messages().empty());
    for (const auto& line : sink.commands()) EXPECT_EQ(line.find("cHctbmV2ZXI"), std::string::npos) << line;
  }
}

TEST(Mail, NotSilentRaisesAndBadSetupIsReported) {
  SmtpSink sink;
  sink.rejectRecipient();
  Variant m = newMail(sink);
  // With silent off the same refusal is raised as an Error, whose description carries the server's
  // reply code.
  put(m, "silent", false);
  call(m, "AddRecipient", "a@example.com");
  try {
    call(m, "Execute");
    FAIL() << "Execute should raise";
  } catch (const Error& e) {
    EXPECT_NE(e.description().find("550"), std::string::npos);
  }

  Variant noRcpt = newMail(sink);
  EXPECT_FALSE(call(noRcpt, "Execute").boolean());
  EXPECT_NE(get(noRcpt, "ErrorMessage").str().find("no recipient"), std::string::npos);
  // The object is silent here, yet a malformed address still raises: silent does not cover
  // AddRecipient.
  EXPECT_THROW(call(noRcpt, "AddRecipient", "not-an-address"), Error);

  // The first server that answers takes the message.
  SmtpSink good;
  Variant fallback = newMail(good);
  // Servers are separated by ";". Nobody listens at the first one, so delivery depends on moving
  // on to the second.
  put(fallback, "ServerAddress", "127.0.0.1:" + std::to_string(closedPort()) + ";" + good.address());
  call(fallback, "AddRecipient", "a@example.com");
  EXPECT_TRUE(call(fallback, "Execute").boolean()) << get(fallback, "ErrorMessage").str();
  EXPECT_EQ(good.messages().size(), 1u);
}

TEST(Mail, ServerAddressParsing) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"mail.example.com", true, "mail.example.com", 25},
      {" smtp.example.com:587 ", true, "smtp.example.com", 587},
      {"[::1]:2525", true, "::1", 2525},
      {"host:0", false, "", 0},
      {"host:abc", false, "", 0},
      {"", false, "", 0},
      {"evil/host:25", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    mail::SmtpServer s;
    ASSERT_EQ(mail::SmtpServer::parse(c.text, s), c.ok);
    // Host and port mean nothing in the rejected cases and are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(s.host, c.host);
    EXPECT_EQ(s.port, c.port);
  }
}

}  // namespace
