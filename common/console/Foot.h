// Foot: the console footer ("foot.asp" in frame "FrameBottom"): a strip with
// the switch that hides and shows the left column (the columns of the
// frameset "FrameMain": "0,*" and "165,*") and the footer text.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Foot : public qw::Page {
 public:
  std::string_view className() const override { return "Foot"; }

 protected:
  void render() override;
};

}  // namespace qw::common
