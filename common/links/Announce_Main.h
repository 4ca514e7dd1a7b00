// Announce_Main: the announcement list of "Convention/" (a ConventionList
// row). Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Announce_Main : public Page {
 public:
  std::string_view className() const override { return "Announce_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::common
