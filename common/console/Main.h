// Main: the console's welcome page ("Main.asp", the first page of
// "MainFrame"): the change-password button, a greeting and the logged-in
// administrator's role, login count and time of this login.
#pragma once

#include "host/page/Page.h"

namespace qw::common {

class Main : public qw::Page {
 public:
  std::string_view className() const override { return "Main"; }

 protected:
  void render() override;

 private:
  std::string identityLine(const std::string& name);
};

}  // namespace qw::common
