// KeepAliveClient: one keep-alive HTTP/1.1 connection to a loopback server
// for the load benchmarks: sends GET requests for a path, keeps the session
// cookie it is given, reads each answer whole. One client per thread.
#pragma once

#include <cstdint>
#include <string>

namespace qw::bench {

class KeepAliveClient {
 public:
  explicit KeepAliveClient(uint16_t port);
  ~KeepAliveClient();
  KeepAliveClient(const KeepAliveClient&) = delete;
  KeepAliveClient& operator=(const KeepAliveClient&) = delete;

  // One request for `target` (path and query); the answer's status, 0 when
  // the connection failed.
  int request(const std::string& target);

 private:
  bool fill();
  int fd_;
  std::string buf_;
  std::string cookie_;
};

}  // namespace qw::bench
