// ChannelFolderSave: the website's folder save pages, one per channel
// ("Article_CreateFolderSave.asp", "Picture_CreateFolderSave.asp",
// "Down_CreateFolderSave.asp" in their channels' console folders). Each hands
// the posted add form to QW_Common.ChannelFolder.ChannelFolderAddSave with
// its channel number and its channel's add-form page
// (cms::Channel::pageName("CreateFolder")) as the return address.
//
// The page reads and changes nothing itself: the add right (by channel and by
// whether the parent is "0") is tested by ChannelFolderAddSave before it
// reads the parent or stores anything. What differs between the channels is
// the channel's descriptor; ChannelFolderSaveOf gives each program identifier
// its channel.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "host/page/Page.h"

namespace qw::site {

class ChannelFolderSave : public Page {
 public:
  // `channel` is an open channel (1-3).
  explicit ChannelFolderSave(int channel);
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const cms::Channel& channel_;
  std::string className_;
};

// The page of one channel, created by its program identifier.
template <int Number>
class ChannelFolderSaveOf : public ChannelFolderSave {
 public:
  ChannelFolderSaveOf() : ChannelFolderSave(Number) {}
};

}  // namespace qw::site
