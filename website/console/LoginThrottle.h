// LoginThrottle: closes the console's login to an address that keeps
// guessing. Five failed attempts from one address within 15 minutes close it
// for the 15 minutes after the fifth.
//
// The count comes from the login log (QW_Log), so it holds across restarts
// and across the server's threads without state of its own. Attempts refused
// while the address is closed are logged with their own note (kRefusedNote)
// and do not count, so an address that keeps knocking opens again on time
// instead of being kept closed by its own refusals.
#pragma once

#include <string>

namespace qw::db {
class Connection;
}

namespace qw::site {

class LoginThrottle {
 public:
  static constexpr int kMaxFailures = 5;
  static constexpr int kMinutes = 15;
  // The Description of a logged attempt refused because the address was closed.
  static constexpr const char* kRefusedNote = "登录失败次数过多,已拒绝";

  // True while `address` is closed at `now` (a date serial, in days).
  static bool closed(db::Connection& conn, const std::string& address, double now);
};

}  // namespace qw::site
