// CommentSave: the public comment saver "Common/CommentSave.asp", where the
// comment form of generated pages posts ChannelID, ClassID, InfoID,
// UserName, Email and Content.
//
// Rules it keeps:
// - POST only; the fields are read from the posted form alone.
// - The item is found by channel (exactly 1-3) and InfoID among the live
//   items of an open channel, and must take comments (Comment 1); the
//   stored ClassID is the item's own folder, never the posted one, so that
//   moderation by folder and folder deletes find the comment.
// - UserName: control characters dropped, trimmed, at most 20 characters,
//   "匿名" when empty. Email: empty or one address of at most 50 characters.
//   Content: control characters but CR, LF and tab dropped, trimmed, 1 to
//   1,000 characters; stored as text (the lists escape it when they show it).
// - A comment waits for approval (Verific 0) when the channel's review
//   switch (VerificCommentTF) is on, else it shows at once.
// - One address stores at most 5 comments in 10 minutes (cms::AttemptLimit,
//   kind "comment").
// Every refusal is a message page; nothing is stored then. Public: no
// login, no Session.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class CommentSave : public Page {
 public:
  std::string_view className() const override { return "CommentSave"; }

  // Comments one address may store in the window, and the window.
  static constexpr int kMaxComments = 5;
  static constexpr int kWindowMinutes = 10;

 protected:
  void render() override;

 private:
  void answer(std::string_view message, std::string_view linksHtml = {});
};

}  // namespace qw::site
