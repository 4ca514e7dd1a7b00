// StoredAddress: the one way a console page writes an address it did not
// write itself (a row's link or picture, a visitor's application, an address
// collected from another site) into its markup.
//
// The console's pages are told apart from every other request by their
// Referer (http::ConsoleGate), so a console page must never lend it to such
// an address: a picture of it would run a console page with no click, a
// link of it with one. Every address written here goes through
// addressEncode (a scheme that runs script becomes "#") and
// - a link carries rel="noreferrer noopener": no Referer, and the new window
//   cannot reach the console's window;
// - a picture or a frame carries referrerpolicy="no-referrer";
// - a window a script opens is opened with "noopener,noreferrer".
// Pure functions, no state.
#pragma once

#include <string>
#include <string_view>

namespace qw::text {

class StoredAddress {
 public:
  // The attributes of a link: href="..." rel="noreferrer noopener".
  static std::string href(std::string_view url);
  // The attributes of a picture or frame: src="..." referrerpolicy="no-referrer".
  static std::string src(std::string_view url);
  // <a href="..." rel="noreferrer noopener" extra>html</a>; `html` is markup
  // the caller has escaped.
  static std::string link(std::string_view url, std::string_view html, std::string_view extra = {});
  // <img src="..." referrerpolicy="no-referrer" attributes>.
  static std::string picture(std::string_view url, std::string_view attributes = {});
  // Script that opens `url` in the window `name` without a Referer or a way
  // back (window.open(..., "noopener,noreferrer")); script text, to be
  // attribute-escaped by a caller that writes it into onclick.
  static std::string openScript(std::string_view url, std::string_view name);
};

}  // namespace qw::text
