/*
 * Looks up the link, tests its address, counts the hit and redirects, in that order, so that a
 * refused request changes nothing in the database.
 */
#include "common/links/ToLink.h"

#include "common/links/LinkAddress.h"
#include "common/links/RequestNumbers.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

void ToLink::render() {
  auto id = RequestNumbers::key(request().QueryString("LinkID").text());
  std::string url;
  if (id) {
    // The state is tested in the query itself, so a waiting or locked link looks the same as one
    // that does not exist.
    auto rs = db().query("SELECT Url FROM QW_Link WHERE LinkID = ? AND Verific = 1 AND Locked = 0", {Variant(*id)});
    if (!rs->eof()) url = rs->field(0).text();
  }
  // A bad key and a missing row both leave url empty and fail here as well. Past this point id is
  // therefore known to hold a value, which the update relies on.
  if (!LinkAddress::isSiteAddress(url)) {
    write("参数传递有误!");
    return;
  }
  db().execute("UPDATE QW_Link SET Hits = Hits + 1 WHERE LinkID = ?", {Variant(*id)});
  closeDb();
  response().Redirect(url);  // the front percent-encodes what is not ASCII
}

}  // namespace qw::common
