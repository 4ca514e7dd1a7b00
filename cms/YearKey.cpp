/*
 * Looks up the table, column and digit count of the asked kind and has newYearKey draw the key.
 */
#include "cms/YearKey.h"

#include "cms/RecordKey.h"

namespace qw::cms {

namespace {

struct KeyTable {
  const char* table;
  const char* column;
  int digits;
};

// Rows stand in the order of YearKeyTable, whose value is the index.
constexpr KeyTable kTables[] = {
    {"QW_Label", "ID", 10},
    {"QW_LabelFolder", "ID", 12},
    {"QW_JSFile", "JSID", 12},
};

}  // namespace

std::string drawYearKey(db::Connection& db, Services&, YearKeyTable table) {
  const KeyTable& t = kTables[static_cast<int>(table)];
  return newYearKey(db, t.table, t.column, t.digits);
}

}  // namespace qw::cms
