// Admin_Del: deletes administrators ("User/Admin_Del.asp?AdminID=1,2,...")
// and shows the list of the last one's group. Needs QWUA10004. The super
// administrator is never deleted; neither is an account that holds all
// rights (the default group's members) unless the session is the super
// administrator's.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the administrators' list posts to it (AdminFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Admin_Del : public qw::Page {
 public:
  std::string_view className() const override { return "Admin_Del"; }

 protected:
  void render() override;
};

}  // namespace qw::common
