// Inner_Main: the inner-link dictionary's list of "Convention/" (a
// ConventionList row). Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Inner_Main : public Page {
 public:
  std::string_view className() const override { return "Inner_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::common
