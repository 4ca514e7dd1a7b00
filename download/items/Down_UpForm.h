// Down_UpForm: the file upload form of the download form ("Down_UpForm.asp",
// below the address list). Posts File1 to the upload receiver with
// UpLoadFrom 32, UpFileNum 1, Path the month's folder below the channel's
// DownUrl folder and the naming rule AutoReName 0-4 (4 chosen). Needs the
// upload right QWD10016 before anything is written.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_UpForm : public qw::Page {
 public:
  std::string_view className() const override { return "Down_UpForm"; }

 protected:
  void render() override;
};

}  // namespace qw::download
