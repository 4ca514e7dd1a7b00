// Collect_ItemStart ("Collect_ItemStart.asp"): the collection centre. Lists
// the runnable items (Flag True and a target folder), newest first, twenty
// to a page, with their source, channel, folder and last collection, and
// holds the form "myform" that CollectStartFunction.JS fills (ItemIDS) and
// posts to the run launcher. Right QWCL10002.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_ItemStart : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_ItemStart"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
