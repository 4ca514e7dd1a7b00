// ItemListRow: the cells a list of collection items shows for one item, as
// the item administration (Collect_Main) and the collection centre
// (Collect_ItemStart) both write them: the item's name carrying its key,
// its first list address, target channel and folder, and its last
// collection.
//
// Rules kept here:
// - The first list address follows ListPaingType: 0 or 1 ListStr; 2
//   ListPaingStr2 with every "{$ID}" replaced by ListPaingID1; 3
//   ListPaingStr3 up to its first "|"; any other value (Null and empty
//   too) the caller's text for it.
// - Every stored text is escaped for HTML or its attribute.
// Stateless; the recordset must stand on the item's row.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
class Recordset;
}  // namespace qw::db

namespace qw::collect {

class ItemListRow {
 public:
  // The item's first list address; `otherType` for a list type outside 0-3.
  static std::string firstListAddress(const db::Recordset& rs, std::string_view otherType);

  // "<tr class=\"tdbg\">" and the item's five cells: the name (a span with
  // the attribute ItemID, ondblclick calling `doubleClick` when it is not
  // empty), the first list address linked under WebName, the channel and
  // folder names (from `site`) and the last collection date from QW_History
  // of `items` ("尚无记录" before the first). The caller closes the row.
  static std::string cells(db::Recordset& rs, db::Connection& items, db::Connection& site, long channel,
                           const std::string& classId, std::string_view otherType, std::string_view doubleClick);
};

}  // namespace qw::collect
