/*
 * Drives one blocking loopback socket through HTTP/1.1 request and answer pairs. GET and POST only
 * build their text; the shared exchange sends it, reads the head, then takes a body framed by
 * length or by chunks. Received bytes collect in one buffer and each step erases just what it
 * consumed, so the next read starts at the right byte.
 */
#include "bench/support/KeepAliveClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace qw::bench {

KeepAliveClient::KeepAliveClient(uint16_t port, bool keepCookie) : keepCookie_(keepCookie) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  // Without this, Nagle's algorithm could hold back a small request and distort the measured
  // times.
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) std::abort();
}

KeepAliveClient::~KeepAliveClient() { ::close(fd_); }

int KeepAliveClient::request(const std::string& target) {
  return exchange("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie_ + referer_ + "\r\n");
}

int KeepAliveClient::post(const std::string& target, const std::string& form) {
  return exchange("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie_ + referer_ +
                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size()) +
                  "\r\n\r\n" + form);
}

int KeepAliveClient::exchange(const std::string& req) {
  // MSG_NOSIGNAL makes a write to a closed connection return an error instead of raising SIGPIPE,
  // which would end the benchmark.
  if (::send(fd_, req.data(), req.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(req.size())) return 0;
  size_t end;
  while ((end = buf_.find("\r\n\r\n")) == std::string::npos)
    if (!fill()) return 0;
  std::string head = buf_.substr(0, end);
  buf_.erase(0, end + 4);
  // In "HTTP/1.1 200 OK" the code begins at offset 9; atoi stops at the space after 200.
  const int status = head.size() > 12 ? std::atoi(head.c_str() + 9) : 0;
  auto cl = head.find("Content-Length: ");
  size_t len = cl == std::string::npos ? 0 : std::strtoul(head.c_str() + cl + 16, nullptr, 10);
  auto sc = head.find("Set-Cookie: ");
  if (sc != std::string::npos) {
    sawCookie_ = true;
    if (keepCookie_)
      cookie_ = "Cookie: " + head.substr(sc + 12, head.find(';', sc) - sc - 12) + "\r\n";
  }
  if (head.find("Transfer-Encoding: chunked") != std::string::npos) return readChunked() ? status : 0;
  while (buf_.size() < len)
    if (!fill()) return 0;
  body_ = buf_.substr(0, len);
  buf_.erase(0, len);
  return status;
}

bool KeepAliveClient::readChunked() {
  body_.clear();
  for (;;) {
    size_t eol;
    while ((eol = buf_.find("\r\n")) == std::string::npos)
      if (!fill()) return false;
    const size_t size = std::strtoul(buf_.c_str(), nullptr, 16);
    // For "5\r\nhello\r\n" eol is 1, so 1 + 2 + 5 + 2 = 10 bytes must be buffered before the 5
    // data bytes are copied from offset 3.
    while (buf_.size() < eol + 2 + size + 2)
      if (!fill()) return false;
    body_.append(buf_, eol + 2, size);
    buf_.erase(0, eol + 2 + size + 2);  // a last chunk of 0 carries no trailers here
    if (size == 0) return true;
  }
}

bool KeepAliveClient::fill() {
  char tmp[16384];
  ssize_t n = ::recv(fd_, tmp, sizeof tmp, 0);
  if (n <= 0) return false;
  buf_.append(tmp, static_cast<size_t>(n));
  return true;
}

}  // namespace qw::bench
