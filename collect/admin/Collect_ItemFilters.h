// Collect_ItemFilters ("Collect_ItemFilters.asp"): the list of every
// filter, newest first, twenty to a page, each name carrying its key in the
// attribute FilterID for CollectFiltersFunction.JS, with the two toggles
// (启用/禁用, 私有/公有). With Action "SetFlag" it first flips Flag
// ("Passed") or PublicTf ("Public") of the listed filters, or deletes them
// ("Del"), then shows the list in the same answer; an empty list is the
// error page, a list with an entry that is no whole number the host's
// error, nothing changed. It acts so for a POST only (the toggles and
// CollectFiltersFunction.JS post); a GET shows the list. Right QWCL10003.
#pragma once

#include "collect/admin/CollectListPage.h"

namespace qw::collect {

class Collect_ItemFilters : public CollectListPage {
 public:
  std::string_view className() const override { return "Collect_ItemFilters"; }

 protected:
  const Layout& layout() override;
  void prepare() override;
  std::string beforeHeader() override;
  std::string headerRow() override;
  std::string row(db::Recordset& rs) override;
};

}  // namespace qw::collect
