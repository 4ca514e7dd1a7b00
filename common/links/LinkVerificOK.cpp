/*
 * Sets Verific to 1 with one UPDATE per key in LinkID, then sends a script that loads the review
 * list again.
 */
#include "common/links/LinkVerificOK.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::common {

void LinkVerificOK::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Back);
  db::Connection& conn = db();
  // A key without a row updates nothing, and a repeated key changes nothing further.
  for (long long id : RequestNumbers::keys(trimmedText(request().QueryString("LinkID"))))
    conn.execute("UPDATE QW_Link SET Verific = 1 WHERE LinkID = ?", {Variant(id)});
  write("<script>location.href='LinkVerific.asp?Page=" + LinksMarkup::pageNumber(request().QueryString("Page").text()) +
        "';</script>");
}

}  // namespace qw::common
