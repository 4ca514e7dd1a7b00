// Code page 936 at the edges of the system.
//
// Inside, text is UTF-8. Outside (responses, generated files, request
// fields, fetched pages, uploaded text) it is code page 936. We encode to
// GB18030, which is byte-identical to GBK for every character GBK holds and
// loses nothing else but the 24 Private Use code points whose codes
// GB18030-2022 gave to standard characters (U+E78D-E796, U+E816...; glibc
// 2.36 on): those are written as '?'. We decode GB18030 (a superset of GBK
// and GB2312).
// Conversion uses glibc iconv under the names "GB18030"/"GBK"/"CP936";
// never "GB" (a British set).
#pragma once

#include <string>
#include <string_view>

namespace qw::text {

// UTF-8 -> GB18030 bytes. Invalid UTF-8 input bytes, and characters
// GB18030 cannot write, become '?'.
std::string toCp936(std::string_view utf8);

// GB18030/GBK bytes -> UTF-8, read as the browsers' gbk and gb18030
// decoder reads them: a lone 0x80 (what their gbk encoder writes for the
// euro sign) is U+20AC, four-byte sequences are characters outside GBK, and
// a sequence that names no character is one U+FFFD (the ASCII byte after a
// bad lead byte is read again). Returns false (and leaves `out` with that
// lenient text) when anything was replaced.
bool fromCp936(std::string_view bytes, std::string& out);
// Lenient form: invalid sequences become U+FFFD.
std::string fromCp936(std::string_view bytes);

// Any charset iconv knows ("utf-8", "gb2312", "big5", ...) -> UTF-8, and back.
// "gb2312", "gbk", "cp936" and "x-gbk" are all read as GB18030. Returns false
// when the charset is unknown.
bool decode(std::string_view bytes, std::string_view charset, std::string& out);
bool encode(std::string_view utf8, std::string_view charset, std::string& out);

// True when `s` is valid UTF-8.
bool isValidUtf8(std::string_view s);

// Code points of UTF-8 text, and back; invalid bytes decode as U+FFFD.
std::u32string toCodePoints(std::string_view utf8);
std::string fromCodePoints(std::u32string_view cps);
void appendUtf8(std::string& out, char32_t cp);

// Number of characters (code points) in UTF-8 text. A malformed byte counts
// as one character, here and in the two helpers below.
size_t charCount(std::string_view utf8);
// Byte index of the character after the one starting at byte `i`.
size_t nextChar(std::string_view utf8, size_t i);
// Byte index where character number `n` (0-based) starts; the size of the
// text when it holds fewer characters.
size_t charOffset(std::string_view utf8, size_t n);

// Display width: 2 for a character that code page 936 writes in two (or
// four) bytes, 1 for any other. The one owner of this rule.
int charWidth(char32_t cp);
size_t displayWidth(std::string_view utf8);

}  // namespace qw::text
