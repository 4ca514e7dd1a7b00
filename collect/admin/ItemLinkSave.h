// ItemLinkSave: the fourth step of both item wizards: the save of the link
// rules (Collect_ItemAddNew4 / Collect_ItemModify4, the edit twin only with
// Action "SaveEdit", exact case; markers stored untrimmed, HttpUrlStr only
// for type 1), the link test (the first list page, its list area, the
// article links resolved), then the content-rules form with the links
// found; the first is the sample for step 5. The edit twin re-checks the
// stored list and login rules and, opened without "SaveEdit", logs in
// first. Every value written into the page is escaped. Right QWCL10001.
#pragma once

#include <string>
#include <vector>

#include "collect/admin/WizardTwin.h"
#include "collect/engine/CollectPage.h"

namespace qw::collect {

class ItemRow;
class SaveMessages;

class ItemLinkSave : public CollectPage {
 public:
  explicit ItemLinkSave(const WizardTwin& twin) : twin_(twin), name_(twin.className(4)) {}
  std::string_view className() const override { return name_; }

 protected:
  void render() override;

 private:
  void save(long itemId, SaveMessages& m);
  std::vector<std::string> test(const ItemRow& r, SaveMessages& m);
  void showContentForm(const ItemRow& r, long itemId, const std::vector<std::string>& links);

  const WizardTwin& twin_;
  std::string name_;
};

template <const WizardTwin& T>
class ItemLinkSaveOf : public ItemLinkSave {
 public:
  ItemLinkSaveOf() : ItemLinkSave(T) {}
};

}  // namespace qw::collect
