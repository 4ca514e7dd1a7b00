/*
 * Removes the chosen items and the rows that hang on them, then sends the browser back to the
 * list, whether or not anything was deleted.
 */
#include "collect/admin/Collect_ItemDel.h"

#include "collect/admin/IdList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::collect {

void Collect_ItemDel::render() {
  requireRight("QWCL10001");
  if (const auto ids = IdList::parse(services().requestValue("ItemID"))) {
    const std::string in = IdList::placeholders(ids->size());
    const std::vector<Variant> keys = IdList::values(*ids);
    // The three deletes share one key list and one transaction, so filters and history do not
    // outlive their item if a later statement fails.
    items().beginTrans();
    items().execute("DELETE FROM QW_CollectItem WHERE ItemID IN " + in, keys);
    items().execute("DELETE FROM QW_Filters WHERE ItemID IN " + in, keys);
    items().execute("DELETE FROM QW_History WHERE ItemID IN " + in, keys);
    items().commitTrans();
  }
  const long page = CollectListPage::returnPage(trimmedText(Variant(services().requestValue("Page"))));
  write("<script>location.href='Collect_Main.asp?Page=" + std::to_string(page) + "';</script>");
}

}  // namespace qw::collect
