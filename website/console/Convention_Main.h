// Convention_Main: the common operations' start page ("Convention/
// Convention_Main.asp"), which the top bar opens in "MainFrame" for the
// super administrator: what each entry of the section's menu does, with
// its counts. The section's key QWConventionPower is tested first (the
// super administrator always holds it); a visitor or an administrator
// without it gets the console's refusal, the toolbar frame stepping back.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class Convention_Main : public Page {
 public:
  std::string_view className() const override { return "Convention_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::site
