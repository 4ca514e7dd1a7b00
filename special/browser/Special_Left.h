// Special_Left: the special-topic tree of the left information frame
// ("Special_Left.asp"): the caption row, then the article channel's live
// top folders in FolderOrder, each opening its topics in the browser. The
// right QWSPPower is tested first; a refusal goes back one step.
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class Special_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Special_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::special
