/*
 * Parses the values a publishing run carries in its address and formats its times. Input that does
 * not fit is reported through the return value, so callers can refuse it before using it.
 */
#include "common/publishing/RunValues.h"

#include <charconv>

#include "host/core/DateFunctions.h"

namespace qw::common::publishing {

std::optional<long long> wholeNumber(std::string_view s, std::optional<long long> fallback) {
  if (s.empty()) return fallback;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "12a" stops short of the end and an overflowing number sets ec; both are refused. The sign
  // test is still needed for "-0", which from_chars accepts.
  if (ec != std::errc() || end != s.data() + s.size() || s[0] == '-' || s[0] == '+') return std::nullopt;
  return v;
}

// Accepts "-3", ".5" and "5.", but not "", "." or "1e5".
bool plainNumber(std::string_view s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0, digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++digits;
  return digits > 0 && i == s.size();
}

std::vector<Variant> folderIds(std::string_view list) {
  std::vector<Variant> ids;
  // A last entry without a comma ends at the list's size, and from then moves past it, which ends
  // the loop.
  for (size_t from = 0; from <= list.size();) {
    size_t comma = list.find(',', from);
    if (comma == std::string_view::npos) comma = list.size();
    std::string_view e = list.substr(from, comma - from);
    while (!e.empty() && (e.front() == ' ' || e.front() == '\'')) e.remove_prefix(1);
    while (!e.empty() && (e.back() == ' ' || e.back() == '\'')) e.remove_suffix(1);
    if (!e.empty()) ids.emplace_back(std::string(e));
    from = comma + 1;
  }
  return ids;
}

std::string placeholders(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

std::string secondsNow() { return formatNumber(Timer().dbl()); }

std::string elapsedText(std::string_view start) {
  double elapsed = Timer().dbl() - std::stod(std::string(start));
  // Start 86390 and now 5 give -86385, corrected to 15.
  if (elapsed < 0) elapsed += 86400;  // the run crossed midnight
  return formatNumber(elapsed).substr(0, 4);
}

}  // namespace qw::common::publishing
