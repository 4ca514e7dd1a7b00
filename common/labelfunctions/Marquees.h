// Marquees: the scrolling lists of the label functions — article titles
// (GetMarqueeArticle: the Rolls1 scroller or a marquee element) and picture
// groups (GetMarqueePicture: the demo* boxes in four directions). A part of
// RefreshFunction, built per call.
//
// Element ids and script names are fixed (Rolls1, demoup, ...): two
// scrollers of one kind on a page share them, as site scripts expect.
// Titles are HTML text; addresses go through the attribute escaper.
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

class Marquees {
 public:
  explicit Marquees(RefreshFunction& r) : r_(r) {}

  struct Titles {
    std::vector<std::string> where;
    std::vector<Variant> params;
    std::string_view order;
    long limit = 10;
    Variant width, height, speed, direction, titleLen, style, dateRule, bgcolor, titleCss, dateCss;
    std::string openTypeStr;
  };
  // The article scroller of the query's rows, or "" when there is none.
  std::string articles(const Titles& t);
  // The picture scroller box around `cells` ("" for another direction).
  static std::string pictureBox(std::string_view cells, std::string_view direction, std::string_view width,
                                std::string_view height, std::string_view speed);

  Variant GetMarqueeArticle(Args a);
  Variant GetMarqueePicture(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
