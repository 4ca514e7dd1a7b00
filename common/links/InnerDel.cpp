/*
 * Deletes the listed rows one by one, each through a bound parameter, then returns the browser to
 * the list page it came from.
 */
#include "common/links/InnerDel.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

void InnerDel::render() {
  if (!services().allowed(0, "QWCT10005")) services().refuse(Services::Refusal::Back);
  db::Connection& conn = db();
  // An ID that has no row, or comes twice, simply matches nothing.
  for (long long id : RequestNumbers::keys(trimmedText(Variant(services().requestValue("InnerID")))))
    conn.execute("DELETE FROM QW_InnerLink WHERE ID = ?", {Variant(id)});
  write("<script>location.href='Inner_Main.asp?Page=" + LinksMarkup::pageNumber(services().requestValue("Page")) +
        "';</script>");
}

}  // namespace qw::common
