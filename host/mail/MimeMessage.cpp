/*
 * Turns a filled MimeMessage into the text handed to the mail server. render() encodes the body
 * first, because the charset that this step settles on is then used for the headers and named in
 * Content-Type. Names, addresses, the subject and the content type are flattened to one line
 * before they enter a header. The clock and a random number go into the result, so two renders of
 * the same message differ.
 */
#include "host/mail/MimeMessage.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "host/text/CodePage.h"

namespace qw::mail {

namespace {

bool isAscii(std::string_view s) {
  // The loop variable is unsigned because plain char may be signed, and bytes from 0x80 up would
  // then be negative and pass as ASCII.
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// A value on one header line: line breaks become blanks.
std::string oneLine(std::string_view s) {
  // Blanks at both ends go too, so a value of nothing but blanks or line breaks becomes "" and
  // render() leaves its header out.
  std::string out;
  for (char c : s) out += (c == '\r' || c == '\n') ? ' ' : c;
  size_t b = out.find_first_not_of(' ');
  size_t e = out.find_last_not_of(' ');
  return b == std::string::npos ? "" : out.substr(b, e - b + 1);
}

std::string cleanAddress(std::string_view s) {
  std::string out;
  for (char c : oneLine(s))
    if (c != '<' && c != '>' && c != ' ' && c != '"' && c != ',') out += c;
  return out;
}

// Text in the charset; the charset actually used comes back in `used`.
std::string encodeText(std::string_view utf8, std::string_view charset, std::string& used) {
  std::string out;
  if (text::encode(utf8, charset, out)) {
    used = std::string(charset);
    return out;
  }
  // Bytes and charset name change together, so a caller that labels the text with `used` describes
  // what it really holds.
  used = "utf-8";
  return std::string(utf8);
}

// CRLF, a lone CR and a lone LF each become one CRLF: "a\nb\r\nc\r" gives three CRLF line ends.
// The reserve is only a guess at the growth.
std::string normaliseLineEnds(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += "\r\n";
      // Skips the LF of a pair, which would otherwise count as a second line end.
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (s[i] == '\n') {
      out += "\r\n";
    } else {
      out += s[i];
    }
  }
  return out;
}

// Expects line ends already normalised, since only CRLF ends a line here. 998 is the mail
// standard's limit for a line without its CRLF; a last line with no line end is measured too.
bool fitsSevenBit(std::string_view s) {
  if (!isAscii(s)) return false;
  size_t lineStart = 0;
  for (size_t p = s.find("\r\n"); ; p = s.find("\r\n", lineStart)) {
    size_t end = p == std::string_view::npos ? s.size() : p;
    if (end - lineStart > 998) return false;
    if (p == std::string_view::npos) return true;
    lineStart = p + 2;
  }
}

std::string rfc5322Date(std::time_t t) {
  // Fixed English names, because the header must not follow the process's locale.
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm tm{};
  localtime_r(&t, &tm);
  long off = tm.tm_gmtoff / 60;
  char sign = off < 0 ? '-' : '+';
  // The sign is taken off before the division so that it appears once: -210 minutes gives 3 and
  // 30, printed as -0330.
  if (off < 0) off = -off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, sign, off / 60, off % 60);
  return buf;
}

std::string messageId(std::string_view fromAddress) {
  // One generator per thread, seeded at its first use, so concurrent renders need no lock.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  size_t at = fromAddress.rfind('@');
  std::string domain = at == std::string_view::npos ? "localhost" : std::string(fromAddress.substr(at + 1));
  if (domain.empty()) domain = "localhost";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%016llx.%lld", static_cast<unsigned long long>(rng()),
                static_cast<long long>(std::time(nullptr)));
  return "<" + std::string(buf) + "@" + domain + ">";
}

// A display name as a phrase: atoms stay, other ASCII is quoted, the rest encoded.
std::string displayName(std::string_view name, std::string_view charset) {
  std::string n = oneLine(name);
  // Must come before the quoting below, as an encoded word is not recognised inside quotes.
  if (!isAscii(n)) return MimeMessage::encodeHeaderText(n, charset);
  bool plain = true;
  for (char c : n)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos))
      plain = false;
  // "Ann Lee" stays as it is, while "Lee, Ann" and "J. Lee" are quoted because comma and dot are
  // not in the plain set.
  if (plain) return n;
  std::string q = "\"";
  for (char c : n) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

