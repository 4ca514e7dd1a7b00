/*
 * Holds an opened picture together with a wanted size, and puts off the resize until the pixels
 * are needed. Setting Width or Height only records numbers; picture() does the resize, and saving,
 * drawing and lending the picture as a mark all go through it. Each drawing replaces pic_, so
 * later steps see the result. Open must come first, since opened() raises on an empty picture.
 */
#include "host/image/JpegComponent.h"

#include "host/image/ColorValue.h"
#include "host/image/JpegCanvas.h"

namespace qw::image {

const MemberTable& JpegComponent::members() const {
  using M = Members<JpegComponent>;
  static const MemberTable t{
      M::method("Open", &JpegComponent::Open, 1, AllByVal),
      M::method("Save", &JpegComponent::Save, 1, AllByVal),
      M::get("OriginalWidth", &JpegComponent::OriginalWidth),
      M::get("OriginalHeight", &JpegComponent::OriginalHeight),
      M::get("Width", &JpegComponent::GetWidth),
      M::put("Width", &JpegComponent::PutWidth),
      M::get("Height", &JpegComponent::GetHeight),
      M::put("Height", &JpegComponent::PutHeight),
      M::get("Quality", &JpegComponent::GetQuality),
      M::put("Quality", &JpegComponent::PutQuality),
      M::get("Expires", &JpegComponent::GetExpires),
      M::put("Expires", &JpegComponent::PutExpires),
      M::get("Canvas", &JpegComponent::GetCanvas),
      M::method("DrawImage", &JpegComponent::DrawImage, -1),
  };
  return t;
}

// Resets the wanted size to the file's size, dropping a resize still pending from an earlier
// picture. origW_ and origH_ then stay fixed while width_ and height_ may change.
void JpegComponent::open(const std::string& path) {
  pic_ = ImageEngine::load(path);
  path_ = path;
  origW_ = width_ = pic_.width();
  origH_ = height_ = pic_.height();
}

const Picture& JpegComponent::opened() const {
  if (pic_.empty()) raise(err::InvalidProcedureCall, "No picture has been opened", "Jpeg");
  return pic_;
}

// A side of 0 or less becomes 1. The other side is not adjusted: on an 800 x 600 picture, setting
// only Width to 400 asks for 400 x 600.
void JpegComponent::setSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

const Picture& JpegComponent::picture() {
  opened();
  // Setting Width to 400 and then Height to 300 on an 800 x 600 picture costs one resize, not two.
  // Afterwards the sizes match, so further calls leave pic_ alone.
  if (width_ != pic_.width() || height_ != pic_.height()) pic_ = ImageEngine::resize(pic_, width_, height_);
  return pic_;
}

void JpegComponent::save(const std::string& path) {
  const Picture& p = picture();
  ImageEngine::save(p, path, ImageEngine::formatForPath(path, p.format()), quality_);
}

void JpegComponent::print(int x, int y, const std::string& text, const TextStyle& style) {
  // The pending resize comes first, so x and y count in the resized picture.
  pic_ = ImageEngine::drawText(picture(), x, y, text, style);
}

void JpegComponent::drawImage(int x, int y, const Picture& mark, double opacity, std::optional<Rgb> transparent) {
  pic_ = ImageEngine::drawImage(picture(), x, y, mark, opacity, transparent);
}

JpegCanvas& JpegComponent::canvas() {
  // Made once and kept, so that Font settings last from one use of Canvas to the next. The canvas
  // refers back weakly because a shared_ptr each way would keep both objects alive for good.
  if (!canvas_) {
    // Empty when this object is not held by a shared_ptr: Print then raises.
    std::weak_ptr<JpegComponent> self = std::static_pointer_cast<JpegComponent>(weak_from_this().lock());
    canvas_ = std::make_shared<JpegCanvas>(self);
  }
  return *canvas_;
}

Variant JpegComponent::GetExpires(Args) { return Variant::date(2958465.0); }  // 9999-12-31

Variant JpegComponent::GetCanvas(Args) {
  canvas();
  return ObjectRef(canvas_);
}

Variant JpegComponent::DrawImage(Args a) {
  if (a.size() != 4 && a.size() != 5)
    raise(err::WrongArgumentCount, "Wrong number of arguments: 'Jpeg.DrawImage'", "Jpeg");
  Picture mark;
  // A mark from another instance comes with its pending resize applied. Copying the Picture shares
  // its pixels and keeps them alive, even if the mark is this same object.
  if (auto other = as<JpegComponent>(a[2])) mark = other->picture();
  else mark = ImageEngine::load(a[2].str());
  std::optional<Rgb> transparent;
  if (a.size() == 5 && !a[4].isEmpty() && !a[4].isNull() && a[4].text() != "")
    transparent = ColorValue::rgbOrder(a[4]);
  drawImage(a[0].lng(), a[1].lng(), mark, a[3].isEmpty() ? 1.0 : a[3].dbl(), transparent);
  return {};
}

}  // namespace qw::image
