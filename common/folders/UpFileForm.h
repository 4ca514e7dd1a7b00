// UpFileForm: the upload form of the file picker ("Dialog/UpFileForm.asp",
// shown by the dialog frame Frame.asp titled "上传文件"). It posts to the
// receiver "UpFileSave.asp" beside it: the chosen number of file fields
// File1.., UpFileNum, the watermark switch AddWaterFlag, the naming rule
// AutoReName (0 to 4, 4 chosen), the folder Path (the request's, unchanged)
// and the origin UpLoadFrom (the request's ChannelID, 0 when empty).
//
// Rules kept here:
// - Only a logged-in administrator gets the form; for channel 1, 2 or 3 it
//   also needs the channel's upload switch and upload right (the picker's
//   test, cms::UploadArea), else the refusal closes the dialog.
// - The values written into the form go through the attribute escaper. The
//   receiver tests the rights and the folder again: the form's values are
//   the client's. Nothing is read from the database.
#pragma once

#include <string_view>

#include "host/page/Page.h"

namespace qw::common {

class UpFileForm : public qw::Page {
 public:
  std::string_view className() const override { return "UpFileForm"; }

 protected:
  void render() override;
};

}  // namespace qw::common
