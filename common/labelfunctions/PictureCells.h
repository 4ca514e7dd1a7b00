// PictureCells: the pieces every picture block is made of — the item
// address (folder address cached for a run of rows of one folder), the
// picture address, the thumbnail link, the title link and the summary —
// for picture groups and for articles with pictures, as a row of the
// picture-kind table. Used by the picture grids, the picture scroller and
// the article picture grid; built per list, not thread-safe.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/labelfunctions/FolderAddresses.h"
#include "host/core/Variant.h"

namespace qw::db {
class Recordset;
}

namespace qw::common {

class RefreshFunction;

struct PictureKind {
  std::string_view table;    // "QW_Photo"
  std::string_view picture;  // "PhotoUrl"
  std::string_view content;  // "PictureContent"
  std::string_view filter;   // conditions every list of the kind has
  bool articles;             // decorated titles; the title attribute holds the shortened title
};

class PictureCells {
 public:
  static const PictureKind& groups();
  static const PictureKind& articles();

  PictureCells(RefreshFunction& r, const Variant& width, const Variant& height, std::string openTypeStr,
               const Variant& titleLen, const Variant& titleCss, const PictureKind& kind = groups());

  struct Row {
    std::string address;    // the item's page
    std::string thumbnail;  // the picture linked to the page
    std::string titleLink;
  };
  // The rows of the kind's table that pass the kind's filter and `where`.
  std::shared_ptr<db::Recordset> query(const std::vector<std::string>& where, const std::vector<Variant>& params,
                                       std::string_view order, long limit);
  Row row(const db::Recordset& rs);
  // The introduction without tags, line breaks, "[NextPage]" and "&nbsp;",
  // shortened to `width`.
  std::string summary(const db::Recordset& rs, const Variant& width) const;
  const PictureKind& kind() const { return kind_; }

 private:
  RefreshFunction& r_;
  const PictureKind& kind_;
  FolderAddresses folders_;
  std::string width_, height_, openTypeStr_, css_;
  Variant titleLen_;
  bool cached_ = false;
  std::string tid_, path_;
};

}  // namespace qw::common
