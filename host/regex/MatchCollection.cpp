/*
 * Serves matches by index, making a new Match object at each request.
 */
#include "host/regex/MatchCollection.h"

#include "host/regex/Match.h"

namespace qw::regex {

const MemberTable& MatchCollection::members() const {
  using M = Members<MatchCollection>;
  static const MemberTable t{
      M::get("Count", &MatchCollection::Count),
      M::get("Item", &MatchCollection::Item, 1, AllByVal),
      M::get("", &MatchCollection::Item, 1, AllByVal),
  };
  return t;
}

ObjectRef MatchCollection::item(long i) const {
  // Tested before the cast below, where a negative index would become a huge size_t. With two
  // matches, 0 and 1 pass and 2 raises.
  if (i < 0 || i >= count())
    raise(err::InvalidProcedureCall, "Invalid procedure call or argument", "MatchCollection");
  // The match shares the list's lifetime instead of copying its strings.
  std::shared_ptr<const MatchInfo> m(list_, &(*list_)[static_cast<size_t>(i)]);
  return std::make_shared<Match>(std::move(m));
}

}  // namespace qw::regex
