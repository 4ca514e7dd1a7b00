// ChannelFrame: a channel's dialog frame ("ArticleFrame.asp",
// "PictureFrame.asp"): a window title and one inline frame showing a page
// of the channel's folder with the keys CommentID, FolderID, Action and
// NewsID passed on. One engine over the channel's row; the module declares
// ChannelPageOf<ChannelFrame, n>.
//
// It reads no table and tests no right (the framed page tests its own).
// Only a bare page name of the console folder (cms::isBarePageName) is
// framed, so no address from outside reaches the frame; the four values
// are URL-encoded and the address HTML-encoded in its attribute.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelFrame : public qw::Page {
 public:
  explicit ChannelFrame(const Channel& channel) : channel_(channel) {}
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const Channel& channel_;
  std::string className_ = std::string(channel_.name) + "Frame";
};

}  // namespace qw::cms
