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
  bool counted = false;  // holds a place in perAddress_
  std::atomic<Clock::rep> deadline{kNone};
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
  if (limits_.perAddress == 0) return true;
  std::string address = TrustedProxies::addressText(peer);
  if (trusted_.contains(address)) return true;
  std::lock_guard lock(mu_);
  auto it = perAddress_.find(address);
  return it == perAddress_.end() || it->second < limits_.perAddress;
}

ConnectionGuard::Connection* ConnectionGuard::opened(int fd, const sockaddr* peer) {
  auto* c = new Connection(fd, TrustedProxies::addressText(peer));
  c->counted = limits_.perAddress != 0 && !trusted_.contains(c->address);
  {
    std::lock_guard lock(mu_);
    open_.insert(c);
    if (c->counted) ++perAddress_[c->address];
  }
  setDeadline(c, Clock::now() + limits_.header);
  return c;
}

void ConnectionGuard::closed(Connection* c) {
  if (!c) return;
  {
    std::lock_guard lock(mu_);
    open_.erase(c);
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
  if (c) setDeadline(c, Clock::now() + limits_.body);
}

void ConnectionGuard::bodyReceived(Connection* c) {
  if (c) c->deadline.store(kNone);
}

void ConnectionGuard::requestEnded(Connection* c) {
  if (c) setDeadline(c, Clock::now() + limits_.header);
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
