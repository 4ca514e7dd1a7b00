/*
 * Tests addresses and builds markup from those that pass. The tests rest on one another: isLogo on
 * isPageAddress, that on isSiteAddress, and these on the character rule of plain. The markup
 * functions run the tests themselves, so callers may hand them stored values directly.
 */
#include "common/links/LinkAddress.h"

#include "host/text/AsciiText.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::common {

namespace {

// Characters that may end an attribute, open markup or split an address.
bool plain(std::string_view s) {
  // As unsigned char, bytes above 0x7f pass; as signed ones they would be negative and fail the
  // first comparison.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`')
      return false;
  return true;
}

}  // namespace

bool LinkAddress::isSiteAddress(std::string_view url) {
  if (!plain(url)) return false;
  // The length of the scheme, or 0 when there is neither.
  size_t start = text::startsWithNoCase(url, "http://") ? 7 : text::startsWithNoCase(url, "https://") ? 8 : 0;
  if (start == 0) return false;
  std::string_view rest = url.substr(start);
  const size_t end = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, end);
  const size_t at = host.rfind('@');
  if (at != std::string_view::npos) host.remove_prefix(at + 1);  // user information is no host
  return !host.empty() && host.front() != ':' && host.front() != '.';
}

bool LinkAddress::isPageAddress(std::string_view url) {
  if (isSiteAddress(url)) return true;
  // A browser reads "//b.com" as another host, not as a path, hence the look at the second
  // character.
  return plain(url) && url.size() > 1 && url[0] == '/' && url[1] != '/';
}

bool LinkAddress::isLogo(std::string_view logo) { return logo == "http://" || isPageAddress(logo); }

bool LinkAddress::isEmail(std::string_view email) {
  if (!plain(email)) return false;
  const size_t at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view domain = email.substr(at + 1);
  const size_t dot = domain.find('.');
  // Once a dot is found the domain is not empty, so back() is valid. "a@.com" and "a@b." both fail
  // here.
  if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
  for (char c : email)
    if (c == '(' || c == ')' || c == ',' || c == ';' || c == ':') return false;
  return true;
}

// The html is used as given in both results, so the caller encodes it; mail encodes its text
// itself.
std::string LinkAddress::anchor(std::string_view url, std::string_view html, std::string_view extra) {
  if (!isSiteAddress(url)) return std::string(html);
  return text::StoredAddress::link(url, html, extra);
}

std::string LinkAddress::mail(std::string_view email, std::string_view txt, std::string_view extra) {
  if (!isEmail(email)) return text::htmlEncode(txt);
  std::string s = "<a href=\"mailto:" + text::attrEncode(email) + "\"";
  if (!extra.empty()) s += " " + std::string(extra);
  return s + ">" + text::htmlEncode(txt) + "</a>";
}

std::string LinkAddress::picture(std::string_view logo, std::string_view attributes) {
  if (!hasPicture(logo)) return {};
  return text::StoredAddress::picture(logo, attributes);
}

}  // namespace qw::common
