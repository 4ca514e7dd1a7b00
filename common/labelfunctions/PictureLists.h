// PictureLists: the picture grids of the label functions — the picture
// group lists (GetPictureList, headlines, sub-folder boxes, the paged list
// of a picture column, related groups) and the article picture grid
// (GetPicArticleList) — as one grid renderer over PictureCells. A part of
// RefreshFunction, built per call.
//
// Picture styles: 1 thumbnail, 2 thumbnail over title, 3 thumbnail left and
// title with summary right, 4 the other way round, 5 title and date; the
// article grid's styles 1-3 are styles 1/2 (by ShowTitle), 3 and 4 here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Args;
}
namespace qw::db {
class Recordset;
}

namespace qw::common {

class RefreshFunction;
class PictureCells;
struct PictureKind;

class PictureLists {
 public:
  explicit PictureLists(RefreshFunction& r) : r_(r) {}

  struct Grid {
    Variant width, height, style, contentLen, titleLen, titleCss, navType, nav, splitPic, dateRule, dateAlign;
    std::string openTypeStr, moreLink;
    long columns = 1;
    bool showTitle = true;  // the title of styles 3 and 4
    std::vector<std::string> where;
    std::vector<Variant> params;
    std::string_view order = "ID DESC";
    long limit = 10;
  };
  std::string render(const PictureKind& kind, const Grid& g);
  // The grid of the next `count` rows of `rs` (all when negative); `rs`
  // has a row.
  std::string grid(PictureCells& cells, db::Recordset& rs, const Grid& g, long count);

  // The article picture grid of GetPicArticleList and its special-topic
  // twin from PicWidth on (a[at]): PicWidth, PicHeight, OpenType, ShowTitle,
  // ArticleProperty, PicStyle, ContentLen, TitleLen, PicArticleNumber,
  // ArticleSort, ColNumber, TitleCss; `g` holds the caller's conditions.
  std::string articleGrid(Grid g, Args a, size_t at);

  Variant GetPictureList(Args a);
  Variant GetStripPicture(Args a);
  Variant GetCirPictureList(Args a);
  Variant GetLastPictureList(Args a);
  Variant GetCorrelativePicture(Args a);
  Variant GetPicArticleList(Args a);

 private:
  std::string folderList(Args a);
  RefreshFunction& r_;
};

}  // namespace qw::common
