/*
 * Maps the late-bound names of a match to getters over its shared data.
 */
#include "host/regex/Match.h"

#include "host/regex/SubMatches.h"

namespace qw::regex {

const MemberTable& Match::members() const {
  using M = Members<Match>;
  static const MemberTable t{
      M::get("Value", &Match::Value),
      M::get("", &Match::Value),
      M::get("FirstIndex", &Match::FirstIndex),
      M::get("Length", &Match::Length),
      M::get("SubMatches", &Match::SubMatchesGet),
  };
  return t;
}

// Each read makes a new SubMatches from the same shared match.
Variant Match::SubMatchesGet(Args) { return std::make_shared<SubMatches>(m_); }

}  // namespace qw::regex
