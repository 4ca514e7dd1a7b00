/*
 * Turns bitmap bytes into top-down RGB rows and back, working on memory alone. decode checks the
 * header, size, depth, palette and data length in that order before it takes pixel memory, and its
 * pixel loop relies on those checks when it indexes a row. readSize is the cheap path for a caller
 * that holds just the first bytes of a file. Both read fields through the little-endian u16 and
 * u32, which have no bounds checks of their own.
 */
#include "host/image/BmpCodec.h"

#include <cstring>

#include "host/core/Error.h"

namespace qw::image {

namespace {

uint32_t u16(std::string_view s, size_t at) {
  return uint8_t(s[at]) | uint32_t(uint8_t(s[at + 1])) << 8;
}
uint32_t u32(std::string_view s, size_t at) { return u16(s, at) | u16(s, at + 2) << 16; }

[[noreturn]] void bad(const std::string& why) {
  raise(err::InvalidProcedureCall, "Not a readable BMP picture: " + why, "Image");
}

void put16(std::string& out, uint32_t v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

bool BmpCodec::looksLikeBmp(std::string_view head) {
  return head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
}

bool BmpCodec::readSize(std::string_view head, int& width, int& height) {
  if (!looksLikeBmp(head) || head.size() < 26) return false;
  // Header size 12 means 16-bit width and height; other sizes are read as 32-bit signed ones
  // ending at byte 26, hence the length test above.
  uint32_t hs = u32(head, 14);
  if (hs == 12) {
    width = int(u16(head, 18));
    height = int(u16(head, 20));
  } else {
    width = int32_t(u32(head, 18));
    height = int32_t(u32(head, 22));
    if (height < 0) height = -height;
  }
  return width > 0 && height > 0;
}

BmpCodec::Image BmpCodec::decode(std::string_view f, long long maxPixels) {
  if (f.size() < 26 || !looksLikeBmp(f)) bad("no bitmap header");
  const uint32_t dataAt = u32(f, 10), hs = u32(f, 14);
  int32_t w, h;
  uint32_t bpp, compression = 0, colors = 0;
  size_t paletteEntry = 4;
  if (hs == 12) {
    w = int32_t(u16(f, 18));
    h = int32_t(u16(f, 20));
    bpp = u16(f, 24);
    paletteEntry = 3;
  } else {
    if (hs < 40 || f.size() < 14 + 40) bad("short header");
    w = int32_t(u32(f, 18));
    h = int32_t(u32(f, 22));
    bpp = u16(f, 28);
    compression = u32(f, 30);
    colors = u32(f, 46);
  }
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (w <= 0 || h <= 0) bad("bad size");
  // Widened before multiplying: 50000x50000 is 2,500,000,000, which does not fit an int.
  if (static_cast<long long>(w) * h > maxPixels)
    raise(err::InvalidProcedureCall,
          "Picture too large: " + std::to_string(w) + "x" + std::to_string(h) + " pixels", "Image");
  const bool bitfields = compression == 3 && (bpp == 16 || bpp == 32);
  if (compression != 0 && !bitfields) bad("compressed bitmaps are not supported");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) bad("unsupported depth");

  std::vector<uint8_t> palette;  // RGB triples
  if (bpp <= 8) {
    // A colour count of 0 stands for the full table, such as 16 entries at 4 bits.
    size_t n = colors ? colors : (1u << bpp);
    if (n > 256) bad("bad palette");
    size_t at = 14 + hs;
    if (at + n * paletteEntry > f.size()) bad("truncated palette");
    for (size_t i = 0; i < n; ++i) {
      const char* p = f.data() + at + i * paletteEntry;
      palette.insert(palette.end(), {uint8_t(p[2]), uint8_t(p[1]), uint8_t(p[0])});
    }
  }
  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes.
  const size_t stride = ((size_t(w) * bpp + 31) / 32) * 4;
  // dataAt is tested first so that the subtraction cannot wrap below zero.
  if (dataAt > f.size() || stride * size_t(h) > f.size() - dataAt) bad("truncated pixel data");

  Image img;
  img.width = w;
  img.height = h;
  img.bands = 3;
  img.pixels.resize(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(f.data() + dataAt + stride * size_t(topDown ? y : h - 1 - y));
    uint8_t* out = img.pixels.data() + size_t(y) * w * 3;
    for (int x = 0; x < w; ++x, out += 3) {
      if (bpp <= 8) {
        uint32_t bit = uint32_t(x) * bpp;
        // The leftmost pixel sits in the high bits: at 4 bits, x = 1 gives bit 4, a shift of 8 - 4
        // - 4 = 0 and thus the low half of byte 0.
        uint32_t idx = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // A file may carry fewer colours than its depth can index; such an index takes entry 0
        // instead of reading past the palette.
        if (idx * 3 + 2 >= palette.size()) idx = 0;
        std::memcpy(out, &palette[idx * 3], 3);
      } else if (bpp == 16) {
        uint32_t v = row[x * 2] | uint32_t(row[x * 2 + 1]) << 8;
        out[0] = uint8_t(((v >> 10) & 31) * 255 / 31);
        out[1] = uint8_t(((v >> 5) & 31) * 255 / 31);
        out[2] = uint8_t((v & 31) * 255 / 31);
      } else {
        const uint8_t* p = row + size_t(x) * (bpp / 8);
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
      }
    }
  }
  return img;
}

std::string BmpCodec::encode(int width, int height, const uint8_t* rgb) {
  const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
  const size_t dataSize = stride * size_t(height);
  std::string out;
  out.reserve(54 + dataSize);
  out += "BM";
  put32(out, uint32_t(54 + dataSize));
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, uint32_t(width));
  put32(out, uint32_t(height));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, uint32_t(dataSize));
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  // One buffer serves all rows; the pixel loop never reaches its padding bytes, so they stay zero.
  std::string row(stride, '\0');
  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* in = rgb + size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      row[x * 3] = char(in[x * 3 + 2]);
      row[x * 3 + 1] = char(in[x * 3 + 1]);
      row[x * 3 + 2] = char(in[x * 3]);
    }
    out += row;
  }
  return out;
}

}  // namespace qw::image
