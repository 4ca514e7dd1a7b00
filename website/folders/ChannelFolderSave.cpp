/*
 * Passes a posted folder form on to the shared ChannelFolder component, with everything
 * channel-specific taken from one descriptor.
 */
#include "website/folders/ChannelFolderSave.h"

namespace qw::site {

// className_ is built from channel_, so channel_ must stay declared first.
ChannelFolderSave::ChannelFolderSave(int channel)
    : channel_(cms::requiredOpenChannel(channel)), className_(std::string(channel_.pagePrefix) + "CreateFolderSave") {}

void ChannelFolderSave::render() {
  Variant folders(server().CreateObject("QW_Common.ChannelFolder"));
  qw::call(folders, "ChannelFolderAddSave", Variant(static_cast<int16_t>(channel_.number)),
           channel_.pageName("CreateFolder"));
}

}  // namespace qw::site
