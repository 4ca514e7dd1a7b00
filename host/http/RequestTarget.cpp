#include "host/http/RequestTarget.h"

#include <vector>

#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::http {

namespace {

bool decodeText(std::string_view bytes, bool utf8, std::string& out) {
  if (utf8) {
    if (!text::isValidUtf8(bytes)) return false;
    out.assign(bytes);
    return true;
  }
  return text::fromCp936(bytes, out);
}

}  // namespace

bool RequestTarget::parse(std::string_view raw, RequestTarget& out) {
  // An absolute-form target carries the scheme and authority first.
  if (raw.substr(0, 7) == "http://" || raw.substr(0, 8) == "https://") {
    size_t slash = raw.find('/', raw.find("//") + 2);
    raw = slash == std::string_view::npos ? std::string_view("/") : raw.substr(slash);
  }
  size_t q = raw.find('?');
  std::string_view rawPath = raw.substr(0, q);
  out.rawQuery = q == std::string_view::npos ? "" : std::string(raw.substr(q + 1));
  if (auto hash = out.rawQuery.find('#'); hash != std::string::npos) out.rawQuery.erase(hash);
  if (rawPath.empty() || rawPath[0] != '/') return false;

  std::string bytes, path;
  if (!text::urlDecodeBytes(rawPath, bytes, false)) return false;
  if (bytes.find('\0') != std::string::npos) return false;
  if (text::isValidUtf8(bytes)) {
    path = std::move(bytes);
  } else if (!text::fromCp936(bytes, path)) {
    return false;
  }
  for (char& c : path)
    if (c == '\\') c = '/';

  std::string norm;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string_view seg(path.data() + i, j - i);
    if (seg == "..") return false;
    if (!seg.empty() && seg != ".") {
      norm += '/';
      norm += seg;
    }
    i = j + 1;
  }
  out.trailingSlash = path.back() == '/' || path.ends_with("/.");
  out.path = norm.empty() ? "/" : (out.trailingSlash ? norm + "/" : norm);
  return true;
}

bool decodeUrlEncoded(std::string_view raw, FieldList& out, bool utf8) {
  size_t i = 0;
  std::string nameBytes, valueBytes, name, value;
  while (i <= raw.size()) {
    size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) amp = raw.size();
    std::string_view piece = raw.substr(i, amp - i);
    i = amp + 1;
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    std::string_view n = piece.substr(0, eq);
    std::string_view v = eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
    nameBytes.clear();
    valueBytes.clear();
    if (!text::urlDecodeBytes(n, nameBytes) || !text::urlDecodeBytes(v, valueBytes)) return false;
    if (!decodeText(nameBytes, utf8, name) || !decodeText(valueBytes, utf8, value)) return false;
    out.add(name, value);
  }
  return true;
}

}  // namespace qw::http
