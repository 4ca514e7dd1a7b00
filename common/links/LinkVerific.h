// LinkVerific: the review list of the links waiting for approval, 16 a page,
// newest first. Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkVerific : public Page {
 public:
  std::string_view className() const override { return "LinkVerific"; }

 protected:
  void render() override;
};

}  // namespace qw::common
