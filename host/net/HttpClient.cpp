/*
 * Runs HTTP requests for page code, one at a time per object. open() checks and stores the
 * request, setRequestHeader() adds to it, and send() runs the whole transfer on a temporary
 * libcurl handle whose callbacks write straight into the object's body, header and status fields.
 * readyState_ holds the order together: adding headers and sending need 1, reading the status
 * needs 4. A failed transfer discards the partial answer and raises an error with the stored
 * credentials masked. The capitalised methods at the end only convert Variant arguments and
 * results.
 */
#include "host/net/HttpClient.h"

#include <algorithm>

#include "host/net/ClientSettings.h"
#include "host/net/CookieJar.h"
#include "host/net/CurlEasy.h"
#include "host/net/ResponseCharset.h"
#include "host/text/AsciiText.h"

namespace qw::net {

namespace {

// A long because libcurl reads this option as one, and CurlEasy::set passes the value on with its
// type unchanged.
constexpr long kMaxRedirects = 5;
using HeaderList = std::vector<std::pair<std::string, std::string>>;


// Page code writes addresses as text; the wire wants ASCII. Bytes outside
// printable ASCII (UTF-8 file names, blanks) are percent-encoded.
std::string wireUrl(std::string_view url) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text::trimWhitespace(url)) {
    // A '%' passes through, so an address that is already encoded is not encoded twice. "a b"
    // becomes "a%20b", and the UTF-8 bytes C3 A9 become "%C3%A9".
    if (c <= 0x20 || c >= 0x7F) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The address as it may appear in an error text: without "user:pass@".
std::string shownUrl(std::string_view url) {
  size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  size_t hostStart = scheme + 3;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  size_t at = url.rfind('@', hostEnd == std::string_view::npos ? url.size() : hostEnd);
  if (at == std::string_view::npos || at < hostStart) return std::string(url);
  return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
}

bool hasHttpScheme(std::string_view url) {
  url = text::trimWhitespace(url);
  return (url.size() > 7 && text::startsWithNoCase(url, "http://")) ||
         (url.size() > 8 && text::startsWithNoCase(url, "https://"));
}

void replaceAll(std::string& s, std::string_view what, std::string_view with) {
  // An empty pattern matches everywhere and the loop would never end. This happens in practice,
  // since failureText() passes a password that may be empty.
  if (what.empty()) return;
  // The search resumes behind the inserted text. Otherwise a password of "*" would be found again
  // inside its own "***" without end.
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + with.size()))
    s.replace(p, what.size(), with);
}

// What the transfer callbacks fill while a request runs.
struct Transfer {
  // The pointers lead into the HttpClient that is sending, so a partial answer is already in its
  // fields if the transfer fails.
  std::string* body;
  HeaderList* headers;
  std::string* statusText;
  size_t cap;
  bool overCap = false;
};

size_t onBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  // Checked before appending, so the body never grows past the cap. libcurl decodes before it
  // calls this, so a small compressed answer that unpacks to a huge one is stopped too.
  if (t->body->size() + len > t->cap) {
    t->overCap = true;
    return 0;  // stops the transfer
  }
  t->body->append(data, len);
  return len;
}

size_t onHeader(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  std::string_view line(data, len);
  if (line.substr(0, 5) == "HTTP/") {
    // A new answer (after a redirect or an interim 100): only the last counts.
    t->headers->clear();
    std::string_view status = text::trimWhitespace(line);
    // The reason text is what follows the second blank: "HTTP/1.1 404 Not Found" gives "Not
    // Found", and "HTTP/1.1 200" gives an empty text.
    size_t sp1 = status.find(' ');
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : status.find(' ', sp1 + 1);
    *t->statusText = sp2 == std::string_view::npos ? "" : std::string(status.substr(sp2 + 1));
    return len;
  }
  // A line that starts with a blank or tab continues the previous header, so it is joined to that
  // value with a single blank.
  if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !t->headers->empty()) {
    t->headers->back().second += " " + std::string(text::trimWhitespace(line));
    return len;
  }
  // Splits at the first colon, so a value such as a time keeps its own. The empty line that ends
  // the headers has no colon and is ignored.
  size_t colon = line.find(':');
  if (colon != std::string_view::npos)
    t->headers->emplace_back(std::string(text::trimWhitespace(line.substr(0, colon))), std::string(text::trimWhitespace(line.substr(colon + 1))));
  return len;
}

