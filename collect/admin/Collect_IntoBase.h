// Collect_IntoBase ("Collect_IntoBase.asp"): moves waiting articles from
// the collector database into the site's article table: the chosen ones
// (Action "1", NewsID) or all, oldest first. Each article is imported
// unless the site holds one of its title in its folder (a duplicate); it
// leaves the collector database either way. Then the counts in an alert
// and back to the review list's page Page (a whole number).
//
// Rules kept here:
// - The duplicate test and the insert run in one transaction under the
//   engine's folder lock, so two imports (or an import and a run) never
//   file the same title twice; an insert is stored before the next test.
// - The run's NewsID is kept unless the site has drawn it meanwhile; then
//   a new key is drawn.
// - The content passes through the collector's content cleaner: no row
//   reaches the site with script.
// - OrderID becomes 1; Verific and the other columns are copied.
// - The waiting rows are read a batch at a time by key, never whole.
// Right QWCL10004, as the review list. Runs for a POST only (its row is
// marked), which CollectIntoDataBaseFunction.JS sends.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::db {
class Recordset;
}

namespace qw::collect {

class Collect_IntoBase : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_IntoBase"; }

 protected:
  void render() override;

 private:
  // Imports the current row; true when imported, false for a duplicate.
  bool insertIntoBase(db::Recordset& rs);
};

}  // namespace qw::collect
