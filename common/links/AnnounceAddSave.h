// AnnounceAddSave: the announcement save: titles and content lose their
// quotes, titles are unique, a new content gets its inner links, a ticked box
// makes the row the only newest one; a date that is none answers "公告发布日期不正确!".
// Tests its right before it reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class AnnounceAddSave : public Page {
 public:
  std::string_view className() const override { return "AnnounceAddSave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
