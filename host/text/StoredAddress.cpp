/*
 * Wraps an address in attributes or script text; link and picture build on href and src, so the
 * no-referrer attributes stand before the caller's own, which go in unescaped.
 */
#include "host/text/StoredAddress.h"

#include "host/text/Escape.h"

namespace qw::text {

std::string StoredAddress::href(std::string_view url) {
  return "href=\"" + addressEncode(url) + "\" rel=\"noreferrer noopener\"";
}

std::string StoredAddress::src(std::string_view url) {
  return "src=\"" + addressEncode(url) + "\" referrerpolicy=\"no-referrer\"";
}

std::string StoredAddress::link(std::string_view url, std::string_view html, std::string_view extra) {
  std::string s = "<a " + href(url);
  if (!extra.empty()) s += " " + std::string(extra);
  return s + ">" + std::string(html) + "</a>";
}

std::string StoredAddress::picture(std::string_view url, std::string_view attributes) {
  std::string s = "<img " + src(url);
  if (!attributes.empty()) s += " " + std::string(attributes);
  return s + ">";
}

std::string StoredAddress::openScript(std::string_view url, std::string_view name) {
  // The scheme check sees the plain address first; jsUrlEncode then fits it to the quoted string.
  return "window.open('" + jsUrlEncode(scriptlessAddress(url)) + "','" + jsEncode(name) + "','noopener,noreferrer');";
}

}  // namespace qw::text
