// MatchInfo: what one match found, in the form the language shows it.
//
// Positions count characters (code points) from the start of the searched
// text, not bytes. A group that took no part in the match is Empty, one
// that matched nothing is "".
#pragma once

#include <string>
#include <vector>

#include "host/core/Variant.h"

namespace qw::regex {

struct MatchInfo {
  std::string value;
  long firstIndex = 0;  // characters before the match
  long length = 0;      // characters in the match
  std::vector<Variant> subMatches;
};

using MatchList = std::vector<MatchInfo>;

}  // namespace qw::regex
