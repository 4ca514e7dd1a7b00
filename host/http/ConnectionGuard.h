// ConnectionGuard: keeps slow and greedy clients from holding the front's
// connections (each one holds a thread while it is open).
//
// - admit() is asked at accept: a peer that already holds `perAddress`
//   connections is refused and its new connection closed at once. Trusted
//   proxies are exempt (one speaks for many visitors).
// - The table holds `connections` in all. When it is full, a new
//   connection takes the place of the open one that has moved the fewest
//   bytes lately (received and sent as the kernel counts them, over the
//   last sampling period), which is shut down: a stalled or trickling head
//   or body, an answer its client does not read, an idle keep-alive
//   connection. Among equals, the one quiet longest goes first. A
//   connection too young to have been measured goes only after every
//   measured one (so a client that has just connected is not taken for a
//   stalled one), the oldest first. Connections whose page is running keep
//   theirs; when every place holds one, the new connection is refused.
// - Each open connection has a deadline for the phase it is in. Its request
//   head must be complete within `header` of the connection opening or of
//   its previous request ending (an idle keep-alive connection counts
//   toward its next head); the body within `body` of the head. While the
//   answer is made and sent there is none (the idle timeout still holds).
//   Trickling a byte at a time gains nothing, as these deadlines do not
//   move with the bytes.
// - Besides, while a body is read no more than `readIdle` may pass without
//   a byte received, and while an answer is sent no more than `sendIdle`
//   with bytes waiting to be sent and none taken by the client (a page that
//   is still working on its answer, with nothing to send, is not waiting).
//   These are seen by sampling each connection's counters every quarter of
//   the shorter idle limit (50 ms at least, 1 s at most), so they hold to
//   within one period.
//   A connection past a deadline is shut down (shutdown(2)): its own
//   thread then reads the end and closes it.
//
// Threading: admit, opened and closed run on the listening thread, one
// after another, so the counts admit() reads are the ones opened() raises;
// the phase changes run on the connection's thread; a thread of the
// guard's own watches the deadlines and samples the counters between
// start() and stop(). The mutex guards the set of connections, the counts
// and the samples; a phase change only stores atomics (it takes the mutex
// only to wake the watcher for an earlier deadline), so requests do not
// queue on each other. A Connection belongs to the guard and is valid from
// opened() to closed(); the caller closes the socket only after closed().
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "host/http/TrustedProxies.h"

namespace qw::http {

class ConnectionGuard {
 public:
  using Clock = std::chrono::steady_clock;
  struct Limits {
    unsigned perAddress = 32;  // 0: no cap
    unsigned connections = 0;  // the table's size; 0: no cap here
    std::chrono::milliseconds header{std::chrono::seconds(30)};
    std::chrono::milliseconds body{std::chrono::seconds(300)};
    std::chrono::milliseconds readIdle{std::chrono::seconds(60)};  // between two reads of a body
    std::chrono::milliseconds sendIdle{std::chrono::seconds(60)};  // between two writes of an answer
  };
  struct Connection;

  ConnectionGuard(Limits limits, const TrustedProxies& trusted);
  ~ConnectionGuard();
  ConnectionGuard(const ConnectionGuard&) = delete;
  ConnectionGuard& operator=(const ConnectionGuard&) = delete;

  void start();
  void stop();

  // True when a connection from `peer` may be opened; when the table is
  // full this shuts down the connection whose place it takes.
  bool admit(const sockaddr* peer);
  Connection* opened(int fd, const sockaddr* peer);
  void closed(Connection* c);

  // The peer's address as the connection was opened with ("" for none).
  static const std::string& peer(const Connection* c);

  void headReceived(Connection* c);
  void bodyReceived(Connection* c);
  // The request's page runs from pageStarted() to pageEnded(); meanwhile
  // its connection keeps its place (it may still meet a deadline).
  void pageStarted(Connection* c);
  void pageEnded(Connection* c);
  void requestEnded(Connection* c);

 private:
  void setDeadline(Connection* c, Clock::time_point deadline);
  void lowerNextCheck(Clock::rep deadline);
  bool makeRoom();  // under mu_
  void sample(Clock::rep now);  // under mu_
  void watch();

  const Limits limits_;
  const std::chrono::milliseconds samplePeriod_;  // between two samples
  const TrustedProxies trusted_;
  std::mutex mu_;
  std::condition_variable wake_;
  std::unordered_set<Connection*> open_;
  std::unordered_map<std::string, unsigned> perAddress_;
  unsigned holding_ = 0;  // open_ less the connections shut down to make room
  std::atomic<Clock::rep> nextCheck_{Clock::time_point::max().time_since_epoch().count()};
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace qw::http
