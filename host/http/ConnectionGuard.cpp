#include "host/http/ConnectionGuard.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace qw::http {

namespace {

using Clock = ConnectionGuard::Clock;
constexpr Clock::rep kNone = Clock::time_point::max().time_since_epoch().count();
// Deadlines that fall this close together are served by one wake-up.
constexpr auto kSlack = std::chrono::milliseconds(50);

enum Phase : int { kHead, kBody, kAnswer };
// Whether a connection may give its place to a new one.
enum Hold : int { kMayGo, kPageRuns, kDisplaced };

Clock::rep ticks(Clock::time_point t) { return t.time_since_epoch().count(); }
Clock::rep ticks(std::chrono::milliseconds d) { return std::chrono::duration_cast<Clock::duration>(d).count(); }

// A quarter of the shorter idle limit, between 50 ms and 1 s.
std::chrono::milliseconds periodFor(const ConnectionGuard::Limits& l) {
  auto p = std::min(l.readIdle, l.sendIdle) / 4;
  return std::clamp(p, std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
}

}  // namespace

struct ConnectionGuard::Connection {
  Connection(int f, std::string a, Clock::rep now) : fd(f), address(std::move(a)), openedAt(now) {}
  const int fd;
  const std::string address;
  const Clock::rep openedAt;
  bool counted = false;    // holds a place in perAddress_
  bool cut = false;        // shut down at a deadline (under mu_)
  std::atomic<Clock::rep> deadline{kNone};
  std::atomic<int> phase{kHead};
  std::atomic<Clock::rep> phaseSince;
  std::atomic<int> hold{kMayGo};
  // The watcher's samples (under mu_): bytes moved in all at the last one,
  // bytes moved during the last period (known from the second sample on),
  // when the count last changed, and when an answer last had nothing
  // waiting to be sent.
  int samples = 0;
  uint64_t moved = 0;
  uint64_t recent = 0;
  Clock::rep movedAt;
  Clock::rep sentAll;
};

ConnectionGuard::ConnectionGuard(Limits limits, const TrustedProxies& trusted)
    : limits_(limits), samplePeriod_(periodFor(limits)), trusted_(trusted) {}

ConnectionGuard::~ConnectionGuard() {
  stop();
  for (Connection* c : open_) delete c;
}

void ConnectionGuard::start() {
  std::lock_guard lock(mu_);
  if (watcher_.joinable()) return;
  stopping_ = false;
  watcher_ = std::thread([this] { watch(); });
}

void ConnectionGuard::stop() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
}

bool ConnectionGuard::admit(const sockaddr* peer) {
  bool capped = limits_.perAddress != 0;
  std::string address = capped ? TrustedProxies::addressText(peer) : std::string();
  if (capped && trusted_.contains(address)) capped = false;
  std::lock_guard lock(mu_);
  if (capped) {
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && it->second >= limits_.perAddress) return false;
  }
  return limits_.connections == 0 || holding_ < limits_.connections || makeRoom();
}

namespace {

// True when `a` gives its place before `b`: one already shut down at a
// deadline first; then a measured one before one too young to be; among
// measured ones the fewest bytes lately, then the one quiet longest; last
// the one opened first.
bool givesWayBefore(const ConnectionGuard::Connection& a, const ConnectionGuard::Connection& b) {
  if (a.cut != b.cut) return a.cut;
  bool aMeasured = a.samples >= 2, bMeasured = b.samples >= 2;
  if (aMeasured != bMeasured) return aMeasured;
  if (aMeasured) {
    if (a.recent != b.recent) return a.recent < b.recent;
    if (a.movedAt != b.movedAt) return a.movedAt < b.movedAt;
  }
  return a.openedAt < b.openedAt;
}

}  // namespace

bool ConnectionGuard::makeRoom() {
  for (;;) {
    Connection* victim = nullptr;
    for (Connection* c : open_) {
      if (c->hold.load() != kMayGo) continue;
      if (!victim || givesWayBefore(*c, *victim)) victim = c;
    }
    if (!victim) return false;  // every place holds a page that runs
    // A failed exchange: its page started just now; look again.
    int mayGo = kMayGo;
    if (!victim->hold.compare_exchange_strong(mayGo, kDisplaced)) continue;
    --holding_;
    // Its thread sees the end of the stream and closes the connection.
    ::shutdown(victim->fd, SHUT_RDWR);
    return true;
  }
}

ConnectionGuard::Connection* ConnectionGuard::opened(int fd, const sockaddr* peer) {
  Clock::time_point now = Clock::now();
  auto* c = new Connection(fd, TrustedProxies::addressText(peer), ticks(now));
  c->counted = limits_.perAddress != 0 && !trusted_.contains(c->address);
  c->phaseSince.store(ticks(now));
  c->movedAt = c->sentAll = ticks(now);
  {
    std::lock_guard lock(mu_);
    open_.insert(c);
    ++holding_;
    if (c->counted) ++perAddress_[c->address];
  }
  setDeadline(c, now + limits_.header);
  return c;
}

void ConnectionGuard::closed(Connection* c) {
  if (!c) return;
  {
    std::lock_guard lock(mu_);
    open_.erase(c);
    if (c->hold.load() != kDisplaced) --holding_;  // a displaced one left holding_ then
    if (c->counted) {
      auto it = perAddress_.find(c->address);
      if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
    }
  }
  delete c;
}

