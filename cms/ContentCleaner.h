// ContentCleaner: makes HTML safe to show on the site's origin. The collector
// applies it last to everything it stores or shows in the console, and the
// channel and announcement saves to markup that an administrator other than
// the super administrator writes (SavedMarkup).
//
// The text is read with an HTML5 parser (libgumbo, as a fragment of a body)
// and the result is written anew from the parse tree, element by element,
// from an allow-list: nothing of the typed text reaches the output but what
// the writer puts there itself. Every text is written escaped ("&", "<", ">"),
// every attribute value double-quoted and escaped ("&", '"', "<", ">"), so
// the output holds no tag, comment, raw-text section or foreign (SVG, MathML)
// content the writer did not write, and any HTML parser, whatever edition of
// the parsing rules it follows, reads the same tags from it.
//
// - Elements kept (with their allowed attributes): see kElements in the .cpp
//   (text formatting, paragraphs, line breaks, headings, lists, tables,
//   div/span/font, blockquote, pre, hr, center, marquee, img, a).
// - Elements that go with everything inside them: script, style, link,
//   meta, base, svg, math, iframe, frame(set), object, embed, applet, param,
//   template, noscript, textarea, title, xmp, plaintext, noembed, noframes,
//   form controls (input, button, select, option, ...), media elements,
//   image maps; comments, doctypes and processing instructions.
// - Any other element (unknown or not listed, form included) loses its tags;
//   its content is kept as the rules above say.
// - Attributes: title, class, style, dir, lang on every kept element, and
//   the element's own list. Nothing else (no on*, id, name, rel, ping,
//   referrerpolicy, formaction, srcdoc...).
// - Addresses (href, src, background): entities decoded, leading and
//   trailing spaces and control characters removed, tabs and line breaks
//   removed, then only http:, https:, mailto:, ftp: or an address without a
//   scheme is written; otherwise the attribute goes.
// - style: only the declarations of kStyleProperties whose value holds no
//   "(" (but rgb()/rgba() of numbers), "\", "/", ":", ";", "<", ">", "@".
// - target: only "_blank".
// - The page builder splits content at "[NextPage]" and expands labels
//   ("{$...}", "{LB_...}", "{JS_...}"): no attribute value is written with
//   a "[" or "{" ("&#91;", "&#123;"; "%5B", "%7B" in an address), so those
//   act only on text between the writer's tags.
//
// Cleaning is idempotent: the output is read and written again until it
// does not change (a few readings); markup that does not settle, or that
// the parser's rules grow far beyond its size, comes out as its text alone.
//
// The cost is bounded before the parser runs (MarkupBudget, on every
// reading): tags nested beyond MarkupBudget::kMaxDepth never reach it
// (their text stays), and markup whose parse would cost more than its work
// budget (some hundred thousand elements, or misnesting that the parser
// would keep reopening) comes out as its text alone. So any text, of any
// size or shape, costs time linear in its size.
// Pure and stateless; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace qw::cms {

class ContentCleaner {
 public:
  // `html` (UTF-8) as the allow-list writes it.
  static std::string clean(std::string_view html);

  // The allow-list: whether the cleaner writes element `name` (lower case),
  // and attribute `attribute` (lower case) on it.
  static bool allowedElement(std::string_view name);
  static bool allowedAttribute(std::string_view element, std::string_view attribute);
};

}  // namespace qw::cms
