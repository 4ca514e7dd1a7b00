// Picture_UpForm: the picture channel's multi-file upload form
// ("Picture_UpForm.asp", in the group form's frame UpPhotoFrame). Posts the
// chosen pictures to the upload receiver "../Dialog/UpFileSave.asp" with
// UpLoadFrom 21: the receiver stores them in this month's folder (Path) of
// the channel's upload folder, adds them to the group form's picture list
// and makes picture DefaultUrl the thumbnail (PhotoUrl).
//
// The upload right of the channel is tested before anything is written;
// the page reads no table and no request field.
#pragma once

#include "host/page/Page.h"

namespace qw::picture {

class Picture_UpForm : public qw::Page {
 public:
  std::string_view className() const override { return "Picture_UpForm"; }

 protected:
  void render() override;
};

}  // namespace qw::picture
