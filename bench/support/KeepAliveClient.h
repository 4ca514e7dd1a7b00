// KeepAliveClient: one HTTP/1.1 keep-alive connection to a loopback server
// for the load benchmarks, driven by one thread.
//
// request(target) sends a GET and reads the whole answer (Content-Length
// framing, as the front answers buffered pages, or chunked, as it answers a
// page that flushed); post(target, form) sends a form. With `keepCookie`
// the latest Set-Cookie is sent back with every later request, as a
// browser does (a login moves the session to a new cookie); sawCookie()
// tells whether any answer set one. fromPage(path) makes every later
// request carry that page of the server as its Referer, as a browser's
// requests from that page do (the console answers only its own pages'
// requests). Aborts when the server cannot be reached.
#pragma once

#include <cstdint>
#include <string>

namespace qw::bench {

class KeepAliveClient {
 public:
  explicit KeepAliveClient(uint16_t port, bool keepCookie = true);
  ~KeepAliveClient();
  KeepAliveClient(const KeepAliveClient&) = delete;
  KeepAliveClient& operator=(const KeepAliveClient&) = delete;

  // One request for `target` (path and query); the answer's status, 0 when
  // the connection failed. The body is kept until the next request.
  int request(const std::string& target);
  // The same for a POST of `form` (application/x-www-form-urlencoded).
  int post(const std::string& target, const std::string& form);
  void fromPage(const std::string& path) { referer_ = "Referer: http://127.0.0.1" + path + "\r\n"; }
  const std::string& body() const { return body_; }
  bool sawCookie() const { return sawCookie_; }

 private:
  int exchange(const std::string& req);
  bool fill();
  bool readChunked();
  int fd_;
  bool keepCookie_;
  bool sawCookie_ = false;
  std::string buf_, body_, cookie_, referer_;
};

}  // namespace qw::bench
