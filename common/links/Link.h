// Link: the public friend-link index ("FriendLink/Index.asp"): the default
// template of type 8 through the generator's passes, with RefreshType
// "LinkIndex" in the request's generation context. A public page: no right, no
// Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Link : public Page {
 public:
  std::string_view className() const override { return "Link"; }

 protected:
  void render() override;
};

}  // namespace qw::common
