/*
 * Counts and stores attempts as rows of QW_Attempt. The two methods do not call each other: a
 * caller that counts first does not see the attempt it is about to record.
 */
#include "cms/AttemptLimit.h"

#include <cassert>

#include "host/core/Variant.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::cms {

int AttemptLimit::count(db::Connection& conn, std::string_view kind, const std::string& address,
                        int minutes, double now) {
  assert(minutes > 0);
  // Serials count days, so 10 minutes is 10 / 1440, about 0.0069. The query compares with >, so an
  // attempt exactly at the window's start is not counted.
  const double since = now - minutes / (24.0 * 60.0);
  auto rs = conn.query(
      "SELECT COUNT(*) FROM QW_Attempt WHERE Address = ? AND Kind = ? AND AttemptTime > ?",
      {Variant(address), Variant(std::string(kind)), Variant::date(since)});
  int n = rs->eof() ? 0 : static_cast<int>(rs->field(0).int64());
  rs->close();
  return n;
}

void AttemptLimit::record(db::Connection& conn, std::string_view kind, const std::string& address,
                          double now) {
  // Prunes all addresses and kinds, so windows longer than a day cannot be counted in full.
  conn.execute("DELETE FROM QW_Attempt WHERE AttemptTime < ?", {Variant::date(now - 1.0)});
  conn.execute("INSERT INTO QW_Attempt (Address, Kind, AttemptTime) VALUES (?, ?, ?)",
               {Variant(address), Variant(std::string(kind)), Variant::date(now)});
}

}  // namespace qw::cms
