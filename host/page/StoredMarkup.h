// StoredMarkup: stored or collected markup (a collected list area or
// article, a row's content) on its way into a console page.
//
// Such markup is not the console's own: a picture or a link in it that
// carried a console page's Referer would pass for a request of the console
// (http::ConsoleGate). So it reaches a console page only as this value, and
// only two makers exist:
// - StoredMarkup::framed: the markup held in a sandboxed frame (no script,
//   an origin of its own, so no session cookie) whose document sends no
//   Referer (a referrer meta inside, referrerpolicy on the frame): for a page
//   that must keep its own Referer, such as a step of a wizard or a run;
// - Page::shownMarkup: the markup as it is, on a page whose page-table row
//   is marked com::PageShows::StoredMarkup (the front answers it with
//   Referrer-Policy: no-referrer and never takes its address for the
//   console's), framed as above on any other page.
// There is no conversion to text: a page writes markup() where the markup
// goes. Immutable.
#pragma once

#include <string>
#include <string_view>

namespace qw {

class StoredMarkup {
 public:
  // The frame's look when the caller names none.
  static constexpr std::string_view kFrameLook = "width=\"100%\" height=\"300\" frameborder=\"1\"";

  // `html` in a sandboxed frame that sends no Referer; `look`: the frame's
  // other attributes (size, border), constant markup of the caller's.
  static StoredMarkup framed(std::string_view html, std::string_view look = kFrameLook);

  // What to write into the page.
  const std::string& markup() const { return markup_; }

 private:
  friend class Page;
  explicit StoredMarkup(std::string markup) : markup_(std::move(markup)) {}
  std::string markup_;
};

}  // namespace qw
