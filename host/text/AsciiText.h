// ASCII helpers for protocol and settings text: header and setting names,
// charset labels, connection-string keys. Only A-Z and a-z change case, and
// only blanks, tabs and line ends are trimmed; other bytes (UTF-8 included)
// pass through untouched. Text shown to people folds case with CaseFold.h.
#pragma once

#include <string>
#include <string_view>

namespace qw::text {

std::string asciiLower(std::string_view s);
std::string asciiUpper(std::string_view s);
// The case-blind compare of names (header, field, column, member, class and
// charset names, address schemes, file extensions): only A-Z and a-z fold,
// whatever the locale. The one copy of this rule.
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);
// `s` without leading and trailing blanks, tabs, CR and LF.
std::string_view trimWhitespace(std::string_view s);
// The first occurrence of `needle` in `s` at or after `from`, or npos; in
// time linear in the text whatever the needle (two-way search), where
// std::string::find can take text times needle on repetitive text.
size_t findText(std::string_view s, std::string_view needle, size_t from = 0);
// Replaces every occurrence of `from` (not empty) in `s` by `to`, exactly
// (letter case counts), left to right, without rescanning what was put in.
// Returns the number of replacements.
size_t replaceAll(std::string& s, std::string_view from, std::string_view to);

}  // namespace qw::text
