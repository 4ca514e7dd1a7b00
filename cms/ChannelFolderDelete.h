// ChannelFolderDelete: the folder delete page of a channel
// ("Article_Folder_Del.asp", "Picture_FolderDel.asp"): removes each chosen
// folder for good with its whole sub-tree, the items filed under it (with
// the channel's comments and the special topics of its folders where the
// channel's deletesComments says so), and its directory with the pages
// generated into it; then shows the parent's list. One engine over the
// channel's row; the module declares ChannelPageOf<ChannelFolderDelete, n>.
//
// Rules kept here:
// - Its rows are marked as changing state: the front runs it for a POST
//   only, and the console posts to it (ChannelFunction.JS).
// - Each folder's right is that of its level (top or sub-folder), tested
//   before anything of it is deleted; a refusal ends the request and the
//   folders before it stay deleted.
// - The directory is worked out first, from the channel directory and the
//   folder's Folder (cms/ItemPages.h); a Folder that does not name a
//   directory strictly below the channel directory refuses that folder
//   with nothing deleted. Then the rows, then the directory.
// - IDs are split at "," and not trimmed; an ID that names no folder of
//   the channel is skipped.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"
#include "cms/ChannelPageOf.h"
#include "host/page/Page.h"

namespace qw::cms {

class ChannelFolderDelete : public qw::Page {
 public:
  explicit ChannelFolderDelete(const Channel& channel) : channel_(channel) {}
  std::string_view className() const override { return className_; }

 protected:
  void render() override;

 private:
  const Channel& channel_;
  std::string className_ = std::string(channel_.pagePrefix) + "Folder_Del";
};


}  // namespace qw::cms
