// Down_UpPhotoForm: the picture upload form of the download form
// ("Down_UpPhotoForm.asp", in the frame of the row 上传图片). Posts one file
// to the upload receiver with UpLoadFrom 31, AutoReName 4, Path the month's
// folder below the channel's DownPhoto folder, and the choices 同时生成缩略图
// and 添加水印, both ticked. Needs the upload right QWD10016 before anything
// is written; reads and writes nothing else.
#pragma once

#include "host/page/Page.h"

namespace qw::download {

class Down_UpPhotoForm : public qw::Page {
 public:
  std::string_view className() const override { return "Down_UpPhotoForm"; }

 protected:
  void render() override;
};

}  // namespace qw::download
