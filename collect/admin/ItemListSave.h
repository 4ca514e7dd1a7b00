// ItemListSave: the third step of both item wizards: the save of the list
// rules (Collect_ItemAddNew3 / Collect_ItemModify3, the edit twin only with
// Action "SaveEdit", exact case), the list test on the source site (the
// login when the item has one, the first list page, the next-list address
// in mode 1, the list area), then the link-rules form with the test's
// result. The rules are saved before the test, so a failed test leaves
// them stored. The cut list area passes through the collector's content
// cleaner before it is shown: nothing of the remote page runs in the
// console. Right QWCL10001.
#pragma once

#include <string>

#include "collect/admin/WizardTwin.h"
#include "collect/engine/CollectPage.h"

namespace qw::collect {

class ItemRow;
class SaveMessages;

class ItemListSave : public CollectPage {
 public:
  explicit ItemListSave(const WizardTwin& twin) : twin_(twin), name_(twin.className(3)) {}
  std::string_view className() const override { return name_; }

 protected:
  void render() override;

 private:
  void save(long itemId, SaveMessages& m);
  void recheck(const ItemRow& r, SaveMessages& m);
  // The test; the list area and the next-list address ("" for none).
  bool test(long itemId, const ItemRow& r, SaveMessages& m, std::string& area, std::string& next);
  void showLinkForm(const ItemRow& r, long itemId, const std::string& area, const std::string& next);

  const WizardTwin& twin_;
  std::string name_;
};

template <const WizardTwin& T>
class ItemListSaveOf : public ItemListSave {
 public:
  ItemListSaveOf() : ItemListSave(T) {}
};

}  // namespace qw::collect
