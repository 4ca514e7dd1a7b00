// SessionStore: the sessions of the browsers the server talks to, kept in
// memory under random 128-bit identifiers (32 hex digits) sent in the one
// cookie the system uses, "QWSESSION".
//
// A request whose cookie names no live session gets a new session that the
// store does not keep (marked namedEnded when the cookie named one): it is taken in (and its cookie sent) only when the
// answer's headers leave with a value stored in it, so visitors who store
// nothing (public pages, a login form) cost no memory. A client cannot
// choose its identifier. Sessions end when idle for their Timeout minutes,
// at the absolute lifetime (counted from when the store took the session in
// or last moved it to a new identifier) whatever their activity, or when
// abandoned; ended ones are swept as requests arrive. The number kept is
// capped: a full store drops the oldest visitors' sessions (no account)
// first, then the oldest of the rest. A session the store drops is
// abandoned, so a request still running with it cannot bring it back.
// Thread-safe.
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/page/Session.h"

namespace qw::http {

struct SessionLimits {
  int timeoutMinutes = 20;       // idle minutes of a new session (a page may change its own)
  int lifetimeMinutes = 12 * 60;  // absolute
  size_t maxSessions = 100000;
};

class SessionStore {
 public:
  static constexpr std::string_view kCookieName = "QWSESSION";
  using Clock = std::chrono::steady_clock;

  explicit SessionStore(SessionLimits limits);
  // The live session a Cookie header names, or a new one not kept yet.
  std::shared_ptr<Session> acquire(std::string_view cookieHeader);
  // True when a Cookie header names a live session the store keeps (one
  // that acquire() would hand back); changes nothing.
  bool keeps(std::string_view cookieHeader) const;
  // When the answer's headers leave: takes in a new session that holds a
  // value, moves a kept one to a fresh identifier when a renewal was asked
  // for. True when the answer must carry the session's cookie.
  bool settle(const std::shared_ptr<Session>& s);
  // After the request: restarts the idle clock, drops an abandoned session.
  void release(const std::shared_ptr<Session>& s);
  size_t size() const;
  // Test hook: the clock expiry reads (steady_clock::now by default).
  void setClock(std::function<Clock::time_point()> clock);

  // The Set-Cookie value for a session.
  static std::string setCookie(const Session& s);
  static std::string newId();
  // The QWSESSION value in a Cookie header, "" when absent.
  static std::string cookieValue(std::string_view cookieHeader);

 private:
  // Kept sessions in the order they were taken in, one list per kind, so
  // the oldest of a kind is at its front.
  using List = std::list<std::shared_ptr<Session>>;
  struct Place {
    List::iterator pos;
    bool account;  // in accounts_, else in visitors_
  };
  using Index = std::unordered_map<std::string, Place>;

  bool kept(const std::shared_ptr<Session>& s, Index::iterator& it);
  void insert(const std::shared_ptr<Session>& s, Clock::time_point now);
  void drop(Index::iterator it);
  void classify(Index::iterator it);
  void sweep(Clock::time_point now, std::chrono::seconds every);

  SessionLimits limits_;
  std::function<Clock::time_point()> clock_;
  mutable std::mutex mu_;
  Index index_;
  List visitors_, accounts_;
  Clock::time_point lastSweep_{};
};

}  // namespace qw::http
