/*
 * Cuts comma-separated text into its parts and writes comma-separated SQL question marks for a
 * given count.
 */
#include "cms/KeyList.h"

#include <cassert>

#include "host/core/StringFunctions.h"

namespace qw::cms {

std::vector<std::string> splitKeys(std::string_view list, bool trimEach) {
  std::vector<std::string> keys;
  if (list.empty()) return keys;
  size_t from = 0;
  // Empty parts are kept: "a,,b," gives "a", "", "b" and "", the last because `from` then equals
  // the list's length.
  for (;;) {
    size_t comma = list.find(',', from);
    std::string part(list.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    keys.push_back(trimEach ? trimmedText(Variant(part)) : part);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return keys;
}

std::string placeholders(size_t n) {
  assert(n >= 1);
  std::string out = "?";
  for (size_t i = 1; i < n; ++i) out += ", ?";
  return out;
}

}  // namespace qw::cms
