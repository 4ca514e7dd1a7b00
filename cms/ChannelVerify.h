// ChannelVerify: the verify page of a channel ("Article_Verific.asp",
// "Picture_Verific.asp"): approves (Value 1) or withdraws (Value 0) the
// chosen items and shows the browser's list again. One engine over the
// channel's row; the module declares ChannelPageOf<ChannelVerify, n>.
//
// Rules kept here:
// - Its rows are marked as changing state: the front runs it for a POST
//   only, and the console posts to it (ChannelFunction.JS).
// - Value 1 needs the channel's verify right, 0 its withdraw right; any
//   other Value is refused (the window closes) before anything is read.
// - The keys come in the channel's key field (NewsID, PicID), each
//   trimmed; one after the other, each its own update. A key without a row
//   ends the request with "参数传递出错!"; the keys before it stay changed.
// - No page file is built or removed.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelVerify : public qw::Page {
 public:
  explicit ChannelVerify(const Channel& channel) : channel_(channel) {}
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const Channel& channel_;
  std::string className_ = std::string(channel_.pagePrefix) + "Verific";
};


}  // namespace qw::cms
