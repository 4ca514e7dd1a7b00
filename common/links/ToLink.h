// ToLink: the public click-through ("FriendLink/ToLink.asp"): an approved,
// unlocked link with a site address counts one hit (one update) and is
// followed; anything else answers "参数传递有误!". A public page: no right, no
// Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class ToLink : public Page {
 public:
  std::string_view className() const override { return "ToLink"; }

 protected:
  void render() override;
};

}  // namespace qw::common
