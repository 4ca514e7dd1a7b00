// LinkDel: deletes the links of a comma-separated list (entries that are no
// key skipped) and returns to the browser at the folder of the first link
// (the top level when it names none), or to the review list; the page
// carried back is a whole number. Tests its right before it reads or changes anything.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the friend-link browser and the review list post to it
// (LinkFunction.JS, LinkVerificFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkDel : public Page {
 public:
  std::string_view className() const override { return "LinkDel"; }

 protected:
  void render() override;
};

}  // namespace qw::common
