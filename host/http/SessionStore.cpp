/*
 * Carries a session through a request: acquire() finds or makes it, settle() decides whether to
 * keep it and send a cookie, release() closes the request. index_ and the two lists describe the
 * same set of sessions, so each change must update both under mu_. The private helpers don't lock;
 * their callers already hold the mutex, which is not recursive.
 */
#include "host/http/SessionStore.h"

#include <sys/random.h>

#include <random>

namespace qw::http {

std::string SessionStore::newId() {
  unsigned char b[16];
  size_t got = 0;
  while (got < sizeof b) {
    ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // When getrandom() fails or stops short, all 16 bytes are drawn again from random_device.
  if (got < sizeof b) {
    std::random_device rd;
    for (auto& c : b) c = static_cast<unsigned char>(rd());
  }
  static const char hex[] = "0123456789ABCDEF";
  std::string id;
  for (unsigned char c : b) {
    id += hex[c >> 4];
    id += hex[c & 15];
  }
  return id;
}

std::string SessionStore::cookieValue(std::string_view header) {
  size_t i = 0;
  while (i < header.size()) {
    size_t semi = header.find(';', i);
    if (semi == std::string_view::npos) semi = header.size();
    std::string_view part = header.substr(i, semi - i);
    i = semi + 1;
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    // The size test makes the index of '=' valid, and requiring '=' there keeps a longer name such
    // as QWSESSIONX from matching.
    if (part.size() > kCookieName.size() && part.substr(0, kCookieName.size()) == kCookieName &&
        part[kCookieName.size()] == '=')
      return std::string(part.substr(kCookieName.size() + 1));
  }
  return {};
}

std::string SessionStore::setCookie(const Session& s) {
  return std::string(kCookieName) + "=" + s.id() + "; Path=/; HttpOnly; SameSite=Strict";
}

SessionStore::SessionStore(SessionLimits limits) : limits_(limits), clock_([] { return Clock::now(); }) {}

void SessionStore::setClock(std::function<Clock::time_point()> clock) {
  std::lock_guard lock(mu_);
  clock_ = std::move(clock);
}

// Comparing the pointer as well as the identifier makes sure the entry found is this very session
// object.
bool SessionStore::kept(const std::shared_ptr<Session>& s, Index::iterator& it) {
  it = index_.find(s->id());
  return it != index_.end() && *it->second.pos == s;
}

// Abandons the session while the list still holds it, since erasing the node may release the last
// reference.
void SessionStore::drop(Index::iterator it) {
  Place p = it->second;
  (*p.pos)->abandon();
  (p.account ? accounts_ : visitors_).erase(p.pos);
  index_.erase(it);
}

// A session that gained (or lost) an account moves to the back of its new
// kind's list.
void SessionStore::classify(Index::iterator it) {
  // splice() moves the node without invalidating p.pos, so only the account flag needs updating.
  Place& p = it->second;
  bool account = !(*p.pos)->account().empty();
  if (account == p.account) return;
  List& to = account ? accounts_ : visitors_;
  to.splice(to.end(), p.account ? accounts_ : visitors_, p.pos);
  p.account = account;
}

void SessionStore::insert(const std::shared_ptr<Session>& s, Clock::time_point now) {
  if (index_.size() >= limits_.maxSessions) sweep(now, std::chrono::seconds(1));
  // With a limit of 2 and only accounts 1 and 2 kept, taking in a third drops account 1. The empty
  // test ends the loop when the limit is 0.
  while (!index_.empty() && index_.size() >= limits_.maxSessions) {
    List& victims = visitors_.empty() ? accounts_ : visitors_;
    drop(index_.find(victims.front()->id()));
  }
  s->start(now);
  bool account = !s->account().empty();
  List& to = account ? accounts_ : visitors_;
  to.push_back(s);
  index_[s->id()] = Place{std::prev(to.end()), account};
}

void SessionStore::sweep(Clock::time_point now, std::chrono::seconds every) {
  if (now - lastSweep_ < every) return;
  lastSweep_ = now;
  std::chrono::minutes lifetime(limits_.lifetimeMinutes);
  for (List* l : {&visitors_, &accounts_})
    for (auto it = l->begin(); it != l->end();) {
      // The iterator steps on before drop() erases the node it stood on.
      auto& s = *it++;
      if (s->expired(now, lifetime)) drop(index_.find(s->id()));
    }
}

std::shared_ptr<Session> SessionStore::acquire(std::string_view cookieHeader) {
  std::string id = cookieValue(cookieHeader);
  Clock::time_point now;
  {
    std::lock_guard lock(mu_);
    now = clock_();
    sweep(now, std::chrono::seconds(30));
    if (auto it = id.empty() ? index_.end() : index_.find(id); it != index_.end()) {
      std::shared_ptr<Session> s = *it->second.pos;
      if (!s->expired(now, std::chrono::minutes(limits_.lifetimeMinutes))) {
        s->touch(now);
        return s;
      }
      drop(it);
    }
  }
  auto s = std::make_shared<Session>(newId(), limits_.timeoutMinutes);
  s->start(now);
  // Any non-empty cookie value counts here, including an identifier the store never issued.
  if (!id.empty()) s->markNamedEnded();
  return s;
}

bool SessionStore::keeps(std::string_view cookieHeader) const {
  const std::string id = cookieValue(cookieHeader);
  if (id.empty()) return false;
  std::lock_guard lock(mu_);
  auto it = index_.find(id);
  return it != index_.end() && !(*it->second.pos)->expired(clock_(), std::chrono::minutes(limits_.lifetimeMinutes));
}

bool SessionStore::settle(const std::shared_ptr<Session>& s) {
  bool renew = s->takeRenewRequest();
  // A session evicted during its request was abandoned by drop(), so it stops here instead of
  // being inserted again as new.
  if (s->abandoned()) return false;
  std::lock_guard lock(mu_);
  auto now = clock_();
  Index::iterator it;
  if (!kept(s, it)) {
    if (s->empty()) return false;  // nothing stored: no session, no cookie
    insert(s, now);
    return true;
  }
  if (!renew) {
    classify(it);
    return false;
  }
  // The old identifier names nothing from here on.
  Place p = it->second;
  (p.account ? accounts_ : visitors_).erase(p.pos);
  // Unlinked by hand because drop() would abandon the session. Doing it before insert() also frees
  // its slot, so a full store evicts nobody for a renewal.
  index_.erase(it);
  s->setId(newId());
  insert(s, now);
  return true;
}

void SessionStore::release(const std::shared_ptr<Session>& s) {
  if (!s) return;
  std::lock_guard lock(mu_);
  Index::iterator it;
  // Covers sessions that stored nothing and those dropped while the request ran.
  if (!kept(s, it)) return;
  if (s->abandoned()) {
    drop(it);
    return;
  }
  s->touch(clock_());
  classify(it);
}

size_t SessionStore::size() const {
  std::lock_guard lock(mu_);
  return index_.size();
}

}  // namespace qw::http
