/*
 * Reads one server entry and delivers one finished message to it through libcurl.
 * SmtpServer::parse splits host and port, display() joins them again for the URL and for error
 * texts, and send() feeds the message from memory through a read callback. send() blocks until the
 * transfer ends and uses a handle of its own per call. It writes the error text only when it
 * returns false.
 */
#include "host/mail/SmtpTransport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "host/net/ClientSettings.h"
#include "host/net/CurlEasy.h"

namespace qw::mail {

namespace {

struct Reader {
  // Borrowed, not copied: the message has to outlive the transfer.
  const std::string* data;
  size_t pos = 0;
};

size_t readMessage(char* buf, size_t size, size_t n, void* user) {
  auto* r = static_cast<Reader*>(user);
  // libcurl calls this until it returns 0. pos never passes the size, so the subtraction cannot
  // wrap and gives 0 at the end.
  size_t len = std::min(size * n, r->data->size() - r->pos);
  std::memcpy(buf, r->data->data() + r->pos, len);
  r->pos += len;
  return len;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// A short reason for page code; send() adds the library's own text and the server after it.
std::string failureDescription(CURLcode rc) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST: return "The mail server name could not be resolved";
    case CURLE_COULDNT_CONNECT: return "The mail server could not be reached";
    case CURLE_OPERATION_TIMEDOUT: return "The mail server did not answer in time";
    case CURLE_LOGIN_DENIED: return "The mail server refused the login";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return "The connection with the mail server broke";
    default: return "The mail server refused the message";
  }
}

}  // namespace

bool SmtpServer::parse(std::string_view text, SmtpServer& out) {
  std::string s = trimmed(text);
  // Starts from the defaults, so an entry without a port keeps the default one and nothing is left
  // from an earlier parse.
  out = SmtpServer{};
  std::string portText;
  // Brackets mark an IPv6 address: "[::1]:2525" gives host "::1" and port 2525.
  if (!s.empty() && s[0] == '[') {
    size_t close = s.find(']');
    if (close == std::string::npos) return false;
    out.host = s.substr(1, close - 1);
    if (close + 1 < s.size() && s[close + 1] == ':') portText = s.substr(close + 2);
  } else {
    size_t colon = s.find(':');
    // Exactly one colon separates host and port. Two or more mean an IPv6 address without
    // brackets, taken whole as the host.
    if (colon != std::string::npos && s.find(':', colon + 1) == std::string::npos) {
      out.host = s.substr(0, colon);
      portText = s.substr(colon + 1);
    } else {
      out.host = s;
    }
  }
  if (!portText.empty()) {
    int p = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), p);
    // The end check refuses trailing characters such as "25x", the range check a port such as
    // 70000.
    if (ec != std::errc() || end != portText.data() + portText.size() || p <= 0 || p > 65535) return false;
    out.port = p;
  }
  if (out.host.empty()) return false;
  // Only host-name characters: the name goes into a URL.
  for (char c : out.host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':')) return false;
  return true;
}

std::string SmtpServer::display() const {
  // The brackets come back for IPv6, as the port's colon would otherwise blend into the address:
  // "::1" with port 25 gives "[::1]:25".
  bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

bool SmtpTransport::send(const SmtpServer& server, const std::string& user, const std::string& password,
                         const Envelope& envelope, const std::string& message, std::string& error) {
  const auto settings = net::ClientSettings::get();
  std::string url = "smtp://" + server.display();
  net::CurlEasy h;
  // Passed to libcurl by address, so it must stay alive until perform() returns.
  Reader reader{&message};
  std::vector<std::string> rcpts;
  for (const auto& r : envelope.recipients) rcpts.push_back("<" + r + ">");
  std::string from = "<" + envelope.from + ">";

  h.set(CURLOPT_URL, url.c_str());
  h.set(CURLOPT_PROTOCOLS_STR, "smtp");
  // Encryption is used when the server offers it; otherwise the transfer goes on without.
  h.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  // The casts matter: libcurl's option call takes variable arguments and expects exactly a long
  // here.
  h.set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
  h.set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
  h.set(CURLOPT_MAIL_FROM, from.c_str());
  h.set(CURLOPT_MAIL_RCPT, h.list(rcpts));
  h.set(CURLOPT_UPLOAD, 1L);
  h.set(CURLOPT_READFUNCTION, readMessage);
  h.set(CURLOPT_READDATA, &reader);
  h.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  // Without a user name no login is set up, and a password alone is ignored.
  if (!user.empty()) {
    h.set(CURLOPT_USERNAME, user.c_str());
    h.set(CURLOPT_PASSWORD, password.c_str());
  }
  CURLcode rc = h.perform();
  if (rc == CURLE_OK) return true;
  error = failureDescription(rc) + ": " + h.errorText(rc) + " (server " + server.display() + ")";
  return false;
}

}  // namespace qw::mail
