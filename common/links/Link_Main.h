// Link_Main: the friend-link browser in "MainFrame": the folder grid (8 to a
// row, 16 a page), a folder's approved links or a search of them (16 a page,
// paged by the database). Request values reach the client script escaped; a
// page that is no number is 1. Tests its right before it reads or changes
// anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Link_Main : public Page {
 public:
  std::string_view className() const override { return "Link_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::common
