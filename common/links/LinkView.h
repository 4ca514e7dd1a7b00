// LinkView: one friend link, read-only, in a window of its own; its address,
// logo and e-mail become a link, picture and mailto only when LinkAddress
// passes them. Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkView : public Page {
 public:
  std::string_view className() const override { return "LinkView"; }

 protected:
  void render() override;
};

}  // namespace qw::common
