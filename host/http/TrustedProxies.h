// TrustedProxies: the reverse proxies whose forwarding headers the front
// believes, and the one rule that gives the visitor's address.
//
// The visitor's address is the connection's peer, or, when the peer is a
// trusted proxy, the last entry of its X-Forwarded-For list (the entry that
// proxy added itself; every earlier one is whatever the client claimed).
// A last entry that is not an address leaves the peer. Everything that
// needs the visitor's address (REMOTE_ADDR, the access log, the login's
// lockout and stored IPs, the connection caps) gets it from here and
// nowhere else. Likewise a request came over HTTPS only when a trusted
// proxy says so in X-Forwarded-Proto.
//
// The list is fixed at construction (exact IPv4 or IPv6 addresses);
// lookups are const and safe from any thread.
#pragma once

#include <sys/socket.h>

#include <set>
#include <string>
#include <string_view>

namespace qw::http {

class TrustedProxies {
 public:
  TrustedProxies() = default;
  // `list`: addresses separated by commas or blanks. False with `error`
  // naming the first entry that is not an address.
  static bool parse(std::string_view list, TrustedProxies& out, std::string& error);

  bool contains(std::string_view address) const;

  // `forwardedFor`: the value of the request's last X-Forwarded-For line
  // (a proxy may add a line of its own instead of extending the list).
  std::string visitorAddress(const std::string& peer, std::string_view forwardedFor) const;
  // `forwardedProto`: the value of X-Forwarded-Proto ("" when absent).
  bool forwardedHttps(std::string_view peer, std::string_view forwardedProto) const;

  // The textual form of a socket address ("127.0.0.1", "::1"); "" for
  // other families.
  static std::string addressText(const sockaddr* sa);

 private:
  std::set<std::string, std::less<>> addresses_;
};

}  // namespace qw::http
