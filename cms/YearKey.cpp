#include "cms/YearKey.h"

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Services.h"

namespace qw::cms {

namespace {

struct KeyTable {
  const char* lookup;
  int digits;
};

constexpr KeyTable kTables[] = {
    {"SELECT 1 FROM QW_Label WHERE ID = ?", 10},
    {"SELECT 1 FROM QW_LabelFolder WHERE ID = ?", 12},
    {"SELECT 1 FROM QW_JSFile WHERE JSID = ?", 12},
};

}  // namespace

std::string drawYearKey(db::Connection& db, Services& services, YearKeyTable table) {
  const KeyTable& t = kTables[static_cast<int>(table)];
  const std::string year = Year(Now()).text();
  for (;;) {
    std::string key = year + services.randomDigits(t.digits);
    if (db.query(t.lookup, {Variant(key)})->eof()) return key;
  }
}

}  // namespace qw::cms
