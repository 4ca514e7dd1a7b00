// Collect_ItemHistory ("Collect_ItemHistory.asp"): the collection history,
// newest first, twenty to a page: all rows, or only successes (Action
// "Succeed") or failures ("Failure"), the pager keeping the filter. Each
// title carries its row's key in the attribute HistoryID for
// CollectHistoryFunction.JS. Titles are escaped; the line breaks the runs
// put into failure titles stay line breaks. Right QWCL10005.
#pragma once

#include "collect/admin/CollectListPage.h"

namespace qw::collect {

class Collect_ItemHistory : public CollectListPage {
 public:
  std::string_view className() const override { return "Collect_ItemHistory"; }

  // `title` escaped for HTML, its "<br>" kept.
  static std::string shownTitle(std::string_view title);

 protected:
  const Layout& layout() override;
  std::vector<Variant> params() override;
  std::string beforeHeader() override;
  std::string headerRow() override;
  std::string row(db::Recordset& rs) override;
  std::string pagerParameters() override;

 private:
  std::string action_;
};

}  // namespace qw::collect
