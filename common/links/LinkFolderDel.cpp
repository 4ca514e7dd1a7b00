/*
 * Deletes folder by folder: for each key first the folder row, then the link rows that carry the
 * same FolderID, and ends with a script back to the list.
 */
#include "common/links/LinkFolderDel.h"

#include "common/links/RequestNumbers.h"
#include "host/db/Connection.h"

namespace qw::common {

void LinkFolderDel::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Back);
  db::Connection& conn = db();
  for (long long id : RequestNumbers::keys(request().QueryString("FolderID").text())) {
    conn.execute("DELETE FROM QW_LinkFolder WHERE FolderID = ?", {Variant(id)});
    conn.execute("DELETE FROM QW_Link WHERE FolderID = ?", {Variant(id)});
  }
  write("<script>location.href='Link_Main.asp';</script>");
}

}  // namespace qw::common
