/*
 * Indexes a two-dimensional array of history rows, fields in the first dimension and records in
 * the second, by the text of field 0. The map holds record numbers counted from 0, and lookups
 * read the other fields from the kept array, so both must stay together.
 */
#include "collect/engine/HistoryIndex.h"

namespace qw::collect {

HistoryIndex::HistoryIndex(const Variant& rows) {
  if (!rows.isArray()) return;
  rows_ = rows.arr();
  if (rows_->dims() != 2 || rows_->extent[0] < 4) return;
  const long l0 = rows_->lower[0], l1 = rows_->lower[1];
  byUrl_.reserve(static_cast<size_t>(rows_->extent[1]));
  // emplace ignores a key already present, so the earliest record of a repeated address wins.
  for (long r = 0; r < rows_->extent[1]; ++r) byUrl_.emplace(rows_->at(l0, l1 + r).text(), r);
}

const MemberTable& HistoryIndex::members() const {
  static const MemberTable t{};
  return t;
}

bool HistoryIndex::indexes(const Variant& rows) const { return rows.isArray() && rows.arr() == rows_; }

std::optional<HistoryIndex::Row> HistoryIndex::find(std::string_view url) const {
  auto it = byUrl_.find(std::string(url));
  // With unusable rows the map is empty, so a lookup ends here before rows_ is touched.
  if (it == byUrl_.end()) return std::nullopt;
  const long l0 = rows_->lower[0], col = rows_->lower[1] + it->second;
  const Variant& result = rows_->at(l0 + 3, col);
  return Row{rows_->at(l0 + 1, col).text(), rows_->at(l0 + 2, col),
             result.isBool() ? result.boolean() : (!result.isNull() && result.dbl() != 0)};
}

}  // namespace qw::collect
