// ChannelFolderSave: the website's folder save pages, one per channel
// ("Article_CreateFolderSave.asp", "Picture_CreateFolderSave.asp",
// "Down_CreateFolderSave.asp" in their channels' console folders). Each hands
// the posted add form to QW_Common.ChannelFolder.ChannelFolderAddSave with
// its channel number and its channel's add-form page as the return address.
//
// The page reads and changes nothing itself: the add right (by channel and by
// whether the parent is "0") is tested by ChannelFolderAddSave before it
// reads the parent or stores anything, in the one place that knows the codes.
// What differs between the channels is one row of a table; ChannelFolderSaveOf
// gives each program identifier its row.
#pragma once

#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::site {

class ChannelFolderSave : public Dispatch {
 public:
  struct Channel {
    int number;
    std::string_view className;
    std::string_view addFormPage;  // the return address, relative to the save page
  };
  // The row of a channel number; nullptr for a channel without folders.
  static const Channel* channel(int number);

  explicit ChannelFolderSave(int number) : channel_(*channel(number)) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return channel_.className; }
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }
  void OnEndPage() override { ctx_ = nullptr; }

  Variant Execute(Args a);

 private:
  const Channel& channel_;
  ScriptingContext* ctx_ = nullptr;
};

// The page of one channel, created by its program identifier.
template <int Number>
class ChannelFolderSaveOf : public ChannelFolderSave {
 public:
  ChannelFolderSaveOf() : ChannelFolderSave(Number) {}
};

}  // namespace qw::site
