// Code page 936 at the edges of the system.
//
// Inside, text is UTF-8. Outside (responses, generated files, request
// fields, fetched pages, uploaded text) it is code page 936, read and written
// as the browsers read and write it for a page labelled gb2312, gbk or
// gb18030: through their gb18030 index (host/text/Gb18030Index.h, data
// written from the published index), not the C library's converter, whose
// table differs from theirs at a few sequences (A3 A0, FE 51...).
//
// What we write, a browser reads back as we meant: GBK's two bytes for
// every character GBK holds (the euro sign as A2 E3), four-byte GB18030
// sequences for every other character, and '?' for the 19 Private Use code
// points a browser cannot read back (U+E5E5, whose A3 A0 it reads as U+3000,
// and the 18 whose old two-byte codes now name standard characters:
// U+E78D-E796, U+E81E, U+E826, U+E82B, U+E82C, U+E832, U+E843, U+E854,
// U+E864). Other charsets ("big5", "shift_jis", ...) go through glibc iconv.
#pragma once

#include <string>
#include <string_view>

namespace qw::text {

// UTF-8 -> GB18030 bytes. Invalid UTF-8 input bytes, and the 19 characters
// above, become '?'.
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
// "gb2312", "gbk", "cp936", "x-gbk" and the other labels of the Chinese sets
// are all GB18030, converted as fromCp936 and toCp936 do. Returns false when
// the charset is unknown.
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
