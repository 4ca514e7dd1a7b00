// JpegComponent: the picture object registered as "Persits.Jpeg".
//
// Members: Open(path); OriginalWidth, OriginalHeight (the opened picture);
// Width, Height (settable: the picture is resized to them before the next
// drawing or Save; fractions round to whole pixels); Save(path), in the
// format of the path's extension (else the opened picture's); Quality
// (JPEG, 1..100, default 80); Expires (a date far ahead; setting it is
// ignored); Canvas (Font.Color/Family/Bold/Size, GetTextExtent(text) ->
// width in pixels, Print(x, y, text)); DrawImage(x, y, mark, opacity
// [, transparentColor]) where mark is another instance of this component or
// a picture path. Colours are read as 0xRRGGBB ("&HRRGGBB").
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/com/Dispatch.h"
#include "host/image/ImageEngine.h"

namespace qw::image {

class JpegCanvas;

class JpegComponent : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "Jpeg"; }

  void open(const std::string& path);
  void save(const std::string& path);
  // The picture at its current size (a pending resize applied).
  const Picture& picture();
  void setSize(int width, int height);
  void print(int x, int y, const std::string& text, const TextStyle& style);
  void drawImage(int x, int y, const Picture& mark, double opacity, std::optional<Rgb> transparent);
  JpegCanvas& canvas();

 private:
  const Picture& opened() const;

  Variant Open(Args a) { open(a[0].str()); return {}; }
  Variant Save(Args a) { save(a[0].str()); return {}; }
  Variant OriginalWidth(Args) { return Variant::lng(origW_); }
  Variant OriginalHeight(Args) { return Variant::lng(origH_); }
  Variant GetWidth(Args) { return Variant::lng(width_); }
  Variant PutWidth(Args a) { opened(); setSize(a[0].lng(), height_); return {}; }
  Variant GetHeight(Args) { return Variant::lng(height_); }
  Variant PutHeight(Args a) { opened(); setSize(width_, a[0].lng()); return {}; }
  Variant GetQuality(Args) { return Variant::lng(quality_); }
  Variant PutQuality(Args a) { quality_ = a[0].lng(); return {}; }
  Variant GetExpires(Args);
  Variant PutExpires(Args) { return {}; }
  Variant GetCanvas(Args);
  Variant DrawImage(Args a);

  Picture pic_;
  std::string path_;
  int origW_ = 0, origH_ = 0, width_ = 0, height_ = 0;
  int quality_ = 80;
  std::shared_ptr<JpegCanvas> canvas_;
};

}  // namespace qw::image
