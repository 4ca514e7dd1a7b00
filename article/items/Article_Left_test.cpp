// The left panel, the dialog frame, adding to a special topic and the photo form.
#include "article/items/ArticlePageTest.h"
#include "host/core/DateFunctions.h"

namespace qw::article::test {
namespace {

using PanelTest = ArticlePageTest;

TEST_F(PanelTest, TheLeftPanelShowsTheChannelAFolderOrAnArticle) {
  // The last argument leaves n1 unapproved, which makes it the one waiting article in the channel
  // box.
  article("n1", "A1", "one", "2024-01-01", 0);
  f.exec("UPDATE QW_Article SET Recommend = 1, Slide = 1 WHERE NewsID = 'n1'");
  article("n2", "A1", "<i>two</i>");
  // Type 0 with ID 0 names no folder, so the reply must be the channel totals instead of an empty
  // box.
  PageResult channel = get("Article_Left", {{"Type", "0"}, {"ID", "0"}});
  EXPECT_TRUE(channel.contains("频道总数：<font color=blue>2</font>个")) << channel.text;
  EXPECT_TRUE(channel.contains("待审文章：<font color=red>1</font>篇"));
  EXPECT_TRUE(channel.contains("添加一个新频道"));
  PageResult folder = get("Article_Left", {{"Type", "0"}, {"ID", "A"}, {"StatusFlag", "1"}});
  EXPECT_TRUE(folder.contains("文章频道")) << folder.text;
  // A has one direct subfolder, A1.
  EXPECT_TRUE(folder.contains("栏目总数：<font color=red>1</font>个"));
  EXPECT_TRUE(folder.contains("栏目下的评论"));
  PageResult item = get("Article_Left", {{"Type", "1"}, {"ID", "n1"}});
  EXPECT_TRUE(item.contains(">荐</font>")) << item.text;
  EXPECT_TRUE(item.contains(">幻</font>"));
  EXPECT_TRUE(item.contains("编辑这篇文章"));
  // The title of n2 contains tags, which must appear as text and not as markup.
  EXPECT_TRUE(get("Article_Left", {{"Type", "1"}, {"ID", "n2"}}).contains("&lt;i&gt;two&lt;/i&gt;"));
  asEditor("QWA20001");
  PageResult limited = get("Article_Left");
  EXPECT_TRUE(limited.contains("'KeyWordPage','Article_KeyWordlist.asp'"));
  EXPECT_FALSE(limited.contains("'AUTHORPAGE'"));
  // Taking the article channel away refuses the whole panel, although the editor's list of codes
  // is not changed.
  f.session().set("ArticlePower", Variant("0"));
  EXPECT_TRUE(get("Article_Left").contains(kRefused));
}

TEST_F(PanelTest, TheDialogFrameFramesOnlyPagesOfTheChannelFolder) {
  PageResult r = get("ArticleFrame", {{"Url", "Article_AddToSpecial.asp"}, {"NewsID", "a,b"},
                                      {"PageTitle", "文章加入到专题"}});
  EXPECT_TRUE(r.contains("<title>文章加入到专题</title>"));
  // Names without a value stay in the address as empty parameters. The comma is URL-encoded as
  // %2C, and the ampersands are written &amp; because the address sits in an attribute.
  EXPECT_TRUE(r.contains("src=\"Article_AddToSpecial.asp?CommentID=&amp;FolderID=&amp;Action=&amp;NewsID=a%2Cb\""))
      << r.text;
  // A script address, another host, a parent directory and a page with its own query are all
  // turned down, and the message is the entire reply.
  for (const char* url : {"javascript:alert(1)", "http://evil.example/", "../x.asp", "a.asp?x=1"})
    EXPECT_EQ(get("ArticleFrame", {{"Url", url}}).text, "参数传递错误!") << url;
}

TEST_F(PanelTest, AddToSpecialOffersTheTopFoldersTopicsAndStoresTheChoice) {
  f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID) VALUES ('s1', 'mine', 1, 'A'), "
         "('s2', 'theirs', 1, 'B')");
  article("n1", "A1", "one");
  article("n3", "B", "three");
  // The articles lie below different top folders, A and B; the topics offered are those of A,
  // where the first listed article belongs.
  PageResult form = get("Article_AddToSpecial", {{"NewsID", "n1,n3"}});
  EXPECT_TRUE(form.contains(">mine</Option>")) << form.text;
  EXPECT_FALSE(form.contains("theirs"));
  // The unknown key zz is passed over and does not stop the list, so n1 and n3 are both stored.
  PageResult saved = post("Article_AddToSpecial", {{"Action", "Add"}, {"NewsID", "n1,zz,n3"}, {"SpecialID", "s1"}});
  EXPECT_TRUE(saved.contains("alert('操作成功!')"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE SpecialID = 's1'"), 2);
  // A lower-case action with topic 0 stores nothing: n1 keeps s1 and the count stays 2.
  post("Article_AddToSpecial", {{"Action", "add"}, {"NewsID", "n1"}, {"SpecialID", "0"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE SpecialID = 's1'"), 2);
  EXPECT_EQ(get("Article_AddToSpecial", {{"NewsID", "zz"}}).text, "参数传递错误!");
  asEditor("QWA10009");
  EXPECT_TRUE(get("Article_AddToSpecial", {{"NewsID", "n1"}}).contains(kRefused));
}

TEST_F(PanelTest, ThePhotoFormPostsTheMonthFolderToTheReceiver) {
  PageResult r = get("Article_UpPhotoForm");
  EXPECT_TRUE(r.contains("action=\"../Dialog/UpFileSave.asp\""));
  EXPECT_TRUE(r.contains("name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"11\""));
  const std::string today = Now().text();
  char month[8];
  // The month is padded to two digits, so March 2024 gives the folder 202403/ and not 20243/.
  std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(Now()).lng()));
  EXPECT_TRUE(r.contains(std::to_string(Year(Now()).lng()) + month + "/\"")) << r.text;
  // Without the upload right the reply must not contain the form at all.
  asEditor("QWA10012");
  EXPECT_FALSE(get("Article_UpPhotoForm").contains("UpFileForm"));
}

}  // namespace
}  // namespace qw::article::test
