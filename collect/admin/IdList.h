// IdList: the whole-number key lists that the collector's delete and
// verify pages take in one request field ("3 , 5,7 "). Blanks anywhere are
// dropped; what is left must be whole numbers between single commas, or
// the list is refused whole (nothing is done), so that no request text ever
// reaches SQL: the keys go as bound parameters of an IN list.
// Pure and stateless.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw::collect {

class IdList {
 public:
  // The keys, or nullopt for an empty list or one that is not made of
  // whole numbers separated by commas.
  static std::optional<std::vector<long>> parse(std::string_view text);
  // "(?,?,?)" for `n` keys (n >= 1).
  static std::string placeholders(size_t n);
  // The keys as bound values.
  static std::vector<Variant> values(const std::vector<long>& ids);
};

}  // namespace qw::collect
