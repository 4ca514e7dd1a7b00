// Down_ServerMain: the list of the download channel's mirror servers
// ("Down_ServerMain.asp" in MainFrame, toolbar FarServerPage), newest first,
// 20 a page. Needs QWD20004 before anything is read (the toolbar frame
// steps back with the refusal). The page counts the rows and reads one page
// of them (LIMIT/OFFSET); a page that is no whole number reads 1, and the
// page rule of the console's lists applies (cms::shownPage). Stored names and
// addresses are escaped; the address cell is text.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_ServerMain : public qw::Page {
 public:
  std::string_view className() const override { return "Down_ServerMain"; }

 protected:
  void render() override;
};

}  // namespace qw::download
