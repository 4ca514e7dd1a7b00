// Delete, verify and preview of articles.
#include "article/items/ArticlePageTest.h"

namespace qw::article::test {
namespace {

using ItemPagesTest = ArticlePageTest;

TEST_F(ItemPagesTest, DeleteRemovesCommentsEveryPageFileAndTheRowKeyByKey) {
  // Two [NextPage] marks split the content into three pages, which is why abc.html, abc_2.html and
  // abc_3.html are put on disk below.
  article("n1", "A1", "one", "2024-01-01", 1, "a[NextPage]b[NextPage]c");
  f.exec("UPDATE QW_Article SET Fname = '2026/abc.html' WHERE NewsID = 'n1'");
  article("n3", "A1", "three");
  f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID) VALUES (1, 'A1', 'n1'), (2, 'X', 'n1'), (1, 'A1', 'n2')");
  for (const char* page : {"abc.html", "abc_2.html", "abc_3.html"}) putFile(std::string("/Article/A/A1/2026/") + page);
  // n2 has no article row: n1 is deleted before it, the request stops there, and n3 is never
  // reached.
  PageResult r = get("Article_Del", {{"NewsID", "n1,n2,n3"}, {"DisplayMode", "1"}, {"Page", "2"}});
  EXPECT_TRUE(r.contains("参数传递出错!")) << r.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 1);  // n3 is untouched
  // Two of the three comments are gone: that of n1, and that of n2, which is removed before its
  // missing row is noticed.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Comment"), 1);  // the picture channel's stays
  for (const char* page : {"abc.html", "abc_2.html", "abc_3.html"})
    EXPECT_FALSE(std::filesystem::exists(disk(std::string("/Article/A/A1/2026/") + page))) << page;
  r = get("Article_Del", {{"NewsID", "n3"}, {"DisplayMode", "1"}, {"Page", "2"}});
  EXPECT_TRUE(r.contains("location.href='Article_Main.asp?ID=A1&DisplayMode=1&Page=2';")) << r.text;
  EXPECT_TRUE(r.contains("Article_Left.asp?Type=0&ID=A1"));
  // This editor holds QWA10009 but not the QWA10014 that deleting asks for.
  asEditor("QWA10009");
  EXPECT_TRUE(get("Article_Del", {{"NewsID", "n3"}}).contains(kRefused));
}

TEST_F(ItemPagesTest, VerifyTakesEachRightAndTrimsEachKey) {
  article("n1", "A", "one", "2024-01-01", 0);
  article("n2", "A", "two", "2024-01-01", 0);
  // The blank before n2 is deliberate: this page trims each key, so both articles must end up
  // approved.
  PageResult r = get("Article_Verific", {{"Value", "1"}, {"NewsID", "n1, n2"}, {"Page", "1"}, {"DisplayMode", "3"}});
  EXPECT_TRUE(r.contains("location.href='Article_Main.asp?DisplayMode=3&ID=A&Page=1';")) << r.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Verific = 1"), 2);
  EXPECT_TRUE(get("Article_Verific", {{"Value", "2"}, {"NewsID", "n1"}}).contains("window.close()"));
  // n1 is withdrawn before zz fails, and the next check shows that this change is kept.
  EXPECT_TRUE(get("Article_Verific", {{"Value", "0"}, {"NewsID", "n1,zz"}}).contains("参数传递出错!"));
  EXPECT_EQ(count("SELECT Verific FROM QW_Article WHERE NewsID = 'n1'"), 0);
  // QWA10009 is enough to approve but not to withdraw, so n2 must still hold 1 after the refused
  // call.
  asEditor("QWA10009");
  EXPECT_TRUE(get("Article_Verific", {{"Value", "1"}, {"NewsID", "n1"}}).contains("location.href="));
  EXPECT_TRUE(get("Article_Verific", {{"Value", "0"}, {"NewsID", "n2"}}).contains(kRefused));
  EXPECT_EQ(count("SELECT Verific FROM QW_Article WHERE NewsID = 'n2'"), 1);
}

TEST_F(ItemPagesTest, PreviewBuildsAnApprovedArticleAndOpensItsPublicPage) {
  article("n1", "A1", "one");
  article("n0", "A1", "draft", "2024-01-01", 0);
  PageResult r = get("Article_View", {{"ArticleID", "n1"}});
  EXPECT_EQ(r.status, 302) << r.text;
  EXPECT_EQ(r.header("Location").value_or(""), "http://localhost/Article/A/A1/n1.html");
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_Article WHERE NewsID = 'n1'"), 1);
  EXPECT_TRUE(get("Article_View", {{"ArticleID", "n0"}}).contains("对不起该文章还没有审核,所以不能浏览!"));
  EXPECT_TRUE(get("Article_View", {{"ArticleID", "x"}}).contains("参数传递错误!"));
  // Three previews were requested, but only the approved article may reach the page builder; the
  // draft and the unknown id stop earlier.
  EXPECT_EQ(FakeRefresh::calls.size(), 1u);
  // With a domain on the folders, the address drops /Article/A and starts from the domain:
  // /Article/A/A1/n1.html becomes /A1/n1.html there.
  f.exec("UPDATE QW_Class SET FolderDomain = 'http://a.example/' WHERE ID = 'A'");
  f.exec("UPDATE QW_Class SET FolderDomain = 'http://a.example/' WHERE ID = 'A1'");
  EXPECT_EQ(get("Article_View", {{"ArticleID", "n1"}}).header("Location").value_or(""),
            "http://a.example/A1/n1.html");
}

}  // namespace
}  // namespace qw::article::test
