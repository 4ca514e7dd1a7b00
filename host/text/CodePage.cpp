#include "host/text/CodePage.h"

#include "host/text/Gb18030Index.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <map>

namespace qw::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence starting at s[i] when it is well formed
// (shortest form, no surrogates, at most U+10FFFF); 0 when it is not.
size_t utf8SeqLen(std::string_view s, size_t i, char32_t* cp = nullptr) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    if (cp) *cp = c;
    return 1;
  }
  size_t n;
  char32_t v;
  if (c >= 0xC2 && c <= 0xDF) n = 2, v = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, v = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, v = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) ||
      (v >= 0xD800 && v <= 0xDFFF))
    return 0;
  if (cp) *cp = v;
  return n;
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string lowerTrim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '"')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '"')) --e;
  std::string out;
  for (size_t i = b; i < e; ++i) {
    char c = s[i];
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  return out;
}

bool isUtf8Name(const std::string& n) { return n == "utf-8" || n == "utf8"; }

// The iconv name for a charset label. Every label of the Chinese national
// sets is named GB18030, the superset, which decode() and encode() convert
// with the browsers' index below, never iconv (whose "GB" is a different
// set).
std::string iconvName(const std::string& label) {
  static const char* const kGbLabels[] = {"gb2312", "gbk", "cp936", "x-gbk", "gb18030", "ms936",
                                          "windows-936", "euc-cn", "csgb2312", "gb_2312-80", "gb"};
  for (const char* g : kGbLabels)
    if (label == g) return "GB18030";
  return label;
}

// Open conversion descriptors of this thread, by (from, to) name. Opening a
// descriptor costs far more than a conversion, and conversions run on every
// request.
class IconvCache {
 public:
  ~IconvCache() {
    for (auto& [key, cd] : cds_)
      if (cd != invalid()) iconv_close(cd);
  }
  // Returns (iconv_t)-1 when iconv does not know the pair.
  iconv_t get(const std::string& from, const std::string& to) {
    auto key = from + '\n' + to;
    auto it = cds_.find(key);
    if (it == cds_.end()) it = cds_.emplace(key, iconv_open(to.c_str(), from.c_str())).first;
    iconv_t cd = it->second;
    if (cd != invalid()) iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    return cd;
  }
  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  std::map<std::string, iconv_t> cds_;
};

IconvCache& cache() {
  thread_local IconvCache c;
  return c;
}

// Runs `cd` over `in`. A sequence the converter rejects is skipped by
// `skip(in, pos)` bytes and `bad` is written in its place. Returns false when
// anything was replaced.
template <class Skip>
bool convert(iconv_t cd, std::string_view in, std::string& out, std::string_view bad, Skip skip) {
  out.clear();
  bool clean = true;
  size_t pos = 0;
  std::string buf(in.size() * 2 + 16, '\0');
  while (pos < in.size()) {
    char* ip = const_cast<char*>(in.data() + pos);
    size_t il = in.size() - pos;
    char* op = buf.data();
    size_t ol = buf.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    out.append(buf.data(), static_cast<size_t>(op - buf.data()));
    pos = in.size() - il;
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a sequence cut short at the end.
    clean = false;
    out += bad;
    pos += skip(in, pos);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state (none for the sets we use, but harmless).
  char* op = buf.data();
  size_t ol = buf.size();
  iconv(cd, nullptr, nullptr, &op, &ol);
  out.append(buf.data(), static_cast<size_t>(op - buf.data()));
  return clean;
}

size_t skipOneByte(std::string_view, size_t) { return 1; }

size_t skipUtf8Char(std::string_view s, size_t i) {
  size_t n = utf8SeqLen(s, i);
  return n ? n : 1;
}

// UTF-8 with every malformed byte replaced by `bad`.
std::string sanitizeUtf8(std::string_view s, std::string_view bad, bool* clean = nullptr) {
  std::string out;
  out.reserve(s.size());
  if (clean) *clean = true;
  for (size_t i = 0; i < s.size();) {
    size_t n = utf8SeqLen(s, i);
    if (n) {
      out.append(s.substr(i, n));
      i += n;
    } else {
      out += bad;
      if (clean) *clean = false;
      ++i;
    }
  }
  return out;
}

const std::string kReplacementUtf8 = "\xEF\xBF\xBD";

bool decodeWith(const std::string& name, std::string_view bytes, std::string& out, bool* clean) {
  iconv_t cd = cache().get(name, "UTF-8");
  if (cd == IconvCache::invalid()) return false;
  bool ok = convert(cd, bytes, out, kReplacementUtf8, skipOneByte);
  if (clean) *clean = ok;
  return true;
}

bool encodeWith(const std::string& name, std::string_view utf8, std::string& out) {
  iconv_t cd = cache().get("UTF-8", name);
  if (cd == IconvCache::invalid()) return false;
  if (isValidUtf8(utf8)) {
    convert(cd, utf8, out, "?", skipUtf8Char);
  } else {
    convert(cd, sanitizeUtf8(utf8, "?"), out, "?", skipUtf8Char);
  }
  return true;
}

}  // namespace

