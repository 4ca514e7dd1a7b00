// AdminGroup_Del: deletes administrator groups and their administrators
// ("User/AdminGroup_Del.asp?GroupID=1,2,..."), then shows the list again.
// Needs QWUA10001. The default group is never deleted, nor a group that
// holds the super administrator (an edit may have moved him there): those
// are refused with an alert and the other IDs are still processed.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the administrators' list posts to it (AdminFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class AdminGroup_Del : public qw::Page {
 public:
  std::string_view className() const override { return "AdminGroup_Del"; }

 protected:
  void render() override;
};

}  // namespace qw::common
