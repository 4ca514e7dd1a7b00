/*
 * Reads QW_LinkFolder in two ways: as a full list of option markup, and as one name looked up from
 * a key given as text. options() encodes what it writes; name() returns the stored text as it is,
 * so its caller encodes it.
 */
#include "common/links/LinkFolders.h"

#include "common/links/RequestNumbers.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::common {

std::string LinkFolders::options(db::Connection& db, std::string_view selected, bool newestFirst) {
  // Both orders are literals; FolderID settles ties between equal AddDate values.
  auto rs = db.query(std::string("SELECT FolderID, FolderName FROM QW_LinkFolder ORDER BY ") +
                     (newestFirst ? "AddDate DESC, FolderID DESC" : "FolderID"));
  std::string s;
  for (; !rs->eof(); rs->moveNext()) {
    const std::string id = rs->field(0).text();
    s += "<option value=\"" + text::attrEncode(id) + "\"" + (id == selected ? " selected" : "") + ">" +
         text::htmlEncode(rs->field(1).text()) + "</option>\r\n";
  }
  return s;
}

std::string LinkFolders::name(db::Connection& db, const std::string& folderId) {
  auto id = RequestNumbers::key(folderId);
  if (!id) return {};
  auto rs = db.query("SELECT FolderName FROM QW_LinkFolder WHERE FolderID = ?", {Variant(*id)});
  return rs->eof() ? std::string() : rs->field(0).text();
}

}  // namespace qw::common
