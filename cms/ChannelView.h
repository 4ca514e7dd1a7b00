// ChannelView: the preview page of a channel ("Article_View.asp",
// "Picture_View.asp"): builds an approved item's pages anew through the
// generator (cms::publishItem) and sends the browser to its first page.
// One engine over the channel's row; the module declares
// ChannelPageOf<ChannelView, n>.
//
// Rules kept here:
// - The preview right is tested before anything is read (refused: the
//   window closes).
// - The key comes in <Name>ID ("ArticleID", "PictureID"), or in the
//   channel's previewKeyField ("DownID"). A key without a row, an item not
//   yet approved, or a build that fails answer an alert and close the
//   window; nothing is built for the first two.
// - The address is the folder's bound domain followed by its Folder below
//   the top folder's directory, or the site address, the channel folder
//   and Folder; then Fname.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelView : public qw::Page {
 public:
  explicit ChannelView(const Channel& channel) : channel_(channel) {}
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const Channel& channel_;
  std::string className_ = std::string(channel_.pagePrefix) + "View";
};

}  // namespace qw::cms
