// ItemContentSave: the fifth step of both item wizards: the save of the
// content rules (Collect_ItemAddNew5 / Collect_ItemModify5, the edit twin
// only with Action "SaveEdit", exact case; manual content paging refused),
// then the sample test on one article address and its preview: title,
// byline, content (its further pages joined, picture addresses made
// absolute on the source site, nothing downloaded, then the content
// cleaner: nothing of the remote page runs in the console) and keywords,
// with the form on to the attributes step. The edit twin opened without
// Action runs the whole-item test first: the stored list and link rules
// on the first list page, whose first link becomes the sample; a list
// page with one link only fails it; the edit twin also applies the
// filters. Every step saves before its test. Right QWCL10001.
#pragma once

#include <string>

#include "collect/admin/WizardTwin.h"
#include "collect/engine/CollectPage.h"

namespace qw::collect {

class ItemRow;
class SaveMessages;

class ItemContentSave : public CollectPage {
 public:
  explicit ItemContentSave(const WizardTwin& twin) : twin_(twin), name_(twin.className(5)) {}
  std::string_view className() const override { return name_; }

 protected:
  void render() override;

 private:
  struct Sample;
  void save(long itemId, SaveMessages& m);
  std::string wholeItemSample(const ItemRow& r, SaveMessages& m);
  void sample(const ItemRow& r, long itemId, const std::string& address, SaveMessages& m, Sample& s);
  void showPreview(const Sample& s, long itemId);

  const WizardTwin& twin_;
  std::string name_;
};

template <const WizardTwin& T>
class ItemContentSaveOf : public ItemContentSave {
 public:
  ItemContentSaveOf() : ItemContentSave(T) {}
};

}  // namespace qw::collect
