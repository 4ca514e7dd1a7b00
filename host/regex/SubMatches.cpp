/*
 * Exposes one match's capture groups to late-bound callers through a member table and a
 * range-checked accessor.
 */
#include "host/regex/SubMatches.h"

namespace qw::regex {

const MemberTable& SubMatches::members() const {
  using M = Members<SubMatches>;
  static const MemberTable t{
      M::get("Count", &SubMatches::Count),
      M::get("Item", &SubMatches::Item, 1, AllByVal),
      M::get("", &SubMatches::Item, 1, AllByVal),
  };
  return t;
}

const Variant& SubMatches::item(long i) const {
  // Checked before the cast, which would turn -1 into a huge index.
  if (i < 0 || i >= count()) raise(err::InvalidProcedureCall, "Invalid procedure call or argument", "SubMatches");
  return m_->subMatches[static_cast<size_t>(i)];
}

}  // namespace qw::regex
