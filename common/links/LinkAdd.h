// LinkAdd: the administrator's friend-link form (a dialog window): a new link,
// or the edit of a stored one with Action "EditLink" (no password rows). Tests
// its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkAdd : public Page {
 public:
  std::string_view className() const override { return "LinkAdd"; }

 protected:
  void render() override;
};

}  // namespace qw::common
