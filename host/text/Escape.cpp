/*
 * Turns UTF-8 text into forms that can stand in HTML, script literals and URLs, and turns
 * percent-encoded text back into bytes. The HTML writers share one entity table and differ in what
 * they do with line breaks and control characters. An address for an attribute goes through the
 * scheme check first and the attribute writer second, while an address for script is split at its
 * ampersands and the pieces go through the script writer. One URL encoder converts to code page
 * 936 before escaping, the other escapes the UTF-8 bytes directly. No state is kept between calls.
 */
#include "host/text/Escape.h"

#include "host/text/CodePage.h"

namespace qw::text {

namespace {

const char kHex[] = "0123456789ABCDEF";

bool isAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes an unsigned byte because both halves index the digit table: 0xD6 gives 13 and 6, written
// "%D6". A signed char of that value would shift to a negative index.
void appendPercent(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Writes the HTML entity for c, or returns false when c needs none.
bool appendEntity(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; return true;
    case '<': out += "&lt;"; return true;
    case '>': out += "&gt;"; return true;
    case '"': out += "&quot;"; return true;
    case '\'': out += "&#39;"; return true;
    default: return false;
  }
}

}  // namespace

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string htmlEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s)
    if (!appendEntity(out, c)) out += c;
  return out;
}

std::string htmlEncodeLines(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r' || c == '\n') {
      // Steps over the LF of a CR LF pair so the pair gives one break. The check starts only from
      // a CR, so LF followed by CR still gives two.
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out += "<br>";
    } else if (!appendEntity(out, c)) {
      out += c;
    }
  }
  return out;
}

std::string attrEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (char c : s) {
    if (appendEntity(out, c)) continue;
    unsigned char u = static_cast<unsigned char>(c);
    // Compared as unsigned, since with a signed char the bytes of a multi-byte UTF-8 character
    // would count as below 0x20 and be split into entities.
    if (u < 0x20 || u == 0x7F) {
      out += "&#" + std::to_string(u) + ";";
    } else {
      out += c;
    }
  }
  return out;
}

// The scheme check has to see the raw address. Escaped first, a tab inside the scheme would
// already be "&#9;", and those characters would spoil the match.
std::string addressEncode(std::string_view url) { return attrEncode(scriptlessAddress(url)); }

std::string scriptlessAddress(std::string_view url) {
  std::string scheme;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) continue;  // browsers skip these in a scheme
    // Both names looked for have at most 10 letters, so an 11th settles that neither matches and a
    // long relative address isn't scanned to its end. "javascripts:" stops with 11 letters
    // collected and is kept.
    if (c == ':' || scheme.size() > 10) break;
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (scheme == "javascript" || scheme == "vbscript") return "#";
  // Only the local copy was lowercased and stripped; the caller gets the address exactly as it
  // came, blanks included.
  return std::string(url);
}

std::string jsEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 8);
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\'': out += "\\'"; continue;
      case '"': out += "\\\""; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '<': out += "\\x3C"; continue;
      case '>': out += "\\x3E"; continue;
      case '&': out += "\\x26"; continue;
      default: break;
    }
    // U+2028 and U+2029 end a line inside a script literal.
    if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    // Two hex digits are written even for small values, so byte 1 followed by "b" becomes "\x01b"
    // and the script reader takes just the two digits.
    if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::string jsMarkupEncode(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\'': out += "\\'"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '<':
        // Writes only "<" and the backslash; the slash itself is added by the next pass of the
        // loop, which completes "<\/".
        out += i + 1 < s.size() && s[i + 1] == '/' ? "<\\" : "<";
        continue;
      default: break;
    }
    if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    out += c;
  }
  return out;
}

std::string jsUrlEncode(std::string_view url) {
  std::string out;
  // Each pass encodes the piece before the next ampersand, writes the ampersand bare and drops
  // both from the view. The last piece, possibly empty, is encoded after the loop.
  for (size_t amp; (amp = url.find('&')) != std::string_view::npos; url.remove_prefix(amp + 1))
    out += jsEncode(url.substr(0, amp)) + "&";
  return out + jsEncode(url);
}

std::string urlEncode(std::string_view s) {
  // Characters are converted before escaping, so "中" gives two escapes, "%D6%D0", and a character
  // the code page can't hold arrives here as "?" and leaves as "%3F".
  std::string bytes = toCp936(s);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (isAlnum(c)) out += ch;
    else if (c == ' ') out += '+';
    else appendPercent(out, c);
  }
  return out;
}

std::string urlEncodeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out += ch;
    else appendPercent(out, c);
  }
  return out;
}

// `out` is cleared before `s` is read, so `s` must not view the same string. The result is raw
// bytes in whatever charset the sender used; converting them is left to the caller.
bool urlDecodeBytes(std::string_view s, std::string& out, bool plusIsSpace) {
  out.clear();
  out.reserve(s.size());
  bool ok = true;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%') {
      int hi = i + 1 < s.size() ? hexDigitValue(s[i + 1]) : -1;
      int lo = i + 2 < s.size() ? hexDigitValue(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) {
        ok = false;
        out += c;
        // Only the "%" is consumed, so the characters after it are read again by the ordinary
        // rules: "%+" becomes "% " when plus means a blank.
        continue;
      }
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += c;
    }
  }
  return ok;
}

}  // namespace qw::text
