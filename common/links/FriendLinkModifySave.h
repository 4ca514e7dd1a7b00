// FriendLinkModifySave: the owner's edit save: OwnerProof, LinkRecord's
// checks; the approval and the counters stay. A public page: no right, no
// Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class FriendLinkModifySave : public Page {
 public:
  std::string_view className() const override { return "FriendLinkModifySave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
