// SessionStore: the sessions of the browsers the server talks to, kept in
// memory under random 128-bit identifiers (32 hex digits) sent in the one
// cookie the system uses, "QWSESSION".
//
// A cookie that names no live session gets a new session (and a new id: a
// client cannot choose its id). Sessions expire after their Timeout of idle
// minutes or when abandoned; expired ones are swept as requests arrive.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/page/Session.h"

namespace qw::http {

class SessionStore {
 public:
  static constexpr std::string_view kCookieName = "QWSESSION";

  explicit SessionStore(int timeoutMinutes) : timeout_(timeoutMinutes) {}
  // The session named by a Cookie header; `isNew` tells whether it was made now.
  std::shared_ptr<Session> acquire(std::string_view cookieHeader, bool& isNew);
  // After the request: restarts the idle clock, drops an abandoned session.
  void release(const std::shared_ptr<Session>& s);
  // Moves a live session to a fresh identifier; the old one names nothing.
  void rekey(const std::shared_ptr<Session>& s);
  size_t size() const;
  // The Set-Cookie value for a new session.
  static std::string setCookie(const Session& s);
  static std::string newId();
  // The QWSESSION value in a Cookie header, "" when absent.
  static std::string cookieValue(std::string_view cookieHeader);

 private:
  void sweep(std::chrono::steady_clock::time_point now);

  int timeout_;
  mutable std::mutex mu_;
  std::unordered_map<std::string, std::shared_ptr<Session>> sessions_;
  std::chrono::steady_clock::time_point lastSweep_{};
};

}  // namespace qw::http
