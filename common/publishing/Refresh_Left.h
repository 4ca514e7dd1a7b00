// Refresh_Left: the page "Refresh/Refresh_left.asp", the publishing
// section's menu in the console's left info frame: eight publishing tasks,
// written by the section-menu engine (cms/SectionMenu).
//
// Rules kept here:
// - An entry is clickable only when the administrator holds its permission
//   code (channel 0, so the module key QWRefreshPower is needed too); the
//   shop entry has no code and is always disabled.
// - Each entry opens its page in "MainFrame" with the toolbar mode
//   "Disabled".
// The page reads no table.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class Refresh_Left : public qw::Page {
 public:
  std::string_view className() const override { return "Refresh_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::common
