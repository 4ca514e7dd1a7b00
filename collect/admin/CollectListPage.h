// CollectListPage: the one engine behind the collector's paged lists (the
// items, the filters, the waiting articles, the history). A list page is a
// table row of what differs (right, title, client script, columns, query,
// pager file and parameters) plus the code that writes its toolbar and one
// row; this base does the rest the same way for all of them:
//
// 1. the right first, refused as every collector page refuses;
// 2. the request's `page`: empty is 1; otherwise converted as the console
//    converts it (a value that is no whole number of the 16-bit range ends
//    the request with the host's error), or read as 1 where the list says so;
// 3. the head with the script variable `Page` holding that number, written
//    as a whole number (never the raw request text);
// 4. the count, then the 20-a-page correction: below 1 is 1; past the end is
//    the last page; a page whose first row is not below the count is page 1
//    (40 rows, page 3 shows page 1);
// 5. one query for the rows of that page only (LIMIT/OFFSET in the SQL), a
//    row written per record, then the paging bar.
//
// Threading and lifetime: one object per request, as every page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "collect/engine/CollectPage.h"
#include "host/core/Variant.h"

namespace qw::db {
class Recordset;
}

namespace qw::collect {

class CollectListPage : public CollectPage {
 public:
  // What one list is. Text members are fixed markup or SQL of the page
  // (never request text); request values go through `params`.
  struct Layout {
    std::string_view right;          // "QWCL1000n"
    std::string_view title;          // the page's <title>
    std::string_view clientScript;   // "../Common/...JS"
    std::string_view columns;        // SELECT list
    std::string_view from;           // "FROM ... [WHERE ...]" with ? placeholders
    std::string_view orderBy;        // "ORDER BY ..."
    std::string_view pagerFile;      // "Collect_Main.asp"
    int columnCount = 1;             // cells in a row (the pager row spans them)
    bool badPageIsOne = false;       // a non-numeric page reads as 1
  };

  // The 20-a-page correction of a requested page against `total` rows.
  struct Window {
    long long total = 0;
    long page = 1;        // the page shown
    long long skip = 0;   // rows before it
  };
  static Window window(long long total, long requested, long perPage = kPerPage);

  static constexpr long kPerPage = 20;

  // The list page a save or delete page sends the browser back to: the
  // request text as a whole number, 1 when it is missing or not one.
  static long returnPage(std::string_view text);

  // The markup the list pages build their toolbars and rows from.
  // A toolbar: the full-width table of one row holding `cells`.
  static std::string toolbar(std::string_view cells);
  // A toolbar button calling `call` (fixed script of the page), titled
  // `tip` when it is not empty.
  static std::string button(std::string_view caption, std::string_view tip, std::string_view call);
  // A row's first cell: the span carrying the record's key in the attribute
  // `keyName` (`keyValue` as it stands: callers pass a whole number or an
  // attribute-escaped text), calling `doubleClick` on a double click when
  // it is not empty (attribute-escaped here), with the icon `icon` and
  // `nameHtml` (markup: callers escape).
  static std::string nameCell(std::string_view keyName, std::string_view keyValue, std::string_view doubleClick,
                              std::string_view icon, std::string_view nameHtml);

 protected:
  void render() final;

  // The list's table row and its query's parameters (bound to `from`).
  virtual const Layout& layout() = 0;
  virtual std::vector<Variant> params() { return {}; }
  // Work before the page is written (a toggle, a deletion); it may answer
  // a whole page of its own and end the response.
  virtual void prepare() {}
  // Markup between the body's start and the header row (toolbars, filter
  // bars, forms); the header row itself.
  virtual std::string beforeHeader() { return {}; }
  virtual std::string headerRow() = 0;
  // One table row of the current record.
  virtual std::string row(db::Recordset& rs) = 0;
  // Text after "&" in the pager's links ("" for none); callers encode.
  virtual std::string pagerParameters() { return {}; }
  // Markup after the table (forms closing, hidden fields).
  virtual std::string afterTable() { return {}; }

  // The requested page as read in step 2 (valid in the hooks).
  long requestedPage() const { return requested_; }
  // The page shown after the correction (valid in row()).
  long shownPage() const { return shown_; }

 private:
  long requested_ = 1;
  long shown_ = 1;
};

}  // namespace qw::collect
