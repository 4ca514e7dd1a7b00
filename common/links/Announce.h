// Announce: the public announcement page ("/Announce.asp"): the default
// template of type 7 with the announcement's four labels filled by the
// generator; a key that is none or names nothing answers "参数传递错误!". A public
// page: no right, no Session value.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Announce : public Page {
 public:
  std::string_view className() const override { return "Announce"; }

 protected:
  void render() override;
};

}  // namespace qw::common
