// Location: the breadcrumb of the page being generated (GetLocation) and
// the column navigation bar (GetArticleNavigation), with the members that
// build one page kind's breadcrumb. A part of RefreshFunction, built per
// call; it reads the request's generation context and keeps nothing.
//
// The page kind is RefreshType in upper case. Names from the database are
// HTML-escaped, addresses attribute-escaped; the separator mark and the
// start text are the template's own markup.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

class Location {
 public:
  explicit Location(RefreshFunction& r) : r_(r) {}

  // The separator mark of NavType/Nav (" >> " without a mark).
  std::string mark(const Variant& type, const Variant& nav);
  // StartTag + the link to the site home named WebName.
  std::string home(std::string_view startTag, std::string_view openType, std::string_view css);
  // The chain of links from the top folder down to `folderId` (live).
  std::string folderChain(std::string_view mark, std::string_view openType, std::string_view css,
                          const std::string& folderId);
  std::string specialHome(std::string_view openType);

  Variant GetLocation(Args a);
  Variant GetArticleNavigation(Args a);
  Variant GetIndexLocation(Args a);
  Variant GetLinkIndexLocation(Args a);
  Variant GetSpecialIndexLocation(Args a);
  Variant GetSpecialTotalLocation(Args a);
  Variant GetSpecialLocation(Args a);
  Variant GetContentLocation(Args a, std::string_view closing);
  Variant GetArticleContentLocation(Args a);
  Variant GetPictureContentLocation(Args a);
  Variant GetDownLoadContentLocation(Args a);
  Variant GetFolderLocation(Args a);
  Variant GetFolderNaviStr(Args a);
  Variant GetSubFolderName(Args a);
  Variant GetLocationNav(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
