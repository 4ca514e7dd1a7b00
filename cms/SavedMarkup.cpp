/*
 * Picks the typed or the cleaned text by the session, and judges blankness on that same result, so
 * the two functions cannot disagree.
 */
#include "cms/SavedMarkup.h"

#include "cms/ContentCleaner.h"
#include "host/page/PageComponent.h"
#include "host/text/AsciiText.h"

namespace qw::cms {

std::string savedMarkup(PageComponent& page, std::string_view html) {
  if (page.loggedIn() && page.sessionText("SuperTF") == "1") return std::string(html);
  return ContentCleaner::clean(html);
}

bool savedMarkupBlank(PageComponent& page, std::string_view html) {
  return text::trimWhitespace(savedMarkup(page, html)).empty();
}

}  // namespace qw::cms
