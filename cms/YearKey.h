// YearKey: the keys of labels, label and snippet folders and snippets: the
// four-digit year of today followed by random decimal digits (10 for a
// label, 12 for a folder or a snippet), drawn again while a row of the
// table already has the key.
//
// The tables' rows of newYearKey (RecordKey), the one key drawer. The key is
// free when drawn; a row written later by another request with the same key
// fails on the table's primary key rather than overwriting anything.
#pragma once

#include <string>

namespace qw {
class Services;
}
namespace qw::db {
class Connection;
}

namespace qw::cms {

enum class YearKeyTable {
  Label,        // QW_Label.ID, 10 digits
  LabelFolder,  // QW_LabelFolder.ID, 12 digits
  Snippet,      // QW_JSFile.JSID, 12 digits
};

std::string drawYearKey(db::Connection& db, Services& services, YearKeyTable table);

}  // namespace qw::cms