namespace {

bool inRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// Four-byte sequences from this pointer on count the code points beyond the
// Basic Multilingual Plane in order, from U+10000.
constexpr uint32_t kAstralPointer = 189000;
// The last four-byte pointer of the plane's ranges.
constexpr uint32_t kLastRangePointer = 39419;
// The one four-byte sequence the ranges do not give (81 35 F4 37).
constexpr uint32_t kE7C7Pointer = 7457;

// The character of a four-byte pointer below U+10000 through the ranges, or
// 0 when it names none.
char32_t rangeCodePoint(uint32_t pointer) {
  if (pointer > kLastRangePointer) return 0;
  if (pointer == kE7C7Pointer) return 0xE7C7;
  const Gb18030Range* first = kGb18030Ranges;
  const Gb18030Range* last = kGb18030Ranges + kGb18030RangeCount;
  const Gb18030Range* r =
      std::upper_bound(first, last, pointer, [](uint32_t p, const Gb18030Range& e) { return p < e.pointer; }) - 1;
  return r->codePoint + (pointer - r->pointer);
}

// The four-byte pointer of a character of the plane that no two-byte
// sequence holds.
uint32_t rangePointer(char32_t cp) {
  if (cp == 0xE7C7) return kE7C7Pointer;
  const Gb18030Range* first = kGb18030Ranges;
  const Gb18030Range* last = kGb18030Ranges + kGb18030RangeCount;
  const Gb18030Range* r =
      std::upper_bound(first, last, cp, [](char32_t c, const Gb18030Range& e) { return c < e.codePoint; }) - 1;
  return r->pointer + (cp - r->codePoint);
}

uint32_t fourBytes(uint32_t pointer) {
  return ((0x81 + pointer / 12600) << 24) | ((0x30 + pointer / 1260 % 10) << 16) | ((0x81 + pointer / 10 % 126) << 8) |
         (0x30 + pointer % 10);
}

// The code page 936 bytes of every character of the Basic Multilingual
// Plane, built once per process from the index: the first two-byte sequence
// that holds the character, else its four-byte sequence from the ranges. A
// character is written only where the browsers' decoder reads those bytes
// back as that character: U+E5E5 (whose sequence A3 A0 they read as U+3000)
// and the 18 Private Use points whose two-byte sequences now name standard
// characters have none and are marked by length 0. A page is then
// converted in one pass, ASCII runs copied as they stand and every other
// character looked up.
struct Gb18030Table {
  std::array<uint32_t, 0x10000> bytes{};  // big-endian, in the low `len` bytes
  std::array<uint8_t, 0x10000> len{};
};

const Gb18030Table& gb18030Table() {
  static const std::unique_ptr<Gb18030Table> table = [] {
    auto t = std::make_unique<Gb18030Table>();
    for (uint32_t pointer = 0; pointer < kGb18030TwoByteCount; ++pointer) {
      const char32_t cp = kGb18030TwoByte[pointer];
      if (cp == 0 || t->len[cp] != 0) continue;
      const uint32_t trail = pointer % 190;
      t->bytes[cp] = ((0x81 + pointer / 190) << 8) | (trail + (trail < 0x3F ? 0x40 : 0x41));
      t->len[cp] = 2;
    }
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
      if (cp < 0x80) {
        t->bytes[cp] = cp;
        t->len[cp] = 1;
      } else if (t->len[cp] == 0 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
        const uint32_t pointer = rangePointer(cp);
        if (rangeCodePoint(pointer) != cp) continue;
        t->bytes[cp] = fourBytes(pointer);
        t->len[cp] = 4;
      }
    }
    return t;
  }();
  return *table;
}

}  // namespace