const std::string& ConnectionGuard::peer(const Connection* c) {
  static const std::string none;
  return c ? c->address : none;
}

void ConnectionGuard::headReceived(Connection* c) {
  if (!c) return;
  Clock::time_point now = Clock::now();
  c->phaseSince.store(ticks(now));
  c->phase.store(kBody);
  setDeadline(c, now + limits_.body);
}

void ConnectionGuard::bodyReceived(Connection* c) {
  if (!c) return;
  c->phaseSince.store(ticks(Clock::now()));
  c->phase.store(kAnswer);
  c->deadline.store(kNone);
}

void ConnectionGuard::pageStarted(Connection* c) {
  int mayGo = kMayGo;
  // A connection just displaced stays so: its page runs for a client gone.
  if (c) c->hold.compare_exchange_strong(mayGo, kPageRuns);
}

void ConnectionGuard::pageEnded(Connection* c) {
  int runs = kPageRuns;
  if (c) c->hold.compare_exchange_strong(runs, kMayGo);
}

void ConnectionGuard::requestEnded(Connection* c) {
  if (!c) return;
  pageEnded(c);
  Clock::time_point now = Clock::now();
  c->phaseSince.store(ticks(now));
  c->phase.store(kHead);
  setDeadline(c, now + limits_.header);
}

void ConnectionGuard::setDeadline(Connection* c, Clock::time_point deadline) {
  Clock::rep d = ticks(deadline);
  c->deadline.store(d);
  if (d >= nextCheck_.load()) return;  // the watcher wakes in time for it
  std::lock_guard lock(mu_);
  lowerNextCheck(d);
  wake_.notify_one();
}

void ConnectionGuard::lowerNextCheck(Clock::rep d) {
  Clock::rep cur = nextCheck_.load();
  while (d < cur && !nextCheck_.compare_exchange_weak(cur, d)) {
  }
}

// The kernel's counts of what each connection received and had taken by its
// peer; from them how much moved lately, and whether a body or an answer
// has stood still past its idle limit.
void ConnectionGuard::sample(Clock::rep now) {
  for (Connection* c : open_) {
    if (c->cut || c->hold.load() == kDisplaced) continue;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(c->fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) continue;
    uint64_t moved = info.tcpi_bytes_acked + info.tcpi_bytes_received;
    if (c->samples > 0) c->recent = moved - c->moved;
    if (c->samples < 2) ++c->samples;
    if (moved != c->moved) c->movedAt = now;
    c->moved = moved;

    int phase = c->phase.load();
    Clock::rep since = c->phaseSince.load();
    Clock::rep quiet = std::max(c->movedAt, since);
    Clock::rep limit;
    if (phase == kBody) {
      limit = ticks(limits_.readIdle);
    } else if (phase == kAnswer) {
      // Only bytes that wait for the client count; a page still working
      // on its answer has nothing to send.
      if (info.tcpi_notsent_bytes == 0 && info.tcpi_unacked == 0) c->sentAll = now;
      quiet = std::max(quiet, c->sentAll);
      limit = ticks(limits_.sendIdle);
    } else {
      continue;  // a head has its deadline
    }
    // (A changed phase: the connection moved on just now.)
    if (now - quiet >= limit && c->phaseSince.load() == since) {
      c->cut = true;
      if (phase == kAnswer) {
        // What waits can never be delivered: the close drops it at once
        // rather than leave the kernel holding it for a client that
        // takes nothing.
        linger drop{1, 0};
        ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
      }
      ::shutdown(c->fd, SHUT_RDWR);
    }
  }
}

// A deadline set while the watcher scans is either seen by the scan or
// lowers nextCheck_ (waking it) after the scan cleared it: none is missed.
// While connections are open it also wakes every sample period.
void ConnectionGuard::watch() {
  std::unique_lock lock(mu_);
  Clock::rep lastSample = ticks(Clock::now());
  while (!stopping_) {
    Clock::rep next = nextCheck_.load();
    Clock::rep until = next == kNone ? kNone : next + ticks(kSlack);
    if (!open_.empty()) until = std::min(until, lastSample + ticks(samplePeriod_));
    if (until == kNone)
      wake_.wait(lock);
    else
      wake_.wait_until(lock, Clock::time_point(Clock::duration(until)));
    if (stopping_) break;
    Clock::rep now = ticks(Clock::now());
    if (!open_.empty() && now >= lastSample + ticks(samplePeriod_)) {
      sample(now);
      lastSample = now;
    }
    nextCheck_.store(kNone);
    Clock::rep earliest = kNone;
    for (Connection* c : open_) {
      Clock::rep d = c->deadline.load();
      if (d > now) {
        earliest = std::min(earliest, d);
      } else if (d != kNone && c->deadline.compare_exchange_strong(d, kNone)) {
        // Its thread sees the end of the stream and closes the connection.
        // (A failed exchange: the connection moved on just in time.)
        c->cut = true;
        ::shutdown(c->fd, SHUT_RDWR);
      }
    }
    lowerNextCheck(earliest);
  }
}

}  // namespace qw::http
