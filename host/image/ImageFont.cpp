/*
 * Gives scripts the font settings by name and turns them into the TextStyle that the engine's text
 * calls take.
 */
#include "host/image/ImageFont.h"

#include "host/image/ColorValue.h"

namespace qw::image {

const MemberTable& ImageFont::members() const {
  using M = Members<ImageFont>;
  static const MemberTable t{
      M::get("Color", &ImageFont::GetColor),   M::put("Color", &ImageFont::PutColor),
      M::get("Family", &ImageFont::GetFamily), M::put("Family", &ImageFont::PutFamily),
      M::get("Name", &ImageFont::GetFamily),   M::put("Name", &ImageFont::PutFamily),
      M::get("Bold", &ImageFont::GetBold),     M::put("Bold", &ImageFont::PutBold),
      M::get("Size", &ImageFont::GetSize),     M::put("Size", &ImageFont::PutSize),
      M::get("Height", &ImageFont::GetSize),   M::put("Height", &ImageFont::PutSize),
  };
  return t;
}

// The colour is converted on each call, not when it is set, because only the owner knows its
// order: ImageGenComponent passes true, JpegCanvas false.
TextStyle ImageFont::style(bool bgrColor) const {
  TextStyle s;
  s.family = family_;
  s.sizePx = size_;
  s.bold = bold_;
  s.color = bgrColor ? ColorValue::bgrOrder(color_) : ColorValue::rgbOrder(color_);
  return s;
}

}  // namespace qw::image
