/*
 * Collects a page's output in two stages and hands it on in parts. Text gathers as UTF-8 in
 * pendingText_, and encodePending() appends it to bytes_ in the response's charset whenever raw
 * bytes, a charset change or a delivery must come after it, so output order is kept. deliver()
 * then empties bytes_ into the sink and closes the headers, after which the header setters raise.
 * The M, Get and Put methods near the end adapt script arguments and results to the rest of the
 * class.
 */
#include "host/page/Response.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include <spdlog/spdlog.h>

#include "host/page/HttpDate.h"
#include "host/text/AsciiText.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"

namespace qw {

namespace {

// NUL goes as well as CR and LF, and the text around them closes up: "a\r\nb" becomes "ab".
std::string headerSafe(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n' && c != '\0') out += c;
  return out;
}

bool isCp936Name(std::string_view cs) {
  for (const char* n : {"gb2312", "gbk", "gb18030", "cp936", "x-gbk", ""})
    if (text::equalsNoCase(cs, n)) return true;
  return false;
}

bool isUtf8Name(std::string_view cs) {
  return text::equalsNoCase(cs, "utf-8") || text::equalsNoCase(cs, "utf8");
}

// A Location value: code page 936 bytes, anything outside printable ASCII
// percent-encoded.
std::string locationValue(std::string_view url) {
  // A "%" is printable and passes through, so escapes already in the URL are not escaped twice:
  // "/a b%20c" becomes "/a%20b%20c".
  std::string bytes = text::toCp936(headerSafe(url));
  std::string out;
  static const char hex[] = "0123456789ABCDEF";
  // Unsigned matters here: byte 0xD6 gives the indexes 13 and 6, so "%D6", while a negative char
  // would index before the table.
  for (unsigned char c : bytes) {
    if (c > 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

const MemberTable& Response::members() const {
  using M = Members<Response>;
  // Built on the first call and then shared by every Response.
  static const MemberTable t{
      M::method("Write", &Response::MWrite, 1, AllByVal),
      M::method("BinaryWrite", &Response::MBinaryWrite, 1, AllByVal),
      M::method("Clear", &Response::MClear, 0),
      M::method("Flush", &Response::MFlush, 0),
      M::method("End", &Response::MEnd, 0),
      M::method("Redirect", &Response::MRedirect, 1, AllByVal),
      M::method("AddHeader", &Response::MAddHeader, 2, AllByVal),
      M::method("AppendToLog", &Response::MAppendToLog, 1, AllByVal),
      M::get("IsClientConnected", &Response::MIsClientConnected),
      M::get("Buffer", &Response::GetBuffer),
      M::put("Buffer", &Response::PutBuffer, 1, AllByVal),
      M::get("Expires", &Response::GetExpires),
      M::put("Expires", &Response::PutExpires, 1, AllByVal),
      M::get("ExpiresAbsolute", &Response::GetExpiresAbsolute),
      M::put("ExpiresAbsolute", &Response::PutExpiresAbsolute, 1, AllByVal),
      M::get("CacheControl", &Response::GetCacheControl),
      M::put("CacheControl", &Response::PutCacheControl, 1, AllByVal),
      M::get("ContentType", &Response::GetContentType),
      M::put("ContentType", &Response::PutContentType, 1, AllByVal),
      M::get("Charset", &Response::GetCharset),
      M::put("Charset", &Response::PutCharset, 1, AllByVal),
      M::get("Status", &Response::GetStatus),
      M::put("Status", &Response::PutStatus, 1, AllByVal),
  };
  return t;
}

void Response::requireHeadersOpen() const {
  if (headersSent_)
    raise(err::General, "The HTTP headers are already written to the client browser", "Response");
}

std::string Response::encodeText(std::string_view utf8) const {
  if (isCp936Name(charset_)) return text::toCp936(utf8);
  if (isUtf8Name(charset_)) return std::string(utf8);
  std::string out;
  // When text::encode() reports failure for this charset, the text still goes out, as code page
  // 936.
  if (text::encode(utf8, charset_, out)) return out;
  return text::toCp936(utf8);
}

void Response::encodePending() {
  if (pendingText_.empty()) return;
  bytes_ += encodeText(pendingText_);
  pendingText_.clear();
}

void Response::Write(std::string_view utf8) {
  if (ended_) return;
  pendingText_.append(utf8);
  if (!buffer_) Flush();
}

void Response::Write(const Variant& v) { Write(std::string_view(v.text())); }

void Response::BinaryWrite(std::string_view bytes) {
  if (ended_) return;
  // Earlier text must reach bytes_ first, or the raw bytes would overtake it.
  encodePending();
  bytes_.append(bytes);
  if (!buffer_) Flush();
}

// Discards only what has not been delivered; status, headers and parts already sent stay as they
// are.
void Response::Clear() {
  pendingText_.clear();
  bytes_.clear();
}

// Runs even with nothing to send, so an empty answer still reaches the sink with its headers and
// its final flag.
void Response::deliver(bool final) {
  encodePending();
  // Set before the sink is called, so headers count as sent even if the sink throws.
  headersSent_ = true;
  if (sink_) {
    sink_->deliver(*this, std::move(bytes_), final);
  } else {
    sent_ += bytes_;
  }
  // A moved-from string has no guaranteed content; clearing it makes the next part start empty.
  bytes_.clear();
}

void Response::Flush() {
  // After End() nothing more is flushed here; the bytes left over wait for finish(), which sends
  // them as the final part.
  if (ended_ || finished_) return;
  deliver(false);
}

void Response::finish() {
  if (finished_) return;
  // Both flags are set before the delivery, so a repeated call returns at once even if the first
  // one threw.
  finished_ = true;
  ended_ = true;
  deliver(true);
}

void Response::End() {
  ended_ = true;
  throw ResponseEnded{};
}

void Response::Redirect(std::string_view url) {
  requireHeadersOpen();
  std::string loc = locationValue(url);
  Clear();
  status_ = "302 Object moved";
  // Status and Location must be in place before the Write below: with buffering off it flushes at
  // once and fixes the headers.
  added_.emplace_back("Location", loc);
  Write("<head><title>Object moved</title></head><body><h1>Object Moved</h1>This object may be found <a HREF=\"" +
        text::addressEncode(loc) + "\">here</a>.</body>\r\n");
  End();
}

void Response::AddHeader(std::string_view name, std::string_view value) {
  requireHeadersOpen();
  std::string n = headerSafe(name);
  if (n.empty()) return;
  // Appended, not replaced: adding the same name twice sends two headers, in the order added.
  added_.emplace_back(std::move(n), headerSafe(value));
}

bool Response::IsClientConnected() const { return sink_ ? sink_->clientConnected() : true; }

void Response::setBuffer(bool on) {
  requireHeadersOpen();
  buffer_ = on;
}

void Response::setExpires(int minutes) {
  requireHeadersOpen();
  expiresMinutes_ = minutes;
  // Widened before multiplying, so a large minute count does not overflow int. A negative count
  // gives a past date: -1 is 60 seconds ago. setExpiresAbsolute() fills the same header text, so
  // the later call wins.
  expiresHeader_ = http::formatHttpDate(std::time(nullptr) + static_cast<std::time_t>(minutes) * 60);
}

void Response::setExpiresAbsolute(double dateSerial) {
  requireHeadersOpen();
  expiresAbsolute_ = Variant::date(dateSerial);
  expiresHeader_ = http::formatHttpDate(http::timeFromDateSerial(dateSerial));
}

void Response::setCacheControl(std::string_view v) {
  requireHeadersOpen();
  cacheControl_ = headerSafe(v);
}

void Response::setContentType(std::string_view v) {
  requireHeadersOpen();
  contentType_ = headerSafe(v);
}

void Response::setCharset(std::string_view v) {
  requireHeadersOpen();
  // Text already written keeps the charset it was written under.
  encodePending();
  charset_ = headerSafe(v);
  charsetSet_ = true;
}

void Response::setStatus(std::string_view v) {
  requireHeadersOpen();
  std::string s = headerSafe(v);
  size_t i = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  // Exactly three leading digits are required: "404 Not Found" stops at 3 and passes, "4040" stops
  // at 4 and "OK" at 0, and both raise. statusCode() relies on this when it converts the first
  // three characters.
  if (i != 3) raise(err::InvalidProcedureCall, "Invalid status string", "Response");
  status_ = s;
}

int Response::statusCode() const { return std::stoi(status_.substr(0, 3)); }

Response::HeaderList Response::headers() const {
  HeaderList h;
  std::string ct = contentType_;
  bool textual = text::startsWithNoCase(ct, "text/");
  // The default "text/html" leaves as "text/html; charset=gb2312", while "image/png" gets a
  // charset only after setCharset() was called. A type that already contains "charset" is left
  // alone.
  if (!charset_.empty() && (textual || charsetSet_) && ct.find("charset") == std::string::npos)
    ct += "; charset=" + charset_;
  h.emplace_back("Content-Type", ct);
  if (!cacheControl_.empty()) h.emplace_back("Cache-Control", cacheControl_);
  if (!expiresHeader_.empty()) h.emplace_back("Expires", expiresHeader_);
  h.insert(h.end(), added_.begin(), added_.end());
  return h;
}

Variant Response::MWrite(Args a) {
  Write(a[0]);
  return {};
}
Variant Response::MBinaryWrite(Args a) {
  const Variant& v = a[0];
  if (v.isArray()) {
    std::string bytes;
    // Each element contributes its low byte: 321 & 0xFF is 65, the byte "A".
    for (const Variant& b : v.arr()->data) bytes += static_cast<char>(b.lng() & 0xFF);
    BinaryWrite(bytes);
  } else {
    BinaryWrite(v.text());
  }
  return {};
}
Variant Response::MClear(Args) {
  Clear();
  return {};
}
Variant Response::MFlush(Args) {
  Flush();
  return {};
}
// End() and Redirect() leave by exception, so neither adapter has a value to return.
Variant Response::MEnd(Args) { End(); }
Variant Response::MRedirect(Args a) { Redirect(a[0].str()); }
Variant Response::MAddHeader(Args a) {
  AddHeader(a[0].str(), a[1].text());
  return {};
}
void Response::AppendToLog(std::string_view text) {
  std::string line;
  // Control characters become spaces, which keeps the text on one log line. The cast stops UTF-8
  // bytes from 0x80 up from comparing as negative and being blanked too.
  for (char c : text) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  spdlog::warn("page log: {}", line);
}
Variant Response::MAppendToLog(Args a) {
  AppendToLog(a[0].text());
  return {};
}
Variant Response::MIsClientConnected(Args) { return IsClientConnected(); }
Variant Response::GetBuffer(Args) { return buffer_; }
Variant Response::PutBuffer(Args a) {
  setBuffer(a[0].boolean());
  return {};
}
Variant Response::GetExpires(Args) { return Variant(static_cast<long>(expiresMinutes_)); }
Variant Response::PutExpires(Args a) {
  setExpires(a[0].lng());
  return {};
}
Variant Response::GetExpiresAbsolute(Args) { return expiresAbsolute_; }
Variant Response::PutExpiresAbsolute(Args a) {
  setExpiresAbsolute(a[0].dateValue().serial);
  return {};
}
Variant Response::GetCacheControl(Args) { return cacheControl_; }
Variant Response::PutCacheControl(Args a) {
  setCacheControl(a[0].str());
  return {};
}
Variant Response::GetContentType(Args) { return contentType_; }
Variant Response::PutContentType(Args a) {
  setContentType(a[0].str());
  return {};
}
Variant Response::GetCharset(Args) { return charset_; }
Variant Response::PutCharset(Args a) {
  setCharset(a[0].str());
  return {};
}
Variant Response::GetStatus(Args) { return status_; }
Variant Response::PutStatus(Args a) {
  setStatus(a[0].str());
  return {};
}

}  // namespace qw
