// Special_Edit: the edit dialog of a special topic ("Special_Edit.asp?
// SpecialID="): the form with the stored values, and on the post (form
// Action "EditSpecial") the checks and the changed row; the key, English
// name, creation date and creator never change. The right QWSP10002 is
// tested first. A save of a topic that no longer exists answers
// "参数传递出错!" and closes the window.
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class Special_Edit : public qw::Page {
 public:
  std::string_view className() const override { return "Special_Edit"; }

 protected:
  void render() override;
};

}  // namespace qw::special
