// FriendLinkDel: the owner's removal ("FriendLink/FriendLinkDel.asp"): the
// link shown with a password field, and, posted back with Action "Del",
// OwnerProof and the delete. A public page: no right, no Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class FriendLinkDel : public Page {
 public:
  std::string_view className() const override { return "FriendLinkDel"; }

 protected:
  void render() override;
};

}  // namespace qw::common
