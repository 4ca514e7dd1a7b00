// NewsIdList: the NewsID lists of the review and import pages (keys joined
// by ","), read with quotes removed (Common.G); blanks anywhere and empty
// entries are dropped. The keys are text and reach SQL only as bound
// parameters of an IN list. Pure and stateless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw::collect {

class NewsIdList {
 public:
  static std::vector<Variant> parse(std::string_view text);
};

}  // namespace qw::collect
