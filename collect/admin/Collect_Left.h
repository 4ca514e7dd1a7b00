// Collect_Left ("Collect/Collect_Left.asp" in "LeftInfoFrame"): the
// collector section's menu, five entries each enabled by its right
// (QWCL10001-QWCL10005), written by the section-menu engine. The review
// entry opens the toolbar with no buttons ("Disabled"): the review page
// carries its own.
#pragma once

#include "host/page/Page.h"

namespace qw::collect {

class Collect_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Collect_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
