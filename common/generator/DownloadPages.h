// DownloadPages: the page of one download item, its content labels (the
// details, the addresses — its own or the mirror servers' —, the large
// picture, marks, hit counters, comments) and previous/next links. A part
// of Refresh, built per call; the shared build steps are MediaPages'.
//
// The item's texts are written as text, except the stored markup of its
// description (DownContent) and its unpack password (JYMM), written as
// stored. An own address beginning with "http" is used unchanged; any
// other is a path below the installation folder.
#pragma once

#include <string>

#include "host/core/Variant.h"

namespace qw {
class Args;
}
namespace qw::db {
class Recordset;
}

namespace qw::common {

class Refresh;

class DownloadPages {
 public:
  explicit DownloadPages(Refresh& r) : r_(r) {}

  std::string contentLabels(db::Recordset& rs, std::string text);
  std::string prevNext(const Variant& nowId, const Variant& tid, const Variant& type);

  Variant RefreshDownLoadContent(Args a);
  Variant ReplaceDownLoadContent(Args a);
  Variant ReplacePrevNextDown(Args a);

 private:
  // The download addresses: an address of this site (a site path, or one
  // below the installation folder) goes after the site address `site` as
  // LabelValues::pictureAddress puts it; a full address stays.
  std::string addresses(db::Recordset& rs, long perRow, bool logos, const std::string& site);
  Refresh& r_;
};

}  // namespace qw::common
