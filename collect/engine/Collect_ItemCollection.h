// Collect_ItemCollection ("Collect_ItemCollection.asp"): the run launcher.
// Empties the steady queue (every start, before the form is checked),
// checks the posted Action, ItemIDs and CollecType, fills the run cache
// (items by ItemID, enabled filters, the whole history, the two options)
// and answers the waiting page whose 3-second refresh starts the fast run
// (mode 1) or the steady run's list phase (mode 0). Mode 2 is refused
// ("您选择的采集模式无效!"), as is an ItemIDs entry that is not a whole
// number ("请您选择项目!"); the IDs reach SQL as bound numbers. Right
// QWCL10002. Runs for a POST only (its row is marked): the collection
// centre's form posts to it. The runs it starts go on by GET, as runs do.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemCollection : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemCollection"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
