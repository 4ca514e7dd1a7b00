// RawHttpConnection: a plain TCP connection to a loopback HTTP server for
// tests that need to send exactly the bytes the server sees (malformed
// heads, trickled requests, pipelining) and read its answers as sent.
//
// Blocking, one thread at a time. Reads give up after the receive timeout
// (20 s unless set: a guard against a hung server, not a measurement). The
// source address can be any 127.0.0.0/8 address, so tests can speak as
// many clients.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qw::test {

struct RawReply {
  int status = 0;
  std::string head;  // status line and header lines, each ending in CRLF
  std::string body;
  bool chunked = false;
  // A header's value (name in any case), "" when absent.
  std::string header(const std::string& name) const;
};

class RawHttpConnection {
 public:
  explicit RawHttpConnection(uint16_t port, const char* sourceAddress = nullptr);
  ~RawHttpConnection();
  RawHttpConnection(const RawHttpConnection&) = delete;
  RawHttpConnection& operator=(const RawHttpConnection&) = delete;

  bool ok() const { return ok_; }
  int fd() const { return fd_; }
  void close();
  void setReceiveTimeout(int milliseconds);

  bool send(const std::string& s);
  // The status line and headers; nullopt when the server closed first.
  std::optional<RawReply> readHead();
  // One chunk of a chunked body ("" at the last chunk).
  std::optional<std::string> readChunk();
  // A whole answer (body by Content-Length or chunks; none for HEAD or 304).
  std::optional<RawReply> read(bool headRequest = false);
  std::optional<RawReply> get(const std::string& target, const std::string& extra = "");
  // True when the server has closed (or answers nothing more within the
  // receive timeout).
  bool closedByPeer();
  // Without waiting: true when the server has closed its end.
  bool peerHasClosed();

 private:
  bool fill();
  int fd_ = -1;
  bool ok_ = false;
  std::string buf_;
};

}  // namespace qw::test
