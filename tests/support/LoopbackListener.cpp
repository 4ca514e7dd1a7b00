/*
 * Wraps a listening IPv4 loopback socket and the waits on its connections so that one call can end
 * them all. Each wait polls the read end of stopPipe_ along with, or instead of, a socket; stop()
 * makes that end readable for good, after which accept returns -1, read returns 0 and sleepFor
 * returns false.
 */
#include "tests/support/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace qw::test {

namespace {
[[noreturn]] void fatal(const char* what) {
  std::perror(what);
  std::abort();
}
}  // namespace

LoopbackListener::LoopbackListener() {
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) fatal("pipe");
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) fatal("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, so servers in parallel tests don't collide;
  // getsockname below finds out which.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fatal("bind");
  if (::listen(listenFd_, 64) != 0) fatal("listen");
  socklen_t len = sizeof addr;
  if (::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) fatal("getsockname");
  port_ = ntohs(addr.sin_port);
}

LoopbackListener::~LoopbackListener() {
  stop();
  ::close(listenFd_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

void LoopbackListener::stop() {
  // The pipe is never drained: once written it stays readable and wakes
  // every present and future poll.
  static const char b = 1;
  struct pollfd p{stopPipe_[0], POLLIN, 0};
  // Writes only while the pipe is still empty, so a later call, such as the destructor's after an
  // explicit stop, adds nothing.
  if (::poll(&p, 1, 0) == 0) (void)!::write(stopPipe_[1], &b, 1);
}

bool LoopbackListener::waitReadable(int fd, int timeoutMs) {
  struct pollfd p[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  for (;;) {
    int n = ::poll(p, 2, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // Stopping wins over waiting data: when both are ready, the caller is told to give up.
    if (p[1].revents) return false;
    return true;
  }
}

int LoopbackListener::accept() {
  for (;;) {
    if (!waitReadable(listenFd_, -1)) return -1;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) return fd;
    // These errors concern one attempt or one client that has already gone, so the loop waits for
    // the next connection.
    if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED) return -1;
  }
}

size_t LoopbackListener::read(int fd, char* buf, size_t n) {
  for (;;) {
    if (!waitReadable(fd, -1)) return 0;
    ssize_t r = ::recv(fd, buf, n, 0);
    if (r < 0 && errno == EINTR) continue;
    // End of stream, an error and stopping all come back as 0, so callers have one case to handle.
    return r > 0 ? static_cast<size_t>(r) : 0;
  }
}

bool LoopbackListener::writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // MSG_NOSIGNAL turns a write to a departed client into an error return; otherwise SIGPIPE
    // could end the whole test process. send may take only part of the data, and the loop sends
    // the rest.
    ssize_t w = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data.remove_prefix(static_cast<size_t>(w));
  }
  return true;
}

bool LoopbackListener::sleepFor(std::chrono::milliseconds d) {
  struct pollfd p{stopPipe_[0], POLLIN, 0};
  auto end = std::chrono::steady_clock::now() + d;
  for (;;) {
    // Worked out anew each turn, so a poll cut short by a signal resumes with the time left, not
    // the full delay.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return true;
    int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n > 0) return false;
  }
}

void LoopbackListener::waitForPeerClose(int fd) {
  char buf[4096];
  // Whatever the client still sends is discarded; stopping ends the loop too, since read then
  // returns 0.
  while (read(fd, buf, sizeof buf) > 0) {
  }
}

void LoopbackListener::closeConnection(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace qw::test
