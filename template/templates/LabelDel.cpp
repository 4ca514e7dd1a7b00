/*
 * Deletes labels from a comma-separated list, one at a time and without a transaction around them.
 * The kind and folder of each row found are kept, so the closing redirect uses those of the last
 * one.
 */
#include "template/templates/LabelDel.h"

#include <string>

#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

// URL escape inside, string escape outside, matching the order in which the browser undoes them.
std::string urlInJs(const std::string& v) { return text::jsEncode(text::urlEncode(v)); }

}  // namespace

void LabelDel::render() {
  // Nothing is looked up for someone who may delete no label at all.
  if (!services().allowed(0, "QWTL10001") && !services().allowed(0, "QWTL10002"))
    services().refuse(Services::Refusal::Back);
  const std::string page = field("Page");
  const std::string ids = request().item("id").text();
  std::string type, folder;
  for (size_t start = 0;;) {
    const size_t comma = ids.find(',', start);
    // Without a further comma the rest of the list is taken: "a,b" gives "a", then "b" from
    // position 2. An empty list gives one empty ID.
    const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto rs = db().query("SELECT LabelType, FolderID FROM QW_Label WHERE ID = ?", {Variant(id)});
    if (!rs->eof()) {
      const long kind = rs->field("LabelType").lng();
      if (kind != 0 && kind != 1) services().refuse(Services::Refusal::Back);
      if (!services().allowed(0, kind == 0 ? "QWTL10001" : "QWTL10002")) services().refuse(Services::Refusal::Back);
      type = std::to_string(kind);
      folder = rs->field("FolderID").text();
      db().execute("DELETE FROM QW_Label WHERE ID = ?", {Variant(id)});
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  write("<script>location.href='Label_Main.asp?Page=" + urlInJs(page) + "&LabelType=" + urlInJs(type) +
        "&Folderid=" + urlInJs(folder) + "';</script>");
}

}  // namespace qw::tmpl
