// The module's page table marks the pages that change rows or files (the
// front runs those for a POST only), and no other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "picture/Pages.h"
#include "host/com/Module.h"

namespace {

TEST(PicturePageTable, MarksThePagesThatChangeState) {
  std::set<std::string> marked;
  for (const qw::com::PageRow& row : qw::picture::kPageTable)
    if (row.acts == qw::com::PageActs::ChangesState) marked.insert(row.path);
  const std::set<std::string> expected{
      "/admin/Picture/Picture_CommentDel.asp",
      "/admin/Picture/Picture_CommentVerific.asp",
      "/admin/Picture/Picture_Del.asp",
      "/admin/Picture/Picture_FolderDel.asp",
      "/admin/Picture/Picture_KeyWordDel.asp",
      "/admin/Picture/Picture_OriginDel.asp",
      "/admin/Picture/Picture_Paste.asp",
      "/admin/Picture/Picture_Verific.asp",
  };
  EXPECT_EQ(marked, expected);
}

}  // namespace
