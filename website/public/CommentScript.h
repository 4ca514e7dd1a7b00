// CommentScript: "Common/GetComment.asp" (ChannelID, ClassID, InfoID), the
// script generated pages load where their comments show: a document.write
// of the live item's 10 newest approved comments and a link
// "查看全部评论(n)" to the comment list, or "暂无评论". A channel or item
// that does not answer (bad, unknown, closed) gives an empty script.
// The markup is the comment list's, written as one escaped script string.
// Public: no login, no Session.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::site {

class CommentScript : public Page {
 public:
  std::string_view className() const override { return "CommentScript"; }

  static constexpr int kShown = 10;

 protected:
  void render() override;
};

}  // namespace qw::site
