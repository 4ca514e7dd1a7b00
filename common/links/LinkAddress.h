// LinkAddress: what a friend link's address, logo and e-mail may be, and the
// markup made of them. Every save of QW_Link stores only values these tests
// pass, and every page that shows a stored link makes a link, a picture or
// a mailto of a value only when it passes them now (rows stored before the
// tests, or by hand, then show as plain text).
//
// - a site address: "http://" or "https://" (any case), a host, then
//   anything but blanks, quotes, angle brackets, backslashes and control
//   characters;
// - a logo: "http://" alone (no logo), a site address, or a site path
//   ("/..." but not "//"), under the same character rule;
// - an e-mail: a name, "@" and a domain holding a dot, under the same rule
//   and without another "@".
// Pure functions, no state.
#pragma once

#include <string>
#include <string_view>

namespace qw::common {

class LinkAddress {
 public:
  static bool isSiteAddress(std::string_view url);
  static bool isLogo(std::string_view logo);
  // A site address or a site path: what a link of the console may lead to.
  static bool isPageAddress(std::string_view url);
  // A logo that shows a picture (isLogo, not the bare "http://").
  static bool hasPicture(std::string_view logo) { return isLogo(logo) && logo != "http://"; }
  static bool isEmail(std::string_view email);

  // `html` inside a link to `url` (attributes `extra` after the address),
  // or `html` alone when `url` is no site address. The link and the picture
  // are written by text::StoredAddress: they lend no Referer.
  static std::string anchor(std::string_view url, std::string_view html, std::string_view extra = {});
  // `text` (encoded here) as a mailto link to `email`, or as plain text.
  static std::string mail(std::string_view email, std::string_view text, std::string_view extra = {});
  // An <img> of `logo` with `attributes`, or "" when the logo shows none.
  static std::string picture(std::string_view logo, std::string_view attributes);
};

}  // namespace qw::common
