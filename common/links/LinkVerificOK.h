// LinkVerificOK: approves the links of a comma-separated list (entries that
// are no key skipped) and returns to the review list at the page carried, a
// whole number. Tests its right before it reads or changes anything.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the review list posts to it (LinkVerificFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkVerificOK : public Page {
 public:
  std::string_view className() const override { return "LinkVerificOK"; }

 protected:
  void render() override;
};

}  // namespace qw::common
