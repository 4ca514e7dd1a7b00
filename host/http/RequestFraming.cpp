#include "host/http/RequestFraming.h"

#include <microhttpd.h>

#include <cstring>

#include "host/text/AsciiText.h"

namespace qw::http {

namespace {

// RFC 9110 token characters.
bool isToken(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// The methods the front serves: pages take GET, HEAD and POST, static
// files GET and HEAD.
bool served(std::string_view method) { return method == "GET" || method == "HEAD" || method == "POST"; }

bool hasLineBreakOrNul(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; }

// True when the list of codings (the Transfer-Encoding lines joined by ",")
// names "chunked" and nothing else.
bool onlyChunked(std::string_view codings) {
  int chunked = 0;
  size_t i = 0;
  while (i <= codings.size()) {
    size_t j = codings.find(',', i);
    if (j == std::string_view::npos) j = codings.size();
    std::string_view item = text::trimWhitespace(codings.substr(i, j - i));
    i = j + 1;
    if (item.empty()) continue;  // a list may have empty elements
    if (!text::equalsNoCase(item, "chunked")) return false;
    ++chunked;
  }
  return chunked == 1;
}

// Bytes that may lie between what libmicrohttpd parsed out of a head: the
// NULs it wrote over colons and line ends, and blanks.
bool onlyGap(const char* from, const char* to) {
  for (const char* p = from; p < to; ++p)
    if (*p != '\0' && *p != ' ' && *p != '\t') return false;
  return true;
}

struct RawField {
  const char* name;
  size_t nameSize;
  const char* value;
  size_t valueSize;
};

}  // namespace

int RequestFraming::check(std::string_view method, std::string_view version, const std::vector<Field>& fields) {
  if (!isToken(method)) return 400;
  int hosts = 0, lengths = 0;
  bool coded = false;
  std::string codings;
  for (const Field& f : fields) {
    if (!isToken(f.name) || hasLineBreakOrNul(f.value)) return 400;
    if (text::equalsNoCase(f.name, "Host")) {
      ++hosts;
    } else if (text::equalsNoCase(f.name, "Content-Length")) {
      ++lengths;
    } else if (text::equalsNoCase(f.name, "Transfer-Encoding")) {
      coded = true;
      codings.append(f.value).push_back(',');
    }
  }
  if (hosts > 1 || (hosts == 0 && version == MHD_HTTP_VERSION_1_1)) return 400;
  if (lengths > 1) return 400;
  if (coded) {
    if (lengths || version == MHD_HTTP_VERSION_1_0) return 400;
    if (!onlyChunked(codings)) return 501;
  }
  return served(method) ? 0 : 501;
}

int RequestFraming::check(MHD_Connection* c, const char* method, const char* target, std::string_view version) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
  const char* end = info ? method + info->header_size : nullptr;
  // The request line as received: the method, the space after it (which
  // libmicrohttpd wrote over with a NUL), perhaps more spaces, the target.
  // Anything else before the target is what followed a NUL in the method.
  size_t methodSize = std::strlen(method);
  if (target && end) {
    const char* gap = method + methodSize + 1;
    if (target < gap || target >= end) return 400;
    for (const char* p = gap; p < target; ++p)
      if (*p != ' ') return 400;
  }
  std::vector<RawField> raw;
  MHD_get_connection_values_n(
      c, MHD_HEADER_KIND,
      [](void* cls, MHD_ValueKind, const char* k, size_t ks, const char* v, size_t vs) -> MHD_Result {
        static_cast<std::vector<RawField>*>(cls)->push_back({k, ks, v ? v : "", v ? vs : 0});
        return MHD_YES;
      },
      &raw);
  std::vector<Field> fields;
  fields.reserve(raw.size());
  for (const RawField& f : raw) fields.push_back({{f.name, f.nameSize}, {f.value, f.valueSize}});
  if (int status = check({method, methodSize}, version, fields)) return status;

  // The rest of the head as received: the target and the version
  // (rewritten in place as the target is decoded, so not looked at), then
  // each field where it came. A field found elsewhere was moved by
  // folding; anything but NULs and blanks between the fields is what
  // followed a NUL.
  if (!end || raw.empty()) return 0;
  const char* pos = raw.front().name;
  if (pos < method) return 400;
  for (const RawField& f : raw) {
    const char* nameEnd = f.name + f.nameSize;
    if (f.name < pos || nameEnd > end || !onlyGap(pos, f.name)) return 400;
    pos = nameEnd;
    if (f.valueSize == 0) continue;  // an empty value may point anywhere
    const char* valueEnd = f.value + f.valueSize;
    if (f.value < pos || valueEnd > end || !onlyGap(pos, f.value)) return 400;
    pos = valueEnd;
  }
  return onlyGap(pos, end) ? 0 : 400;
}

}  // namespace qw::http
