// ImageEngine: the one picture engine behind the four image components.
//
// Built on libvips, started once per process with its untrusted loaders
// blocked and its operation cache off (a cached load would hide a picture
// that was replaced in place). Rules it keeps:
// - Reads JPEG, PNG, GIF (first frame) and BMP, recognised by content, not
//   by name; anything else is refused. A picture of more than kMaxPixels is
//   refused from its header, before its pixels are decoded.
// - Damaged data (a truncated JPEG, a text file named .jpg) raises qw::Error
//   with the file and the reason; nothing is half written.
// - Saving writes a temporary file beside the target and renames it over
//   the target, so saving over the picture being read is safe.
// - Text is drawn with Pango: the family asked for, then WenQuanYi Zen Hei
//   (found through fontconfig) for whatever that family lacks, such as
//   Chinese. Sizes are in pixels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/image/Picture.h"

namespace qw::image {

struct TextStyle {
  std::string family;
  int sizePx = 12;
  bool bold = false;
  Rgb color;
};

class ImageEngine {
 public:
  static constexpr long long kMaxPixels = 100'000'000;
  static constexpr int kMaxSide = 30'000;

  static Picture load(const std::string& path);
  static Picture create(int width, int height, Rgb color);
  // Writes `pic` in `format`; JPEG `quality` 1..100. Alpha is flattened on
  // white for JPEG and BMP.
  static void save(const Picture& pic, const std::string& path, Format format, int quality = 85);
  // The format a file name asks for (by extension), or `fallback`.
  static Format formatForPath(const std::string& path, Format fallback);

  // Exactly `width` x `height` (proportions are the caller's business).
  // A picture fresh from a file and made smaller is decoded at reduced
  // size, which keeps big thumbnails fast and small in memory.
  static Picture resize(const Picture& pic, int width, int height);

  // The size the text takes when drawn in `style`.
  static void textSize(std::string_view text, const TextStyle& style, int& width, int& height);
  // Draws `text` with its top-left corner at (x, y); parts outside are cut.
  static Picture drawText(const Picture& pic, int x, int y, std::string_view text, const TextStyle& style);
  // Lays `mark` over `pic` at (x, y) with `opacity` (0..1); pixels of the
  // mark equal to `transparent` are left out.
  static Picture drawImage(const Picture& pic, int x, int y, const Picture& mark, double opacity,
                           std::optional<Rgb> transparent);

  // The colour at (x, y), for checks.
  static Rgb pixel(const Picture& pic, int x, int y);
};

}  // namespace qw::image
