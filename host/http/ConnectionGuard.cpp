#include "host/http/ConnectionGuard.h"

#include <sys/socket.h>

namespace qw::http {

namespace {

constexpr auto kNone = ConnectionGuard::Clock::time_point::max();
// Deadlines that fall this close together are served by one wake-up.
constexpr auto kSlack = std::chrono::milliseconds(50);

}  // namespace

struct ConnectionGuard::Connection {
  int fd;
  std::string address;
  bool counted;  // holds a place in perAddress_
  Clock::time_point deadline;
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
  auto* c = new Connection{fd, TrustedProxies::addressText(peer), false, kNone};
  c->counted = limits_.perAddress != 0 && !trusted_.contains(c->address);
  std::lock_guard lock(mu_);
  open_.insert(c);
  if (c->counted) ++perAddress_[c->address];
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
  if (!c) return;
  std::lock_guard lock(mu_);
  setDeadline(c, Clock::now() + limits_.body);
}

void ConnectionGuard::bodyReceived(Connection* c) {
  if (!c) return;
  std::lock_guard lock(mu_);
  setDeadline(c, kNone);
}

void ConnectionGuard::requestEnded(Connection* c) {
  if (!c) return;
  std::lock_guard lock(mu_);
  setDeadline(c, Clock::now() + limits_.header);
}

// Called with mu_ held.
void ConnectionGuard::setDeadline(Connection* c, Clock::time_point deadline) {
  c->deadline = deadline;
  if (deadline < nextCheck_) {
    nextCheck_ = deadline;
    wake_.notify_one();
  }
}

void ConnectionGuard::watch() {
  std::unique_lock lock(mu_);
  while (!stopping_) {
    if (nextCheck_ == kNone)
      wake_.wait(lock);
    else
      wake_.wait_until(lock, nextCheck_ + kSlack);
    if (stopping_) break;
    auto now = Clock::now();
    nextCheck_ = kNone;
    for (Connection* c : open_) {
      if (c->deadline <= now) {
        // Its thread sees the end of the stream and closes the connection.
        ::shutdown(c->fd, SHUT_RDWR);
        c->deadline = kNone;
      } else if (c->deadline < nextCheck_) {
        nextCheck_ = c->deadline;
      }
    }
  }
}

}  // namespace qw::http
