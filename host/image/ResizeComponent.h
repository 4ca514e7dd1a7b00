// ResizeComponent: the picture object registered as "wsImage.Resize".
//
// Members:
// - LoadSoucePic(path): the source picture.
// - GetSourceInfo(width, height): writes the source's size into its two
//   by-reference arguments.
// - OutputSpic(path, w, h, mode) writes a resized copy: mode 0 exactly w x h;
//   1 width w, height in proportion; 2 height h, width in proportion; 3 each
//   side times the factor w (h the vertical factor), so (1, 1, 3) keeps the
//   size. Sides round to whole pixels, at least 1. The format is the path's
//   extension's, else the source's.
// - TxtMarkFont, TxtMarkBond (bold), TxtMarkHeight (pixels): the text style.
// - AddTxtMark(path, text, color, x, y): draws the text on the source with
//   its top-left corner at (x, y) and writes the result to path.
// - LoadImgMarkPic(path): the mark picture.
// - AddImgMark(path, x, y, transparentColor, opacity): lays the mark over
//   the source at (x, y), opacity in percent (0..100), writes to path. A
//   transparent colour of 0 means none (the engine hands 0 for "none").
// - errorinfo: "" until a call fails, then that failure's description.
// Colours are the platform's numbers, 0xBBGGRR. Drawing is cumulative: a
// second mark goes over the first.
#pragma once

#include <string>

#include "host/com/Dispatch.h"
#include "host/image/ImageEngine.h"

namespace qw::image {

class ResizeComponent : public Dispatch {
 public:
  const MemberTable& members() const override;
  std::string_view className() const override { return "Resize"; }

  void loadSource(const std::string& path);
  void output(const std::string& path, double w, double h, int mode);
  void addTextMark(const std::string& path, const std::string& text, Rgb color, int x, int y);
  void loadMark(const std::string& path);
  void addImageMark(const std::string& path, int x, int y, long transparent, double opacityPercent);
  const std::string& errorInfo() const { return error_; }

 private:
  const Picture& source() const;
  // Runs a step, keeping its failure in errorinfo before passing it on.
  template <class F>
  Variant recorded(F&& f);
  void write(const Picture& pic, const std::string& path);

  Variant LoadSoucePic(Args a);
  Variant GetSourceInfo(Args a);
  Variant OutputSpic(Args a);
  Variant AddTxtMark(Args a);
  Variant LoadImgMarkPic(Args a);
  Variant AddImgMark(Args a);
  Variant GetFont(Args) { return style_.family; }
  Variant PutFont(Args a) { style_.family = a[0].text(); return {}; }
  Variant GetBond(Args) { return style_.bold; }
  Variant PutBond(Args a) { style_.bold = a[0].boolean(); return {}; }
  Variant GetHeight(Args) { return Variant::lng(style_.sizePx); }
  Variant PutHeight(Args a) { style_.sizePx = a[0].lng(); return {}; }
  Variant GetErrorInfo(Args) { return error_; }

  Picture source_, mark_;
  TextStyle style_;
  std::string error_;
};

}  // namespace qw::image
