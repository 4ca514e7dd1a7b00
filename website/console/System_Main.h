// System_Main: the server-parameters page ("System/System_main.asp", the
// system menu's 服务器参数探测): the program's version, the operating
// system, the database engine and its version, the site and data folders,
// how long the server has run and the limits it puts on requests.
//
// Rules kept here:
// - The right QWST10009 (channel 0; the super administrator always holds
//   it) is tested first; a refusal is the system pages' (the toolbar frame
//   steps back with the alert).
// - Nothing secret is shown: no connection string, password or key; the
//   database is named by its engine and version only.
// - A database that cannot be reached does not stop the page: its rows say
//   so and the rest is shown.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class System_Main : public Page {
 public:
  std::string_view className() const override { return "System_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::site
