// Special_Add: the add dialog of a special topic ("Special_Add.asp"): the
// form, and on the post (Action "AddSpecial") the checks and the new
// QW_Special row, then the question whether to add another (declined: the
// window closes) and the form again for the folder just used. The right
// QWSP10001 is tested first. A new key is drawn again while it is taken;
// the unique names make a racing twin get the clash message.
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class Special_Add : public qw::Page {
 public:
  std::string_view className() const override { return "Special_Add"; }

 protected:
  void render() override;
};

}  // namespace qw::special
