// RequestText: request text as these pages store it: without its double
// and single quotes (the folder, announcement and owner pages' rule).
#pragma once

#include <string>
#include <string_view>

namespace qw::common {

class RequestText {
 public:
  static std::string withoutQuotes(std::string_view s);
};

}  // namespace qw::common
