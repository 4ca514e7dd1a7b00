// LinkPages: the labels of the two public pages the generator fills on each
// request: the announcement page ({$GetAnnounceTitle}, {$GetAnnounceAuthor},
// {$GetAnnounceDate}, {$GetAnnounceContent}) and the friend-link index page
// ({$GetLinkCommonInfo}: the view navigation, {$GetClassLink}: the search
// form, {$GetLinkDetail}: the link list, 20 links a page, or the sites of
// the link folders).
//
// Rules kept here (the friend-link page is public):
// - Request values are read as the page expects and no further: ClassID and
//   page only as whole numbers (ClassID not a number answers the alert
//   "非法参数!" and nothing else; a folder number out of range is no folder;
//   a page out of range is page 1), LinkType only 0, 1 or 2 (else 2),
//   ViewKind only 1, 2 or 3 (else the newest first). Every value reaches SQL
//   as a bound parameter.
// - What visitors typed when they applied (SiteName, WebMaster, Email, Logo,
//   Description) is HTML-encoded; Logo is used only as an http(s) address or
//   a site path (else the placeholder image), Email only as an address.
// - Only approved (Verific 1), unlocked (Locked 0) links are shown; the list
//   reads the one page it shows.
// A part of Refresh, built per call.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw {
class Args;
namespace db {
class Recordset;
}
}  // namespace qw

namespace qw::common {

class Refresh;

class LinkPages {
 public:
  explicit LinkPages(Refresh& r) : r_(r) {}

  // The announcement labels of `page` filled from `row` (title, author,
  // date, content by position).
  std::string fillAnnouncement(const db::Recordset& row, std::string page);
  // The friend-link labels of `page` filled for the visitor's request; false
  // (and the alert written) when ClassID is not a number.
  bool fillLinkIndex(std::string& page);
  // At most `perPage` links from the current row of `rs` (moved past them),
  // then the pager.
  std::string detailList(db::Recordset& rs, long total, long perPage, long page, long classId);
  // The grid rows of the visible sites of link folder `folderId`.
  std::string folderSites(long folderId);

  Variant ReplaceAnnounceContent(Args a);
  Variant ReplaceListContent(Args a);
  Variant GetDetailListStr(Args a);
  Variant GetClassSiteList(Args a);

 private:
  Refresh& r_;
};

}  // namespace qw::common
