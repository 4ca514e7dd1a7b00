// MediaFolderPages: the column pages of picture and download folders
// (RefreshPictureFolder, RefreshDownLoadFolder): the folder's list template
// with its labels expanded, written as the folder's index file, or as one
// file per page when the template holds the column's paged list. The pages
// go through FolderPages::writePagedList, the generator's one paged writer.
// A part of Refresh, built per call.
#pragma once

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class Refresh;

class MediaFolderPages {
 public:
  explicit MediaFolderPages(Refresh& r) : r_(r) {}

  Variant RefreshPictureFolder(Args a);
  Variant RefreshDownLoadFolder(Args a);

 private:
  struct Kind;
  void build(const Kind& kind, Args a);
  Refresh& r_;
};

}  // namespace qw::common
