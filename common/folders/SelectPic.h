// SelectPic: the file picker dialog ("Dialog/SelectPic.asp"), opened by the
// forms that pick a file of the upload folders for one of their fields. It
// shows the folders visited, the tool bar (preview area, up one level, new
// folder, upload), the file manager (FolderFileList.asp) in the frame
// FolderList, the preview (Preview.asp) in the frame PreviewArea and the
// address field; it answers the chosen address as the dialog's value
// (window.returnValue, and the opener's SetDialogValue when it has one).
//
// Rules kept here:
// - Only a logged-in administrator gets the dialog.
// - The start folder is the opener's CurrPath behind InstallDir when that
//   is not "/"; the file manager confines it.
// - The upload button of a picker for channel 1, 2 or 3 works only with
//   that channel's upload switch and upload right (cms::UploadArea);
//   otherwise it answers the refusal alert. Every other number, or none,
//   offers it without a test.
// - The channel number is written as the number read; the paths go through
//   their escapers. No connection is opened.
#pragma once

#include <string>
#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class SelectPic : public qw::Page {
 public:
  std::string_view className() const override { return "SelectPic"; }

  // The folder the picker lists first: `installDir` followed by the
  // opener's start folder when `installDir` is not "/" (one "/" between
  // them), the start folder unchanged when it is.
  static std::string startFolder(std::string_view installDir, std::string_view opened);

 protected:
  void render() override;
};

}  // namespace qw::common