std::string failureDescription(CURLcode rc, bool overCap, size_t cap) {
  // The limit can be hit in two ways: libcurl refuses a declared length that is too large, or
  // onBody stops the transfer while counting. The second arrives as a plain write error, which is
  // why the flag is needed.
  if (overCap || rc == CURLE_FILESIZE_EXCEEDED)
    return "The answer is larger than the limit of " + std::to_string(cap) + " bytes";
  switch (rc) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return "The address is not valid";
    case CURLE_COULDNT_RESOLVE_HOST: return "The server name could not be resolved";
    case CURLE_COULDNT_CONNECT: return "A connection with the server could not be established";
    case CURLE_OPERATION_TIMEDOUT: return "The operation timed out";
    case CURLE_TOO_MANY_REDIRECTS:
      return "Too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
    case CURLE_GOT_NOTHING: return "The server closed the connection without answering";
    default: return "The request failed";
  }
}

// Turns the argument of send() into bytes. Empty and Null give no body, and an array gives one
// byte per element from its low eight bits, so 321 becomes 65, "A".
std::string bodyBytes(const Variant& v) {
  if (v.isEmpty() || v.isNull()) return "";
  if (v.isArray()) {
    std::string out;
    for (const Variant& b : v.arr()->data) out.push_back(static_cast<char>(b.lng() & 0xFF));
    return out;
  }
  // A string is taken as it stands, which keeps binary data intact.
  if (const std::string* s = v.stringPtr()) return *s;
  return v.str();
}

}  // namespace

const MemberTable& HttpClient::members() const {
  using M = Members<HttpClient>;
  // Built once and shared by all clients. The entries with -1 take a varying number of arguments;
  // Open and Send check the count themselves.
  static const MemberTable t{
      M::method("open", &HttpClient::Open, -1, AllByVal),
      M::method("setRequestHeader", &HttpClient::SetRequestHeader, 2, AllByVal),
      M::method("send", &HttpClient::Send, -1, AllByVal),
      M::method("abort", &HttpClient::Abort, 0),
      M::method("setTimeouts", &HttpClient::SetTimeouts, 4, AllByVal),
      M::method("waitForResponse", &HttpClient::WaitForResponse, -1, AllByVal),
      M::method("getResponseHeader", &HttpClient::GetResponseHeader, 1, AllByVal),
      M::method("getAllResponseHeaders", &HttpClient::GetAllResponseHeaders, 0),
      M::get("status", &HttpClient::GetStatus),
      M::get("statusText", &HttpClient::GetStatusText),
      M::get("readyState", &HttpClient::GetReadyState),
      M::get("responseBody", &HttpClient::GetResponseBody),
      M::get("responseText", &HttpClient::GetResponseText),
  };
  return t;
}

