// Collect_ItemAttribute ("Collect_ItemAttribute.asp"): the attributes
// step that ends both item wizards: the stored attributes of the item
// (ItemID) in the form "myform", posted to Collect_ItemSuccess. Boxes of
// the kind "1" are ticked on a stored 1, those of the kind "yes" on a
// stored True; a stored value that matches no choice ticks none. "保存图片"
// is disabled when the site's file-system component cannot be created.
// Stores nothing. Right QWCL10001.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemAttribute : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemAttribute"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
