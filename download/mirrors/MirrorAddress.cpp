/*
 * Judges request values by their characters alone, without any lookup; the form, save and delete
 * pages share serverKey, so they agree on what a key is.
 */
#include "download/mirrors/MirrorAddress.h"

#include "host/text/AsciiText.h"

#include <cctype>

namespace qw::download {

namespace {

bool plainCharacters(std::string_view s) {
  // The bytes are read as unsigned: with a signed char, those from 0x80 up would be negative,
  // count as below the blank, and Chinese text would be refused.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  return true;
}

// `s` begins with one of `schemes` ("http://") in any case and a host follows.
bool withScheme(std::string_view s, std::initializer_list<std::string_view> schemes) {
  for (std::string_view scheme : schemes) {
    if (s.size() <= scheme.size() || !text::startsWithNoCase(s, scheme)) continue;
    const char host = s[scheme.size()];
    return host != '/' && host != '?' && host != '#' && host != ':' && host != '@';
  }
  return false;
}

}  // namespace

std::optional<long> serverKey(std::string_view text) {
  // Nine digits reach at most 999999999, which fits even a 32-bit long, so the sum below cannot
  // overflow. A sign or blank gives no key; callers trim first.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool validServerUrl(std::string_view url) {
  return plainCharacters(url) && withScheme(url, {"http://", "https://", "ftp://"});
}

bool validServerLogo(std::string_view logo) {
  if (logo.empty()) return true;
  if (!plainCharacters(logo)) return false;
  // Browsers read //host/a.gif as an address on another host, so a second slash is refused; a lone
  // / passes.
  if (logo[0] == '/') return logo.size() == 1 || logo[1] != '/';
  return withScheme(logo, {"http://", "https://"});
}

}  // namespace qw::download
