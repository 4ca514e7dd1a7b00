/*
 * Serves one request per connection: the accept thread starts a thread for each connection, which
 * reads the head and the body, has a handler chosen and run, writes the answer and closes. mu_
 * guards the handler maps and the request log, which test threads and connection threads share;
 * connections_ is touched by the accept thread alone until the destructor has joined it. Reads and
 * delays go through the listener, whose stop ends them early, so the destructor can join threads
 * that are still waiting.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace qw::test {

namespace {

// The sizes are compared first because strncasecmp is given one length for both views, and neither
// needs to end in a null.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// Parses the request line and headers of `head` (without the blank line).
bool parseHead(std::string_view head, HttpRequest& r) {
  size_t eol = head.find("\r\n");
  std::string_view line = head.substr(0, eol);
  size_t sp1 = line.find(' ');
  size_t sp2 = line.rfind(' ');
  // "GET /a?x=1 HTTP/1.1" has its first space at 3 and its last at 10, so the target is "/a?x=1".
  // A line with no space, or with just one, lacks one of the three parts and is refused.
  if (sp1 == std::string_view::npos || sp2 == sp1) return false;
  r.method = std::string(line.substr(0, sp1));
  r.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
  size_t q = r.target.find('?');
  r.path = r.target.substr(0, q);
  r.query = q == std::string::npos ? "" : r.target.substr(q + 1);
  // Each turn starts just past the previous line end. The last header has no line end of its own,
  // since the blank line was cut off, so it runs to the end of `head`. A line without a colon is
  // skipped.
  while (eol != std::string_view::npos) {
    size_t start = eol + 2;
    eol = head.find("\r\n", start);
    std::string_view h = head.substr(start, eol == std::string_view::npos ? head.npos : eol - start);
    size_t colon = h.find(':');
    if (colon == std::string_view::npos) continue;
    r.headers.emplace_back(std::string(trim(h.substr(0, colon))), std::string(trim(h.substr(colon + 1))));
  }
  return true;
}

// The CRC-32 that a gzip trailer needs, taken a byte at a time: the register starts as all ones
// and is inverted at the end. The table is built on the first call, and C++ lets only one thread
// build it.
uint32_t crc32(std::string_view data) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Appends the low `bytes` bytes of `v`, lowest first: 4465 (0x1171) in two bytes gives 71 11.
void putLe(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::string HttpRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (iequals(k, name)) return v;
  return "";
}

// Tells a header sent with an empty value from an absent one, which header() cannot.
bool HttpRequest::hasHeader(std::string_view name) const {
  for (const auto& h : headers)
    if (iequals(h.first, name)) return true;
  return false;
}

std::string HttpRequest::cookie(std::string_view name) const {
  std::string_view all;
  // `c` owns the text that `all` and `pair` look into, so it must outlive the loop.
  std::string c = header("Cookie");
  all = c;
  while (!all.empty()) {
    size_t semi = all.find(';');
    std::string_view pair = trim(all.substr(0, semi));
    size_t eq = pair.find('=');
    // Cookie names match by exact case, unlike header names. The value starts after the first "=",
    // so "a=b=c" gives "b=c" for "a".
    if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
    if (semi == std::string_view::npos) break;
    all.remove_prefix(semi + 1);
  }
  return "";
}

HttpResponse HttpResponse::text(std::string body, std::string contentType) {
  HttpResponse r;
  r.headers.emplace_back("Content-Type", std::move(contentType));
  r.body = std::move(body);
  return r;
}

HttpResponse HttpResponse::redirect(std::string location, int status) {
  HttpResponse r;
  r.status = status;
  r.headers.emplace_back("Location", std::move(location));
  return r;
}

HttpResponse& HttpResponse::header(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

HttpResponse& HttpResponse::setCookie(std::string_view name, std::string_view value,
                                      std::string_view attributes) {
  std::string v = std::string(name) + "=" + std::string(value);
  if (!attributes.empty()) v += "; " + std::string(attributes);
  return header("Set-Cookie", std::move(v));
}

// The new thread uses the other members at once, so acceptThread_ must stay the last one declared:
// members are built in the order of declaration.
LoopbackHttpServer::LoopbackHttpServer() : acceptThread_([this] { acceptLoop(); }) {}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Must come before the joins: it makes accept return -1, which ends the accept loop, and wakes
  // connection threads that are reading or delaying.
  listener_.stop();
  acceptThread_.join();
  // No new connection threads appear once the accept loop has ended.
  for (auto& t : connections_) t.join();
}

void LoopbackHttpServer::on(std::string pattern, Handler h) {
  std::lock_guard lock(mu_);
  if (!pattern.empty() && pattern.back() == '*') {
    pattern.pop_back();
    prefixes_[std::move(pattern)] = std::move(h);
  } else {
    exact_[std::move(pattern)] = std::move(h);
  }
}

void LoopbackHttpServer::on(std::string pattern, Resp fixed) {
  on(std::move(pattern), [fixed = std::move(fixed)](const Req&) { return fixed; });
}

std::string LoopbackHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

std::vector<HttpRequest> LoopbackHttpServer::requests() const {
  std::lock_guard lock(mu_);
  return log_;
}

std::vector<HttpRequest> LoopbackHttpServer::requests(std::string_view path) const {
  std::lock_guard lock(mu_);
  std::vector<Req> out;
  for (const auto& r : log_)
    if (r.path == path) out.push_back(r);
  return out;
}

void LoopbackHttpServer::acceptLoop() {
  for (;;) {
    int fd = listener_.accept();
    if (fd < 0) return;
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

HttpResponse LoopbackHttpServer::dispatch(const Req& r) {
  Handler h;
  {
    std::lock_guard lock(mu_);
    // Recorded before a handler is looked up, so requests answered 404 are in the log too, and a
    // test can see a request while its handler still runs.
    log_.push_back(r);
    if (auto it = exact_.find(r.path); it != exact_.end()) {
      h = it->second;
    } else {
      size_t best = 0;
      for (const auto& [prefix, handler] : prefixes_) {
        // With "/a*" and "/a/b*" installed, "/a/b/c" first takes the handler of "/a" (best 2),
        // then that of "/a/b" (best 4). The !h test lets the first match in whatever its length.
        if (r.path.compare(0, prefix.size(), prefix) == 0 && (!h || prefix.size() >= best)) {
          h = handler;
          best = prefix.size();
        }
      }
    }
  }
  if (!h) return Resp{404, {{"Content-Type", "text/plain"}}, "not found"};
  // Runs on a copy, after the lock is released: a slow handler does not hold up other connections,
  // and a handler may itself call on() or requests(), which take the same mutex.
  return h(r);
}

void LoopbackHttpServer::serve(int fd) {
  std::string in;
  char buf[16384];
  size_t headEnd;
  // The head may come in pieces, so all of `in` is searched again after each read. Bytes already
  // received past the blank line begin the body.
  while ((headEnd = in.find("\r\n\r\n")) == std::string::npos) {
    size_t n = listener_.read(fd, buf, sizeof buf);
    if (n == 0) return LoopbackListener::closeConnection(fd);
    in.append(buf, n);
  }
  Req req;
  if (!parseHead(std::string_view(in).substr(0, headEnd), req)) return LoopbackListener::closeConnection(fd);
  // A client that sends this header may hold its body back until it gets the interim answer, so it
  // goes out before the body is read.
  if (iequals(req.header("Expect"), "100-continue")) listener_.writeAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
  // Without the header this parses "" to 0, and the body ends up empty.
  size_t length = std::strtoull(req.header("Content-Length").c_str(), nullptr, 10);
  req.body = in.substr(headEnd + 4);
  while (req.body.size() < length) {
    size_t n = listener_.read(fd, buf, sizeof buf);
    if (n == 0) return LoopbackListener::closeConnection(fd);
    req.body.append(buf, n);
  }
  // Drops bytes received beyond the stated length; the connection serves no second request.
  req.body.resize(length);

  Resp resp = dispatch(req);
  if (resp.neverAnswer) {
    listener_.waitForPeerClose(fd);
    return LoopbackListener::closeConnection(fd);
  }
  // sleepFor returns false when the server is stopping; the connection then closes without an
  // answer.
  if (resp.delay.count() > 0 && !listener_.sleepFor(resp.delay)) return LoopbackListener::closeConnection(fd);

  std::string out = "HTTP/1.1 " + std::to_string(resp.status) + " " + reasonPhrase(resp.status) + "\r\n";
  bool hasLength = false;
  for (const auto& [k, v] : resp.headers) {
    hasLength = hasLength || iequals(k, "Content-Length");
    out += k + ": " + v + "\r\n";
  }
  if (!hasLength) out += "Content-Length: " + std::to_string(resp.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  // An answer to HEAD keeps the Content-Length of the body it leaves out.
  if (req.method != "HEAD") out += resp.body;
  listener_.writeAll(fd, out);
  LoopbackListener::closeConnection(fd);
}

std::string LoopbackHttpServer::gzip(std::string_view data) {
  // The length is given because the header holds null bytes, at which a plain literal would end.
  std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  size_t pos = 0;
  // A stored block's length field has 16 bits, hence at most 65535 bytes each: 70000 bytes make a
  // block of 65535 and a last one of 4465. The do loop writes one empty last block for empty data,
  // which the format still needs.
  do {
    size_t n = std::min<size_t>(data.size() - pos, 65535);
    bool last = pos + n == data.size();
    out.push_back(last ? 1 : 0);  // stored block, BFINAL on the last
    putLe(out, static_cast<uint32_t>(n), 2);
    // The format repeats the length with its bits inverted, as a check for the decoder.
    putLe(out, static_cast<uint32_t>(~n & 0xFFFF), 2);
    out.append(data.substr(pos, n));
    pos += n;
  } while (pos < data.size());
  putLe(out, crc32(data), 4);
  putLe(out, static_cast<uint32_t>(data.size()), 4);
  return out;
}

}  // namespace qw::test
