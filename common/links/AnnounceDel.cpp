/*
 * Deletes each announcement named in a comma-separated ID list with its own statement, then
 * returns the browser to the list page it came from, also when the list holds no usable ID.
 */
#include "common/links/AnnounceDel.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

void AnnounceDel::render() {
  if (!services().allowed(0, "QWCT10002")) services().refuse(Services::Refusal::Back);
  db::Connection& conn = db();
  for (long long id : RequestNumbers::keys(trimmedText(request().QueryString("AnnounceID"))))
    conn.execute("DELETE FROM QW_Announce WHERE ID = ?", {Variant(id)});
  write("<script>location.href='Announce_Main.asp?Page=" + LinksMarkup::pageNumber(request().QueryString("Page").text()) +
        "';</script>");
}

}  // namespace qw::common
