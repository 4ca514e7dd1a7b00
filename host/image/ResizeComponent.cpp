/*
 * Works on a source picture and a separate mark picture, each loaded by its own call. Output
 * writes a resized copy and leaves the source alone, so several sizes can come from one load.
 * Adding a mark replaces the source and writes it out, so marks add up and later outputs carry
 * them. Calls from scripts that do work run inside recorded(), which keeps the reason of a failure
 * for errorinfo.
 */
#include "host/image/ResizeComponent.h"

#include <cmath>

#include "host/image/ColorValue.h"

namespace qw::image {

namespace {
int side(double v) { return std::max(1, static_cast<int>(std::nearbyint(v))); }
}  // namespace

const MemberTable& ResizeComponent::members() const {
  using M = Members<ResizeComponent>;
  // GetSourceInfo alone among the methods is entered without AllByVal, as it hands its results
  // back through its arguments.
  static const MemberTable t{
      M::method("LoadSoucePic", &ResizeComponent::LoadSoucePic, 1, AllByVal),
      M::method("GetSourceInfo", &ResizeComponent::GetSourceInfo, 2),
      M::method("OutputSpic", &ResizeComponent::OutputSpic, 4, AllByVal),
      M::method("AddTxtMark", &ResizeComponent::AddTxtMark, 5, AllByVal),
      M::method("LoadImgMarkPic", &ResizeComponent::LoadImgMarkPic, 1, AllByVal),
      M::method("AddImgMark", &ResizeComponent::AddImgMark, 5, AllByVal),
      M::get("TxtMarkFont", &ResizeComponent::GetFont),
      M::put("TxtMarkFont", &ResizeComponent::PutFont),
      M::get("TxtMarkBond", &ResizeComponent::GetBond),
      M::put("TxtMarkBond", &ResizeComponent::PutBond),
      M::get("TxtMarkHeight", &ResizeComponent::GetHeight),
      M::put("TxtMarkHeight", &ResizeComponent::PutHeight),
      M::get("errorinfo", &ResizeComponent::GetErrorInfo),
  };
  return t;
}

// Keeps the description for errorinfo, then rethrows the same exception, so the script still gets
// the error. New methods that can fail need this wrapper for errorinfo to know of it.
template <class F>
Variant ResizeComponent::recorded(F&& f) {
  try {
    f();
    return {};
  } catch (const Error& e) {
    error_ = e.description();
    throw;
  }
}

const Picture& ResizeComponent::source() const {
  if (source_.empty()) raise(err::InvalidProcedureCall, "No source picture has been loaded", "Resize");
  return source_;
}

void ResizeComponent::write(const Picture& pic, const std::string& path) {
  // The path's extension decides the format; without a known one the file keeps the format of pic.
  ImageEngine::save(pic, path, ImageEngine::formatForPath(path, pic.format()), 85);
}

void ResizeComponent::loadSource(const std::string& path) { source_ = ImageEngine::load(path); }
void ResizeComponent::loadMark(const std::string& path) { mark_ = ImageEngine::load(path); }

// The mode decides what w and h mean. For an 800 x 600 source, mode 0 takes both as pixels; mode 1
// with w 200 gives 200 x 150 and ignores h; mode 2 with h 300 gives 400 x 300 and ignores w; mode
// 3 takes them as factors, so 0.5 and 0.25 give 400 x 150.
void ResizeComponent::output(const std::string& path, double w, double h, int mode) {
  const Picture& src = source();
  const double W = src.width(), H = src.height();
  int ow, oh;
  switch (mode) {
    case 0: ow = side(w); oh = side(h); break;
    case 1: ow = side(w); oh = side(w * H / W); break;
    case 2: oh = side(h); ow = side(h * W / H); break;
    case 3: ow = side(W * w); oh = side(H * h); break;
    default: raise(err::InvalidProcedureCall, "Invalid resize mode " + std::to_string(mode), "Resize");
  }
  write(ImageEngine::resize(src, ow, oh), path);
}

void ResizeComponent::addTextMark(const std::string& path, const std::string& text, Rgb color, int x, int y) {
  // A copy takes the colour, so it applies to this mark only and style_ keeps just the font
  // settings.
  TextStyle s = style_;
  s.color = color;
  source_ = ImageEngine::drawText(source(), x, y, text, s);
  write(source_, path);
}

void ResizeComponent::addImageMark(const std::string& path, int x, int y, long transparent,
                                   double opacityPercent) {
  if (mark_.empty()) raise(err::InvalidProcedureCall, "No mark picture has been loaded", "Resize");
  std::optional<Rgb> t;
  // 0 stands for no transparent colour. Red is in the low byte, so 255 leaves out the mark's pure
  // red pixels.
  if (transparent != 0) t = Rgb::fromBgrNumber(transparent);
  // The engine takes opacity from 0 to 1, so 50 percent is passed as 0.5.
  source_ = ImageEngine::drawImage(source(), x, y, mark_, opacityPercent / 100.0, t);
  write(source_, path);
}

Variant ResizeComponent::LoadSoucePic(Args a) {
  return recorded([&] { loadSource(a[0].str()); });
}

Variant ResizeComponent::GetSourceInfo(Args a) {
  return recorded([&] {
    // Checked before either argument is written, so both keep their values when no source is
    // loaded.
    const Picture& src = source();
    a[0] = Variant::lng(src.width());
    a[1] = Variant::lng(src.height());
  });
}

Variant ResizeComponent::OutputSpic(Args a) {
  return recorded([&] { output(a[0].str(), a[1].dbl(), a[2].dbl(), a[3].lng()); });
}

Variant ResizeComponent::AddTxtMark(Args a) {
  return recorded([&] {
    addTextMark(a[0].str(), a[1].text(), ColorValue::bgrOrder(a[2]), a[3].lng(), a[4].lng());
  });
}

Variant ResizeComponent::LoadImgMarkPic(Args a) {
  return recorded([&] { loadMark(a[0].str()); });
}

Variant ResizeComponent::AddImgMark(Args a) {
  return recorded([&] {
    // Empty and Null become the 0 that addImageMark reads as no colour, and an Empty opacity means
    // fully opaque, 100 percent.
    long t = a[3].isEmpty() || a[3].isNull() ? 0 : ColorValue::number(a[3]);
    addImageMark(a[0].str(), a[1].lng(), a[2].lng(), t, a[4].isEmpty() ? 100.0 : a[4].dbl());
  });
}

}  // namespace qw::image
