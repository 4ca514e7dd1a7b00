// Collect_ItemDel ("Collect_ItemDel.asp"): deletes the chosen collection
// items (ItemID, keys joined by ",") with all their filters, public ones
// too, and their history, in one transaction, then sends the browser back
// to the item list's page Page. A list that is not made of whole numbers
// deletes nothing. Right QWCL10001, as the list. Runs for a POST only (its
// row is marked), which CollectFunction.JS sends.
#pragma once

#include "collect/admin/CollectListPage.h"

namespace qw::collect {

class Collect_ItemDel : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemDel"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
