/*
 * Computes MD5 over a message packed from characters rather than from raw bytes. The text is
 * turned into code points, each code point into its code page 936 code, and the codes into padded
 * 32-bit words; digest() then folds these words block by block into four state words, which are
 * written as hex. Both public forms run the same path and differ only in the state words they
 * print.
 */
#include "common/services/Md5Digest.h"

#include <array>
#include <cstdio>

#include "host/text/CodePage.h"

namespace qw::common {

namespace {

constexpr std::array<uint32_t, 64> kT = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 64> kS = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must lie between 1 and 31, since a shift by 32 is undefined; the amounts in kS run from 4 to
// 23.
uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

std::array<uint32_t, 4> digest(const std::vector<uint32_t>& w) {
  uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  // Takes whole blocks of 16 words only; messageWords() pads to a multiple of 16, so no word is
  // left over.
  for (size_t blk = 0; blk + 16 <= w.size(); blk += 16) {
    uint32_t a = a0, b = b0, c = c0, d = d0;
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) { f = (b & c) | (~b & d); g = i; }
      else if (i < 32) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
      else if (i < 48) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
      else { f = c ^ (b | ~d); g = (7 * i) % 16; }
      // The old d is kept until the end because a is still needed for the new b. f was computed
      // before the shuffle, so it sees the old values.
      uint32_t tmp = d;
      d = c;
      c = b;
      b = b + rotl(a + f + kT[i] + w[blk + g], kS[i]);
      a = tmp;
    }
    a0 += a; b0 += b; c0 += c; d0 += d;
  }
  return {a0, b0, c0, d0};
}

// Writes the lowest byte first, as MD5 prints its state: 0x67452301 becomes "01234567".
std::string wordHex(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff,
                (v >> 24) & 0xff);
  return buf;
}

}  // namespace

int32_t Md5Digest::charCode(char32_t cp) {
  if (cp < 0x80) return static_cast<int32_t>(cp);
  std::string one;
  text::appendUtf8(one, cp);
  std::string bytes = text::toCp936(one);
  if (bytes.size() == 1) return static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 2) {
    uint16_t v = static_cast<uint16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                       static_cast<unsigned char>(bytes[1]));
    return static_cast<int16_t>(v);
  }
  return '?';  // what the code page's conversion writes for a character it lacks
}

std::vector<uint32_t> Md5Digest::messageWords(std::string_view input) {
  std::u32string cps = text::toCodePoints(input);
  size_t n = cps.size();
  // The 8 extra places hold the length and the division leaves room for the end marker: 55
  // characters give 63 / 64 + 1 = 1 block, 56 give 64 / 64 + 1 = 2.
  std::vector<uint32_t> w(16 * ((n + 8) / 64 + 1), 0);
  for (size_t i = 0; i < n; ++i)
    w[i / 4] |= static_cast<uint32_t>(charCode(cps[i])) << (8 * (i % 4));
  // The end marker is ORed in as well, so it changes nothing where sign bits already fill its
  // place, as after a lone double-byte character.
  w[n / 4] |= 0x80u << (8 * (n % 4));
  // The length in bits, n * 8, split into its low and high 32 bits.
  w[w.size() - 2] = static_cast<uint32_t>(n << 3);
  w[w.size() - 1] = static_cast<uint32_t>(static_cast<uint64_t>(n) >> 29);
  return w;
}

std::string Md5Digest::full(std::string_view text) {
  auto s = digest(messageWords(text));
  return wordHex(s[0]) + wordHex(s[1]) + wordHex(s[2]) + wordHex(s[3]);
}

std::string Md5Digest::shortForm(std::string_view text) {
  auto s = digest(messageWords(text));
  // Each word gives 8 digits, so the second and third are digits 9 to 24.
  return wordHex(s[1]) + wordHex(s[2]);
}

}  // namespace qw::common
