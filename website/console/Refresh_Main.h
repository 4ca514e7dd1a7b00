// Refresh_Main: the publishing section's start page ("Refresh/
// Refresh_main.asp"), which the top bar opens in "MainFrame" beside the
// section's menu: a plain "站点发布中心" page that points to the menu. The
// section's key QWRefreshPower is tested first (the super administrator
// always holds it); anybody else gets the console's refusal, the toolbar
// frame stepping back. Reads no table.
#pragma once

#include "host/page/Page.h"

namespace qw::site {

class Refresh_Main : public Page {
 public:
  std::string_view className() const override { return "Refresh_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::site
