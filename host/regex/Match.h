// Match: one match of a regular expression (Value, FirstIndex, Length,
// SubMatches; Value is the default member). FirstIndex and Length count
// characters.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/regex/MatchInfo.h"

namespace qw::regex {

class Match : public Dispatch {
 public:
  explicit Match(std::shared_ptr<const MatchInfo> m) : m_(std::move(m)) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "Match"; }

  const MatchInfo& info() const { return *m_; }
  const std::string& value() const { return m_->value; }
  long firstIndex() const { return m_->firstIndex; }
  long length() const { return m_->length; }

 private:
  Variant Value(Args) { return m_->value; }
  Variant FirstIndex(Args) { return Variant::lng(static_cast<int32_t>(m_->firstIndex)); }
  Variant Length(Args) { return Variant::lng(static_cast<int32_t>(m_->length)); }
  Variant SubMatchesGet(Args);

  std::shared_ptr<const MatchInfo> m_;
};

}  // namespace qw::regex
