// Letter case for UTF-8 text, as the language's UCase/LCase and its text
// compare mode see it.
//
// Covers ASCII, Latin-1, the pinyin letters of Latin Extended-A, Greek,
// Cyrillic and the full-width Latin letters. Every mapping keeps the UTF-8
// byte length of the character, so a folded string lines up byte for byte
// with the original: offsets found in one are valid in the other.
#pragma once

#include <string>
#include <string_view>

namespace qw::text {

char32_t toLowerCp(char32_t cp);
char32_t toUpperCp(char32_t cp);

std::string toLower(std::string_view utf8);
std::string toUpper(std::string_view utf8);

// Case-folded form for text comparison (lower case).
inline std::string foldCase(std::string_view utf8) { return toLower(utf8); }

}  // namespace qw::text
