// AttemptLimit: how often one address did something lately on the public
// pages (a failed owner password, a link application, a comment, a mail), so
// that a page can turn away an address that does too much.
//
// The rows live in QW_Attempt (address, kind, time), so the counts hold
// across restarts and the server's threads without state here. Recording an
// attempt prunes the rows older than a day. Every call works on the caller's
// open connection; the kind is one of the callers' fixed names, never
// request text. Times are date serials (days, the fraction the time of day).
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::cms {

class AttemptLimit {
 public:
  // Attempts of `kind` from `address` in the `minutes` before `now`.
  static int count(db::Connection& conn, std::string_view kind, const std::string& address,
                   int minutes, double now);
  // True when `address` made `max` or more attempts of `kind` in the window.
  static bool reached(db::Connection& conn, std::string_view kind, const std::string& address,
                      int max, int minutes, double now) {
    return count(conn, kind, address, minutes, now) >= max;
  }
  // Records one attempt at `now` and drops every row older than a day.
  static void record(db::Connection& conn, std::string_view kind, const std::string& address,
                     double now);
};

}  // namespace qw::cms
