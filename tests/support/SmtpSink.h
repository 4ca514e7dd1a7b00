// SmtpSink: a minimal SMTP server on 127.0.0.1 that keeps what it receives.
//
//     SmtpSink sink;
//     sink.expectPassword("secret");
//     mail.put("ServerAddress", sink.address());   // "127.0.0.1:<port>"
//     ... send ...
//     auto m = sink.messages().at(0);  m.header("Subject"), m.body(), m.authUser
//
// It speaks EHLO/HELO, AUTH LOGIN and AUTH PLAIN, MAIL FROM, RCPT TO, DATA,
// RSET, NOOP and QUIT. A password is never kept: the sink records only
// whether it matched the expected one (and answers 535 when an expected
// password was set and did not match). The command log masks every AUTH
// payload. Each connection is served on its own thread; the destructor stops
// at once.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/LoopbackListener.h"

namespace qw::test {

struct SmtpMessage {
  std::string helo;                     // the name given in EHLO/HELO
  std::string from;                     // MAIL FROM address, without <>
  std::vector<std::string> recipients;  // RCPT TO addresses accepted, without <>
  std::string authMechanism;            // "LOGIN", "PLAIN", or "" without AUTH
  std::string authUser;
  bool passwordMatched = false;
  std::string data;  // the message as received, dot-unstuffed, CRLF line ends

  // A header of the message (first of that name, any case), folded lines
  // joined; "" when absent.
  std::string header(std::string_view name) const;
  // Everything after the blank line that ends the headers.
  std::string body() const;
};

class SmtpSink {
 public:
  SmtpSink();
  ~SmtpSink();
  SmtpSink(const SmtpSink&) = delete;
  SmtpSink& operator=(const SmtpSink&) = delete;

  uint16_t port() const { return listener_.port(); }
  std::string address() const;  // "127.0.0.1:<port>"

  // Settings; set them before the client connects.
  void expectPassword(std::string password);
  // Refuses RCPT TO of `address` ("" refuses every recipient) with `code`.
  void rejectRecipient(std::string address = "", int code = 550);
  // Refuses MAIL FROM with `code`.
  void rejectSender(int code = 550);
  // Mechanisms advertised after EHLO ("LOGIN PLAIN" by default; "" offers no AUTH).
  void setAuthMechanisms(std::string mechanisms);

  std::vector<SmtpMessage> messages() const;
  // Command lines received, in order, AUTH payloads replaced by "***".
  std::vector<std::string> commands() const;

 private:
  struct Session;
  void acceptLoop();
  void serve(int fd);
  bool handleAuth(Session& s, std::string_view args);
  void record(std::string line);

  LoopbackListener listener_;
  mutable std::mutex mu_;
  std::string expectedPassword_;
  bool hasExpectedPassword_ = false;
  std::vector<std::pair<std::string, int>> rejectedRecipients_;
  int rejectSenderCode_ = 0;
  std::string mechanisms_ = "LOGIN PLAIN";
  std::vector<SmtpMessage> messages_;
  std::vector<std::string> commands_;
  std::vector<std::thread> connections_;
  std::thread acceptThread_;
};

}  // namespace qw::test
