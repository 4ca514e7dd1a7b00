/*
 * Turns a number or text into a colour number: hex after # or &H is parsed here, while other
 * values, decimal text included, go to the Variant's own conversion.
 */
#include "host/image/ColorValue.h"

#include <cctype>

#include "host/core/Error.h"

namespace qw::image {

long ColorValue::number(const Variant& v) {
  if (!v.isString()) return static_cast<long>(v.int64());
  std::string s = v.str();
  size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  s = b == std::string::npos ? "" : s.substr(b, e - b + 1);
  std::string hex;
  if (!s.empty() && s[0] == '#') hex = s.substr(1);
  else if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) hex = s.substr(2);
  if (!hex.empty() && (hex.back() == '&')) hex.pop_back();  // "&HFF0000&" (Long suffix)
  if (hex.empty()) return static_cast<long>(v.int64());
  long n = 0;
  for (char c : hex) {
    // Tested before the multiplication: n is at most 0xFFFFFFF here, so the new value stays within
    // 0xFFFFFFFF.
    if (!std::isxdigit(static_cast<unsigned char>(c)) || n > 0xFFFFFFF)
      raise(err::TypeMismatch, "Type mismatch: colour '" + s + "'", "Image");
    n = n * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
  }
  return n;
}

}  // namespace qw::image
