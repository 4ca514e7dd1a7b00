#include "host/net/ResponseCharset.h"

#include <cctype>

#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"

namespace qw::net {

namespace {

bool isCharsetChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
}

// The value after the first "charset" at or after `from` in `s`, up to `end`.
std::string charsetAfter(const std::string& s, size_t from, size_t end) {
  size_t p = s.find("charset", from);
  if (p == std::string::npos || p >= end) return "";
  p += 7;
  while (p < end && (s[p] == ' ' || s[p] == '\t')) ++p;
  if (p >= end || s[p] != '=') return "";
  ++p;
  while (p < end && (s[p] == ' ' || s[p] == '"' || s[p] == '\'')) ++p;
  size_t b = p;
  while (p < end && isCharsetChar(s[p])) ++p;
  return s.substr(b, p - b);
}

}  // namespace

std::string charsetOfContentType(std::string_view contentType) {
  std::string ct = text::asciiLower(contentType);
  return charsetAfter(ct, 0, ct.size());
}

std::string charsetOfHtml(std::string_view body) {
  if (body.substr(0, 3) == "\xEF\xBB\xBF") return "utf-8";
  std::string head = text::asciiLower(body.substr(0, 2048));
  for (size_t p = head.find("<meta"); p != std::string::npos; p = head.find("<meta", p + 5)) {
    size_t end = head.find('>', p);
    if (end == std::string::npos) end = head.size();
    std::string cs = charsetAfter(head, p, end);
    if (!cs.empty()) return cs;
  }
  return "";
}

std::string decodeBody(std::string_view body, std::string_view contentType) {
  std::string charset = charsetOfContentType(contentType);
  if (charset.empty() && (contentType.empty() || text::asciiLower(contentType).find("html") != std::string::npos))
    charset = charsetOfHtml(body);
  if (charset == "utf-8" || charset == "utf8") {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  }
  std::string out;
  if (!charset.empty() && text::decode(body, charset, out)) return out;
  return text::fromCp936(body);
}

}  // namespace qw::net
