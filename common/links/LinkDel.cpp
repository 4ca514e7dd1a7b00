/*
 * Checks the right, reads the key list and the return parameters from the query string, deletes
 * row by row and answers with a script that moves the window on to one of two list pages.
 */
#include "common/links/LinkDel.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

void LinkDel::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Close);
  const auto keys = RequestNumbers::keys(trimmedText(request().QueryString("LinkID")));
  // A missing or non-numeric Verific counts as 0 and leads to LinkVerific.asp; 1 leads to
  // Link_Main.asp.
  const bool fromBrowser = RequestNumbers::whole(request().QueryString("Verific").text()).value_or(0) == 1;
  // Goes into the script text below unescaped, so it has to be reduced to a number here.
  const std::string page = LinksMarkup::pageNumber(request().QueryString("Page").text());
  db::Connection& conn = db();
  // The folder of the first link, read before anything goes; a first entry
  // that names no link: the browser's top level.
  std::string folder = "0";
  if (!keys.empty()) {
    auto rs = conn.query("SELECT FolderID FROM QW_Link WHERE LinkID = ?", {Variant(keys.front())});
    if (!rs->eof()) folder = std::to_string(RequestNumbers::whole(rs->field(0).text()).value_or(0));
  }
  for (long long id : keys) conn.execute("DELETE FROM QW_Link WHERE LinkID = ?", {Variant(id)});
  if (fromBrowser)
    write("<script>location.href='Link_Main.asp?Page=" + page + "&FolderID=" + folder + "';</script>");
  else
    write("<script>location.href='LinkVerific.asp?Page=" + page + "';</script>");
}

}  // namespace qw::common
