// SubMatches: the capture groups of one match as the language's collection
// (Count, Item(i) counted from 0; Item is the default member). An unmatched
// group reads as Empty.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/regex/MatchInfo.h"

namespace qw::regex {

class SubMatches : public Dispatch {
 public:
  explicit SubMatches(std::shared_ptr<const MatchInfo> m) : m_(std::move(m)) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "SubMatches"; }

  long count() const { return static_cast<long>(m_->subMatches.size()); }
  // Raises 5 when `i` is outside 0..count()-1.
  const Variant& item(long i) const;

 private:
  Variant Count(Args) { return Variant::lng(count()); }
  Variant Item(Args a) { return item(a[0].lng()); }

  std::shared_ptr<const MatchInfo> m_;
};

}  // namespace qw::regex
