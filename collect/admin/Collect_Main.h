// Collect_Main ("Collect_Main.asp"): the collector administration's home,
// the list of every collection item, newest first, twenty to a page, with
// its first list address, target channel and folder, last collection and
// whether its set-up is complete (√ once the attributes step has saved).
// The toolbar's five buttons call CollectFunction.JS; each row's name
// carries the item's key in the attribute ItemID. Right QWCL10001.
#pragma once

#include "collect/admin/CollectListPage.h"

namespace qw::collect {

class Collect_Main : public CollectListPage {
 public:
  std::string_view className() const override { return "Collect_Main"; }

 protected:
  const Layout& layout() override;
  std::string beforeHeader() override;
  std::string headerRow() override;
  std::string row(db::Recordset& rs) override;
};

}  // namespace qw::collect
