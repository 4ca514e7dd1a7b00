// The module's page table marks the pages that change rows or files (the
// front runs those for a POST only), and no other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "article/Pages.h"
#include "host/com/Module.h"

namespace {

TEST(ArticlePageTable, MarksThePagesThatChangeState) {
  std::set<std::string> marked;
  for (const qw::com::PageRow& row : qw::article::kPageTable)
    if (row.acts == qw::com::PageActs::ChangesState) marked.insert(row.path);
  const std::set<std::string> expected{
      "/admin/Article/Article_CommentDel.asp",
      "/admin/Article/Article_CommentVerific.asp",
      "/admin/Article/Article_Del.asp",
      "/admin/Article/Article_Folder_Del.asp",
      "/admin/Article/Article_KeyWordDel.asp",
      "/admin/Article/Article_OriginDel.asp",
      "/admin/Article/Article_Paste.asp",
      "/admin/Article/Article_Verific.asp",
  };
  EXPECT_EQ(marked, expected);
}

}  // namespace
