// AdminAdd: the add/edit form of an administrator ("User/AdminAdd.asp",
// in a window of its own): ?GroupID= preselects a new account's group,
// ?AdminID=&Action=EditAdmin edits one. Needs QWUA10004. The super
// administrator's row offers no lock; an account that holds all rights is
// shown only to the super administrator's session, and only that session
// is offered the default group. Posts to AdminAdd_Save.asp.
#pragma once

#include <string>

#include "host/page/Page.h"

namespace qw::common {

class AdminAccounts;

class AdminAdd : public qw::Page {
 public:
  std::string_view className() const override { return "AdminAdd"; }

 protected:
  void render() override;

 private:
  struct Values {
    std::string userName, realName, sex, telPhone, email, description, locked, superTF, groupID;
  };
  std::string groupOptions(AdminAccounts& acc, const std::string& selected);
  std::string lockRow(const Values& v);
};

}  // namespace qw::common
