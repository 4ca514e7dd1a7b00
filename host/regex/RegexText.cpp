/*
 * Validates and repairs UTF-8 and turns byte positions into character counts. sequenceLength
 * judges one sequence strictly, and ensureUtf8 walks a whole text with it. countChars and
 * charLength look only at continuation bits, so their results are code points only on text that
 * ensureUtf8 has passed or repaired.
 */
#include "host/regex/RegexText.h"

#include <cstdint>
#include <cstring>

namespace qw::regex {

namespace {
inline bool cont(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

// Reads s[i] unchecked, so i must be below s.size(); the later bytes are bounds-checked before
// they are read.
size_t RegexText::sequenceLength(std::string_view s, size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size();
  unsigned char c = p[i];
  if (c < 0x80) return 1;
  if (c < 0xC2) return 0;  // stray continuation or overlong two-byte lead
  if (c < 0xE0) return (i + 1 < n && cont(p[i + 1])) ? 2 : 0;
  if (c < 0xF0) {
    if (i + 2 >= n || !cont(p[i + 1]) || !cont(p[i + 2])) return 0;
    if (c == 0xE0 && p[i + 1] < 0xA0) return 0;   // overlong
    if (c == 0xED && p[i + 1] >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c < 0xF5) {
    if (i + 3 >= n || !cont(p[i + 1]) || !cont(p[i + 2]) || !cont(p[i + 3])) return 0;
    if (c == 0xF0 && p[i + 1] < 0x90) return 0;   // overlong
    if (c == 0xF4 && p[i + 1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

namespace {
constexpr uint64_t kHighBits = 0x8080808080808080ull;
inline uint64_t load8(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
}  // namespace

// The result views either `s` or `storage`, so both must outlive it and `storage` must not change
// meanwhile.
std::string_view RegexText::ensureUtf8(std::string_view s, std::string& storage) {
  size_t i = 0;
  while (i < s.size()) {
    // Pages are mostly ASCII: skip eight such bytes at a time.
    if (i + 8 <= s.size() && (load8(s.data() + i) & kHighBits) == 0) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t len = sequenceLength(s, i);
    if (len == 0) break;
    i += len;
  }
  // Valid text returns here without a copy; `storage` is written only after a first bad byte.
  if (i == s.size()) return s;
  storage.assign(s.substr(0, i));
  while (i < s.size()) {
    size_t len = sequenceLength(s, i);
    if (len == 0) {
      storage += "\xEF\xBF\xBD";
      // Step one byte, not a whole sequence: ED A0 80 becomes three U+FFFD.
      ++i;
    } else {
      storage.append(s.substr(i, len));
      i += len;
    }
  }
  return storage;
}

size_t RegexText::countChars(std::string_view s, size_t from, size_t to) {
  size_t n = 0, i = from;
  // A byte starts a character unless it is 10xxxxxx; count those per word.
  for (; i + 8 <= to; i += 8) {
    uint64_t w = load8(s.data() + i);
    // The shift brings each byte's bit 6 up to bit 7. For 0x96 (10010110) bit 6 is clear, so the
    // mark stays; for 0xE6 (11100110) it is set and cancels the mark. Bits carried into a
    // neighbouring byte land in bit 0, which the mask drops.
    uint64_t continuation = (w & ~(w << 1)) & kHighBits;  // bit 7 set, bit 6 clear
    n += 8 - static_cast<size_t>(__builtin_popcountll(continuation));
  }
  for (; i < to; ++i) n += !cont(static_cast<unsigned char>(s[i]));
  return n;
}

size_t RegexText::charLength(std::string_view s, size_t i) {
  size_t j = i + 1;
  while (j < s.size() && cont(static_cast<unsigned char>(s[j]))) ++j;
  return j - i;
}

}  // namespace qw::regex
