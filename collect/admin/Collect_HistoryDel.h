// Collect_HistoryDel ("Collect_HistoryDel.asp"): deletes history rows so
// that their addresses are collected again: Action "del" the rows whose
// HistoryID is in the list, "delall" every row, anything else nothing; a
// list that is not made of whole numbers deletes nothing. Then back to the
// history list's page Page (a whole number). Right QWCL10005, as the list.
// Runs for a POST only (its row is marked), which CollectHistoryFunction.JS
// sends.
#pragma once

#include "collect/engine/CollectPage.h"

namespace qw::collect {

class Collect_HistoryDel : public CollectPage {
 public:
  std::string_view className() const override { return "Collect_HistoryDel"; }

 protected:
  void render() override;
};

}  // namespace qw::collect
