// publishSnippet: writes one stored snippet's file again after its row or
// its articles changed (the snippet saver, the article move-out).
//
// When the page generator is installed (QW_Common.Refresh creatable) its
// RefreshJS publishes the snippet, as the generator does for every page.
// Until then the file is written here from the stored row with the shared
// writer (SnippetFile): a free HTML snippet writes its HTML as stored
// (labels in it are expanded only by the generator); the kinds that need
// the label functions (system snippets, word lists) get a file that writes
// nothing.
#pragma once

#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::cms {

// Publishes the snippet whose JSName is `jsName` ("{JS_name}", blanks
// around it dropped). A name no row has publishes nothing. False only when
// the file was due and could not be written. `page` must be in its request.
bool publishSnippet(PageComponent& page, std::string_view jsName);

}  // namespace qw::cms
