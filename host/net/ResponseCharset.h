// How a fetched body becomes text: the character set the answer declares.
//
// Order of precedence: the charset parameter of the Content-Type header;
// then, for an HTML body (or one without a content type), a byte-order
// mark or a <meta charset> / http-equiv declaration within the first 2 KB;
// then code page 936, the encoding of the sites this system serves. A
// charset that the converter does not know also falls back to 936.
#pragma once

#include <string>
#include <string_view>

namespace qw::net {

// "text/html; charset=GBK" -> "gbk"; "" when the value names none.
std::string charsetOfContentType(std::string_view contentType);
// The charset declared in the head of an HTML document; "" when none.
std::string charsetOfHtml(std::string_view body);
// The body decoded to UTF-8 under the rules above.
std::string decodeBody(std::string_view body, std::string_view contentType);

}  // namespace qw::net