std::string toCp936(std::string_view utf8) {
  const size_t n = utf8.size();
  size_t pos = 0;
  while (pos < n && static_cast<unsigned char>(utf8[pos]) < 0x80) ++pos;
  if (pos == n) return std::string(utf8);
  const Gb18030Table& table = gb18030Table();
  // No character takes more than twice its UTF-8 length in GB18030 (two
  // bytes of U+0080..U+07FF may become four), so the bytes are written in
  // place and the text is cut to what was written at the end.
  std::string out(pos + 2 * (n - pos), '\0');
  char* w = out.data();
  std::memcpy(w, utf8.data(), pos);
  w += pos;
  while (pos < n) {
    size_t q = pos;
    while (q < n && static_cast<unsigned char>(utf8[q]) < 0x80) ++q;
    std::memcpy(w, utf8.data() + pos, q - pos);
    w += q - pos;
    if (q == n) break;
    char32_t cp = 0;
    const size_t len = utf8SeqLen(utf8, q, &cp);
    // Not UTF-8: the text is made so first ("?" for each bad byte).
    if (len == 0) return toCp936(sanitizeUtf8(utf8, "?"));
    const unsigned bytes = cp < 0x10000 ? table.len[cp] : 4;
    const uint32_t code = cp < 0x10000 ? table.bytes[cp] : fourBytes(kAstralPointer + (cp - 0x10000));
    if (bytes == 0) *w++ = '?';
    for (unsigned k = bytes; k-- > 0;) *w++ = static_cast<char>((code >> (8 * k)) & 0xFF);
    pos = q + len;
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

namespace {

// The character of a four-byte sequence b1 b2 b3 b4 (b1, b3 in 0x81..0xFE,
// b2, b4 in 0x30..0x39), or 0 when it names none.
char32_t fourByteChar(const unsigned char* b) {
  const uint32_t pointer = ((b[0] - 0x81) * 10u + (b[1] - 0x30)) * 1260u + (b[2] - 0x81) * 10u + (b[3] - 0x30);
  if (pointer >= kAstralPointer) return pointer <= kAstralPointer + 0xFFFFF ? 0x10000 + (pointer - kAstralPointer) : 0;
  return rangeCodePoint(pointer);
}

}  // namespace

// Reads the bytes as the browsers' gb18030 (and gbk) decoder does: 0x80
// alone is the euro sign, a lead byte 0x81..0xFE takes a trail byte or, when
// a digit follows, three more bytes; a sequence that names no character is
// one U+FFFD, and the bytes after its lead that could begin something of
// their own (an ASCII byte, a digit or lead that did not complete a
// four-byte sequence) are read again.
bool fromCp936(std::string_view bytes, std::string& out) {
  out.clear();
  if (isAscii(bytes)) {
    out.assign(bytes);
    return true;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  out.reserve(n + n / 2);
  bool clean = true;
  auto bad = [&] {
    out += kReplacementUtf8;
    clean = false;
  };
  for (size_t i = 0; i < n;) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      size_t q = i;
      while (q < n && b[q] < 0x80) ++q;
      out.append(bytes.substr(i, q - i));
      i = q;
      continue;
    }
    if (c == 0x80) {
      appendUtf8(out, 0x20AC);
      ++i;
      continue;
    }
    if (c == 0xFF || i + 1 == n) {
      bad();
      ++i;
      continue;
    }
    const unsigned char t = b[i + 1];
    if (inRange(t, 0x30, 0x39)) {
      // A four-byte sequence, when the two bytes after the digit complete it.
      const bool third = i + 2 < n && inRange(b[i + 2], 0x81, 0xFE);
      if (i + 2 == n || (third && i + 3 == n)) {
        bad();  // cut short by the end of the text: one character lost
        break;
      }
      if (third && inRange(b[i + 3], 0x30, 0x39)) {
        if (char32_t cp = fourByteChar(b + i)) appendUtf8(out, cp);
        else bad();
        i += 4;
      } else {
        bad();
        ++i;  // the digit and what follows are read again
      }
      continue;
    }
    if (t < 0x40 || t == 0x7F) {
      bad();
      ++i;  // an ASCII byte after the lead is read again
      continue;
    }
    if (t == 0xFF) {
      bad();
      i += 2;
      continue;
    }
    const size_t pointer = static_cast<size_t>(c - 0x81) * 190 + (t - (t < 0x7F ? 0x40 : 0x41));
    if (char32_t cp = kGb18030TwoByte[pointer]) appendUtf8(out, cp);
    else bad();
    i += 2;
  }
  return clean;
}

std::string fromCp936(std::string_view bytes) {
  std::string out;
  fromCp936(bytes, out);
  return out;
}

bool decode(std::string_view bytes, std::string_view charset, std::string& out) {
  std::string name = lowerTrim(charset);
  if (isUtf8Name(name) || name.empty()) {
    out = sanitizeUtf8(bytes, kReplacementUtf8);
    return true;
  }
  name = iconvName(name);
  if (name == "GB18030") {
    fromCp936(bytes, out);
    return true;
  }
  return decodeWith(name, bytes, out, nullptr);
}

bool encode(std::string_view utf8, std::string_view charset, std::string& out) {
  std::string name = lowerTrim(charset);
  if (isUtf8Name(name) || name.empty()) {
    out = sanitizeUtf8(utf8, "?");
    return true;
  }
  name = iconvName(name);
  if (name == "GB18030") {
    out = toCp936(utf8);
    return true;
  }
  return encodeWith(name, utf8, out);
}

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t n = utf8SeqLen(s, i);
    if (!n) return false;
    i += n;
  }
  return true;
}

