// ChannelItemDelete: the item delete page of a channel ("Article_Del.asp",
// "Picture_Del.asp"): deletes the chosen items key by key, each with every
// page generated for it and, where the channel's deletesComments says so,
// its comments; then shows the list of the last item's folder (or the
// search the list showed). One engine over the channel's row; the module
// declares ChannelPageOf<ChannelItemDelete, n>.
//
// Rules kept here:
// - Its rows are marked as changing state: the front runs it for a POST
//   only, and the console posts to it (ChannelFunction.JS).
// - The delete right is tested before anything is deleted; a refusal shows
//   the list (of the first chosen item's folder where the channel's
//   deleteRefusalToFolder says so).
// - Keys come in the channel's key field, split at ","; a key without a row
//   ends the request with "参数传递出错!", the keys before it stay deleted.
// - Pages are removed only where a live folder of the item says they are:
//   a missing folder row, or a Folder that leaves the channel directory,
//   names no directory of the item (cms/ItemPages.h). An item has one page
//   more than its pages column holds page marks.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelItemDelete : public qw::Page {
 public:
  explicit ChannelItemDelete(const Channel& channel) : channel_(channel) {}
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const Channel& channel_;
  std::string className_ = std::string(channel_.pagePrefix) + "Del";
};

}  // namespace qw::cms
