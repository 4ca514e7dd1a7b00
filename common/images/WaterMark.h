// WaterMark: the watermark members of Thumb, built per call on the
// component (a part class; see Thumb.h for the rules of paths, pictures
// and failures). A marked picture replaces the stored file under its name.
//
// AddWaterMark(FileName) puts the mark of the settings row on a stored
// picture; AddTextMark and AddPictureMark draw one with the settings given
// as arguments (they only test that the component is there); GetPostion
// places a mark. All answer nothing.
//
// Written back: FileName as a disk path (every member); by AddPictureMark
// MarkWidth and MarkHeight as whole numbers, MarkOpacity as a
// single-precision number (empty: 0, 0 and 1), a transparent colour in its
// "&H" text form and, for components 2 and 3, as its blue-first number;
// by GetPostion x and y.
//
// Colours are stored as "#RRGGBB". A blank colour, mark text or mark
// picture (the settings page stores a single space for "none") counts as
// empty.
#pragma once

#include <cstdint>
#include <string>

#include "host/com/Dispatch.h"

namespace qw::common {

class Thumb;

class WaterMark {
 public:
  explicit WaterMark(Thumb& owner) : t_(owner) {}

  Variant AddWaterMark(Args a);
  Variant AddTextMark(Args a);
  Variant AddPictureMark(Args a);
  Variant GetPostion(Args a);

  // The "&H" text form of a "#RRGGBB" colour (0xRRGGBB).
  static std::string colorText(const Variant& color);
  // The platform's colour number of a text form: 0xBBGGRR as a Long.
  static Variant colorNumber(const std::string& text);
  // Sets x and y for position code 1-5 (rounded down after an exact
  // division; negative values stay); any other code leaves them.
  static void position(int code, Variant& x, Variant& y, double imageWidth, double imageHeight,
                       double markWidth, double markHeight);
  // The "SoftArtisans.ImageGen" position of a code 1-5; Empty otherwise.
  static Variant imageGenPosition(int code);

 private:
  // The members' checks and write-backs, then the drawing by component.
  void textMark(Args a);
  void pictureMark(Args a);
  void textWith(int code, const std::string& file, const std::string& text, const std::string& color,
                const std::string& font, bool bold, int16_t size, int place);
  void pictureWith(int code, const std::string& file, bool transparent, Args a);

  Thumb& t_;
};

}  // namespace qw::common
