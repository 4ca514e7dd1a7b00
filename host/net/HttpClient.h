// HttpClient: the HTTP client object of page code ("Microsoft.XMLHTTP",
// "MSXML2.XMLHTTP", "MSXML2.ServerXMLHTTP").
//
// Use: open(method, url[, async, user, password]), setRequestHeader, send
// (body), then status, headers and the body as bytes or text. Rules it
// keeps:
// - Every request is synchronous; open(..., async = true) behaves the same.
// - http and https only; up to 5 redirects are followed, more is a failure.
// - A failure to get an answer (bad address, refused, timed out, body over
//   the size limit, too many redirects) raises qw::Error from send(). An
//   HTTP error status is an answer: status and body are readable.
// - Limits and the User-Agent come from ClientSettings; setTimeouts() can
//   shorten them for one object but never lifts them.
// - gzip and deflate answers are accepted and arrive decoded.
// - Cookies live in the process-wide CookieJar, per remote host.
// - The user name and password of open() reach only the server; they are
//   never part of an error text or a log line.
// - Bytes travel in String variants: responseBody holds the raw body, and a
//   String given to send() goes out byte for byte (page text is UTF-8).
// readyState: 0 new or aborted, 1 opened (also after a failed send),
// 4 answer complete.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/com/Dispatch.h"

namespace qw::net {

class HttpClient : public Dispatch {
 public:
  HttpClient() = default;

  const MemberTable& members() const override;
  std::string_view className() const override { return "HttpClient"; }

  // Native API, used by the member table and by host code.
  void open(std::string_view method, std::string_view url, std::string user = "",
            std::string password = "");
  void setRequestHeader(std::string_view name, std::string_view value);
  void send(std::string_view body = {});
  void abort();
  // Per-object limits in milliseconds; a value <= 0 keeps the process
  // setting. Connect covers resolve + connect; the total is the sum of all four.
  void setTimeouts(long resolveMs, long connectMs, long sendMs, long receiveMs);

  int readyState() const { return readyState_; }
  int status() const;  // raises when no answer is complete
  std::string statusText() const;
  const std::string& responseBody() const { return body_; }
  std::string responseText() const;
  // First header of that name in the final answer (any case); "" when absent.
  std::string responseHeader(std::string_view name) const;
  // "Name: value\r\n" for every header of the final answer.
  std::string allResponseHeaders() const;

  // Forgets every cookie of the process-wide jar.
  static void clearCookies();

 private:
  Variant Open(Args a);
  Variant SetRequestHeader(Args a);
  Variant Send(Args a);
  Variant Abort(Args a);
  Variant SetTimeouts(Args a);
  Variant WaitForResponse(Args a);
  Variant GetStatus(Args a);
  Variant GetStatusText(Args a);
  Variant GetReadyState(Args a);
  Variant GetResponseBody(Args a);
  Variant GetResponseText(Args a);
  Variant GetResponseHeader(Args a);
  Variant GetAllResponseHeaders(Args a);

  void requireComplete() const;
  void resetAnswer();
  std::string failureText(const std::string& detail) const;

  int readyState_ = 0;
  std::string method_;
  std::string url_;
  std::string user_;
  std::string password_;
  std::vector<std::pair<std::string, std::string>> requestHeaders_;
  long connectMs_ = 0;
  long totalMs_ = 0;

  int status_ = 0;
  std::string statusText_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  std::string body_;
};

}  // namespace qw::net
