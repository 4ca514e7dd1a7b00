// LoginOut: the console's log-out page ("LoginOut.asp" in the console
// folder). Keeps the administrator's LastLogOutTime, abandons the Session
// (every rights test fails from the next request on) and shows the login
// form with a note. Nobody logged in: the form alone.
#pragma once

#include "website/console/ConsolePage.h"

namespace qw::site {

class LoginOut : public ConsolePage {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "LoginOut"; }

  Variant Execute(Args a);
};

}  // namespace qw::site
