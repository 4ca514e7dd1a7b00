// Admin_Index: the console's entry page ("/admin/index.asp"): the frameset
// of the top bar, the left column, the main frame over the bottom toolbar,
// and the footer, with the console-wide clipboard (CommonCopyCut) and
// return address (CommonComment) held in the top window's script. A
// visitor who is not logged in is sent to the login page.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Admin_Index : public qw::Page {
 public:
  std::string_view className() const override { return "Admin_Index"; }

 protected:
  void render() override;
};

}  // namespace qw::common
