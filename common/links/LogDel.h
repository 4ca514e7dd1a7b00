// LogDel: prunes the login log: the chosen rows (OpType 1) or all rows (0, or
// none), never a row of yesterday or today; an OpType that is no 0 or 1
// deletes nothing. The cut-off is a bound date. Tests its right before it
// reads or changes anything.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the login-log list posts to it (LogFunction.JS).
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class LogDel : public Page {
 public:
  std::string_view className() const override { return "LogDel"; }

 protected:
  void render() override;
};

}  // namespace qw::common
