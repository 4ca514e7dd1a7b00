// Article_UpPhotoForm: the one-file upload form for an article's picture
// ("Article_UpPhotoForm.asp", in the article form's frame "UpPhotoFrame"),
// posting to the upload receiver "../Dialog/UpFileSave.asp" with the
// channel's picture folder of this month (relative, ending in "/"), origin
// code 11, renaming rule 4, and the thumbnail and watermark choices.
// Without the upload right it answers the refusal and no form.
#pragma once

#include "host/page/Page.h"

namespace qw::article {

class Article_UpPhotoForm : public qw::Page {
 public:
  std::string_view className() const override { return "Article_UpPhotoForm"; }

 protected:
  void render() override;
};

}  // namespace qw::article
