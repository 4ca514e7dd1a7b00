// LabelPasses: how a page assembled from a template in one request (the
// site home page, the special-topic home page) is expanded and written
// through the page generator's members. Plain functions, no state; the
// generation context must be recorded by the caller first.
#pragma once

#include <string>

#include "host/core/Variant.h"

namespace qw::common::publishing {

// Runs the site-wide labels, then the stored and snippet labels with the
// function labels expanded on their result, then the root-relative
// addresses over `page`, each pass going on past a failure of the one
// before. Returns the last failure's description, "" when none failed.
std::string expandLabels(Variant& generator, Variant& page);

// Writes the generator comment and `page` as the site file `sitePath`
// (whole: a temporary file, then a rename). Returns the failure's
// description, "" on success.
std::string savePage(Variant& generator, const Variant& page, const std::string& sitePath);

}  // namespace qw::common::publishing
