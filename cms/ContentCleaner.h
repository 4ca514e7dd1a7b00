// ContentCleaner: makes HTML safe to show on the site's origin. The collector
// applies it last to everything it stores or shows in the console, and the
// channel and announcement saves to markup that an administrator other than
// the super administrator writes (SavedMarkup). Pattern cleaners miss what a
// browser still runs (a script element holding a line break, an entity-
// encoded "javascript:", a handler in an unquoted attribute); this one reads
// the text as a browser does, with an HTML5 parser (libgumbo), and cuts out
// exactly what it removes, by the source offsets of the parser's nodes.
//
// Removed: script elements with their content, noscript elements with what
// a browser that runs script reads as their text, <base>, <meta> refreshes,
// SVG animations of a link's address, every on* attribute, srcdoc, and any
// attribute whose value (entities decoded, blanks and control characters
// dropped) starts with "javascript:" or "vbscript:", or with "data:"
// anywhere but an <img src>; and any tag the parser drops (a picture inside
// a select, a second <body> whose attributes it merges), since a browser
// may build it. What is left is read again until a reading removes nothing,
// so that no cut joins the rest into something that runs and no second copy
// of a handler survives the first; markup that needs more than a few
// readings is refused whole (the result is empty).
// Kept: every other byte, unchanged, and the two fixed handlers the forum
// tags write themselves (onfocus=this.blur() and the picture's resizing
// onload). Pure and stateless.
#pragma once

#include <string>
#include <string_view>

namespace qw::cms {

class ContentCleaner {
 public:
  // `html` (UTF-8) without anything that runs script.
  static std::string clean(std::string_view html);
};

}  // namespace qw::cms
