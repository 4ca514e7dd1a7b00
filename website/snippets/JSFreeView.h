// JSFreeView: the articles of one free snippet ("Template/JSFreeView.asp"):
// the articles whose membership list holds the snippet's token, newest
// first, 20 a page, each with a checkbox; the button "移出选中的文章"
// posts the chosen NewsID keys, JSID and the page to
// "JS_ArticleMoveOut.asp", which takes them out of the snippet and comes
// back here.
//
// Rules kept here: the right of free snippets (QWTL10004) is tested before
// anything is read; membership is matched by whole token; the list is
// counted and paged in the database (LIMIT/OFFSET), never read whole;
// every value written is escaped.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class JSFreeView : public qw::Page {
 public:
  std::string_view className() const override { return "JSFreeView"; }

 protected:
  void render() override;
};

}  // namespace qw::site
