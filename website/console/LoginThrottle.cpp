#include "website/console/LoginThrottle.h"

#include <vector>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::site {

bool LoginThrottle::closed(db::Connection& conn, const std::string& address, double now) {
  // The newest failures first; the log's key follows the order of attempts.
  auto rs = conn.query(
      "SELECT LoginTime FROM QW_Log WHERE LoginIP = ? AND COALESCE(ResultTF, 0) <> 1 "
      "AND COALESCE(Description, '') <> ? ORDER BY ID DESC LIMIT ?",
      {Variant(address), Variant(kRefusedNote), Variant(static_cast<int32_t>(kMaxFailures))});
  std::vector<double> times;
  for (; !rs->eof(); rs->moveNext())
    if (rs->field(0).isDate()) times.push_back(rs->field(0).dateValue().serial);
  rs->close();
  if (times.size() < static_cast<size_t>(kMaxFailures)) return false;
  // While closed no failure is counted, so the newest counted failure is the
  // one that closed the address, if any did.
  const double window = kMinutes / (24.0 * 60.0);
  double newest = times.front(), fifth = times.back();
  return newest - fifth <= window && now - newest < window;
}

}  // namespace qw::site
