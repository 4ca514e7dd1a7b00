// FriendLinkRegSave: the application's save: LinkRecord's checks, at most five
// applications an hour from one address, a waiting link. A public page: no
// right, no Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class FriendLinkRegSave : public Page {
 public:
  std::string_view className() const override { return "FriendLinkRegSave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