std::string formatAddress(const MailAddress& a, std::string_view charset) {
  std::string addr = cleanAddress(a.address);
  if (oneLine(a.name).empty()) return addr;
  return displayName(a.name, charset) + " <" + addr + ">";
}

std::string addressList(const std::vector<MailAddress>& list, std::string_view charset) {
  std::string out;
  for (const auto& a : list) {
    // Each further address starts a continuation line; the blank after the line break keeps it
    // part of the same header.
    if (!out.empty()) out += ",\r\n ";
    out += formatAddress(a, charset);
  }
  return out;
}

}  // namespace

std::string MimeMessage::base64(std::string_view bytes, size_t lineLength) {
  static const char* tbl = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t col = 0;
  auto put = [&](char c) {
    // The break is written before the next character, not after a full line, so the result never
    // ends in one. Length 0 turns breaking off, as encoded words need.
    if (lineLength && col == lineLength) {
      out += "\r\n";
      col = 0;
    }
    out += c;
    ++col;
  };
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs under two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    put(tbl[v >> 18]);
    put(tbl[(v >> 12) & 63]);
    put(tbl[(v >> 6) & 63]);
    put(tbl[v & 63]);
  }
  if (i < bytes.size()) {
    // One or two bytes are left over: "A" becomes "QQ==" and "AB" becomes "QUI=".
    uint32_t v = uint8_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
    put(tbl[v >> 18]);
    put(tbl[(v >> 12) & 63]);
    put(i + 1 < bytes.size() ? tbl[(v >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

std::string MimeMessage::encodeHeaderText(std::string_view utf8, std::string_view charset) {
  std::string text = oneLine(utf8);
  if (isAscii(text)) return text;
  // 36 encoded bytes give 48 base64 characters: with "=?gb2312?B?" and
  // "?=" a word is 61 long, so even the first, after "Subject: ", keeps its
  // line within 78.
  constexpr size_t kChunk = 36;
  std::string out, chunk, used;
  auto flush = [&] {
    if (chunk.empty()) return;
    // Mail readers drop the white space between neighbouring encoded words, so the split adds no
    // blank to the text.
    if (!out.empty()) out += "\r\n ";
    out += "=?" + used + "?B?" + base64(chunk) + "?=";
    chunk.clear();
  };
  // Sets `used` before the loop, which encodes every character with it.
  encodeText("", charset, used);
  for (char32_t cp : text::toCodePoints(text)) {
    std::string one, oneUtf8, u;
    text::appendUtf8(oneUtf8, cp);
    one = encodeText(oneUtf8, used, u);
    // Closing the word before a character that would not fit keeps characters whole: 36 bytes hold
    // 18 two-byte or 12 three-byte characters.
    if (chunk.size() + one.size() > kChunk) flush();
    chunk += one;
  }
  flush();
  return out;
}

std::string MimeMessage::render() const {
  std::string used;
  std::string bodyBytes = encodeText(normaliseLineEnds(body), charset, used);
  bool sevenBit = fitsSevenBit(bodyBytes);

  std::string h;
  auto header = [&h](std::string_view name, const std::string& value) {
    // An empty value writes no header at all, which is how an unset Reply-To or Cc disappears.
    if (!value.empty()) h += std::string(name) + ": " + value + "\r\n";
  };
  header("Date", rfc5322Date(std::time(nullptr)));
  header("From", formatAddress(from, used));
  header("Reply-To", cleanAddress(replyTo));
  header("To", addressList(to, used));
  header("Cc", addressList(cc, used));
  header("Subject", encodeHeaderText(subject, used));
  header("Message-ID", messageId(cleanAddress(from.address)));
  if (priority >= 1 && priority <= 5) header("X-Priority", std::to_string(priority));
  header("MIME-Version", "1.0");
  std::string type = oneLine(contentType);
  header("Content-Type", (type.empty() ? "text/plain" : type) + "; charset=\"" + used + "\"");
  header("Content-Transfer-Encoding", sevenBit ? "7bit" : "base64");
  h += "\r\n";
  h += sevenBit ? bodyBytes : base64(bodyBytes, 76);
  // The text must end in CRLF. With an empty body the blank line after the headers already
  // provides it.
  if (h.size() < 2 || h.compare(h.size() - 2, 2, "\r\n") != 0) h += "\r\n";
  return h;
}

}  // namespace qw::mail
