/*
 * Keeps one browser's values and expiry state, and offers them to scripts through a member table
 * whose handlers forward to the C++ side. Values sit in a shared NamedValues, flags and times are
 * atomics, and the identifier and account fields share one mutex. The store drives start(),
 * touch() and expired() with its own clock.
 */
#include "host/page/Session.h"

#include "host/page/ValuesCollection.h"

namespace qw {

// The two time fields have no initialiser, so the clock is started here to give expired() real
// times from the beginning.
Session::Session(std::string id, int timeoutMinutes)
    : id_(std::move(id)), values_(std::make_shared<NamedValues>()), timeout_(timeoutMinutes) {
  start(std::chrono::steady_clock::now());
}

const MemberTable& Session::members() const {
  using M = Members<Session>;
  // Built once, at the first call, and shared by all sessions. The entries with an empty name are
  // the default member, so Session("x") acts like Session.Value("x").
  static const MemberTable t{
      M::get("", &Session::Get, 1, AllByVal),
      M::put("", &Session::Put, 2, AllByVal),
      M::get("Value", &Session::Get, 1, AllByVal),
      M::put("Value", &Session::Put, 2, AllByVal),
      M::get("Contents", &Session::Contents),
      M::get("Timeout", &Session::GetTimeout),
      M::put("Timeout", &Session::PutTimeout),
      M::method("Abandon", &Session::Abandon, 0),
      M::get("SessionID", &Session::SessionID),
  };
  return t;
}

void Session::setTimeout(int minutes) {
  // Checked before the store, so a rejected 0 or negative value leaves the old timeout in force.
  if (minutes < 1) raise(err::InvalidProcedureCall, "Invalid procedure call or argument", "Session");
  timeout_ = minutes;
}

// Also resets the idle time, so a session just started is not judged by an earlier use.
void Session::start(TimePoint now) {
  started_ = now.time_since_epoch().count();
  touch(now);
}

void Session::touch(TimePoint now) { lastUsed_ = now.time_since_epoch().count(); }

bool Session::expired(TimePoint now, std::chrono::minutes lifetime) const {
  if (abandoned_) return true;
  auto at = [](const std::atomic<TimePoint::rep>& t) { return TimePoint(TimePoint::duration(t.load())); };
  // The bounds differ: with a timeout of 20, exactly 20 idle minutes still pass, while reaching
  // the lifetime exactly already expires.
  return now - at(lastUsed_) > std::chrono::minutes(timeout_.load()) || now - at(started_) >= lifetime;
}

Variant Session::Get(Args a) { return values_->get(a[0].str()); }
Variant Session::Put(Args a) {
  values_->set(a[0].str(), a[1]);
  return {};
}
// Hands over the same shared values, which shared ownership keeps alive.
Variant Session::Contents(Args) { return Variant(std::make_shared<ValuesCollection>(values_)); }
Variant Session::GetTimeout(Args) { return Variant(static_cast<long>(timeout_)); }
Variant Session::PutTimeout(Args a) {
  setTimeout(a[0].lng());
  return {};
}
// Only sets a flag; expired() then answers true whatever the times say.
Variant Session::Abandon(Args) {
  abandon();
  return {};
}
Variant Session::SessionID(Args) { return id(); }

// Returns a copy, since a reference would be read after the lock is released.
std::string Session::id() const {
  std::lock_guard lock(idMu_);
  return id_;
}

void Session::setId(std::string id) {
  std::lock_guard lock(idMu_);
  id_ = std::move(id);
}

std::string Session::account() const {
  std::lock_guard lock(idMu_);
  return account_;
}

std::string Session::credential() const {
  std::lock_guard lock(idMu_);
  return credential_;
}

// Both change under one lock; leaving out the credential clears the old one.
void Session::setAccount(std::string account, std::string credential) {
  std::lock_guard lock(idMu_);
  account_ = std::move(account);
  credential_ = std::move(credential);
}

}  // namespace qw
