// LoopbackListener: the socket half of the loopback test servers.
//
// Listens on 127.0.0.1 on a port the system picks, so parallel tests never
// collide. One stop signal wakes every wait of every thread that uses the
// listener (accept, reads, delays), so a server's destructor returns at once
// even while a handler is stalling a client on purpose. After stop() every
// wait reports "stopped" and no new connection is accepted.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qw::test {

class LoopbackListener {
 public:
  LoopbackListener();  // aborts the test program when no socket can be had
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  uint16_t port() const { return port_; }

  // The next connection, or -1 once stopped.
  int accept();
  void stop();

  // Reads what is there (waiting for it); 0 at end of stream or stop.
  size_t read(int fd, char* buf, size_t n);
  bool writeAll(int fd, std::string_view data);
  // Waits for `d`; false when stopped first.
  bool sleepFor(std::chrono::milliseconds d);
  // Waits until the peer closes or the listener stops, discarding input.
  void waitForPeerClose(int fd);
  static void closeConnection(int fd);

 private:
  // Waits until fd is readable; false when stopped (or d elapsed, if given).
  bool waitReadable(int fd, int timeoutMs);

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  uint16_t port_ = 0;
};

}  // namespace qw::test
