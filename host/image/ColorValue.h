// ColorValue: reads the colour arguments of the image components.
//
// A colour arrives as a number or as text: "#RRGGBB", "&HRRGGBB" (hex) or
// decimal digits. The same number means different colours to different
// components: "Persits.Jpeg" reads 0xRRGGBB, the other two the platform's
// 0xBBGGRR (red in the low byte).
#pragma once

#include "host/core/Variant.h"
#include "host/image/Picture.h"

namespace qw::image {

class ColorValue {
 public:
  // The colour as a number; raises 13 when it is not one.
  static long number(const Variant& v);
  static Rgb rgbOrder(const Variant& v) { return Rgb::fromRgbNumber(number(v)); }
  static Rgb bgrOrder(const Variant& v) { return Rgb::fromBgrNumber(number(v)); }
};

}  // namespace qw::image
