// LoginOut: the console's log-out page ("LoginOut.asp" in the console
// folder). Keeps the administrator's LastLogOutTime, abandons the Session
// (every rights test fails from the next request on) and shows the login
// form with a note. Nobody logged in: the form alone, and no connection is
// taken.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class LoginOut : public Page {
 public:
  std::string_view className() const override { return "LoginOut"; }

 protected:
  void render() override;
  bool servesLoggedOut() const override { return true; }
};

}  // namespace qw::site
