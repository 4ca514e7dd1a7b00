// The request-target and form decoders on any bytes: a target that parses
// is a clean site path that parses back to itself once re-encoded; decoded
// fields are UTF-8 and read the same once written back as a browser would.
#include "fuzz/FuzzTarget.h"
#include "host/http/RequestTarget.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

using namespace qw;

namespace {

void checkTarget(std::string_view input) {
  http::RequestTarget t;
  if (!http::RequestTarget::parse(input, t)) return;
  const std::string& p = t.path;
  QW_FUZZ_CHECK(!p.empty() && p[0] == '/');
  QW_FUZZ_CHECK(text::isValidUtf8(p));
  QW_FUZZ_CHECK(p.find('\0') == std::string::npos && p.find('\\') == std::string::npos);
  QW_FUZZ_CHECK(p == "/" || p.find("//") == std::string::npos);
  QW_FUZZ_CHECK(("/" + p + "/").find("/../") == std::string::npos);
  QW_FUZZ_CHECK(("/" + p + "/").find("/./") == std::string::npos);
  QW_FUZZ_CHECK(p == "/" || p.ends_with('/') == t.trailingSlash);

  // Each segment percent-encoded again: the same path comes back.
  std::string again;
  for (size_t i = 1; i <= p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    if (j > i) again += "/" + text::urlEncodeUtf8(p.substr(i, j - i));
    i = j + 1;
  }
  if (again.empty() || t.trailingSlash) again += "/";
  http::RequestTarget back;
  QW_FUZZ_CHECK(http::RequestTarget::parse(again, back));
  QW_FUZZ_CHECK(back.path == p && back.rawQuery.empty());
  QW_FUZZ_CHECK(p == "/" || back.trailingSlash == t.trailingSlash);
}

bool roundTripsInCp936(const std::string& s) { return text::fromCp936(text::toCp936(s)) == s; }

void checkForm(std::string_view input, bool utf8) {
  FieldList f;
  if (!http::decodeUrlEncoded(input, f, utf8)) return;
  std::string raw;
  bool lossless = true;
  for (const auto& [name, value] : f.all()) {
    QW_FUZZ_CHECK(text::isValidUtf8(name) && text::isValidUtf8(value));
    lossless = lossless && roundTripsInCp936(name) && roundTripsInCp936(value);
    if (!raw.empty()) raw += '&';
    raw += text::urlEncode(name) + "=" + text::urlEncode(value);
  }
  // Server.URLEncode's form is what a code page 936 page submits.
  if (!lossless) return;
  FieldList back;
  QW_FUZZ_CHECK(http::decodeUrlEncoded(raw, back, false));
  QW_FUZZ_CHECK(back.all() == f.all());
}

}  // namespace

QW_FUZZ_TARGET(RequestDecoders) {
  checkTarget(input);
  checkForm(input, false);
  checkForm(input, true);
  std::string bytes;
  text::urlDecodeBytes(input, bytes);
  QW_FUZZ_CHECK(bytes.size() <= input.size());
}
