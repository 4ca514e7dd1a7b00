// publishSnippet: writes one stored snippet's file again after its row or
// its articles changed (the snippet saver, the article move-out), through
// the page generator's RefreshJS ("QW_Common.Refresh", late bound), which
// builds the snippet's HTML from its definition and writes the file with the
// one snippet writer (SnippetFile), as it does for every snippet.
#pragma once

#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::cms {

// Publishes the snippet whose JSName is `jsName` ("{JS_name}", blanks
// around it dropped). A name no row has publishes nothing. False when the
// file could not be written. `page` must be in its request.
bool publishSnippet(PageComponent& page, std::string_view jsName);

}  // namespace qw::cms
