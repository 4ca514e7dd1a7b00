// RequestNumbers: whole numbers read from request text by the friend-link,
// announcement, inner-link and login-log pages. These pages answer a value
// that is no number with a sound default instead of the host's error
// report: a bad page is 1, a bad list entry is skipped, a bad key names
// nothing. Counts and pages are 64-bit, so no list is limited to 16 bits.
// Pure functions, no state.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace qw::common {

class RequestNumbers {
 public:
  // `text`, blanks trimmed, as a whole number: an optional sign and at most
  // 15 digits; nothing when it is anything else ("", "1.5", "1e3", "abc").
  static std::optional<long long> whole(std::string_view text);
  // A key of a row: a whole number above 0, or nothing.
  static std::optional<long long> key(std::string_view text);
  // A list page asked for: a whole number, 1 when it is none.
  static long long page(std::string_view text);
  // The keys of a comma-separated list, in list order; entries that are no
  // key ("", "a", "0") are skipped.
  static std::vector<long long> keys(std::string_view list);
  // The page a list of `total` rows, `perPage` a page, shows when `asked`
  // is asked for: below 1 it is 1, beyond the last page it is the last,
  // and a page not 1 whose first row lies at or beyond the total is 1.
  static long long fixPage(long long asked, long long perPage, long long total);
};

}  // namespace qw::common
