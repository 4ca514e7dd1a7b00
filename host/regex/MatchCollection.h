// MatchCollection: the result of Execute (Count, Item(i) counted from 0;
// Item is the default member). It owns the matches; Item hands out Match
// objects that share them.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/regex/MatchInfo.h"

namespace qw::regex {

class MatchCollection : public Dispatch {
 public:
  explicit MatchCollection(MatchList matches)
      : list_(std::make_shared<const MatchList>(std::move(matches))) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "MatchCollection"; }

  long count() const { return static_cast<long>(list_->size()); }
  const MatchList& matches() const { return *list_; }
  // Raises 5 when `i` is outside 0..count()-1.
  ObjectRef item(long i) const;

 private:
  Variant Count(Args) { return Variant::lng(static_cast<int32_t>(count())); }
  Variant Item(Args a) { return item(a[0].lng()); }

  std::shared_ptr<const MatchList> list_;
};

}  // namespace qw::regex
