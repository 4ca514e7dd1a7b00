/*
 * Picks insert or update by Action and tells LinkRecord which of the two it serves before the
 * record reads and checks the form. An edit first makes sure that its row exists.
 */
#include "common/links/LinkAddSave.h"

#include "common/links/LinkRecord.h"
#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::common {

void LinkAddSave::render() {
  if (!services().allowed(0, "QWCT10001")) services().refuse(Services::Refusal::Close);
  write(LinksMarkup::dialogHead("保存新建友情链接"));
  const std::string action = request().item("Action").text();
  // An unknown Action ends the page after its head, before any record is touched.
  if (action != "AddLink" && action != "EditLink") return;
  const bool add = action == "AddLink";
  std::optional<long long> linkId;
  if (!add) {
    linkId = RequestNumbers::key(request().Form("LinkID").text());
    // The update below reads linkId without a test of its own and relies on this one.
    if (!linkId || db().query("SELECT LinkID FROM QW_Link WHERE LinkID = ?", {Variant(*linkId)})->eof())
      services().alertBack("参数传递出错!");
  }
  LinkRecord link(*this, add ? LinkRecord::Poster::AdminAdd : LinkRecord::Poster::AdminEdit);
  if (std::string message = link.read(); !message.empty()) services().alertBack(message);
  if (add) {
    if (!link.insert(db())) services().alertGo(LinkRecord::kDuplicate, "LinkAdd.asp");
    // FolderID hands the chosen category to the next empty form.
    write("<script>if (confirm('添加友情链接成功,继续添加吗?')) {location.href='LinkAdd.asp?FolderID=" +
          std::to_string(link.folderId()) + "';} else { window.close();}</script>");
  } else {
    // On a duplicate the edit form opens again from the stored row.
    if (!link.update(db(), *linkId))
      services().alertGo(LinkRecord::kDuplicate, "LinkAdd.asp?LinkID=" + std::to_string(*linkId) + "&Action=EditLink");
    write("<script>alert('修改友情链接成功!');window.close();</script>");
  }
}

}  // namespace qw::common
