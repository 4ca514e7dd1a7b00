/*
 * Splits at commas in one pass, so "1, 2,,3" gives the keys 1, 2 and 3.
 */
#include "collect/admin/NewsIdList.h"

namespace qw::collect {

std::vector<Variant> NewsIdList::parse(std::string_view text) {
  std::vector<Variant> keys;
  std::string key;
  auto flush = [&] {
    if (!key.empty()) keys.emplace_back(key);
    key.clear();
  };
  for (char c : text) {
    if (c == ',')
      flush();
    else if (c != ' ' && c != '\t')
      key += c;
  }
  // No comma follows the last key, so it is flushed here.
  flush();
  return keys;
}

}  // namespace qw::collect
