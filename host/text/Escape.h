// Escapers for values written into markup, script and addresses. Output code
// sends every value from a request or the database through one of these,
// except where the value is markup by design.
#pragma once

#include <string>
#include <string_view>

namespace qw::text {

// HTML text: & < > " ' become entities.
std::string htmlEncode(std::string_view s);
// Plain text shown with its lines: as htmlEncode, each line break (CR LF,
// CR or LF) written as "<br>".
std::string htmlEncodeLines(std::string_view s);
// HTML attribute value (quoted with " or '): as htmlEncode, plus control
// characters as numeric entities.
std::string attrEncode(std::string_view s);
// A stored address written into href or src: as attrEncode, except that an
// address whose scheme runs script ("javascript:" or "vbscript:", in any
// case, with the blanks and control characters a browser skips) becomes
// "#", so a link or picture of it can run nothing.
std::string addressEncode(std::string_view url);
// The address rule alone, for an address written into script (window.open,
// location.href) before its own escaper: `url`, or "#" when its scheme runs
// script as above.
std::string scriptlessAddress(std::string_view url);
// Body of a JavaScript string literal, quoted with ' or ": backslash, both
// quotes, line breaks, "<" and ">" (so "</script>" cannot close the block),
// "&", U+2028/U+2029 escaped.
std::string jsEncode(std::string_view s);
// Body of a single-quoted JavaScript string that carries markup (the
// document.write('...') of a snippet file): only backslash, "'", CR, LF,
// U+2028/U+2029 are escaped and "</" is written "<\/", so the markup cannot
// end the string, the statement or a script block; every other byte stays
// as it is (markup without those comes out unchanged).
std::string jsMarkupEncode(std::string_view s);
// An address in a script string (location.href='...'): as jsEncode, but
// "&" stays as it is, so the query separators read as written (a script in
// a <script> block needs no escape for "&").
std::string jsUrlEncode(std::string_view url);
// Server.URLEncode: percent-encodes the code page 936 bytes of `s` (upper-
// case hex), writes a blank as "+", and keeps only the ASCII letters and
// digits unchanged; every other byte, punctuation included, is escaped.
// Decoders accept this form whatever set they expect unescaped.
std::string urlEncode(std::string_view s);
// Percent-encoding for a path segment or query value in UTF-8 (RFC 3986
// unreserved kept), for addresses we build ourselves.
std::string urlEncodeUtf8(std::string_view s);
// The value of one hexadecimal digit, or -1.
int hexDigitValue(char c);
// Decodes %XX and "+" into bytes. Returns false on a malformed escape
// (the bad escape is kept as it stands in `out`).
bool urlDecodeBytes(std::string_view s, std::string& out, bool plusIsSpace = true);

}  // namespace qw::text
