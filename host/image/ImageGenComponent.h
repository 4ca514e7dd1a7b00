// ImageGenComponent: the picture object registered as "SoftArtisans.ImageGen".
//
// Members:
// - LoadImage(path); Width, Height: the current picture's size.
// - CreateImage(width, height, color): a new picture of one colour.
// - CreateThumb(width, height[, mode[, keepAspect]]): resizes the picture.
//   An Empty or 0 side follows the other in proportion. With keepAspect True
//   and both sides given, the picture is fitted inside width x height. Sides
//   round to whole pixels (a half to the even neighbour). `mode` is accepted
//   and not used.
// - ImageFormat: the loaded picture's format code (1 JPEG, 2 GIF, 3 PNG,
//   4 BMP), settable.
// - SaveImage(mode, format, path): writes in `format` (a code as above; 0
//   or Empty: the path's extension, else the picture's). `mode` is not used.
// - Font (Height in pixels, Name, Color), Text; TextWidth, TextHeight: the
//   size of Text in Font; DrawTextOnImage(x, y, width, height): draws Text
//   with its top-left corner at (x, y) (the box's size does not clip).
// - AddWaterMark(path, position[, opacity[, transparentColor]]): lays the
//   picture at path over this one, 1 px from the edges, at position 1
//   centre, 2 top centre, 3 top left, 4 middle left, 5 bottom left, 6 top
//   right, 7 middle right, 8 bottom right, 9 bottom centre; Empty or any
//   other value: bottom right. Opacity 0..1 (default 1).
// Colours are the platform's numbers, 0xBBGGRR.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/com/Dispatch.h"
#include "host/image/ImageEngine.h"
#include "host/image/ImageFont.h"

namespace qw::image {

class ImageGenComponent : public Dispatch {
 public:
  ImageGenComponent() : font_(std::make_shared<ImageFont>()) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "ImageGen"; }

  void loadImage(const std::string& path);
  void createImage(int width, int height, Rgb color);
  void createThumb(double width, double height, bool keepAspect);
  void saveImage(int formatCode, const std::string& path);
  void drawText(int x, int y);
  void addWaterMark(const std::string& path, int position, double opacity, std::optional<Rgb> transparent);
  const Picture& picture() const;
  ImageFont& font() { return *font_; }
  void setText(std::string t) { text_ = std::move(t); }

 private:
  void textSize(int& w, int& h) const;

  Variant LoadImage(Args a) { loadImage(a[0].str()); return {}; }
  Variant CreateImage(Args a);
  Variant CreateThumb(Args a);
  Variant SaveImage(Args a);
  Variant DrawTextOnImage(Args a);
  Variant AddWaterMark(Args a);
  Variant GetWidth(Args) { return Variant::lng(picture().width()); }
  Variant GetHeight(Args) { return Variant::lng(picture().height()); }
  Variant GetFormat(Args) { return Variant::lng(format_); }
  Variant PutFormat(Args a) { format_ = a[0].lng(); return {}; }
  Variant GetFont(Args) { return ObjectRef(font_); }
  Variant GetText(Args) { return text_; }
  Variant PutText(Args a) { text_ = a[0].text(); return {}; }
  Variant GetTextWidth(Args);
  Variant GetTextHeight(Args);

  Picture pic_;
  int format_ = static_cast<int>(Format::Jpeg);
  std::shared_ptr<ImageFont> font_;
  std::string text_;
};

}  // namespace qw::image
