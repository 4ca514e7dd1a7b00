// RefreshCommonPage: the page "Refresh/RefreshCommonPage.asp", the
// selection of a common-page run: the common pages (templates of type 9,
// newest key first) in multiple choice, and a button for all of them. Both
// forms post to "RefreshCommonPageSave.asp".
//
// Rules kept here: the right QWRF10008 (channel 0) is tested first;
// template names are HTML-encoded. Changes nothing.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class RefreshCommonPage : public qw::Page {
 public:
  std::string_view className() const override { return "RefreshCommonPage"; }

 protected:
  void render() override;
};

}  // namespace qw::common
