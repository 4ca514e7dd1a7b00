// Log_Main: the login log's list of "Convention/" (a ConventionList row); user
// names typed at the login form are shown as text. Tests its right before it
// reads or changes anything.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Log_Main : public Page {
 public:
  std::string_view className() const override { return "Log_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::common
