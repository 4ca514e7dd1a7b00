// MarkerCut: cutting fetched pages by an item's markers and resolving the
// links found in them (CollectCommon's GetBody, GetArray, GetPaing,
// DefiniteUrl, CheckTheChar, JoinChar and CheckUrl forward here).
//
// Rules kept here:
// - Every cut answers kFalse when it finds nothing and when it is given
//   kFalse, Null or an empty text or marker, so a failure passes along a
//   chain of calls. Nothing raises.
// - body() and paging() search the markers as plain text without regard to
//   case and give back the cut from the text itself; they lower-case the
//   caller's marker variables (the late-bound members pass them by reference).
// - list() takes the markers as regular-expression text: an invalid pattern
//   ("(") or a runaway one ("(a|aa)+$") answers kFalse instead of failing
//   the request. Entries are joined by "$Array$".
// - definiteUrl() treats "http://" and "https://" as absolute and keeps the
//   scheme; its other results keep their historic forms ("?page=2" on
//   http://h/n/list.asp gives http://h/n/?page=2/). More "../" than the page
//   has folders keeps the host.
#pragma once

#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw::collect {

inline constexpr std::string_view kArraySeparator = "$Array$";

class MarkerCut {
 public:
  // The text between the first start marker and the end marker after it.
  static std::string body(const Variant& text, std::string& start, std::string& end, bool withStart, bool withEnd);
  // Every passage "(start).+?(end)" as a "$Array$" list, markers removed
  // unless kept, quotes, blanks and brackets removed.
  static std::string list(const Variant& text, const Variant& start, const Variant& end, bool withStart,
                          bool withEnd);
  // The text between the last start marker before the first end marker and
  // that end marker, without blanks, commas, quotes, angle brackets and
  // "&nbsp;".
  static std::string paging(const Variant& text, std::string& start, std::string& end, bool withStart,
                            bool withEnd);
  // The absolute address of `link` found on the page at `page`, or kFalse.
  static std::string definiteUrl(const Variant& link, const Variant& page);
  // Positions of `text` at which `what` begins (overlaps count).
  static long countOf(std::string_view what, std::string_view text);
  // `url` with "?" or "&" appended so that a parameter can follow.
  static std::string joinChar(std::string_view url);
};

}  // namespace qw::collect
