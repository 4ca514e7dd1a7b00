// LoopbackHttpServer: a small HTTP/1.1 server on 127.0.0.1 for tests that
// fetch remote pages, images and forms.
//
//     LoopbackHttpServer srv;
//     srv.on("/a.jpg", [](const LoopbackHttpServer::Req&) {
//       return LoopbackHttpServer::Resp{200, {{"Content-Type", "image/jpeg"}}, bytes};
//     });
//     fetch(srv.url("/a.jpg"));
//
// Rules it keeps: handlers are looked up by the request path without its
// query ("/list.asp" serves "/list.asp?page=2"); a pattern ending in "*"
// matches every path with that prefix; exact paths win over prefixes, the
// longest prefix over shorter ones; an unknown path answers 404. Handlers run
// on the connection's own thread (one per connection), so they may be called
// concurrently. Every answer closes its connection. Every request received
// is recorded for assertions. The destructor stops at once, waking handlers
// that are delaying or never answering.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/LoopbackListener.h"

namespace qw::test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;  // as sent ("GET", "POST")
  std::string target;  // path and query as sent
  std::string path;    // target without the query
  std::string query;   // after "?", without it
  HeaderList headers;  // in the order received
  std::string body;

  // First header of that name (any case); "" when absent.
  std::string header(std::string_view name) const;
  bool hasHeader(std::string_view name) const;
  // A cookie sent in the Cookie header; "" when absent.
  std::string cookie(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  HeaderList headers;  // Content-Length is added unless given
  std::string body;
  std::chrono::milliseconds delay{0};  // wait before answering
  bool neverAnswer = false;            // hold the connection open until the client leaves

  // Helpers for the usual answers.
  static HttpResponse text(std::string body, std::string contentType = "text/html");
  static HttpResponse redirect(std::string location, int status = 302);
  HttpResponse& header(std::string name, std::string value);
  HttpResponse& setCookie(std::string_view name, std::string_view value,
                          std::string_view attributes = "Path=/");
};

class LoopbackHttpServer {
 public:
  using Req = HttpRequest;
  using Resp = HttpResponse;
  using Handler = std::function<Resp(const Req&)>;

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Installs (or replaces) the handler of a path or "prefix*" pattern.
  void on(std::string pattern, Handler h);
  // Shorthand for a fixed answer.
  void on(std::string pattern, Resp fixed);

  uint16_t port() const { return listener_.port(); }
  // "http://127.0.0.1:<port>" + path.
  std::string url(std::string_view path = "/") const;

  // Requests received so far (all paths, or one path), in arrival order.
  std::vector<Req> requests() const;
  std::vector<Req> requests(std::string_view path) const;
  size_t hits(std::string_view path) const { return requests(path).size(); }

  // Bytes of a gzip stream that decodes to `data` (stored blocks, no
  // compression): for answers sent with "Content-Encoding: gzip".
  static std::string gzip(std::string_view data);

 private:
  void acceptLoop();
  void serve(int fd);
  Resp dispatch(const Req& r);

  LoopbackListener listener_;
  mutable std::mutex mu_;
  std::map<std::string, Handler> exact_;
  std::map<std::string, Handler> prefixes_;
  std::vector<Req> log_;
  std::vector<std::thread> connections_;
  std::thread acceptThread_;
};

}  // namespace qw::test
