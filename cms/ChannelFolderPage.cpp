/*
 * Passes the request on to a QW_Common.ChannelFolder object, choosing the member to call by the
 * page's kind and filling its arguments from the channel's descriptor.
 */
#include "cms/ChannelFolderPage.h"

namespace qw::cms {

// Members initialize in declaration order, so channel_ is bound before className_ reads its
// prefix.
ChannelFolderPage::ChannelFolderPage(int channel, Kind kind)
    : channel_(cms::requiredOpenChannel(channel)),
      kind_(kind),
      className_(std::string(channel_.pagePrefix) + (kind == Kind::Add ? "CreateFolder" : "FolderEdit")) {}

void ChannelFolderPage::render() {
  std::string folderId = field("FolderID");
  // ChannelFolder takes the channel number as an Integer.
  Variant number(static_cast<int16_t>(channel_.number));
  std::string itemWord(channel_.itemWord);
  if (kind_ == Kind::Edit) {
    Variant folders(server().CreateObject("QW_Common.ChannelFolder"));
    qw::call(folders, "GetEditFolder", number, folderId, itemWord, std::string(channel_.rights.editTop),
             std::string(channel_.rights.editSub));
    return;
  }
  // The default comes before the right test and the wording, so an empty FolderID is tested and
  // worded as the top level: "0" takes topWord, "12" takes folderWord.
  if (folderId.empty()) folderId = "0";
  if (!services().allowed(channel_.number, channel_.addFolderRight(folderId)))
    services().refuse(Services::Refusal::Close);
  std::string word(folderId == "0" ? channel_.topWord : channel_.folderWord);
  Variant folders(server().CreateObject("QW_Common.ChannelFolder"));
  qw::call(folders, "GetAddChannelFolder", number, folderId, channel_.pageName("CreateFolderSave"), word, itemWord);
}

}  // namespace qw::cms
