// User_Left: the administrators' section menu ("User/User_left.asp", which
// the top bar's 用户管理 loads into "LeftInfoFrame"): the system menu's
// shape, written by the section-menu engine (cms/SectionMenu), with the one
// entry 所有管理员组 that opens the administrator list (User_AdminMain.asp)
// beside the neutral toolbar.
//
// Rules kept here:
// - The entry is clickable only with the section's module key
//   QWUserAdminPower, the right the list itself tests; without the key the
//   whole menu is disabled.
// The page reads no table.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class User_Left : public Page {
 public:
  std::string_view className() const override { return "User_Left"; }

 protected:
  void render() override;
};

}  // namespace qw::site
