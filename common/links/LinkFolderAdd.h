// LinkFolderAdd: the form that adds a friend-link folder or edits one
// ("Convention/LinkFolderAdd.asp", a dialog window). Needs the friend-link
// right; the stored name and description fill the form encoded. Tests its
// right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkFolderAdd : public Page {
 public:
  std::string_view className() const override { return "LinkFolderAdd"; }

 protected:
  void render() override;
};

}  // namespace qw::common
