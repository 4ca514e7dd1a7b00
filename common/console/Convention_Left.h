// Convention_Left: the menu of the common-operations section
// ("Convention/Convention_left.asp" in "LeftInfoFrame"): friend links,
// announcements, inner links and the back-office log, each enabled by its
// right, plus the inert advertising entry, written by the section-menu
// engine (cms/SectionMenu). Rows carry the attributes the
// tree script folds them by.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Convention_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Convention_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::common
