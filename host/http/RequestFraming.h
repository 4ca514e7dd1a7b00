// RequestFraming: the checks a request head must pass before its body is
// read, so that the front and any proxy before it agree where a request
// ends (RFC 9112). A failing request gets its status and its connection
// is closed after the answer.
//
// 400: a method that is not a token (a NUL in it included); more than one
// Content-Length; Content-Length with Transfer-Encoding; Transfer-Encoding
// on HTTP/1.0; a field name that is not a token (blanks before the colon,
// CR); CR, LF or NUL in a field value; a folded line; HTTP/1.1 without
// exactly one Host (or any request with two).
// 501: a method other than GET, HEAD and POST (the only ones the front and
// its pages serve); a transfer coding other than a single "chunked".
//
// Stateless; safe from any thread.
#pragma once

#include <string_view>
#include <vector>

struct MHD_Connection;

namespace qw::http {

class RequestFraming {
 public:
  struct Field {
    std::string_view name;
    std::string_view value;
  };

  // 0 when the head is sound, else the status to answer.
  static int check(std::string_view method, std::string_view version, const std::vector<Field>& fields);

  // The same for the request libmicrohttpd has just parsed on `c`, whose
  // head begins at `method` and whose target is at `target` (the method and
  // URL texts it handed the request callback, both in its buffer).
  // libmicrohttpd cuts the method and each field value at a NUL and keeps
  // what followed in its buffer; the bytes between the method and the
  // target, and between the parsed names and values, show it, so they are
  // checked too.
  static int check(MHD_Connection* c, const char* method, const char* target, std::string_view version);
};

}  // namespace qw::http
