/*
 * Turns a comma-separated key list into numbers, and the numbers into the marks and values of an
 * IN list. Pass placeholders the size of the same vector given to values, so that marks and values
 * match.
 */
#include "collect/admin/IdList.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>

namespace qw::collect {

std::optional<std::vector<long>> IdList::parse(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  if (s.empty()) return std::nullopt;
  std::vector<long> ids;
  size_t at = 0;
  while (true) {
    const size_t comma = s.find(',', at);
    const std::string part = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // An empty part comes from a leading, doubled or trailing comma: "3,,5" and "3," are refused.
    // Ten digits are enough for 2147483647, the upper limit tested below.
    if (part.empty() || part.size() > 10) return std::nullopt;
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    errno = 0;
    const long long n = std::strtoll(part.c_str(), nullptr, 10);
    if (errno != 0 || n > 2147483647LL) return std::nullopt;
    ids.push_back(static_cast<long>(n));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return ids;
}

std::string IdList::placeholders(size_t n) {
  assert(n >= 1);
  std::string s = "(?";
  for (size_t i = 1; i < n; ++i) s += ",?";
  return s + ")";
}

std::vector<Variant> IdList::values(const std::vector<long>& ids) {
  std::vector<Variant> v;
  v.reserve(ids.size());
  for (long id : ids) v.emplace_back(id);
  return v;
}

}  // namespace qw::collect
