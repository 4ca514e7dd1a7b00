// ItemBasicSave: the second step of both item wizards: the save of the
// basic settings, then the list-rules form. Collect_ItemAddNew2 reads the
// request with quotes removed, checks it and inserts the item (Flag False);
// the name test and the insert run in one serialised transaction, so two
// saves of one new name cannot both insert. Collect_ItemModify2 takes
// ItemID, stores the posted form as posted only with Action "SaveEdit",
// keeps the stored LoginPass when the posted one is empty, and shows the
// stored list rules. Both accept only a folder of the posted channel, and
// only the article channel; LoginPass is stored sealed. Failed checks: the
// error page with every message, nothing stored. Right QWCL10001.
// Collect_ItemAddNew2 runs for a POST only (its row is marked): step 1
// posts to it.
#pragma once

#include <string>

#include "collect/admin/WizardTwin.h"
#include "collect/engine/CollectPage.h"

namespace qw::collect {

class ItemRow;
class SaveMessages;

class ItemBasicSave : public CollectPage {
 public:
  explicit ItemBasicSave(const WizardTwin& twin) : twin_(twin), name_(twin.className(2)) {}
  std::string_view className() const override { return name_; }

 protected:
  void render() override;

 private:
  struct Basic;
  Basic read();
  void check(Basic& b, SaveMessages& m, const ItemRow* stored);
  long insert(const Basic& b, SaveMessages& m);
  void update(const Basic& b, long itemId);
  void showListForm(const ItemRow& row, long itemId);

  const WizardTwin& twin_;
  std::string name_;
};

template <const WizardTwin& T>
class ItemBasicSaveOf : public ItemBasicSave {
 public:
  ItemBasicSaveOf() : ItemBasicSave(T) {}
};

}  // namespace qw::collect
