/*
 * Builds the opening cells of one table row for a collection item. The item's own fields come from
 * the recordset, the last collection date from the items database, and channel and folder names
 * from the site database. firstListAddress picks the address to link from the paging type, and
 * cells puts the pieces together in a fixed column order.
 */
#include "collect/engine/ItemListRow.h"

#include "collect/admin/CollectListPage.h"
#include "collect/engine/CollectPickers.h"
#include "host/core/ConversionFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/text/Escape.h"
#include "host/text/StoredAddress.h"

namespace qw::collect {

using text::attrEncode;
using text::htmlEncode;

std::string ItemListRow::firstListAddress(const db::Recordset& rs, std::string_view otherType) {
  auto f = [&](const char* name) { return rs.field(name).text(); };
  const Variant type = rs.field("ListPaingType");
  // Null and empty are settled before the conversion, so CLng is given only a value with text in
  // it.
  if (type.isNull() || type.text().empty()) return std::string(otherType);
  switch (CLng(type).lng()) {
    case 0:
    case 1: return f("ListStr");
    case 2: {
      std::string s = f("ListPaingStr2");
      const std::string first = f("ListPaingID1");
      // Searching on past the replacement: a first ID holding "{$ID}" is
      // written once, not replaced again.
      for (size_t at = s.find("{$ID}"); at != std::string::npos; at = s.find("{$ID}", at + first.size()))
        s.replace(at, 5, first);
      return s;
    }
    case 3: {
      const std::string s = f("ListPaingStr3");
      // "a|b" gives "a"; without a bar, find returns npos and substr keeps the whole text.
      return s.substr(0, s.find('|'));
    }
    default: return std::string(otherType);
  }
}

std::string ItemListRow::cells(db::Recordset& rs, db::Connection& items, db::Connection& site, long channel,
                               const std::string& classId, std::string_view otherType,
                               std::string_view doubleClick) {
  const long itemId = rs.field("ItemID").lng();
  // The highest HistoryID stands for the latest collection, so one row is enough. An item never
  // collected gives no row, which eof catches before the field is read.
  auto last = items.query("SELECT CollecDate FROM QW_History WHERE ItemID = ? ORDER BY HistoryID DESC LIMIT 1",
                          {Variant(itemId)});
  const std::string lastText = last->eof() ? "尚无记录" : last->field(0).text();
  return "<tr class=\"tdbg\">" +
         CollectListPage::nameCell("ItemID", std::to_string(itemId), doubleClick, "../Images/Collect.gif",
                                   htmlEncode(rs.field("ItemName").text())) +
         "<td>" +
         text::StoredAddress::link(firstListAddress(rs, otherType), htmlEncode(rs.field("WebName").text()),
                                   "target=\"_blank\"") +
         "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::channelName(site, channel)) + "</td><td align=\"center\">" +
         htmlEncode(CollectPickers::className(site, channel, classId)) + "</td><td align=\"center\">" +
         htmlEncode(lastText) + "</td>";
}

}  // namespace qw::collect
