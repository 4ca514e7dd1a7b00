/*
 * Runs the stored filter rows over a title and content, changing both strings in place. Row
 * numbers are sorted first, then each row is checked for item, target and kind, so a later filter
 * works on the result of earlier ones.
 */
#include "collect/engine/FilterRules.h"

#include <algorithm>
#include <vector>

#include "collect/engine/CollectItem.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/TypeFunctions.h"

namespace qw::collect {

namespace {

long numberOf(const Variant& v) { return (v.isNull() || !IsNumeric(v)) ? 0 : v.lng(); }

// Any nonzero number counts as set, so both 1 and -1 mean True.
bool flagOf(const Variant& v) {
  if (v.isNull() || v.isEmpty()) return false;
  if (v.isBool()) return v.boolean();
  return IsNumeric(v) && v.dbl() != 0;
}

// The pass limit matters when the replacement holds the markers itself: with "[" and "]" as
// markers and "([y])" as replacement, each pass finds "[y]" again and the text keeps growing.
void cutBetween(std::string& target, const std::string& start, const std::string& end, const std::string& with) {
  for (int pass = 0; pass < FilterRules::kMaxPasses; ++pass) {
    std::string s = start, e = end;
    const std::string passage = MarkerCut::body(Variant(target), s, e, true, true);
    if (passage == kFalse) return;
    std::string before = target;
    TextCleaners::replaceAll(target, passage, with);
    if (target == before) return;
  }
}

}  // namespace

void FilterRules::apply(const Variant& filters, long itemId, std::string& title, std::string& content) {
  if (!filters.isArray()) return;
  auto a = filters.arr();
  if (a->dims() != 2 || a->extent[0] < filter::kColumns) return;
  const long l0 = a->lower[0], l1 = a->lower[1];
  // Columns lie in the first dimension and rows in the second; adding the lower bounds lets
  // callers count both from 0.
  auto at = [&](long row, int col) -> const Variant& { return a->at(l0 + col, l1 + row); };
  std::vector<long> order(static_cast<size_t>(a->extent[1]));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<long>(i);
  // Row numbers are sorted, not the shared array: IDs 9, 2, 5 give the order 1, 2, 0. Equal IDs
  // keep their row order.
  std::stable_sort(order.begin(), order.end(), [&](long x, long y) {
    return numberOf(at(x, filter::FilterID)) < numberOf(at(y, filter::FilterID));
  });
  for (long row : order) {
    if (!flagOf(at(row, filter::PublicTf)) && numberOf(at(row, filter::ItemID)) != itemId) continue;
    const long object = numberOf(at(row, filter::FilterObject));
    if (object != 1 && object != 2) continue;
    std::string& target = object == 1 ? title : content;
    const std::string with = at(row, filter::FilterRep).text();
    switch (numberOf(at(row, filter::FilterType))) {
      case 1: TextCleaners::replaceAll(target, at(row, filter::FilterContent).text(), with); break;
      case 2: cutBetween(target, at(row, filter::FisString).text(), at(row, filter::FioString).text(), with); break;
      default: break;
    }
  }
}

}  // namespace qw::collect
