// ChannelFolderPage: the channels' folder dialog pages that show the add and
// edit forms of QW_Common.ChannelFolder ("Article_CreateFolder.asp",
// "Picture_CreateFolder.asp", "Down_CreateFolder.asp" and the article
// channel's "Article_FolderEdit.asp").
//
// An add page reads FolderID (trimmed, empty meaning "0"), tests its
// channel's add right for that level (cms::Channel::addFolderRight) and only
// then hands the request to GetAddChannelFolder with the channel's save page
// and words. An edit page hands the request to GetEditFolder with the
// channel's two folder-edit codes; that member tests them before it reads or
// saves anything.
//
// What differs between the pages is the channel's descriptor and the kind;
// ChannelFolderPageOf gives each program identifier its pair, and the class
// name ("Article_CreateFolder") is the channel's page prefix and the kind's
// page.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelFolderPage : public Page {
 public:
  enum class Kind { Add, Edit };

  // `channel` is an open channel (1-3).
  ChannelFolderPage(int channel, Kind kind);
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const Channel& channel_;
  Kind kind_;
  std::string className_;
};

// The page of one channel and kind, created by its program identifier.
template <int Channel, ChannelFolderPage::Kind K>
class ChannelFolderPageOf : public ChannelFolderPage {
 public:
  ChannelFolderPageOf() : ChannelFolderPage(Channel, K) {}
};

}  // namespace qw::cms
