/*
 * Keeps one current picture that a script loads or creates, then resizes, draws on and saves. Each
 * change stores the new Picture returned by ImageEngine in pic_, so the steps build on one
 * another. The methods called by scripts unpack their arguments and fill in defaults, and their
 * lower-case counterparts do the work. A picture must be loaded or created first, since picture()
 * raises while pic_ is empty.
 */
#include "host/image/ImageGenComponent.h"

#include <cmath>

#include "host/image/ColorValue.h"

namespace qw::image {

namespace {

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The floor of 1 keeps a very flat or
// narrow thumbnail from losing a side: 0.3 gives 1, not 0.
int side(double v) { return std::max(1, static_cast<int>(std::nearbyint(v))); }

// Empty and Null become 0, which createThumb reads as a side that follows the other one.
double sideArg(const Variant& v) { return v.isEmpty() || v.isNull() ? 0.0 : v.dbl(); }

// Top-left corner of a mark of mw x mh on a picture of w x h, 1 px in.
void place(int position, int w, int h, int mw, int mh, int& x, int& y) {
  // For a picture 200 wide and a mark 50 wide, left is 1, centreX 75 and right 149, so the mark
  // covers columns 149 to 198 and leaves one free. A mark larger than the picture gives negative
  // corners: 50 on 40 puts right at -11.
  const int left = 1, centreX = (w - mw) / 2, right = w - mw - 1;
  const int top = 1, middleY = (h - mh) / 2, bottom = h - mh - 1;
  switch (position) {
    case 1: x = centreX; y = middleY; break;
    case 2: x = centreX; y = top; break;
    case 3: x = left; y = top; break;
    case 4: x = left; y = middleY; break;
    case 5: x = left; y = bottom; break;
    case 6: x = right; y = top; break;
    case 7: x = right; y = middleY; break;
    case 9: x = centreX; y = bottom; break;
    // Takes 8 as well as the 0 that AddWaterMark passes for an Empty or Null position.
    default: x = right; y = bottom; break;
  }
}

}  // namespace

const MemberTable& ImageGenComponent::members() const {
  using M = Members<ImageGenComponent>;
  // CreateThumb and AddWaterMark have optional arguments, so they are entered with -1 and check
  // the argument count themselves.
  static const MemberTable t{
      M::method("LoadImage", &ImageGenComponent::LoadImage, 1, AllByVal),
      M::method("CreateImage", &ImageGenComponent::CreateImage, 3, AllByVal),
      M::method("CreateThumb", &ImageGenComponent::CreateThumb, -1, AllByVal),
      M::method("SaveImage", &ImageGenComponent::SaveImage, 3, AllByVal),
      M::method("DrawTextOnImage", &ImageGenComponent::DrawTextOnImage, 4, AllByVal),
      M::method("AddWaterMark", &ImageGenComponent::AddWaterMark, -1, AllByVal),
      M::get("Width", &ImageGenComponent::GetWidth),
      M::get("Height", &ImageGenComponent::GetHeight),
      M::get("ImageFormat", &ImageGenComponent::GetFormat),
      M::put("ImageFormat", &ImageGenComponent::PutFormat),
      M::get("Font", &ImageGenComponent::GetFont),
      M::get("Text", &ImageGenComponent::GetText),
      M::put("Text", &ImageGenComponent::PutText),
      M::get("TextWidth", &ImageGenComponent::GetTextWidth),
      M::get("TextHeight", &ImageGenComponent::GetTextHeight),
  };
  return t;
}

const Picture& ImageGenComponent::picture() const {
  if (pic_.empty()) raise(err::InvalidProcedureCall, "No picture has been loaded", "ImageGen");
  return pic_;
}

// When the load raises, neither assignment runs, so the earlier picture and its format code stay
// in use.
void ImageGenComponent::loadImage(const std::string& path) {
  pic_ = ImageEngine::load(path);
  format_ = static_cast<int>(pic_.format());
}

void ImageGenComponent::createImage(int width, int height, Rgb color) {
  pic_ = ImageEngine::create(width, height, color);
  format_ = static_cast<int>(Format::Jpeg);
}

// For an 800 x 600 picture, w 200 and h 0 give 200 x 150. A box of 100 x 100 with keepAspect takes
// the smaller scale, 0.125, and gives 100 x 75; without it the result is exactly 100 x 100. With
// neither side given the picture stays as it is.
void ImageGenComponent::createThumb(double w, double h, bool keepAspect) {
  const Picture& p = picture();
  const double W = p.width(), H = p.height();
  if (w <= 0 && h <= 0) return;
  if (w <= 0) w = h * W / H;
  else if (h <= 0) h = w * H / W;
  else if (keepAspect) {
    double scale = std::min(w / W, h / H);
    w = W * scale;
    h = H * scale;
  }
  // p refers to pic_ itself, which works because resize has returned its new Picture before the
  // assignment replaces the old one.
  pic_ = ImageEngine::resize(p, side(w), side(h));
}

void ImageGenComponent::saveImage(int code, const std::string& path) {
  const Picture& p = picture();
  // The range check must come before the cast, as only 1 to 4 are Format values. Any other code
  // goes by the path's extension, then by the picture's own format.
  Format f = code >= 1 && code <= 4 ? static_cast<Format>(code) : ImageEngine::formatForPath(path, p.format());
  ImageEngine::save(p, path, f, 85);
}

void ImageGenComponent::textSize(int& w, int& h) const {
  ImageEngine::textSize(text_, font_->style(true), w, h);
}

void ImageGenComponent::drawText(int x, int y) {
  pic_ = ImageEngine::drawText(picture(), x, y, text_, font_->style(true));
}

void ImageGenComponent::addWaterMark(const std::string& path, int position, double opacity,
                                     std::optional<Rgb> transparent) {
  // Asked for before the mark is loaded, so a missing base picture is reported first and no mark
  // file is read for nothing.
  const Picture& p = picture();
  Picture mark = ImageEngine::load(path);
  int x = 0, y = 0;
  place(position, p.width(), p.height(), mark.width(), mark.height(), x, y);
  pic_ = ImageEngine::drawImage(p, x, y, mark, opacity, transparent);
}

Variant ImageGenComponent::CreateImage(Args a) {
  createImage(a[0].lng(), a[1].lng(), ColorValue::bgrOrder(a[2]));
  return {};
}

Variant ImageGenComponent::CreateThumb(Args a) {
  if (a.size() < 2 || a.size() > 4)
    raise(err::WrongArgumentCount, "Wrong number of arguments: 'ImageGen.CreateThumb'", "ImageGen");
  // keepAspect counts only as the fourth argument, so a script must pass something for mode to
  // reach it. Empty there means false.
  bool keep = a.size() == 4 && !a[3].isEmpty() && a[3].boolean();
  createThumb(sideArg(a[0]), sideArg(a[1]), keep);
  return {};
}

Variant ImageGenComponent::SaveImage(Args a) {
  saveImage(a[1].isEmpty() || a[1].isNull() ? 0 : a[1].lng(), a[2].str());
  return {};
}

Variant ImageGenComponent::DrawTextOnImage(Args a) {
  drawText(a[0].lng(), a[1].lng());
  return {};
}

Variant ImageGenComponent::AddWaterMark(Args a) {
  if (a.size() < 2 || a.size() > 4)
    raise(err::WrongArgumentCount, "Wrong number of arguments: 'ImageGen.AddWaterMark'", "ImageGen");
  // 0 matches no case in place(), which sends the mark to the bottom right.
  int position = a[1].isEmpty() || a[1].isNull() ? 0 : a[1].lng();
  double opacity = a.size() >= 3 && !a[2].isEmpty() && !a[2].isNull() ? a[2].dbl() : 1.0;
  std::optional<Rgb> t;
  // An omitted, Empty or Null colour leaves t unset, so no pixels of the mark are dropped. A given
  // 0 still sets a colour, unlike in ResizeComponent, where 0 means none.
  if (a.size() == 4 && !a[3].isEmpty() && !a[3].isNull()) t = ColorValue::bgrOrder(a[3]);
  addWaterMark(a[0].str(), position, opacity, t);
  return {};
}

// Measures afresh on each read, so the result follows the current Text and Font.
Variant ImageGenComponent::GetTextWidth(Args) {
  int w = 0, h = 0;
  textSize(w, h);
  return Variant::lng(w);
}

Variant ImageGenComponent::GetTextHeight(Args) {
  int w = 0, h = 0;
  textSize(w, h);
  return Variant::lng(h);
}

}  // namespace qw::image
