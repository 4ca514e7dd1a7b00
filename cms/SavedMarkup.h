// savedMarkup: the form in which a save stores a text that the site shows
// as markup (the content of an article, a picture group, a download or an
// announcement). The super administrator's markup is stored as typed; any
// other administrator's passes ContentCleaner, so that a channel's or a
// section's right never puts script on the site's origin, where it would
// run as whoever views the page. Templates, labels and snippets are the
// site's code and do not come here.
//
// Call it after the page's rights test (which brings the Session values in
// line with the account) and on the text exactly as it will be stored,
// after every other rewrite of it: removing quotes or linking words can
// change how a browser reads the markup. Reads only Session values.
#pragma once

#include <string>
#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::cms {

std::string savedMarkup(PageComponent& page, std::string_view html);

// Whether the saved form of `html` is blank (nothing but blanks), as when
// the cleaner leaves nothing of what an administrator typed (script alone,
// say): a save refuses that as it refuses empty content, before it stores
// or copies anything. Same conditions as savedMarkup.
bool savedMarkupBlank(PageComponent& page, std::string_view html);

}  // namespace qw::cms
