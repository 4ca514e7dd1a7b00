/*
 * Deletes the chosen history rows or the whole table, depending on Action, then answers with a
 * script that sends the browser back to the list.
 */
#include "collect/admin/Collect_HistoryDel.h"

#include "collect/admin/CollectListPage.h"
#include "collect/admin/IdList.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"

namespace qw::collect {

void Collect_HistoryDel::render() {
  requireRight("QWCL10005");
  const std::string action = services().requestValue("Action");
  if (action == "del") {
    if (const auto ids = IdList::parse(services().requestValue("HistoryID")))
      items().execute("DELETE FROM QW_History WHERE HistoryID IN " + IdList::placeholders(ids->size()),
                      IdList::values(*ids));
  } else if (action == "delall") {
    items().execute("DELETE FROM QW_History");
  }
  // The page is turned into a number before it enters the script, so no request text is written
  // there; "abc" gives 1.
  const long page = CollectListPage::returnPage(trimmedText(Variant(services().requestValue("Page"))));
  write("<script>location.href='Collect_ItemHistory.asp?Page=" + std::to_string(page) + "';</script>");
}

}  // namespace qw::collect
