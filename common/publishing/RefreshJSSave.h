// RefreshJSSave: the page "Refresh/RefreshJSSave.asp", the system snippet
// run: each request publishes one snippet (the page generator's
// RefreshJS) and answers a message page whose refresh element, written
// first, loads the next step. The run walks its selection by position
// (NewsNo; the shared PositionRun), the selection ordered by AddDate, then
// JSID, so every step sees the same order; the state is all in the address.
//
// Rules kept here:
// - The right QWRF10007 (channel 0) is tested first.
// - RefreshFlag is read from the address only and must be "Folder" or
//   "All"; NewsNo must be a whole number of 0 or more and StartRefreshTime a
//   number, else "参数传递出错!" and nothing is published.
// - Folder IDs are bound one by one; every value of the chain address is
//   URL-encoded. A failure of the generator is the host's error report.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshJSSave : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshJSSave"; }

 protected:
  void render() override;

};

}  // namespace qw::common