// Both checks come before the first assignment, so a refused call leaves the previous request and
// answer untouched. A successful one drops the old headers and answer but keeps the limits from
// setTimeouts().
void HttpClient::open(std::string_view method, std::string_view url, std::string user, std::string password) {
  if (text::trimWhitespace(method).empty()) raise(err::InvalidProcedureCall, "The request method is missing", "HttpClient");
  if (!hasHttpScheme(url))
    raise(err::InvalidProcedureCall, "The address is not an http or https address: " + shownUrl(url), "HttpClient");
  method_ = std::string(text::trimWhitespace(method));
  // send() compares the method with upper-case names, so "get" has to become "GET" here.
  for (auto& c : method_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  url_ = wireUrl(url);
  user_ = std::move(user);
  password_ = std::move(password);
  requestHeaders_.clear();
  resetAnswer();
  readyState_ = 1;
}

void HttpClient::setRequestHeader(std::string_view name, std::string_view value) {
  if (readyState_ != 1) raise(err::InvalidProcedureCall, "setRequestHeader needs an opened request", "HttpClient");
  std::string n(text::trimWhitespace(name));
  // A colon would end the name early, and a line break would start another header line.
  if (n.empty() || n.find_first_of(":\r\n") != std::string::npos)
    raise(err::InvalidProcedureCall, "Invalid request header name", "HttpClient");
  std::string v(text::trimWhitespace(value));
  // A header value never spans lines: that would let text inject headers.
  std::replace(v.begin(), v.end(), '\r', ' ');
  std::replace(v.begin(), v.end(), '\n', ' ');
  // Setting the same name twice adds a second entry; it does not replace the first.
  requestHeaders_.emplace_back(std::move(n), std::move(v));
}

// Folds four limits into the two that libcurl is given; 0 stands for no limit of its own. The
// arguments 1000, 2000, 3000, 4000 give 3000 for connecting and 10000 in total. With 1000, 0,
// 3000, 0 the connect limit stays at the process setting, while the total is 4000 because the
// resolve time still counts there.
void HttpClient::setTimeouts(long resolveMs, long connectMs, long sendMs, long receiveMs) {
  long connect = std::max(0L, resolveMs) + std::max(0L, connectMs);
  connectMs_ = connectMs > 0 ? connect : 0;
  long total = connect + std::max(0L, sendMs) + std::max(0L, receiveMs);
  totalMs_ = (sendMs > 0 || receiveMs > 0) ? total : 0;
}

// Allowed in any state. The object needs a new open() before it can send again.
void HttpClient::abort() {
  resetAnswer();
  requestHeaders_.clear();
  readyState_ = 0;
}

// Leaves readyState_ alone, so each caller decides which state follows.
void HttpClient::resetAnswer() {
  status_ = 0;
  statusText_.clear();
  responseHeaders_.clear();
  body_.clear();
}

std::string HttpClient::failureText(const std::string& detail) const {
  std::string text = detail + " (" + method_ + " " + shownUrl(url_) + ")";
  // The password goes first. If the user name were part of it, as "abc" is of "abc123", masking
  // the name first would break the match and leave "123" readable.
  replaceAll(text, password_, "***");
  if (user_.size() >= 3) replaceAll(text, user_, "***");
  return text;
}

void HttpClient::send(std::string_view body) {
  // A completed request leaves the state at 4, so each one needs its own open(). After a failure
  // the state is still 1, and the same request can be sent again with its headers.
  if (readyState_ != 1) raise(err::InvalidProcedureCall, "send needs an opened request", "HttpClient");
  resetAnswer();
  // One copy serves the whole request, so a change made meanwhile cannot mix old and new limits.
  const ClientSettings settings = ClientSettings::get();
  long connectMs = static_cast<long>(settings.connectTimeout.count());
  long totalMs = static_cast<long>(settings.totalTimeout.count());
  // Taking the minimum means an object can shorten the process limits but not extend them.
  if (connectMs_ > 0) connectMs = std::min(connectMs, connectMs_);
  if (totalMs_ > 0) totalMs = std::min(totalMs, totalMs_);

  CurlEasy h;
  Transfer t{&body_, &responseHeaders_, &statusText_, settings.maxBodyBytes};
  h.set(CURLOPT_URL, url_.c_str());
  h.set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Set separately so that a redirect cannot lead to another kind of address, such as a local
  // file.
  h.set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  h.set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  h.set(CURLOPT_FOLLOWLOCATION, 1L);
  h.set(CURLOPT_MAXREDIRS, kMaxRedirects);
  h.set(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  h.set(CURLOPT_TIMEOUT_MS, totalMs);
  // Works only when the server declares a length; onBody covers answers that do not.
  h.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
  h.set(CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl decodes
  h.set(CURLOPT_USERAGENT, settings.userAgent.c_str());
  h.set(CURLOPT_WRITEFUNCTION, onBody);
  h.set(CURLOPT_WRITEDATA, &t);
  h.set(CURLOPT_HEADERFUNCTION, onHeader);
  h.set(CURLOPT_HEADERDATA, &t);
  CookieJar::attach(h.get());
  if (!user_.empty()) {
    h.set(CURLOPT_USERNAME, user_.c_str());
    h.set(CURLOPT_PASSWORD, password_.c_str());
    // With two schemes allowed, libcurl waits for the server's challenge before it chooses one.
    h.set(CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
  }

  // A body passed along with GET or HEAD is not sent.
  if (method_ == "GET") {
    h.set(CURLOPT_HTTPGET, 1L);
  } else if (method_ == "HEAD") {
    h.set(CURLOPT_NOBODY, 1L);
  } else {
    // The body options below already make this a POST; the custom name only replaces the verb, for
    // PUT or DELETE for example.
    if (method_ != "POST") h.set(CURLOPT_CUSTOMREQUEST, method_.c_str());
    // The explicit size lets a body contain zero bytes. libcurl does not copy the data, so it has
    // to stay alive until perform() returns.
    h.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    h.set(CURLOPT_POSTFIELDS, body.data());
  }

  // libcurl counts the body itself; a length given by page code (often
  // in characters, not bytes) would only be wrong. "Expect:" turns off the
  // 100-continue round trip.
  std::vector<std::string> headers{"Expect:"};
  for (const auto& [k, v] : requestHeaders_) {
    if (text::equalsNoCase(k, "Content-Length")) continue;
    // "Name;" is libcurl's notation for a header with an empty value; "Name:" would remove the
    // header instead.
    headers.push_back(v.empty() ? k + ";" : k + ": " + v);
  }
  h.set(CURLOPT_HTTPHEADER, h.list(headers));

  CURLcode rc = h.perform();
  if (rc != CURLE_OK) {
    std::string detail = failureDescription(rc, t.overCap, settings.maxBodyBytes);
    // After a stop by onBody, libcurl would only report a failed write, which would mislead next
    // to the size message.
    if (!t.overCap) detail += ": " + h.errorText(rc);
    // The callbacks may have stored headers and part of a body by now; none of it may pass for an
    // answer.
    resetAnswer();
    raise(err::General, failureText(detail), "HttpClient");
  }
  long code = 0;
  curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &code);
  // Error statuses such as 404 arrive here too and count as complete answers.
  status_ = static_cast<int>(code);
  readyState_ = 4;
}

// Guards only the status and its text. Headers and body are simply empty while there is no answer.
void HttpClient::requireComplete() const {
  if (readyState_ != 4)
    raise(err::General, "The data necessary to complete this operation is not yet available", "HttpClient");
}

int HttpClient::status() const {
  requireComplete();
  return status_;
}

std::string HttpClient::statusText() const {
  requireComplete();
  return statusText_;
}

// Decodes anew on each call from the raw bytes, which stay unchanged for responseBody. Without a
// Content-Type header an empty text is passed.
std::string HttpClient::responseText() const { return decodeBody(body_, responseHeader("Content-Type")); }

std::string HttpClient::responseHeader(std::string_view name) const {
  // Stops at the first match, so of several Set-Cookie headers only one is returned;
  // allResponseHeaders() lists them all.
  for (const auto& [k, v] : responseHeaders_)
    if (text::equalsNoCase(k, name)) return v;
  return "";
}

std::string HttpClient::allResponseHeaders() const {
  std::string out;
  for (const auto& [k, v] : responseHeaders_) out += k + ": " + v + "\r\n";
  return out;
}

void HttpClient::clearCookies() { CookieJar::clear(); }

// ---- member table ----

Variant HttpClient::Open(Args a) {
  if (a.size() < 2 || a.size() > 5) raise(err::WrongArgumentCount, "Wrong number of arguments: open");
  // The third argument, the async flag, is accepted but not read. Missing credentials become empty
  // texts, and an empty user name means no login is set up.
  std::string user = a.size() > 3 ? a[3].text() : "";
  std::string password = a.size() > 4 ? a[4].text() : "";
  open(a[0].str(), a[1].str(), std::move(user), std::move(password));
  return {};
}

Variant HttpClient::SetRequestHeader(Args a) {
  setRequestHeader(a[0].str(), a[1].text());
  return {};
}

Variant HttpClient::Send(Args a) {
  if (a.size() > 1) raise(err::WrongArgumentCount, "Wrong number of arguments: send");
  std::string body = a.size() == 1 ? bodyBytes(a[0]) : "";
  send(body);
  return {};
}

Variant HttpClient::Abort(Args) {
  abort();
  return {};
}

Variant HttpClient::SetTimeouts(Args a) {
  setTimeouts(a[0].lng(), a[1].lng(), a[2].lng(), a[3].lng());
  return {};
}

// Every request completes inside send(), so the wait is always over.
Variant HttpClient::WaitForResponse(Args) { return Variant(true); }

Variant HttpClient::GetStatus(Args) { return Variant(status()); }
Variant HttpClient::GetStatusText(Args) { return Variant(statusText()); }
Variant HttpClient::GetReadyState(Args) { return Variant(readyState_); }
Variant HttpClient::GetResponseBody(Args) { return Variant(body_); }
Variant HttpClient::GetResponseText(Args) { return Variant(responseText()); }
Variant HttpClient::GetResponseHeader(Args a) { return Variant(responseHeader(a[0].str())); }
Variant HttpClient::GetAllResponseHeaders(Args) { return Variant(allResponseHeaders()); }

}  // namespace qw::net
