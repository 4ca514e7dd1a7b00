// RefreshCommonPageSave: the page "Refresh/RefreshCommonPageSave.asp", the
// common-page run: each request builds one common page (a template of
// type 9) through the page generator's RefreshCommonPage and answers a
// message page whose refresh element loads the next step (the shared
// PositionRun, rows in key order, so every step sees the same order).
//
// Rules kept here:
// - The right QWRF10008 (channel 0) is tested first, on every step.
// - RefreshFlag is read from the address only and must be "Folder" or
//   "All"; NewsNo must be a whole number of 0 or more and StartRefreshTime a
//   number, else "参数传递出错!" and nothing is built.
// - PageID is split at commas; an entry that is not a whole number is
//   dropped, the others are bound one by one. Only type-9 rows are built.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshCommonPageSave : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshCommonPageSave"; }

 protected:
  void render() override;
};

}  // namespace qw::common
