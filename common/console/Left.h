// Left: the console's left column ("Left.asp" in frame "LeftFrame"): the
// caption strip, the inner frame "LeftInfoFrame" that holds each section's
// menu, and the ten search rights ("True"/"False") that the search panel
// script reads to offer only the areas the administrator may search.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Left : public qw::Page {
 public:
  std::string_view className() const override { return "Left"; }

 protected:
  void render() override;
};

}  // namespace qw::common
