// SiteBlocks: the announcement block (GetAnnounceList) and the friend-link
// block (GetLinkList) of the label functions. A part of RefreshFunction,
// built per call; it reads QW_Announce and QW_Link and keeps nothing.
//
// Friend links are typed in by visitors and their later edits skip review,
// so every value of a link is written as text: site names and descriptions
// through the HTML and attribute escapers, and a logo only when it is an
// http(s) address or a path of the site (anything else shows the site's
// "no logo" picture). An announcement's content is the editors' markup; its
// title and author are written as text.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

class SiteBlocks {
 public:
  explicit SiteBlocks(RefreshFunction& r) : r_(r) {}

  // The logo address as written into src: `logo` when it is an http(s)
  // address or a site path, else "" (the caller shows the no-logo picture).
  static std::string safeLogo(std::string_view logo);

  Variant GetAnnounceList(Args a);
  Variant GetLinkList(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
