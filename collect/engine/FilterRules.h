// FilterRules: the collector's text filters (QW_Filters rows, by column
// position) applied to one article's title and content; the runs and the
// item wizard's whole-item test share it.
//
// A row applies to item I when its PublicTf is True or its ItemID is I; the
// rows run by FilterID, each on what the earlier ones left. FilterObject 1
// is the title, 2 the content; FilterType 1 replaces FilterContent (exact
// case) by FilterRep; FilterType 2 cuts the first passage from FisString to
// FioString (found without regard to case, both markers included) and
// replaces every exact occurrence of it, again until no passage is found,
// a pass changes nothing, or 100 passes. Other objects and types change
// nothing.
#pragma once

#include <string>

#include "host/core/Variant.h"

namespace qw::collect {

class FilterRules {
 public:
  static constexpr int kMaxPasses = 100;

  // Applies the rows of `filters` (a rows array; anything else: none).
  static void apply(const Variant& filters, long itemId, std::string& title, std::string& content);
};

}  // namespace qw::collect
