// Session: the values one browser keeps between its requests.
//
// Values are read and written by name without regard to case; the session
// lives until it has been idle for Timeout minutes, reaches the store's
// absolute lifetime, or Abandon is called (the values stay readable until
// the request that abandons it ends). It may belong to an account, named
// as the site's login names it: the host keeps the name and tells such
// sessions from a visitor's, nothing more. Thread-safe: two requests of one
// browser may run at once.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "host/com/Dispatch.h"
#include "host/page/NamedValues.h"

namespace qw {

class Session : public Dispatch {
 public:
  Session(std::string id, int timeoutMinutes);
  const MemberTable& members() const override;
  std::string_view className() const override { return "Session"; }

  Variant get(std::string_view name) const { return values_->get(name); }
  void set(std::string_view name, Variant v) { values_->set(name, std::move(v)); }
  NamedValues& values() { return *values_; }
  std::string id() const;
  // Asks the host to move the session to a new identifier when this
  // request's headers leave (a login does this, so an identifier a visitor
  // was given before logging in is worth nothing afterwards).
  void renewId() { renew_ = true; }
  // Host side: whether a renewal was asked for (and clears the request),
  // and the move itself.
  bool takeRenewRequest() { return renew_.exchange(false); }
  void setId(std::string id);
  int timeout() const { return timeout_; }
  void setTimeout(int minutes);
  void abandon() { abandoned_ = true; }
  bool abandoned() const { return abandoned_; }
  // Whether the request's cookie named a session that has ended (timed
  // out, outlived, abandoned or dropped): this is the new session of a
  // browser that had one. Set by the host when it hands the session out.
  bool namedEnded() const { return namedEnded_; }
  void markNamedEnded() { namedEnded_ = true; }
  bool empty() const { return values_->size() == 0; }

  // The account the session belongs to ("" for a visitor's session), and
  // what the site recorded of the account's credentials when it was given
  // the session (its password's fingerprint), so that a later change of
  // them can end the session. Neither is a Session value a page can list.
  std::string account() const;
  std::string credential() const;
  void setAccount(std::string account, std::string credential = {});

  // Expiry bookkeeping for the session store, on the store's clock: start()
  // when the store takes the session in or moves it to a new identifier
  // (the lifetime counts from there), touch() at every request.
  using TimePoint = std::chrono::steady_clock::time_point;
  void start(TimePoint now);
  void touch(TimePoint now);
  bool expired(TimePoint now, std::chrono::minutes lifetime) const;

 private:
  Variant Get(Args a);
  Variant Put(Args a);
  Variant Contents(Args a);
  Variant GetTimeout(Args a);
  Variant PutTimeout(Args a);
  Variant Abandon(Args a);
  Variant SessionID(Args a);

  mutable std::mutex idMu_;  // guards id_, account_ and credential_
  std::string id_;
  std::string account_;
  std::string credential_;
  std::atomic<bool> renew_{false};
  std::shared_ptr<NamedValues> values_;
  std::atomic<int> timeout_;
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> namedEnded_{false};
  std::atomic<std::chrono::steady_clock::rep> started_;
  std::atomic<std::chrono::steady_clock::rep> lastUsed_;
};

}  // namespace qw
