// isBarePageName: whether a page address handed through a form (the
// editors' own page, posted back as FileUrl and used as the address to go
// on adding) is a bare page name of the console folder: letters, digits
// and "_", then ".asp". Nothing else (no scheme, path, query or quote) may
// reach a location.href script from the request.
#pragma once

#include <string_view>

namespace qw::cms {

bool isBarePageName(std::string_view name);

}  // namespace qw::cms
