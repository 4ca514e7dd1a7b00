// LinkFolderAddSave: the folder form's save: a new folder ("AddLink") or the
// edit of one ("EditFolder"); names lose their quotes and are unique. An edit
// of a folder that is gone answers "参数传递出错!". Tests its right before it reads
// or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LinkFolderAddSave : public Page {
 public:
  std::string_view className() const override { return "LinkFolderAddSave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
