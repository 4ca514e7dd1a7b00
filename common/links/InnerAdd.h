// InnerAdd: the inner-link form: a new word, or the edit of a stored one with
// Action "Edit"; submitted by the toolbar's first button. Tests its right
// before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class InnerAdd : public Page {
 public:
  std::string_view className() const override { return "InnerAdd"; }

 protected:
  void render() override;
};

}  // namespace qw::common
