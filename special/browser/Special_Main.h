// Special_Main: the special-topic browser ("Special_Main.asp"), a grid of
// icons, eight to a row and 96 to a page, of the topics of one top folder
// (FolderID, "0" when absent), of the articles of one topic (SpecialID not
// "0" or empty; deleted-marked ones left out), or of the topics a search
// found (KeyWord not empty; SearchType 0 names, 1 notes; StartDate and
// EndDate only when both are dates). The right QWSPPower, or QWSP10004 for
// a search, is tested first; a refusal goes back one step. Pages are read
// from the database one at a time (count, then the page's rows); `page`
// that is no whole number reads 1, beyond the last the last page.
#pragma once

#include "host/page/Page.h"

namespace qw::special {

class Special_Main : public qw::Page {
 public:
  std::string_view className() const override { return "Special_Main"; }

 protected:
  void render() override;
};

}  // namespace qw::special
