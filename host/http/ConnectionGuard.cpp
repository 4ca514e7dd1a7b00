#include "host/http/ConnectionGuard.h"

#include <sys/socket.h>

namespace qw::http {

namespace {

using Clock = ConnectionGuard::Clock;
constexpr Clock::rep kNone = Clock::time_point::max().time_since_epoch().count();
// Deadlines that fall this close together are served by one wake-up.
constexpr auto kSlack = std::chrono::milliseconds(50);

}  // namespace

struct ConnectionGuard::Connection {
  Connection(int f, std::string a) : fd(f), address(std::move(a)) {}
  const int fd;
  const std::string address;
  bool counted = false;    // holds a place in perAddress_
  bool displaced = false;  // shut down to make room; no longer in holding_
  std::atomic<Clock::rep> deadline{kNone};
  // When it began waiting for its request head; kNone once the head is in.
  std::atomic<Clock::rep> headSince{kNone};
};

ConnectionGuard::ConnectionGuard(Limits limits, const TrustedProxies& trusted) : limits_(limits), trusted_(trusted) {}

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

bool ConnectionGuard::makeRoom() {
  for (;;) {
    Connection* oldest = nullptr;
    Clock::rep since = kNone;
    for (Connection* c : open_) {
      if (c->displaced) continue;
      Clock::rep s = c->headSince.load();
      if (s < since) {
        since = s;
        oldest = c;
      }
    }
    if (!oldest) return false;  // every place holds a request being answered
    // A failed exchange: its head came in just now; look again.
    if (!oldest->headSince.compare_exchange_strong(since, kNone)) continue;
    oldest->displaced = true;
    --holding_;
    // Its thread sees the end of the stream and closes the connection.
    ::shutdown(oldest->fd, SHUT_RDWR);
    return true;
  }
}

ConnectionGuard::Connection* ConnectionGuard::opened(int fd, const sockaddr* peer) {
  auto* c = new Connection(fd, TrustedProxies::addressText(peer));
  c->counted = limits_.perAddress != 0 && !trusted_.contains(c->address);
  Clock::time_point now = Clock::now();
  c->headSince.store(now.time_since_epoch().count());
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
    if (!c->displaced) --holding_;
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
  c->headSince.store(kNone);
  setDeadline(c, Clock::now() + limits_.body);
}

void ConnectionGuard::bodyReceived(Connection* c) {
  if (c) c->deadline.store(kNone);
}

void ConnectionGuard::requestEnded(Connection* c) {
  if (!c) return;
  Clock::time_point now = Clock::now();
  c->headSince.store(now.time_since_epoch().count());
  setDeadline(c, now + limits_.header);
}

void ConnectionGuard::setDeadline(Connection* c, Clock::time_point deadline) {
  Clock::rep d = deadline.time_since_epoch().count();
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

// A deadline set while the watcher scans is either seen by the scan or
// lowers nextCheck_ (waking it) after the scan cleared it: none is missed.
void ConnectionGuard::watch() {
  std::unique_lock lock(mu_);
  while (!stopping_) {
    Clock::rep next = nextCheck_.load();
    if (next == kNone)
      wake_.wait(lock);
    else
      wake_.wait_until(lock, Clock::time_point(Clock::duration(next)) + kSlack);
    if (stopping_) break;
    Clock::rep now = Clock::now().time_since_epoch().count();
    nextCheck_.store(kNone);
    Clock::rep earliest = kNone;
    for (Connection* c : open_) {
      Clock::rep d = c->deadline.load();
      if (d > now) {
        earliest = std::min(earliest, d);
      } else if (d != kNone && c->deadline.compare_exchange_strong(d, kNone)) {
        // Its thread sees the end of the stream and closes the connection.
        // (A failed exchange: the connection moved on just in time.)
        ::shutdown(c->fd, SHUT_RDWR);
      }
    }
    lowerNextCheck(earliest);
  }
}

}  // namespace qw::http
