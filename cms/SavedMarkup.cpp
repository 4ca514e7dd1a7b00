#include "cms/SavedMarkup.h"

#include "cms/ContentCleaner.h"
#include "host/page/PageComponent.h"

namespace qw::cms {

std::string savedMarkup(PageComponent& page, std::string_view html) {
  if (page.loggedIn() && page.sessionText("SuperTF") == "1") return std::string(html);
  return ContentCleaner::clean(html);
}

}  // namespace qw::cms
