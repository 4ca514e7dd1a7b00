/*
 * Implements the string functions on UTF-8 bytes while callers count in characters. A typical
 * function settles Null, checks its numbers through startArg, nonNegative or count, and unwraps
 * its text with plain. Then text::charOffset turns a character position into a byte offset for
 * substr or find, and chars turns a byte offset back into a position. Text mode searches folded
 * copies, while Replace and Split cut their output from the unfolded text. The order of the checks
 * decides whether an error or Null wins when several arguments are bad.
 */
#include "host/core/StringFunctions.h"

#include <algorithm>

#include "host/core/Error.h"
#include "host/text/CaseFold.h"
#include "host/text/CodePage.h"

namespace qw {

namespace {

[[noreturn]] void invalidCall() { raise(err::InvalidProcedureCall, "Invalid procedure call or argument"); }
[[noreturn]] void invalidNull() { raise(err::InvalidUseOfNull, "Invalid use of Null"); }

// The value behind an object's default member, else the value itself.
Variant plain(const Variant& v) { return v.isObject() ? v.value() : v; }

bool isNull(const Variant& v) { return plain(v).isNull(); }

// Reads a number argument; Null raises 94 and text that is no number raises 13, both from the
// conversion itself.
long count(const Variant& v) { return plain(v).lng(); }

long nonNegative(const Variant& v) {
  long n = count(v);
  if (n < 0) invalidCall();
  return n;
}

// Positions are 1-based, so callers subtract 1 to get the number of characters to skip; the check
// here keeps that from going below zero.
long startArg(const Variant& v) {
  long n = count(v);
  if (n < 1) invalidCall();
  return n;
}

bool textMode(const Variant& compare) {
  long c = count(compare);
  if (c < 0 || c > 2) invalidCall();  // 2 (database compare) reads as text
  return c != vbBinaryCompare;
}

// Byte offset of `find` in `s` at or after byte `from`, npos when absent.
size_t findBytes(const std::string& s, const std::string& find, size_t from, bool text) {
  if (!text) return s.find(find, from);
  // The offset found in the folded copy is used by the caller on the unfolded text, which works
  // only because folding keeps byte lengths.
  return text::foldCase(s).find(text::foldCase(find), from);
}

size_t chars(std::string_view s) { return text::charCount(s); }

std::string_view firstChar(std::string_view s) { return s.substr(0, text::nextChar(s, 0)); }

// Reduces the sign of compare to -1, 0 or 1. std::string compares bytes as unsigned, which for
// UTF-8 is also code point order, so "A" sorts before "a".
int cmpBytes(const std::string& a, const std::string& b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Testing single bytes is enough, since no byte of a multi-byte UTF-8 character equals a blank.
// The b < e and e > b bounds stop both loops on a text of blanks only, which gives "".
Variant trimmed(const Variant& v, bool left, bool right) {
  if (isNull(v)) return Variant::Null;
  std::string s = plain(v).str();
  size_t b = 0, e = s.size();
  if (left) while (b < e && s[b] == ' ') ++b;
  if (right) while (e > b && s[e - 1] == ' ') --e;
  return Variant(s.substr(b, e - b));
}

}  // namespace

// Counts the characters of the converted text, so a number is measured as it prints: 12.5 gives 4.
Variant Len(const Variant& s) {
  if (isNull(s)) return Variant::Null;
  return Variant::lng(static_cast<int32_t>(chars(plain(s).str())));
}

Variant Left(const Variant& s, const Variant& length) {
  if (isNull(s)) return Variant::Null;
  long n = nonNegative(length);
  std::string t = plain(s).str();
  // An offset past the last character stops at the end of the text, so Left("ab", 10) gives "ab".
  return Variant(t.substr(0, text::charOffset(t, static_cast<size_t>(n))));
}

Variant Right(const Variant& s, const Variant& length) {
  if (isNull(s)) return Variant::Null;
  long n = nonNegative(length);
  std::string t = plain(s).str();
  size_t total = chars(t);
  // Without this return, total - n would wrap round for an n above total. For Right("中文abc", 4)
  // total is 5, so one character, three bytes, is skipped.
  if (static_cast<size_t>(n) >= total) return Variant(t);
  return Variant(t.substr(text::charOffset(t, total - static_cast<size_t>(n))));
}

// Null text returns before the start is checked, so a bad start raises only when there is text to
// slice.
Variant Mid(const Variant& s, const Variant& start) {
  if (isNull(s)) return Variant::Null;
  long b = startArg(start);
  std::string t = plain(s).str();
  return Variant(t.substr(text::charOffset(t, static_cast<size_t>(b - 1))));
}

Variant Mid(const Variant& s, const Variant& start, const Variant& length) {
  if (isNull(s)) return Variant::Null;
  long b = startArg(start);
  long n = nonNegative(length);
  std::string t = plain(s).str();
  size_t from = text::charOffset(t, static_cast<size_t>(b - 1));
  // The length is measured from the start position, not from the beginning of the text. For
  // Mid("中文abc", 2, 2), from is 3, the remainder is "文abc", and two characters of it take 4 bytes,
  // giving "文a".
  size_t len = text::charOffset(std::string_view(t).substr(from), static_cast<size_t>(n));
  return Variant(t.substr(from, len));
}

Variant InStr(const Variant& s, const Variant& find) { return InStr(1, s, find, vbBinaryCompare); }

Variant InStr(const Variant& start, const Variant& s, const Variant& find, const Variant& compare) {
  // Start and compare mode are checked before the Null test, so a bad start raises even when the
  // text is Null, unlike in Mid.
  long b = startArg(start);
  bool text = textMode(compare);
  if (isNull(s) || isNull(find)) return Variant::Null;
  std::string hay = plain(s).str(), needle = plain(find).str();
  size_t total = chars(hay);
  // This comes before the empty-needle case, so an empty needle gives 0 in an empty text or past
  // the end rather than the start position.
  if (total == 0 || static_cast<size_t>(b) > total) return Variant::lng(0);
  if (needle.empty()) return Variant::lng(static_cast<int32_t>(b));
  size_t at = findBytes(hay, needle, text::charOffset(hay, static_cast<size_t>(b - 1)), text);
  if (at == std::string::npos) return Variant::lng(0);
  // The characters before the match, plus one, make the position. In "中文abc", "abc" lies at byte
  // 6, after two characters, so the result is 3.
  return Variant::lng(static_cast<int32_t>(chars(std::string_view(hay).substr(0, at)) + 1));
}

Variant InStrRev(const Variant& s, const Variant& find, const Variant& start, const Variant& compare) {
  long b = count(start);
  // -1 is the one negative start allowed and stands for the end of the text.
  if (b == 0 || b < -1) invalidCall();
  bool text = textMode(compare);
  if (isNull(s) || isNull(find)) return Variant::Null;
  std::string hay = plain(s).str(), needle = plain(find).str();
  size_t total = chars(hay);
  if (total == 0) return Variant::lng(0);
  if (b == -1) b = static_cast<long>(total);
  if (static_cast<size_t>(b) > total) return Variant::lng(0);
  if (needle.empty()) return Variant::lng(static_cast<int32_t>(b));
  // Computed before folding and still valid after it, because the folded text has the same byte
  // length.
  size_t limit = text::charOffset(hay, static_cast<size_t>(b));  // bytes the match must end within
  if (text) {
    hay = text::foldCase(hay);
    needle = text::foldCase(needle);
  }
  // Keeps the subtraction below from wrapping when the needle cannot fit before the limit.
  if (needle.size() > limit) return Variant::lng(0);
  // rfind takes the last allowed start of a match, so the needle's size comes off the limit. For
  // "a,b,c" with start 3, the limit is 3 and the search begins at byte 2, finding the comma at
  // byte 1, position 2.
  size_t at = hay.rfind(needle, limit - needle.size());
  if (at == std::string::npos) return Variant::lng(0);
  return Variant::lng(static_cast<int32_t>(chars(std::string_view(hay).substr(0, at)) + 1));
}

Variant Replace(const Variant& s, const Variant& find, const Variant& with, const Variant& start,
                const Variant& count_, const Variant& compare) {
  if (isNull(s) || isNull(find) || isNull(with)) invalidNull();
  long b = startArg(start);
  long limit = count(count_);
  if (limit < -1) invalidCall();
  bool text = textMode(compare);
  std::string all = plain(s).str();
  std::string src = all.substr(text::charOffset(all, static_cast<size_t>(b - 1)));
  std::string needle = plain(find).str(), repl = plain(with).str();
  // An empty needle would match at every step without advancing pos, so it must leave before the
  // loop. The text before the start is already gone here.
  if (needle.empty() || limit == 0) return Variant(src);
  // Folding keeps byte lengths, so offsets found in the folded copy apply to `src`.
  std::string hay = text ? text::foldCase(src) : src;
  if (text) needle = text::foldCase(needle);
  std::string out;
  size_t pos = 0;
  // A limit of -1 runs until no match is left. Matches are located in hay but the text between
  // them is copied from src, which keeps its letter case; pos moves past each match, so inserted
  // text is never searched again.
  for (long done = 0; limit < 0 || done < limit; ++done) {
    size_t at = hay.find(needle, pos);
    if (at == std::string::npos) break;
    out.append(src, pos, at - pos);
    out += repl;
    pos = at + needle.size();
  }
  out.append(src, pos, std::string::npos);
  return Variant(std::move(out));
}

Variant Split(const Variant& s, const Variant& delimiter, const Variant& limit, const Variant& compare) {
  if (isNull(s) || isNull(delimiter)) invalidNull();
  long max = count(limit);
  if (max < -1) invalidCall();
  bool text = textMode(compare);
  std::string src = plain(s).str(), delim = plain(delimiter).str();
  std::vector<Variant> parts;
  // An empty array, not an array holding one "" element.
  if (src.empty() || max == 0) return Variant::arrayOf({});
  if (delim.empty()) return Variant::arrayOf({Variant(src)});
  std::string hay = text ? text::foldCase(src) : src;
  if (text) delim = text::foldCase(delim);
  size_t pos = 0;
  // Stops one piece short of max so that the remainder becomes the last piece. Split("a,b,c", ",",
  // 2) cuts once, giving "a" and "b,c"; a max of 1 cuts nothing.
  while (max < 0 || static_cast<long>(parts.size()) < max - 1) {
    size_t at = hay.find(delim, pos);
    if (at == std::string::npos) break;
    parts.emplace_back(src.substr(pos, at - pos));
    pos = at + delim.size();
  }
  // Runs even when pos is at the end, so a trailing delimiter yields a final "" element.
  parts.emplace_back(src.substr(pos));
  return Variant::arrayOf(std::move(parts));
}

Variant Join(const Variant& list, const Variant& delimiter) {
  ConstArrayRef a = plain(list).arr();
  if (a->dims() != 1) raise(err::TypeMismatch, "Type mismatch");
  std::string delim = plain(delimiter).str();
  std::string out;
  for (size_t i = 0; i < a->data.size(); ++i) {
    if (i) out += delim;
    // text() reads Null and Empty as "", so such elements still leave their delimiters in place.
    out += a->data[i].text();
  }
  return Variant(std::move(out));
}

Variant Trim(const Variant& s) { return trimmed(s, true, true); }
Variant LTrim(const Variant& s) { return trimmed(s, true, false); }
Variant RTrim(const Variant& s) { return trimmed(s, false, true); }

// Works like trimmed, but reads through text(), so Null becomes "" instead of being passed on.
std::string trimmedText(const Variant& v) {
  std::string s = v.text();
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

Variant UCase(const Variant& s) {
  if (isNull(s)) return Variant::Null;
  return Variant(text::toUpper(plain(s).str()));
}

Variant LCase(const Variant& s) {
  if (isNull(s)) return Variant::Null;
  return Variant(text::toLower(plain(s).str()));
}

Variant Asc(const Variant& s) {
  if (isNull(s)) invalidNull();
  std::string t = plain(s).str();
  if (t.empty()) invalidCall();
  std::string bytes = text::toCp936(firstChar(t));
  if (bytes.size() == 1) return Variant::integer(static_cast<unsigned char>(bytes[0]));
  // A character that does not convert to one or two bytes gives the code of "?".
  if (bytes.size() != 2) return Variant::integer('?');
  int code = (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
  // The cast makes codes from 0x8000 up negative: 0xD6D0 is 54992, which becomes -10544.
  return Variant::integer(static_cast<int16_t>(code));
}

Variant AscW(const Variant& s) {
  if (isNull(s)) invalidNull();
  std::string t = plain(s).str();
  if (t.empty()) invalidCall();
  char32_t cp = text::toCodePoints(firstChar(t))[0];
  // A code point above 0xFFFF needs two UTF-16 units, and the first is reported. For U+1F600,
  // 0xF600 >> 10 is 0x3D, giving 0xD83D, or -10179 as a signed value.
  if (cp >= 0x10000) cp = 0xD800 + ((cp - 0x10000) >> 10);  // the high surrogate
  return Variant::integer(static_cast<int16_t>(cp));
}

Variant Chr(const Variant& code) {
  long n = count(code);
  if (n < -32768 || n > 65535) invalidCall();
  // Maps the signed form that Asc returns back to its unsigned code, so -10544 and 54992 name the
  // same character.
  if (n < 0) n += 65536;
  if (n < 0x80) return Variant(std::string(1, static_cast<char>(n)));
  std::string bytes;
  // The high byte goes first, matching the order in which Asc combines the two.
  if (n > 0xFF) bytes += static_cast<char>(n >> 8);
  bytes += static_cast<char>(n & 0xFF);
  std::string out;
  // The count check also turns away a byte pair that decodes to more than one character.
  if (!text::fromCp936(bytes, out) || chars(out) != 1) return Variant("?");
  return Variant(std::move(out));
}

Variant ChrW(const Variant& code) {
  long n = count(code);
  if (n < -32768 || n > 65535) invalidCall();
  if (n < 0) n += 65536;
  std::string out;
  text::appendUtf8(out, static_cast<char32_t>(n));
  return Variant(std::move(out));
}

Variant Space(const Variant& n) {
  if (isNull(n)) return Variant::Null;
  // nonNegative must run before the cast, since a negative count would become a huge size_t.
  return Variant(std::string(static_cast<size_t>(nonNegative(n)), ' '));
}

Variant String(const Variant& n, const Variant& ch) {
  if (isNull(n) || isNull(ch)) return Variant::Null;
  long times = nonNegative(n);
  Variant c = plain(ch);
  // A string gives its own first character even if it holds digits; other values are taken as a
  // character code.
  std::string one = c.isString() ? std::string(firstChar(*c.stringPtr())) : Chr(c).str();
  // Checked before the loop, so an empty string raises even for zero copies.
  if (one.empty()) invalidCall();
  std::string out;
  out.reserve(one.size() * static_cast<size_t>(times));
  for (long i = 0; i < times; ++i) out += one;
  return Variant(std::move(out));
}

Variant StrComp(const Variant& a, const Variant& b, const Variant& compare) {
  bool text = textMode(compare);
  if (isNull(a) || isNull(b)) return Variant::Null;
  std::string x = plain(a).str(), y = plain(b).str();
  if (text) return Variant::integer(static_cast<int16_t>(cmpBytes(text::foldCase(x), text::foldCase(y))));
  return Variant::integer(static_cast<int16_t>(cmpBytes(x, y)));
}

Variant StrReverse(const Variant& s) {
  if (isNull(s)) invalidNull();
  // Reversing code points rather than bytes keeps multi-byte characters whole.
  std::u32string cps = text::toCodePoints(plain(s).str());
  std::reverse(cps.begin(), cps.end());
  return Variant(text::fromCodePoints(cps));
}

}  // namespace qw
