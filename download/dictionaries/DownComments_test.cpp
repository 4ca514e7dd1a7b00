/*
 * Takes one download comment and one article comment through the list, approve and delete pages,
 * and checks that only the download channel's row is touched. The steps share these two rows and
 * run in order: the delete works on what the approval left, and the login changes last because the
 * earlier steps need the super administrator.
 */
#include <filesystem>

#include "download/items/DownPageTest.h"
#include "tests/support/TestSupport.h"

namespace qw::download::test {
namespace {

class DownCommentTest : public DownPageTest {
 protected:
  // A comment starts unapproved (Verific 0). Its ID is read back as the largest in the table,
  // which holds while rows are added one at a time.
  long addComment(int channel, const std::string& text) {
    f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, Content, Verific, AddDate) VALUES (?, 'T', "
           "'d1', 'v', ?, 0, '2024-01-01 00:00:00')",
           {Variant(channel), Variant(text)});
    return f.scalar("SELECT MAX(ID) FROM QW_Comment").lng();
  }
  long verific(long id) { return f.scalar("SELECT Verific FROM QW_Comment WHERE ID = ?", {Variant(id)}).lng(); }
};

TEST_F(DownCommentTest, TheChannelsCommentsAreListedApprovedAndDeleted) {
  download("d1", "T", "one");
  // The tags in the first text show whether the list escapes stored markup.
  const long mine = addComment(3, "<b>下载很好</b>"), article = addComment(1, "文章评论");
  PageResult r = get("Down_CommentMain");
  EXPECT_TRUE(r.contains("&lt;b&gt;下载很好")) << r.text;
  EXPECT_FALSE(r.contains("文章评论")) << r.text;
  // The shared script, then the channel's, which the console's folder holds.
  const size_t shared = r.text.find("src=\"../Common/CommentFunction.JS\""),
               channel = r.text.find("src=\"../Common/DownCommentFunction.JS\"");
  ASSERT_NE(channel, std::string::npos) << r.text;
  EXPECT_LT(shared, channel) << r.text;
  for (const char* file : {"CommentFunction.JS", "ArticleCommentFunction.JS", "PictureCommentFunction.JS",
                           "DownCommentFunction.JS"})
    EXPECT_TRUE(std::filesystem::exists(qw::test::sourceDir() / "site/admin/Common" / file)) << file;
  // Both IDs go in one list, so the pages themselves must pass over the other channel's row.
  const std::string both = std::to_string(mine) + "," + std::to_string(article);
  get("Down_CommentVerific", {{"CommentID", both}, {"VerificType", "1"}});
  EXPECT_EQ(verific(mine), 1);
  EXPECT_EQ(verific(article), 0) << "another channel's comment";
  get("Down_CommentDel", {{"CommentID", both}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Comment"), 1);
  asEditor("QWD10001");
  for (const char* page : {"Down_CommentMain", "Down_CommentView", "Down_CommentVerific", "Down_CommentDel"})
    EXPECT_TRUE(get(page, {{"CommentID", std::to_string(article)}}).contains("没有此项操作的权限")) << page;
}

}  // namespace
}  // namespace qw::download::test
