// PicturePages: the pages of one picture group — one page with the script
// player of all its pictures, or one page per picture with a bar between
// them (page mode, chosen by "{$GetPictureByPage}" in the template) — and
// the group's content labels and previous/next links. A part of Refresh,
// built per call; the shared build steps are MediaPages'.
//
// The player's names and addresses are script strings (escaped); the
// group's title, author and input are text; the introduction is the
// editors' markup and is written as stored.
#pragma once

#include <string>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Args;
}
namespace qw::db {
class Recordset;
}

namespace qw::common {

class Refresh;

class PicturePages {
 public:
  explicit PicturePages(Refresh& r) : r_(r) {}

  struct Picture {
    std::string name, address;
  };
  // The pictures of a PicUrls text ("name|address" joined by "|||"); an
  // entry without "|" is no picture.
  static std::vector<Picture> pictures(std::string_view picUrls);
  // The player of `pics` (empty arrays and a count of 0 for none); its
  // script and skin pictures are the program's files below `installDir`.
  static std::string player(const std::vector<Picture>& pics, std::string_view installDir);
  std::string contentLabels(db::Recordset& rs, std::string text, const std::string& pictureBlock);
  std::string prevNext(const Variant& nowId, const Variant& tid, const Variant& type);

  Variant RefreshPictureContent(Args a);
  Variant GetPicturePlayer(Args a);
  Variant ReplacePictureContent(Args a);
  Variant ReplacePrevNextPicture(Args a);

 private:
  Refresh& r_;
};

}  // namespace qw::common
