// ChannelFolder: the page component ("QW_Common.ChannelFolder") that adds and
// edits the channel folders (rows of QW_Class) of the article, picture and
// download channels.
//
// It has no page of its own: the channels' folder pages call
// GetAddChannelFolder and GetEditFolder, and the website's folder save pages
// call ChannelFolderAddSave. Every member writes its whole answer into the
// response. Rules kept here and in the helper classes (FolderForm,
// FolderAddSave, FolderEditSave), which work through this component's
// request, facade and connection:
// - Every member that reads or changes a row tests the right first; a
//   request without a login is refused before any row is read, so a visitor
//   learns nothing about which IDs exist. A refusal closes the dialog
//   (Services::Refusal::Close).
// - Values from the request reach SQL only as bound parameters; every value
//   written into markup or script goes through its escaper.
// - One connection per request, taken on first use and closed by OnEndPage
//   (PageComponent).
#pragma once

#include <string_view>

#include "host/page/PageComponent.h"

namespace qw::common {

class ChannelFolder : public qw::PageComponent {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "ChannelFolder"; }

  Variant GetAddChannelFolder(Args a);
  Variant ChannelFolderAddSave(Args a);
  Variant GetEditFolder(Args a);
};

}  // namespace qw::common
