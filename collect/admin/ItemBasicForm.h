// ItemBasicForm: the first step of both item wizards, the basic settings
// and login form: Collect_ItemAddNew (empty, posts to ..AddNew2) and
// Collect_ItemModify (the stored item, ItemID, posts to ..Modify2 with
// Action "SaveEdit"). The channel picker offers the article channel only,
// the one channel whose table the runs write; a stored item aimed at
// another channel is shown with a message. LoginPass is a password field
// that shows nothing: the stored one is never written into the page.
// WebUrl stays in a row never shown, specialid is "0". Right QWCL10001.
#pragma once

#include <string>

#include "collect/admin/WizardTwin.h"
#include "collect/engine/CollectPage.h"

namespace qw::collect {

class ItemBasicForm : public CollectPage {
 public:
  explicit ItemBasicForm(const WizardTwin& twin) : twin_(twin), name_(twin.className(1)) {}
  std::string_view className() const override { return name_; }

 protected:
  void render() override;

 private:
  const WizardTwin& twin_;
  std::string name_;
};

template <const WizardTwin& T>
class ItemBasicFormOf : public ItemBasicForm {
 public:
  ItemBasicFormOf() : ItemBasicForm(T) {}
};

}  // namespace qw::collect
