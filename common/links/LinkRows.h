// LinkRows: what the administrator's link lists share (the friend-link
// browser and the review list): the columns they read, the cell of a
// link's name with its tooltip and the element its client script selects,
// and the LIKE pattern of a search. Stored text is encoded; the address
// in the tooltip stays text.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Recordset;
}

namespace qw::common {

class LinkRows {
 public:
  // Columns of QW_Link l joined with its folder's name f.FolderName.
  static constexpr const char* kSelect =
      "SELECT l.LinkID, l.SiteName, l.Url, l.AddDate, l.Description, l.LinkType, l.Hits, l.Recommend, l.Locked, "
      "l.WebMaster, f.FolderName FROM QW_Link l LEFT JOIN QW_LinkFolder f ON f.FolderID = l.FolderID ";
  // The first cell of a row: tooltip, icon and name, selectable and opened
  // with ViewLink on a double click.
  static std::string nameCell(db::Recordset& rs, int width);
  // `%keyword%` with the LIKE wildcards of the keyword escaped by "\".
  static std::string likePattern(std::string_view keyword);
};

}  // namespace qw::common
