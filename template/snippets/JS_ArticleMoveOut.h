// JS_ArticleMoveOut: takes the articles named in NewsID out of the free
// snippet JSID ("JS_ArticleMoveOut.asp", sent by the snippet's article list
// "JSFreeView.asp"), publishes the snippet again so its file no longer
// shows them, and goes back to that list.
// It changes rows or files and runs for a POST only (its page-table row is
// marked): the article list's form posts to it.
//
// Rules kept here:
// - The right of free snippets (QWTL10004) is tested before anything is
//   read or changed.
// - NewsID is split at every comma, each key without surrounding blanks
//   (a form that posts one checkbox per article sends them joined by ", ");
//   only the tokens of JSID leave an article's list (whole tokens).
// - A JSID that names no snippet still leaves the articles, and nothing is
//   published.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::tmpl {

class JS_ArticleMoveOut : public qw::Page {
 public:
  std::string_view className() const override { return "JS_ArticleMoveOut"; }

 protected:
  void render() override;
};

}  // namespace qw::tmpl
