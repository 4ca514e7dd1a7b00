// LinkFolderDel: deletes the folders of a comma-separated list with all their
// links, skipping entries that are no key, and returns to the browser. Tests
// its right before it reads or changes anything.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the friend-link browser posts to it (LinkFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkFolderDel : public Page {
 public:
  std::string_view className() const override { return "LinkFolderDel"; }

 protected:
  void render() override;
};

}  // namespace qw::common
