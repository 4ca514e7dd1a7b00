// CommentView: one comment of the channel in a window of its own
// ("Article_CommentView.asp"), with a link to the commented item's page.
//
// Rules kept here:
// - The comment right is tested before anything is read; a refusal closes
//   the window.
// - Only a comment of the channel is shown; a key that is no whole number
//   or names no such comment shows "参数传递出错!".
// - Every field a visitor wrote is HTML-encoded; the e-mail address is a
//   mail link only when it has the form of one.
// - The item's address comes from the label functions' GetFolderPath
//   ("QW_Common.RefreshFunction") and the item's file name; an item whose
//   folder has no address is named without a link.
#pragma once

#include <string_view>

#include "cms/CommentPage.h"

namespace qw::cms {

class CommentView : public CommentPage {
 public:
  explicit CommentView(int channel) : CommentPage(channel, &CommentPages::viewPage) {}

 protected:
  void render() override;
};

template <int Channel>
class CommentViewOf : public CommentView {
 public:
  CommentViewOf() : CommentView(Channel) {}
};

}  // namespace qw::cms
