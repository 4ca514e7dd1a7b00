// Collect_ItemStart ("Collect_ItemStart.asp"): the collection centre. Lists
// the runnable items (Flag True and a target folder), newest first, twenty
// to a page, with their source, channel, folder and last collection, and
// holds the form "myform" that CollectStartFunction.JS fills (ItemIDS) and
// posts to the run launcher. Right QWCL10002. A row of the collector's
// list engine (CollectListPage).
#pragma once

#include "collect/admin/CollectListPage.h"

namespace qw::collect {

class Collect_ItemStart : public CollectListPage {
 public:
  std::string_view className() const override { return "Collect_ItemStart"; }

 protected:
  const Layout& layout() override;
  std::vector<Variant> params() override { return {Variant(true)}; }
  std::string beforeHeader() override;
  std::string headerRow() override;
  std::string row(db::Recordset& rs) override;
  std::string afterTable() override { return "</form>\n"; }
};

}  // namespace qw::collect
