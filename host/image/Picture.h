// Picture: one decoded (or lazily decodable) image held by the image
// engine, in 8-bit sRGB with three bands or four with alpha.
//
// A Picture is a value: copies share the same immutable pixels, and every
// engine operation returns a new Picture. Its inside belongs to ImageEngine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qw::image {

// File formats the components read and write. The numbers are the codes of
// the "ImageFormat" property of the components that expose one.
enum class Format { Jpeg = 1, Gif = 2, Png = 3, Bmp = 4 };

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  // 0xRRGGBB, the order of a colour text "&HRRGGBB".
  static Rgb fromRgbNumber(long n) { return {uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)}; }
  // 0xBBGGRR, the platform's colour number (red in the low byte).
  static Rgb fromBgrNumber(long n) { return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16)}; }
  bool operator==(const Rgb&) const = default;
};

class Picture {
 public:
  Picture() = default;
  bool empty() const { return !impl_; }
  int width() const;
  int height() const;
  Format format() const;
  bool hasAlpha() const;

  struct Impl;

 private:
  friend class ImageEngine;
  explicit Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

}  // namespace qw::image
