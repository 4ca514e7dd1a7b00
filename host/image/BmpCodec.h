// BmpCodec: reads and writes Windows bitmap files, which libvips does not
// handle without its untrusted loaders.
//
// Reads uncompressed bitmaps of 1, 4, 8 (palette), 16 (5-5-5), 24 and 32
// bits per pixel, bottom-up or top-down; writes 24-bit bottom-up. The size
// guard is applied to the header before any pixel memory is taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qw::image {

class BmpCodec {
 public:
  struct Image {
    int width = 0, height = 0;
    int bands = 3;               // 3 (RGB) or 4 (RGBA)
    std::vector<uint8_t> pixels;  // top-down rows, interleaved
  };

  static bool looksLikeBmp(std::string_view head);
  // Width and height from the header; false when it is not a bitmap header.
  static bool readSize(std::string_view head, int& width, int& height);
  // Raises qw::Error for a damaged or unsupported file, or one with more
  // than `maxPixels` pixels.
  static Image decode(std::string_view file, long long maxPixels);
  // `rgb`: top-down rows of width*3 bytes.
  static std::string encode(int width, int height, const uint8_t* rgb);
};

}  // namespace qw::image
