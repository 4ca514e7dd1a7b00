// CommentMain: the comment list of one channel ("Article_CommentMain.asp"),
// optionally limited to folders (ClassID) and items (InfoID), from which the
// moderator approves, withdraws, deletes or opens comments.
//
// Rules kept here:
// - The comment right is tested before any comment is read; a refusal
//   sends the main frame back to the page the moderator came from.
// - Only the channel's comments are read, one page at a time, newest
//   first, ties by key; the filters reach SQL as bound parameters.
// - Visitors' text is escaped wherever it is written; the filters are
//   JS-escaped in the page's script and URL-encoded in the pager's links,
//   which keep them.
#pragma once

#include <string_view>

#include "cms/CommentPage.h"

namespace qw::cms {

class CommentMain : public CommentPage {
 public:
  explicit CommentMain(int channel) : CommentPage(channel, &CommentPages::listPage) {}

 protected:
  void render() override;
};

template <int Channel>
class CommentMainOf : public CommentMain {
 public:
  CommentMainOf() : CommentMain(Channel) {}
};

}  // namespace qw::cms
