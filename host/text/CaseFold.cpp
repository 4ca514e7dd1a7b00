/*
 * Maps letter case one code point at a time, using range arithmetic instead of tables. mapText
 * decodes each character, applies toLowerCp or toUpperCp and encodes the result again.
 */
#include "host/text/CaseFold.h"

#include "host/text/CodePage.h"

namespace qw::text {

namespace {

// Latin Extended-A pairs upper (even) / lower (odd) in these ranges, and
// upper (odd) / lower (even) in the two gaps between them.
bool evenUpperPair(char32_t cp) {
  // U+0130 and U+0131 are left out because their usual partners are ASCII "i" and "I", one byte
  // instead of two.
  return (cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) ||
         (cp >= 0x14A && cp <= 0x177);
}
bool oddUpperPair(char32_t cp) {
  return (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
}

template <class Map>
std::string mapText(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(map(c));
      ++i;
      continue;
    }
    // Find the extent of this character; keep malformed bytes as they are.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::string_view seq = s.substr(i, n);
    std::u32string cps = toCodePoints(seq);
    // Only a well-formed sequence decodes to a single code point; stray, broken or cut-off bytes
    // are copied unchanged.
    if (n == 1 || cps.size() != 1 || cps[0] == 0xFFFD) {
      out.append(seq);
    } else {
      appendUtf8(out, map(cps[0]));
    }
    // At the end of the text `seq` can be shorter than n, so its real size is the step.
    i += seq.size();
  }
  return out;
}

}  // namespace

char32_t toLowerCp(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  // U+00D7 is the multiplication sign amid the letters; toUpperCp skips the division sign U+00F7
  // likewise.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
  // Setting the low bit turns U+0112 into U+0113 and leaves U+0113 alone.
  if (evenUpperPair(cp)) return cp | 1;
  if (oddUpperPair(cp)) return (cp & 1) ? cp + 1 : cp;
  if (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) return cp + 0x20;
  if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;
  if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;
  if (cp >= 0xFF21 && cp <= 0xFF3A) return cp + 0x20;
  return cp;
}

char32_t toUpperCp(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  if (evenUpperPair(cp)) return cp & ~char32_t(1);
  if (oddUpperPair(cp)) return (cp & 1) ? cp : cp - 1;
  // U+03C2, the final sigma, has no capital 0x20 below it, so it stays as it is.
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 0x20;
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
  if (cp >= 0xFF41 && cp <= 0xFF5A) return cp - 0x20;
  return cp;
}

std::string toLower(std::string_view utf8) { return mapText(utf8, toLowerCp); }
std::string toUpper(std::string_view utf8) { return mapText(utf8, toUpperCp); }

}  // namespace qw::text
