// ConventionList: the engine of the console's three plain lists in
// "Convention/" (announcements, inner links, the login log), which differ
// only in their right, columns, query and row. Each is a row of a ListKind
// table handed to render(): the right is tested first (refused, the toolbar
// frame steps back), the head sets the client variable Page to the page
// asked for, the rows of the page are read with LIMIT and OFFSET (20 a
// page, the page fixed against the count), then the paging bar. The row
// function escapes what it writes.
#pragma once

#include <span>
#include <string>

namespace qw {
class Page;
namespace db {
class Recordset;
}
}  // namespace qw

namespace qw::common {

struct ListKind {
  struct Column {
    const char* caption;
    const char* width;  // "44%"; "" takes the rest
  };
  const char* right;     // "QWCT10002"
  const char* title;     // of the page
  const char* script;    // the page's client script in "../Common/"
  const char* pagerFile; // the paging bar's page
  std::span<const Column> columns;
  const char* table;     // the table counted
  const char* select;    // the columns and ORDER BY, before LIMIT
  std::string (*row)(Page& page, db::Recordset& rs);
};

class ConventionList {
 public:
  static constexpr long long kPerPage = 20;
  static void render(Page& page, const ListKind& kind);
};

}  // namespace qw::common
