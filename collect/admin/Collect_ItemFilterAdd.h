// Collect_ItemFilterAdd ("Collect_ItemFilterAdd.asp"): the form that adds
// a filter or edits one (FilterID), and its save (Action "SaveAdd", exact).
// The save checks the posted form, collects every failed check as a
// "<br><li>" entry for the error page and stores nothing then; otherwise it
// writes the name, item, object, type, the texts of that type only (the
// other type's texts stay as they were), the replacement and the two
// switches ("yes" is True, anything else False). Texts are stored as
// posted and shown escaped, so an unchanged form posts back the same
// texts. Right QWCL10003.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemFilterAdd : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemFilterAdd"; }

 protected:
  void render() override;

 private:
  struct Filter;
  void showForm(const Filter& f, const std::string& filterId);
  void save(const std::string& filterId);
};

}  // namespace qw::collect
