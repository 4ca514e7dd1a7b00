// Collect_IntoDatabase ("Collect_IntoDatabase.asp"): the review of the
// collected articles that wait in the collector database, newest first,
// twenty to a page, each title carrying its NewsID for
// CollectIntoDataBaseFunction.JS (a double-click views it). DelFlag first
// verifies ("verific", "verificall") or deletes ("del", "delall") them;
// "verific" without a chosen article is the error page. DelFlag acts for a
// POST only (CollectIntoDataBaseFunction.JS posts); a GET shows the list.
// A page that is not a number reads as 1. The page carries its own buttons
// (the toolbar shows none). Right QWCL10004.
#pragma once

#include "collect/admin/CollectListPage.h"

namespace qw::collect {

class Collect_IntoDatabase : public CollectListPage {
 public:
  std::string_view className() const override { return "Collect_IntoDatabase"; }

 protected:
  const Layout& layout() override;
  void prepare() override;
  std::string beforeHeader() override;
  std::string headerRow() override;
  std::string row(db::Recordset& rs) override;
};

}  // namespace qw::collect
