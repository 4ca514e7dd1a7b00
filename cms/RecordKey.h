// newYearKey: a new text key for the records of the template area whose
// keys are the year and random digits (label and snippet folders, snippets:
// the four-digit year of today and 12 digits), drawn again while a row
// already has it.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::cms {

// A key no row of `table` holds in `column`. `table` and `column` are names
// written by the caller (letters, digits, "_"), never request values; a name
// of another form raises 5. `digits` is 1 to 18. Raises when no free key
// turns up after many draws (a broken lookup, not a full year).
std::string newYearKey(db::Connection& db, std::string_view table, std::string_view column, int digits);

}  // namespace qw::cms
