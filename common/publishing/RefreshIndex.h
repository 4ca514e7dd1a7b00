// RefreshIndex: the page "Refresh/RefreshIndex.asp", which publishes the
// site's home page in one request: the default home template through the
// page generator's label passes, written as InstallDir + FsoIndex, and a
// result page with the elapsed time and a link to the new page.
//
// Rules kept here:
// - The right QWRF10001 (channel 0) is tested first; without it the toolbar
//   steps back and the no-permission alert answers; nothing is read.
// - A label pass that fails does not stop the later passes; the last
//   failure is reported and no file is written. The generator writes the
//   file whole (temporary file, then rename), so a failed write leaves the
//   old home page.
// - Error descriptions are HTML-encoded; the label caches are cleared after
//   every build.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshIndex : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshIndex"; }

 protected:
  void render() override;

 private:
  void resultPage(std::string_view message, bool failed, const std::string& start, const std::string& homeAddress);
};

}  // namespace qw::common
