// The module's page table marks the pages that change rows or files (the
// front runs those for a POST only), and no other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "collect/Pages.h"
#include "host/com/Module.h"

namespace {

TEST(CollectPageTable, MarksThePagesThatChangeState) {
  std::set<std::string> marked;
  for (const qw::com::PageRow& row : qw::collect::kPageTable)
    if (row.acts == qw::com::PageActs::ChangesState) marked.insert(row.path);
  const std::set<std::string> expected{
      "/admin/Collect/Collect_HistoryDel.asp",
      "/admin/Collect/Collect_IntoBase.asp",
      "/admin/Collect/Collect_ItemCollection.asp",
      "/admin/Collect/Collect_ItemAddNew2.asp",
      "/admin/Collect/Collect_ItemDel.asp",
  };
  EXPECT_EQ(marked, expected);
}

}  // namespace
