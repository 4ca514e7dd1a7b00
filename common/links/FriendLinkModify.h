// FriendLinkModify: the owner's edit form ("FriendLink/FriendLinkModify.asp"),
// shown to whoever names the link. A public page: no right, no Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class FriendLinkModify : public Page {
 public:
  std::string_view className() const override { return "FriendLinkModify"; }

 protected:
  void render() override;
};

}  // namespace qw::common
