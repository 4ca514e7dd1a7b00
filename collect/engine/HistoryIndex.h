// HistoryIndex: the collection history of a run (the "Historys" rows:
// NewsUrl, Title, CollecDate, Result) indexed by address, so the repeat
// test is a lookup. Addresses match exactly, letter case included; the
// first row of an address is the one reported. Immutable once built; shared
// between the requests of a run through an Application value (RunCache),
// which holds it with the rows it was built from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/com/Dispatch.h"

namespace qw::collect {

class HistoryIndex : public Dispatch {
 public:
  struct Row {
    std::string title;
    Variant collectedAt;
    bool success = false;
  };

  explicit HistoryIndex(const Variant& rows);
  const MemberTable& members() const override;
  std::string_view className() const override { return "HistoryIndex"; }

  // Whether this index was built from exactly these rows.
  bool indexes(const Variant& rows) const;
  std::optional<Row> find(std::string_view url) const;

 private:
  ConstArrayRef rows_;
  std::unordered_map<std::string, long> byUrl_;
};

}  // namespace qw::collect
