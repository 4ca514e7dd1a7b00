// Formatting: the members of RefreshFunction that turn the common label
// parameters into markup (class and target attributes, row marks,
// separator and "more" rows, box-head backgrounds, decorated titles, the
// source link) and the text helpers LoseHtml and ListTitle. A part of
// RefreshFunction, built per call.
//
// Rules kept here: the members keep nothing and, except GetOrigin, touch no
// table. Values from the database or the label land in attributes through
// the attribute escaper and in text through the HTML escaper; a title
// shortened by GotTopic is already in entity form. Picture addresses
// relative to the site are completed with the site address.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

class Formatting {
 public:
  explicit Formatting(RefreshFunction& r) : r_(r) {}

  // " class=\"name\"", or "" for an empty name.
  static std::string css(std::string_view name);
  // The row mark of NavType/Nav.
  std::string navi(const Variant& type, const Variant& nav);
  // A separator row spanning `span` cells, or "" without a picture.
  std::string splitPic(const Variant& pic, long span);
  // The height: the value when it reads as a number, else "20".
  static std::string rowHeight(const Variant& v);
  std::string moreLink(const Variant& colNum, const Variant& rowHeight, const Variant& type, const Variant& name,
                       const Variant& url, std::string_view openTypeStr);
  std::string menuBg(const Variant& type, const Variant& bg, const Variant& columns);
  // The decorated title; `title` becomes the shortened title (entity form)
  // when `titleLen` is a number, else the title HTML-escaped.
  static std::string articleTitle(std::string& title, const Variant& titleLen, bool showPicFlag,
                                  const Variant& titleType, const Variant& fontColor, const Variant& fontType);
  std::string origin(const Variant& name);
  // `s` without every "<...>" run that holds no "<" or ">".
  static std::string loseHtml(std::string_view s);
  // The grid of boxes of the per-folder labels: `count` boxes, `columns` a
  // row, each box a head cell (with `headAttr`, the box-head background)
  // over a body cell; `box(i)` gives box i's head and body markup.
  static std::string boxGrid(size_t count, long columns, std::string_view headAttr,
                             const std::function<std::pair<std::string, std::string>(size_t)>& box);
  // A plain-text summary of stored markup: the tags removed (loseHtml),
  // then every CR LF, every "[NextPage]" (when `pageMarks`) and every
  // "&nbsp;", and the rest shortened to `width` (shortTitle).
  static std::string summary(std::string_view html, const Variant& width, bool pageMarks);
  // The first `count` characters of `title`, one per line ("<br>" between
  // them), each HTML-escaped when `escaped`.
  static std::string listTitle(std::string_view title, const Variant& count, bool escaped);
  // The title shortened by GotTopic's rule when `len` reads as a number,
  // HTML-escaped otherwise.
  static std::string shortTitle(const Variant& title, const Variant& len);

  Variant GetCss(Args a);
  Variant GetNavi(Args a);
  Variant GetSplitPic(Args a);
  Variant GetRowHeight(Args a);
  Variant GetMoreLink(Args a);
  Variant GetMenuBg(Args a);
  Variant GetArticleTitle(Args a);
  Variant GetOrigin(Args a);
  Variant LoseHtml(Args a);
  Variant ListTitle(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
