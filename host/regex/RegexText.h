// RegexText: the UTF-8 rules the matcher relies on.
//
// PCRE2 is told not to re-check subjects (re-checking on every match of a
// loop costs far more than the match), so every subject passes through
// ensureUtf8 once. Its test is exactly as strict as PCRE2's: no overlong
// forms, no surrogates, nothing above U+10FFFF; each offending byte becomes
// U+FFFD. Character positions are counted in code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qw::regex {

class RegexText {
 public:
  // Returns `s` itself when valid, otherwise a repaired copy in `storage`.
  static std::string_view ensureUtf8(std::string_view s, std::string& storage);
  // Length in bytes of the valid sequence at s[i], or 0 when invalid.
  static size_t sequenceLength(std::string_view s, size_t i);
  // Code points in s[from, to).
  static size_t countChars(std::string_view s, size_t from, size_t to);
  // Byte length of the character starting at s[i] (1 at the end).
  static size_t charLength(std::string_view s, size_t i);
};

}  // namespace qw::regex
