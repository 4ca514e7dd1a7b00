/*
 * Speaks HTTP over a blocking loopback socket without hiding the bytes. fill() appends what
 * arrives to buf_, and readHead(), readChunk() and read() take their part off its front, so bytes
 * beyond that part stay for the next call. A constructor that could not connect leaves ok() false
 * and does not throw, so check it before sending.
 */
#include "tests/support/RawHttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace qw::test {

namespace {

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string RawReply::header(const std::string& name) const {
  // The leading CRLF ties the name to the start of a line, so it cannot match inside a value. For
  // "Content-Length" h is 17 characters, and p + 2 below skips that CRLF when looking for the
  // line's end.
  std::string h = "\r\n" + name + ":";
  auto p = lower(head).find(lower(h));
  if (p == std::string::npos) return "";
  auto e = head.find("\r\n", p + 2);
  std::string v = head.substr(p + h.size(), e - p - h.size());
  while (!v.empty() && v[0] == ' ') v.erase(0, 1);
  return v;
}

RawHttpConnection::RawHttpConnection(uint16_t port, const char* sourceAddress) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return;
  setReceiveTimeout(20000);
  if (sourceAddress) {
    // The port stays 0, so the system picks one; bind must come before connect to set the address
    // the server sees.
    sockaddr_in src{};
    src.sin_family = AF_INET;
    if (inet_pton(AF_INET, sourceAddress, &src.sin_addr) != 1 ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0)
      return;
  }
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}

RawHttpConnection::~RawHttpConnection() { close(); }

void RawHttpConnection::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void RawHttpConnection::setReceiveTimeout(int milliseconds) {
  timeval tv{milliseconds / 1000, (milliseconds % 1000) * 1000};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

bool RawHttpConnection::send(const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // A send may take part of the data, hence the loop; MSG_NOSIGNAL turns a closed peer into a
    // false result instead of a SIGPIPE.
    ssize_t n = ::send(fd_, s.data() + done, s.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<RawReply> RawHttpConnection::readHead() {
  size_t end;
  while ((end = buf_.find("\r\n\r\n")) == std::string::npos)
    if (!fill()) return std::nullopt;
  RawReply r;
  // Keeping the last line's CRLF lets header() find the end of the last value.
  r.head = buf_.substr(0, end + 2);
  buf_.erase(0, end + 4);
  // In "HTTP/1.1 200" the code starts at offset 9 and ends at 12.
  if (r.head.size() < 12) return std::nullopt;
  r.status = std::atoi(r.head.c_str() + 9);
  r.chunked = r.header("Transfer-Encoding").find("chunked") != std::string::npos;
  return r;
}

std::optional<std::string> RawHttpConnection::readChunk() {
  size_t eol;
  while ((eol = buf_.find("\r\n")) == std::string::npos)
    if (!fill()) return std::nullopt;
  // strtoul stops at the first character that is no hex digit: "1a;x" gives 26.
  size_t n = std::strtoul(buf_.c_str(), nullptr, 16);
  buf_.erase(0, eol + 2);
  while (buf_.size() < n + 2)
    if (!fill()) return std::nullopt;
  std::string data = buf_.substr(0, n);
  buf_.erase(0, n + 2);
  return data;
}

std::optional<RawReply> RawHttpConnection::read(bool headRequest) {
  auto r = readHead();
  if (!r) return r;
  // These answers may state a Content-Length without sending a body, so waiting for one would run
  // into the timeout.
  if (headRequest || r->status == 304) return r;
  if (r->chunked) {
    for (;;) {
      auto c = readChunk();
      if (!c) return std::nullopt;
      if (c->empty()) break;
      r->body += *c;
    }
    while (buf_.find("\r\n") != 0 && fill()) {
    }
    buf_.erase(0, 2);
  } else {
    size_t len = std::strtoul(r->header("Content-Length").c_str(), nullptr, 10);
    while (buf_.size() < len)
      if (!fill()) return std::nullopt;
    r->body = buf_.substr(0, len);
    buf_.erase(0, len);
  }
  return r;
}

std::optional<RawReply> RawHttpConnection::get(const std::string& target, const std::string& extra) {
  if (!send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n")) return std::nullopt;
  return read();
}

bool RawHttpConnection::closedByPeer() {
  char c;
  return ::recv(fd_, &c, 1, 0) <= 0;
}

bool RawHttpConnection::peerHasClosed() {
  char c;
  // MSG_PEEK leaves the byte for the next read. Unread data counts as still open, even when the
  // close is right behind it.
  ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

bool RawHttpConnection::fill() {
  char tmp[65536];
  ssize_t n = ::recv(fd_, tmp, sizeof tmp, 0);
  if (n <= 0) return false;
  buf_.append(tmp, static_cast<size_t>(n));
  return true;
}

}  // namespace qw::test
