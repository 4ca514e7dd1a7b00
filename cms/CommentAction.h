// CommentAction: the approval page ("Article_CommentVerific.asp") and the
// delete page ("Article_CommentDel.asp") of a channel's comments; both
// return to the list with its filters and page.
//
// Rules kept here:
// - Its rows are marked as changing state: the front runs it for a POST
//   only, and the console posts to it (CommentFunction.JS).
// - The comment right is tested before anything is changed.
// - Every entry of CommentID must be a whole number, and VerificType 0 or
//   1, before the first change; anything else answers "参数传递出错!" and
//   changes nothing. An empty CommentID changes nothing.
// - Only comments of the channel are changed, one bound statement each.
// - The filters are URL-encoded in the address back, the page is digits.
#pragma once

#include <string_view>

#include "cms/CommentPage.h"

namespace qw::cms {

class CommentAction : public CommentPage {
 public:
  enum class Kind { Verific, Delete };
  CommentAction(int channel, Kind kind)
      : CommentPage(channel, kind == Kind::Verific ? &CommentPages::verificPage : &CommentPages::deletePage),
        kind_(kind) {}

 protected:
  void render() override;

 private:
  Kind kind_;
};

template <int Channel, CommentAction::Kind K>
class CommentActionOf : public CommentAction {
 public:
  CommentActionOf() : CommentAction(Channel, K) {}
};

}  // namespace qw::cms
