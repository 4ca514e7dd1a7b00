// InnerDel: deletes the inner links of a comma-separated list (entries that
// are no key skipped) and returns to the list. Tests its right before it reads
// or changes anything.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the inner-link list posts to it (Convention.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class InnerDel : public Page {
 public:
  std::string_view className() const override { return "InnerDel"; }

 protected:
  void render() override;
};

}  // namespace qw::common
