/*
 * Turns request text into numbers without throwing: whole() does the parsing, key() and page() add
 * their own rule for what is no number, and keys() applies key() to each entry of a list.
 * fixPage() stands apart and takes the parsed page together with the row count, so a page calls it
 * once the total is known.
 */
#include "common/links/RequestNumbers.h"

#include <cassert>

namespace qw::common {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<long long> RequestNumbers::whole(std::string_view text) {
  std::string_view s = trimmed(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // The sign is already off, so it does not count towards the 15 digits. The largest value is
  // 999999999999999, far below the 64-bit limit, so the loop needs no overflow check. A sign alone
  // leaves nothing and is refused.
  if (s.empty() || s.size() > 15) return std::nullopt;
  long long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

std::optional<long long> RequestNumbers::key(std::string_view text) {
  auto n = whole(text);
  if (!n || *n < 1) return std::nullopt;
  return n;
}

long long RequestNumbers::page(std::string_view text) { return whole(text).value_or(1); }

std::vector<long long> RequestNumbers::keys(std::string_view list) {
  std::vector<long long> out;
  while (true) {
    const size_t comma = list.find(',');
    // Without a comma, substr(0, npos) takes the whole rest, so the last entry is read before the
    // loop ends. Duplicates are kept.
    if (auto k = key(list.substr(0, comma))) out.push_back(*k);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return out;
}

long long RequestNumbers::fixPage(long long asked, long long perPage, long long total) {
  assert(perPage > 0);
  long long page = asked < 1 ? 1 : asked;
  // Page 5 of 40 rows by 16 starts at row offset 64, beyond 40, so it becomes (40 + 15) / 16 = 3.
  if ((page - 1) * perPage > total) page = (total + perPage - 1) / perPage;  // the last page
  // Catches the exact fit the test above lets through: page 3 of 32 rows by 16 starts at offset
  // 32, which is not above 32 but holds no row, so page 1 is shown.
  if (page != 1 && (page - 1) * perPage >= total) page = 1;
  // With no rows, any page above 1 was rounded to (0 + perPage - 1) / perPage = 0 above; this
  // lifts it to 1.
  return page < 1 ? 1 : page;
}

}  // namespace qw::common
