// AnnounceAdd: the announcement form: a new announcement, or the edit of a
// stored one with Action "Edit"; submitted by the toolbar's first button. An
// edit of an announcement that is gone answers "参数传递出错!". Tests its right
// before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class AnnounceAdd : public Page {
 public:
  std::string_view className() const override { return "AnnounceAdd"; }

 protected:
  void render() override;
};

}  // namespace qw::common
