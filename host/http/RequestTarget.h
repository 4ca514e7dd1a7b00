// RequestTarget: the request line's target split and decoded into a site
// path and the raw query string, and the decoding of urlencoded fields.
//
// The path is percent-decoded, read as UTF-8 when it is valid UTF-8 and as
// code page 936 otherwise, "\" taken as "/", "." segments and repeated
// slashes dropped. A ".." segment, a NUL, a bad escape or bytes that are
// neither encoding make the target invalid (the front answers 400).
// Query strings and urlencoded forms are code page 936 (a browser on a
// gb2312 page sends them so, in its gbk encoder's bytes: 0x80 for the euro
// sign) read as the browsers read it (text::fromCp936); a byte sequence that
// names no character becomes U+FFFD, and only a bad escape makes them
// invalid. In fields "%uXXXX" (a script's escape() of a character
// above U+00FF) is one UTF-16 unit, a surrogate pair one character; a
// "%u" that makes no character stays as typed.
#pragma once

#include <string>
#include <string_view>

#include "host/page/FieldList.h"

namespace qw::http {

struct RequestTarget {
  std::string path;      // "/admin/Main.asp"
  std::string rawQuery;  // without "?"
  bool trailingSlash = false;

  static bool parse(std::string_view rawUri, RequestTarget& out);
};

// Adds the fields of `raw` ("a=1&b=%D6%D0") to `out`; `utf8` reads the
// bytes as UTF-8 instead of code page 936.
bool decodeUrlEncoded(std::string_view raw, FieldList& out, bool utf8 = false);

}  // namespace qw::http
