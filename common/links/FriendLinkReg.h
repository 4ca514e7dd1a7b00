// FriendLinkReg: the public application form ("FriendLink/FriendLinkReg.asp"):
// the site's own link codes, encoded, and the form. The logo link is
// offered only when the site has a logo (WebLogo); otherwise the page says
// so and offers the text link alone. A public page: no right, no Session
// value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class FriendLinkReg : public Page {
 public:
  std::string_view className() const override { return "FriendLinkReg"; }

 protected:
  void render() override;
};

}  // namespace qw::common
