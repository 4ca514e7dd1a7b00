// LinkAddSave: the administrator's link save: LinkRecord's checks, a new
// approved link or the edit of one; an edit of a link that is gone answers
// "参数传递出错!". Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkAddSave : public Page {
 public:
  std::string_view className() const override { return "LinkAddSave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
