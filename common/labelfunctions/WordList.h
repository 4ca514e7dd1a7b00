// WordList: the body of a word-list script snippet (RefreshCss): the
// articles placed in the snippet, newest first, in one of five styles,
// written without a line break so that the snippet builder can put it into
// one script string. A part of RefreshFunction, built per call; not a label.
//
// Membership is by whole token of the article's JSID list (cms/SnippetMembers),
// so snippet "1" never lists the articles of snippet "11".
#pragma once

#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

class WordList {
 public:
  explicit WordList(RefreshFunction& r) : r_(r) {}

  Variant RefreshCss(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
