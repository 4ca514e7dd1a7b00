/*
 * Measures text by itself, but hands printing to the owning picture, passing along its own font's
 * style with colours read as 0xRRGGBB.
 */
#include "host/image/JpegCanvas.h"

#include "host/image/JpegComponent.h"

namespace qw::image {

const MemberTable& JpegCanvas::members() const {
  using M = Members<JpegCanvas>;
  static const MemberTable t{
      M::get("Font", &JpegCanvas::GetFont),
      M::method("GetTextExtent", &JpegCanvas::GetTextExtent, 1, AllByVal),
      M::method("Print", &JpegCanvas::Print, 3, AllByVal),
  };
  return t;
}

int JpegCanvas::textExtent(const std::string& text) const {
  int w = 0, h = 0;
  ImageEngine::textSize(text, font_->style(false), w, h);
  return w;
}

void JpegCanvas::print(int x, int y, const std::string& text) {
  // The locked pointer keeps the picture alive until the call ends. It is null when the owner is
  // gone and also when no shared_ptr held it.
  auto owner = owner_.lock();
  if (!owner) raise(err::ObjectRequired, "Object required: the canvas's picture is gone", "Canvas");
  owner->print(x, y, text, font_->style(false));
}

Variant JpegCanvas::Print(Args a) {
  print(a[0].lng(), a[1].lng(), a[2].text());
  return {};
}

}  // namespace qw::image
