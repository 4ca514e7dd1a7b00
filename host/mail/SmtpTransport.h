// SmtpTransport: hands one rendered message to an SMTP server.
//
// Over libcurl: smtp://host:port, AUTH (whatever mechanism the server
// offers) only when a user name is given, STARTTLS when the server offers
// it, never required. Waits within the process-wide network timeouts. Every
// recipient must be accepted, or nothing is sent. Failures come back as
// text that never holds the password.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::mail {

struct SmtpServer {
  std::string host;
  int port = 25;

  // "host", "host:port" or "[v6]:port"; false when it names no host.
  static bool parse(std::string_view text, SmtpServer& out);
  std::string display() const;
};

class SmtpTransport {
 public:
  struct Envelope {
    std::string from;
    std::vector<std::string> recipients;
  };

  // True when the server accepted the message; else `error` says why.
  static bool send(const SmtpServer& server, const std::string& user, const std::string& password,
                   const Envelope& envelope, const std::string& message, std::string& error);
};

}  // namespace qw::mail
