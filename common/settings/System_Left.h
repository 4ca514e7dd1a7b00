// System_Left: the page "System_Left.asp", the system section's menu in the
// console's left info frame: a folding tree of three groups with twelve
// entries, written by the section-menu engine (cms/SectionMenu).
//
// Rules kept here:
// - An entry is clickable only when the administrator holds its permission
//   code (channel 0, so the module key QWSystemPower is needed too); the
//   shop entry has no code and is always disabled.
// - Without the module key the whole menu is disabled by a script after
//   the page.
// The page reads no table.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class System_Left : public qw::Page {
 public:
  std::string_view className() const override { return "System_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::common
