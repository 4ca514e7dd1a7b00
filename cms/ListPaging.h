// ListPaging: the page rule of the dictionary and comment lists, and the
// page number a request carries back to them.
//
// A page number from a request is a whole number (digits only, at most
// nine) or nothing; anything else reads as page 1, so a page number written
// into a script, a hidden field or an address is always digits.
#pragma once

#include <string_view>

namespace qw::cms {

// The page `text` names: `absent` for an empty text, 1 for one that is no
// whole number.
long requestedPage(std::string_view text, long absent = 1);

// The page a list of `total` rows (`size` a page, size > 0) shows for
// `requested`: below 1 it is 1; when (page - 1) * size exceeds the total it
// is the last page; a page other than 1 whose first row lies at or past
// the total is page 1 (so with a total that is an exact multiple of the
// size, the page after the last shows page 1).
long shownPage(long requested, long total, long size);

}  // namespace qw::cms