std::u32string toCodePoints(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    size_t n = utf8SeqLen(utf8, i, &cp);
    if (n) {
      out += cp;
      i += n;
    } else {
      out += kReplacement;
      ++i;
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string fromCodePoints(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) appendUtf8(out, cp);
  return out;
}

size_t charCount(std::string_view utf8) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size(); ++n) i = nextChar(utf8, i);
  return n;
}

size_t nextChar(std::string_view utf8, size_t i) {
  if (static_cast<unsigned char>(utf8[i]) < 0x80) return i + 1;
  size_t k = utf8SeqLen(utf8, i);
  return i + (k ? k : 1);
}

size_t charOffset(std::string_view utf8, size_t n) {
  size_t i = 0;
  while (n > 0 && i < utf8.size()) {
    i = nextChar(utf8, i);
    --n;
  }
  return i;
}

int charWidth(char32_t cp) {
  if (cp < 0x80) return 1;
  // A character of the Basic Multilingual Plane is as wide as the bytes
  // written for it (one that cannot be written shows as "?"); every one
  // beyond it is written in four.
  if (cp < 0x10000) return gb18030Table().len[cp] >= 2 ? 2 : 1;
  return cp <= 0x10FFFF ? 2 : 1;
}

size_t displayWidth(std::string_view utf8) {
  size_t w = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    size_t n = utf8SeqLen(utf8, i, &cp);
    if (!n) {
      w += 1;
      ++i;
      continue;
    }
    w += static_cast<size_t>(charWidth(cp));
    i += n;
  }
  return w;
}

}  // namespace qw::text
