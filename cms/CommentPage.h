// CommentPage: the base of the comment moderation pages of one channel:
// the channel's row of the comment table and the page's own name in it.
#pragma once

#include <string_view>

#include "cms/Comments.h"
#include "host/page/Page.h"

namespace qw::cms {

class CommentPage : public qw::Page {
 public:
  // The page `page` of `channel`'s row; raises 5 for a channel without one.
  CommentPage(int channel, std::string_view CommentPages::*page) : pages_(commentPages(channel)), page_(page) {}
  std::string_view className() const override {
    std::string_view name = pages_.*page_;
    return name.substr(0, name.size() - 4);
  }

 protected:
  const CommentPages& pages() const { return pages_; }
  int channel() const { return pages_.channel; }

 private:
  const CommentPages& pages_;
  std::string_view CommentPages::*page_;
};

}  // namespace qw::cms
