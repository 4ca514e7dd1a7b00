/*
 * Converts Variants to other types, to radix text and from leading numeric text. The C* functions
 * wrap the Variant accessors; Hex and Oct share radixText and differ only in bits per digit; Val
 * passes text to valOf, which hands "&H" and "&O" forms to radixPrefix. No state is kept between
 * calls.
 */
#include "host/core/ConversionFunctions.h"

#include <cmath>
#include <cstdlib>

#include "host/core/Error.h"

namespace qw {

namespace {

Variant plain(const Variant& v) { return v.isObject() ? v.value() : v; }

// Two's complement digits of `v` in base 8 or 16.
Variant radixText(const Variant& v0, int bitsPerDigit) {
  Variant v = plain(v0);
  if (v.isNull()) return Variant::Null;
  // The type picks the width: an Integer of -1 gives "FFFF", a Long of -1 gives "FFFFFFFF". The
  // bits are unsigned, so the shift below brings in zeros and the loop ends.
  uint32_t bits;
  if (v.type() == VType::Integer || v.type() == VType::Boolean || v.isEmpty())
    bits = static_cast<uint16_t>(v.integer());
  else
    bits = static_cast<uint32_t>(v.lng());
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Testing at the end makes zero give "0" rather than empty text. The lowest digit comes out
  // first, hence the insertion at the front.
  do {
    out.insert(out.begin(), kDigits[bits & ((1u << bitsPerDigit) - 1)]);
    bits >>= bitsPerDigit;
  } while (bits);
  return Variant(std::move(out));
}

// A character that is no digit gives 99, above both bases, so one comparison with the base ends
// the scan.
int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// "&H..." / "&O..." prefix: as many digits as the base allows.
double radixPrefix(const std::string& s, size_t i, int base) {
  unsigned long long v = 0;
  // Leading zeros count as digits, so "&HFFFF" is -1 but "&H0FFFF" is 65535.
  size_t digits = 0;
  // Stopping once the value passes 32 bits keeps it far from wrapping in 64 bits, so the overflow
  // check below is reliable.
  while (i < s.size() && digitValue(s[i]) < base && v <= 0xFFFFFFFFull) {
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(digitValue(s[i]));
    ++i;
    ++digits;
  }
  if (v > 0xFFFFFFFFull) raise(err::Overflow, "Overflow");
  // Like numeric literals: four hex digits make an Integer, eight a Long.
  if (base == 16 && digits <= 4 && v > 0x7FFF) return static_cast<int16_t>(v);
  if (base == 8 && v <= 0xFFFF && v > 0x7FFF && digits <= 6) return static_cast<int16_t>(v);
  if (v > 0x7FFFFFFF) return static_cast<int32_t>(static_cast<uint32_t>(v));
  return static_cast<double>(v);
}

double valOf(const std::string& raw) {
  std::string s;
  for (char c : raw)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  if (s.size() >= 2 && s[0] == '&') {
    char k = s[1];
    if (k == 'h' || k == 'H') return radixPrefix(s, 2, 16);
    if (k == 'o' || k == 'O') return radixPrefix(s, 2, 8);
    return 0;
  }
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (!digits) return 0;
  std::string num = s.substr(0, i);
  // The exponent counts only if a digit follows: "1e" is 1. A "D" is rewritten as "E" for strtod,
  // so "2D3" is 2000.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t k = j;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
    if (k > j) num += "E" + s.substr(i + 1, k - i - 1);
  }
  // Only the scanned part reaches strtod, which would itself accept forms such as "0x10" or "inf".
  double d = std::strtod(num.c_str(), nullptr);
  if (!std::isfinite(d)) raise(err::Overflow, "Overflow");
  return d;
}

}  // namespace

Variant CStr(const Variant& v) { return Variant(v.str()); }
Variant CInt(const Variant& v) { return Variant::integer(v.integer()); }
Variant CLng(const Variant& v) { return Variant::lng(v.lng()); }
Variant CSng(const Variant& v) { return Variant(v.sng()); }
Variant CDbl(const Variant& v) { return Variant(v.dbl()); }
Variant CBool(const Variant& v) { return Variant(v.boolean()); }
Variant CDate(const Variant& v) { return Variant(v.dateValue()); }

Variant Hex(const Variant& v) { return radixText(v, 4); }
Variant Oct(const Variant& v) { return radixText(v, 3); }

Variant Val(const Variant& v0) {
  Variant v = plain(v0);
  if (v.isNull()) raise(err::InvalidUseOfNull, "Invalid use of Null");
  if (v.isString()) return Variant(valOf(*v.stringPtr()));
  return Variant(valOf(v.str()));
}

}  // namespace qw
