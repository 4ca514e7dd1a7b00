// DictionaryForm: the add and edit form of one dictionary of one channel
// (a row of Dictionaries) and both its saves ("AddSave", "EditSave"), in
// the console's main frame; the toolbar's first button calls the form's
// CheckForm.
//
// Rules kept here:
// - The list's right is tested before anything is read.
// - The form and the edit save reach only entries of the list's channel
//   and type: any other ID is a missing entry (an empty form; a save
//   answers "参数传递出错!"). A save may move the entry to another open
//   channel; a channel that is not open is refused.
// - An add stores the list's own type, whatever the form posts, under a
//   key no entry holds yet (the date and five random digits, drawn again
//   while taken).
// - Keywords are stored exactly as sent; origin names lose their quotes,
//   author and editor names keep them; a birthday must read as a date.
// - The page number carried back is digits (ListPaging); every value
//   written is escaped for its place.
#pragma once

#include <string>
#include <string_view>

#include "cms/Dictionaries.h"
#include "host/page/Page.h"

namespace qw::cms {

class DictionaryForm : public qw::Page {
 public:
  explicit DictionaryForm(DictionaryId id) : list_(dictionary(id)) {}
  std::string_view className() const override;

 protected:
  void render() override;

 private:
  [[noreturn]] void save(bool add, const std::string& id, long page);
  void form(bool edit, const std::string& id, long page);
  // Whether `id` names an entry of the list's channel and type.
  bool ownEntry(const std::string& id);
  std::string newKey();

  const Dictionary& list_;
};

}  // namespace qw::cms
