// The browsers' gb18030 index, as data (host/text/Gb18030Index.cpp is
// written by scripts/gb18030_index.py; regenerate it rather than edit).
//
// A two-byte sequence, lead 0x81..0xFE and trail 0x40..0x7E or 0x80..0xFE,
// has the pointer (lead - 0x81) * 190 + (trail - (trail < 0x7F ? 0x40 : 0x41)),
// and kGb18030TwoByte[pointer] is its character (0 where the index names
// none). A four-byte sequence b1 b2 b3 b4 has the pointer
// ((b1 - 0x81) * 10 + b2 - 0x30) * 1260 + (b3 - 0x81) * 10 + b4 - 0x30; below
// 39420 its character is read from the ranges: the last range whose pointer
// is at most the sequence's gives codePoint + (pointer - range.pointer).
// CodePage.cpp is the one reader of these tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qw::text {

inline constexpr size_t kGb18030TwoByteCount = 126 * 190;
extern const uint16_t kGb18030TwoByte[kGb18030TwoByteCount];

struct Gb18030Range {
  uint32_t pointer;
  uint32_t codePoint;
};
// In pointer order (and so in code point order), from {0, U+0080}.
extern const Gb18030Range kGb18030Ranges[];
extern const size_t kGb18030RangeCount;

}  // namespace qw::text
