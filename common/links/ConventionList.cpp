/*
 * Writes a complete list page from a ListKind: the head, a header row from its columns, then one
 * page of rows and the paging bar. The table name and query text are joined into the SQL, so they
 * must be constants of the program and never request values; only the limit and offset are bound.
 */
#include "common/links/ConventionList.h"

#include "common/links/LinksMarkup.h"
#include "common/links/RequestNumbers.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Page.h"

namespace qw::common {

void ConventionList::render(Page& page, const ListKind& kind) {
  if (!page.services().allowed(0, kind.right)) page.services().refuseInMainFrame();
  const long long asked = RequestNumbers::page(trimmedText(page.request().item("page")));
  std::string s = LinksMarkup::listHead(kind.title, "var Page='" + std::to_string(asked) + "';\r\n", kind.script);
  s += "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"1\">\r\n<tr>";
  for (const auto& c : kind.columns)
    s += "<td class=\"sort\" align=\"center\"" + (*c.width ? " width=\"" + std::string(c.width) + "\"" : std::string()) +
         ">" + c.caption + "</td>";
  s += "</tr>\r\n";
  db::Connection& conn = page.db();
  const long long total = conn.query(std::string("SELECT COUNT(*) FROM ") + kind.table)->field(0).int64();
  // An empty table gets its header row alone, without a paging bar.
  if (total > 0) {
    const long long current = RequestNumbers::fixPage(asked, kPerPage, total);
    // Page 3 of 45 rows skips (3 - 1) * 20 = 40 and reads the last 5.
    auto rs = conn.query(std::string(kind.select) + " LIMIT ? OFFSET ?",
                         {Variant(kPerPage), Variant((current - 1) * kPerPage)});
    for (; !rs->eof(); rs->moveNext()) s += kind.row(page, *rs);
    // Closed only after the loop, because the row function reads from the open recordset.
    page.closeDb();
    s += "<tr><td colspan=\"" + std::to_string(kind.columns.size()) + "\" align=\"right\">" +
         page.services().pager(total, kPerPage, kind.pagerFile, true, "条", current) + "</td></tr>\r\n";
  }
  page.write(s + "</table>\r\n</body>\r\n</html>\r\n");
}

}  // namespace qw::common
