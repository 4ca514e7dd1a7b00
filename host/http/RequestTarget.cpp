#include "host/http/RequestTarget.h"

#include <vector>

#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw::http {

namespace {

// The form's bytes as text. A sequence that names no character becomes
// U+FFFD: one odd byte must not cost the editor the whole form.
void decodeText(std::string_view bytes, bool utf8, std::string& out) {
  if (utf8)
    text::decode(bytes, "utf-8", out);
  else
    text::fromCp936(bytes, out);
}

// The UTF-16 unit of a "%uXXXX" at `i`, or -1 when none stands there.
long unitAt(std::string_view s, size_t i) {
  if (i + 6 > s.size() || s[i] != '%' || (s[i + 1] != 'u' && s[i + 1] != 'U')) return -1;
  long unit = 0;
  for (size_t k = i + 2; k < i + 6; ++k) {
    int d = text::hexDigitValue(s[k]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

bool isHighSurrogate(long u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(long u) { return u >= 0xDC00 && u <= 0xDFFF; }

// One name or value: "%XX" escapes are bytes of the form's character set,
// "+" a blank, and "%uXXXX" (what a script's escape() writes for a
// character above U+00FF) one UTF-16 unit, a surrogate pair one character.
// A "%u" that makes no character (fewer than four hex digits, a surrogate
// without its partner) stays as typed.
bool decodeField(std::string_view raw, bool utf8, std::string& out) {
  out.clear();
  std::string run, bytes, decoded;  // run: the raw text since the last "%u" character
  auto flushRun = [&] {
    if (run.empty()) return true;
    bool ok = text::urlDecodeBytes(run, bytes);
    if (ok) {
      decodeText(bytes, utf8, decoded);
      out += decoded;
    }
    run.clear();
    return ok;
  };
  size_t i = 0;
  while (i < raw.size()) {
    long unit = raw[i] == '%' ? unitAt(raw, i) : -1;
    long low = isHighSurrogate(unit) ? unitAt(raw, i + 6) : -1;
    if (unit < 0 || isLowSurrogate(unit) || (isHighSurrogate(unit) && !isLowSurrogate(low))) {
      // Plain text, a "%XX" escape, or a broken "%u" whose "%" is kept.
      bool brokenU = raw[i] == '%' && i + 1 < raw.size() && (raw[i + 1] == 'u' || raw[i + 1] == 'U');
      run += brokenU ? std::string_view("%25") : raw.substr(i, 1);
      ++i;
      continue;
    }
    if (!flushRun()) return false;
    if (isHighSurrogate(unit)) {
      text::appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(low) - 0xDC00));
      i += 12;
    } else {
      text::appendUtf8(out, static_cast<char32_t>(unit));
      i += 6;
    }
  }
  return flushRun();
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
  std::string name, value;
  while (i <= raw.size()) {
    size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) amp = raw.size();
    std::string_view piece = raw.substr(i, amp - i);
    i = amp + 1;
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    std::string_view n = piece.substr(0, eq);
    std::string_view v = eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
    if (!decodeField(n, utf8, name) || !decodeField(v, utf8, value)) return false;
    out.add(name, value);
  }
  return true;
}

}  // namespace qw::http
