/*
 * Shows one page of a dictionary as a table with a pager. render counts the list's rows, fits the
 * requested page to that count, copies the page's rows into Entry values and writes them out.
 * Keywords need a further step between reading and writing: a second query works out their use
 * figures over the item table and fills the first two cells. The page is gathered in one string
 * and written at the end, or early when the list is empty.
 */
#include "cms/DictionaryList.h"

#include <string>
#include <vector>

#include "cms/DictionaryPage.h"
#include "cms/ListPaging.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

// Holds texts, not references into the recordset, so the rows outlive the query they came from;
// cells follow the second to fourth headers.
struct Entry {
  std::string id, name, cells[3];
};

// A date from a query as the server writes one (an aggregate may hand the
// stored text).
std::string dateText(const Variant& v) {
  if (v.isNull() || v.isEmpty()) return "";
  return v.isString() ? CDate(v).text() : v.text();
}

}  // namespace

std::string_view DictionaryList::className() const {
  return list_.listPage.substr(0, list_.listPage.size() - 4);
}

void DictionaryList::render() {
  if (!services().allowed(list_.channel, list_.right)) services().refuse(Services::Refusal::Back);
  const bool keywords = list_.kind == DictionaryKind::KeyWord;
  // The keyword list reads a missing page as 1, the other lists as 0 (it
  // shows page 1 and keeps 0 for the client script).
  const long requested = requestedPage(field("page"), keywords ? 1 : 0);

  std::string out = consoleHead(list_.listTitle, "../Inc/Admin_Style.CSS", "var Page='" + std::to_string(requested) + "';",
                                {"../JS/Common.js", "../JS/ContextMenu.js", "../JS/SelectElement.js", "../Common/DictionaryFunction.JS",
                                 list_.listScript});
  out += std::string(kListBody) +
         "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"1\" class=\"TableBorder\">\n"
         "<tr class=\"ButtonListLeft\">";
  for (std::string_view h : list_.headers) out += "<td height=\"26\" align=\"center\">" + std::string(h) + "</td>";
  out += "</tr>\n";

  const std::string table = keywords ? "QW_KeyWords" : "QW_Origin";
  std::string where = " WHERE ChannelID = ?";
  // The same condition and parameters serve the count and the page query, so both select from the
  // same set.
  std::vector<Variant> params{Variant(list_.channel)};
  if (!keywords) {
    where += " AND OriginType = ?";
    params.emplace_back(list_.originType);
  }
  const long total = db().query("SELECT COUNT(*) FROM " + table + where, params)->field(size_t{0}).lng();
  // An empty list gets its headings and no pager.
  if (total == 0) {
    write(out + "</table>\n</body>\n</html>\n");
    return;
  }
  const long page = shownPage(requested, total, list_.pageSize);

  const std::string name = keywords ? "KeyText" : "OriginName";
  // For keywords this gives ID, KeyText, AddDate, as their other two cells have no column.
  std::string columns = "ID, " + name;
  for (size_t i = 0; i < 3; ++i)
    if (list_.cellKinds[i] == ListCell::Column) columns += ", " + std::string(list_.cells[i]);
  std::vector<Entry> entries;
  {
    // ID breaks ties between equal dates; without it entries could repeat or go missing from one
    // page to the next.
    auto rs = db().query("SELECT " + columns + " FROM " + table + where + " ORDER BY AddDate DESC, ID DESC" +
                             pageClause(page, list_.pageSize),
                         params);
    for (; !rs->eof(); rs->moveNext()) {
      Entry e{rs->field("ID").text(), rs->field(name).text(), {}};
      for (size_t i = 0; i < 3; ++i)
        if (list_.cellKinds[i] == ListCell::Column) e.cells[i] = rs->field(list_.cells[i]).text();
      entries.push_back(std::move(e));
    }
  }
  if (keywords) {
    // One pass over the item table counts every keyword of the page.
    std::string patterns;
    std::vector<Variant> keys;
    // Each keyword becomes a numbered row: two entries give SELECT 0 with its pattern, UNION ALL,
    // SELECT 1 with its own. The number is the index in entries, which leads each result back to
    // its entry.
    for (size_t i = 0; i < entries.size(); ++i) {
      patterns += std::string(i ? " UNION ALL " : "") + "SELECT " + std::to_string(i) + " AS n, CAST(? AS TEXT) AS p";
      keys.emplace_back("%" + trimmedText(Variant(entries[i].name)) + "%");
    }
    // A keyword that matches no item yields no group, so its defaults are set first.
    for (Entry& e : entries) e.cells[0] = "0", e.cells[1] = "---";
    auto rs = db().query("SELECT k.n AS n, COUNT(*) AS Hits, MAX(a.AddDate) AS LastUse FROM " +
                             std::string(list_.itemTable) + " a CROSS JOIN (" + patterns +
                             ") k WHERE a.KeyWords LIKE k.p GROUP BY k.n",
                         keys);
    for (; !rs->eof(); rs->moveNext()) {
      Entry& e = entries.at(static_cast<size_t>(rs->field("n").lng()));
      e.cells[0] = rs->field("Hits").text();
      e.cells[1] = dateText(rs->field("LastUse"));
    }
  }
  for (const Entry& e : entries) {
    out += "<tr class=\"TdBgColor\"><td height=\"22\"><span " + std::string(list_.rowAttr) + "=\"" +
           text::attrEncode(e.id) + "\" onmousedown=\"mousedown(this);\" ondblclick=\"" +
           std::string(list_.editCall) + "('',this." + std::string(list_.rowAttr) +
           ");\" style=\"position:relative;display:inline-block;width:100%\"><img src=\"" + std::string(list_.icon) +
           "\" border=\"0\" align=\"absmiddle\"> " + text::htmlEncode(e.name) + "</span></td>";
    for (size_t i = 0; i < 3; ++i) {
      const bool red = list_.cellKinds[i] == ListCell::LastUse;
      out += std::string("<td align=\"center\">") + (red ? "<font color=\"red\">" : "") + text::htmlEncode(e.cells[i]) +
             (red ? "</font>" : "") + "</td>";
    }
    out += "</tr>\n";
  }
  // The pager gets the page shown, which can differ from the one requested.
  out += "<tr><td colspan=\"4\" align=\"right\">" +
         services().pager(total, list_.pageSize, list_.listPage, true, list_.unit, page) + "</td></tr>\n";
  write(out + "</table>\n</body>\n</html>\n");
}

}  // namespace qw::cms
