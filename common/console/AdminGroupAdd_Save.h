// AdminGroupAdd_Save: stores what the group form posts
// ("User/AdminGroupAdd_Save.asp"). Needs QWUA10001. A new group starts
// without rights (PowerList "0", every channel right 0); an edit changes
// the name and the description only, and never the default group. Names
// are unique, at most AdminAccounts::kNameLimit characters, and stored
// without double quotes and apostrophes, as are descriptions.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class AdminGroupAdd_Save : public qw::Page {
 public:
  std::string_view className() const override { return "AdminGroupAdd_Save"; }

 protected:
  void render() override;
};

}  // namespace qw::common
