// PreviewComponent: the thumbnail maker registered as
// "CreatePreviewImage.cGvbox".
//
// Properties: SetImageFile (the picture), SetPreviewImageSize (the
// thumbnail's width in pixels, 120 until set), SetSavePreviewImagePath (the
// file to write); reading DoImageProcess makes the thumbnail and answers
// True, or False when the picture cannot be read or the file written (the
// reason is not shown). The height follows the width in proportion; a
// picture no wider than the size, or a size of 0 or less, keeps its own
// size. The format is the target's extension's, else the picture's.
#pragma once

#include <string>

#include "host/com/Dispatch.h"

namespace qw::image {

class PreviewComponent : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "cGvbox"; }

  bool process();

 private:
  Variant GetFile(Args) { return file_; }
  Variant PutFile(Args a) { file_ = a[0].text(); return {}; }
  Variant GetSize(Args) { return size_; }
  Variant PutSize(Args a) { size_ = a[0].dbl(); return {}; }
  Variant GetTarget(Args) { return target_; }
  Variant PutTarget(Args a) { target_ = a[0].text(); return {}; }
  Variant DoImageProcess(Args) { return process(); }

  std::string file_, target_;
  double size_ = 120;
};

}  // namespace qw::image
