// Slideshows: the picture slideshows of the label functions — articles
// with pictures (GetSlideArticle, and the special-topic twin) and picture
// groups (GetSlidePicture) — as one script writer driven by a row of the
// slideshow table (the script's object and function names, the table, its
// picture column and filters, how a title is formatted). A part of
// RefreshFunction, built per call.
//
// The script's names are fixed per kind ("SlidePic", "SlidePic1"), so two
// slideshows of one kind on a page share them; site scripts rely on that.
// Every value written into a script string goes through the script-string
// escaper (backslash, quote, line breaks, U+2028/2029 and "</"), after the
// title was made HTML text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

struct SlideKind {
  std::string_view suffix;      // "" articles, "1" picture groups: SlidePic + suffix
  std::string_view table;       // "QW_Article"
  std::string_view picture;     // "PicUrl"
  std::string_view conditions;  // the slideshow's own filters
  bool articles;                // titles decorated as article titles
};

class Slideshows {
 public:
  explicit Slideshows(RefreshFunction& r) : r_(r) {}

  static const SlideKind& articles();
  static const SlideKind& pictures();

  struct Show {
    Variant width, height, showTitle, showPicFlag, titleLen, titleCss, changeTime;
    std::string openTypeStr;
    std::vector<std::string> where;  // conditions besides the kind's own
    std::vector<Variant> params;
    long limit = 10;
  };
  // The slideshow script, or "" when no row qualifies.
  std::string render(const SlideKind& kind, const Show& s);

  Variant GetSlideArticle(Args a);
  Variant GetSlidePicture(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
