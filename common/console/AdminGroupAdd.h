// AdminGroupAdd: the add/edit form of an administrator group
// ("User/AdminGroupAdd.asp", in a dialog window). Needs QWUA10001; the
// default group cannot be edited. Posts to AdminGroupAdd_Save.asp.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class AdminGroupAdd : public qw::Page {
 public:
  std::string_view className() const override { return "AdminGroupAdd"; }

 protected:
  void render() override;
};

}  // namespace qw::common
