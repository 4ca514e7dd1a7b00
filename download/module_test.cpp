// The module's page table marks the pages that change rows or files (the
// front runs those for a POST only), and no other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "download/Pages.h"
#include "host/com/Module.h"

namespace {

TEST(DownloadPageTable, MarksThePagesThatChangeState) {
  std::set<std::string> marked;
  for (const qw::com::PageRow& row : qw::download::kPageTable)
    if (row.acts == qw::com::PageActs::ChangesState) marked.insert(row.path);
  const std::set<std::string> expected{
      "/admin/DownLoad/Down_CommentDel.asp",
      "/admin/DownLoad/Down_CommentVerific.asp",
      "/admin/DownLoad/Down_Del.asp",
      "/admin/DownLoad/Down_FolderDel.asp",
      "/admin/DownLoad/Down_KeyWordDel.asp",
      "/admin/DownLoad/Down_OriginDel.asp",
      "/admin/DownLoad/Down_Paste.asp",
      "/admin/DownLoad/Down_ServerDel.asp",
      "/admin/DownLoad/Down_Verific.asp",
  };
  EXPECT_EQ(marked, expected);
}

}  // namespace
