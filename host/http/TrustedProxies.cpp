/*
 * Holds the trusted proxy addresses as text and uses them to decide whether a request's forwarding
 * headers count. The list given to parse(), a forwarded entry and a socket address all end up in
 * the spelling inet_ntop gives, so contains() can compare plain strings. The two header methods
 * both ask contains() about the peer before they believe anything.
 */
#include "host/http/TrustedProxies.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include "host/text/AsciiText.h"

namespace qw::http {

namespace {

// The canonical text of an IPv4 or IPv6 address, "" when `s` is neither.
std::string canonical(std::string_view s) {
  std::string text(s);
  // Sized for IPv6, which also leaves room for the four bytes of an IPv4 address.
  unsigned char bin[sizeof(in6_addr)];
  char out[INET6_ADDRSTRLEN] = {};
  if (inet_pton(AF_INET, text.c_str(), bin) == 1) return inet_ntop(AF_INET, bin, out, sizeof out);
  if (inet_pton(AF_INET6, text.c_str(), bin) == 1) return inet_ntop(AF_INET6, bin, out, sizeof out);
  return "";
}

}  // namespace

bool TrustedProxies::parse(std::string_view list, TrustedProxies& out, std::string& error) {
  // Cleared first, so a failed parse leaves only the entries before the bad one.
  out.addresses_.clear();
  size_t i = 0;
  while (i < list.size()) {
    size_t j = list.find_first_of(", \t", i);
    if (j == std::string_view::npos) j = list.size();
    std::string_view entry = list.substr(i, j - i);
    i = j + 1;
    if (entry.empty()) continue;
    std::string address = canonical(entry);
    if (address.empty()) {
      error = "not an IP address: \"" + std::string(entry) + "\"";
      return false;
    }
    out.addresses_.insert(std::move(address));
  }
  return true;
}

bool TrustedProxies::contains(std::string_view address) const {
  return !addresses_.empty() && addresses_.count(address) != 0;
}

std::string TrustedProxies::visitorAddress(const std::string& peer, std::string_view forwardedFor) const {
  if (!contains(peer)) return peer;
  std::string_view last = forwardedFor;
  if (auto comma = last.rfind(','); comma != std::string_view::npos) last.remove_prefix(comma + 1);
  std::string address = canonical(text::trimWhitespace(last));
  return address.empty() ? peer : address;
}

bool TrustedProxies::forwardedHttps(std::string_view peer, std::string_view forwardedProto) const {
  std::string_view proto = text::trimWhitespace(forwardedProto);
  return contains(peer) && text::equalsNoCase(proto, "https");
}

std::string TrustedProxies::addressText(const sockaddr* sa) {
  // Zeroed, so a null pointer or another family returns "".
  char buf[INET6_ADDRSTRLEN] = {};
  if (sa && sa->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, buf, sizeof buf);
  else if (sa && sa->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, buf, sizeof buf);
  return buf;
}

}  // namespace qw::http
