/*
 * Runs the article add and edit form against a seeded site database and checks the HTML that comes
 * back. Each test first changes rows or session entries through f, then requests Article_Add with
 * get() and searches the reply for markup. The first test covers a new article's defaults, the
 * second an existing row, the last the requests that must not open the form. State set on f lasts
 * until the test ends, so the order of the steps matters.
 */
#include "article/items/ArticlePageTest.h"

namespace qw::article::test {
namespace {

using FormTest = ArticlePageTest;

TEST_F(FormTest, AddOpensWithTheFolderDefaultsAndTheLastEntries) {
  // These three folder columns must come back as the selected template, the selected file
  // extension and the ArticleFsoType=4 in the form's action.
  f.exec("UPDATE QW_Class SET ArticleTemplateID = 7, ArticleFnameType = '.shtml', ArticleFsoType = 4 WHERE ID = 'A1'");
  f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID) VALUES (7, 'content', 3, 1)");
  // k2 belongs to channel 2, so its text 'other' must not be offered in an article form.
  f.exec("INSERT INTO QW_KeyWords (ID, ChannelID, KeyText) VALUES ('k1', 1, 'kw1'), ('k2', 2, 'other')");
  // The request names A1, yet s1 hangs on A: the form offers the topics of the top folder above A1
  // and leaves out those of B.
  f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID) VALUES ('s1', 'top A', 1, 'A'), "
         "('s2', 'top B', 1, 'B')");
  // The apostrophe makes the author check an encoding check as well; either numeric spelling of it
  // is accepted below.
  f.session().set("Author", Variant("O'Neil"));
  f.session().set("SpecialID", Variant("s1"));
  PageResult r = get("Article_Add", {{"Action", "Add"}, {"FolderID", "A1"}, {"DisplayMode", "2"}});
  EXPECT_TRUE(r.contains("action=\"Article_add_save.asp?ArticleFsoType=4\"")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"7\" selected>content</option>"));
  EXPECT_TRUE(r.contains("<option value='.shtml' selected>"));
  EXPECT_TRUE(r.contains("value=\"kw1\""));
  EXPECT_FALSE(r.contains("other"));
  EXPECT_TRUE(r.contains("<option value=\"s1\" selected>top A</option>"));
  EXPECT_FALSE(r.contains("top B"));
  EXPECT_TRUE(r.contains("name=\"author\" type=\"text\" size=\"60\" value=\"O&#39;Neil\"") ||
              r.contains("name=\"author\" type=\"text\" size=\"60\" value=\"O&#x27;Neil\""))
      << r.text;
  EXPECT_TRUE(r.contains("name=\"Verific\" id=\"Verific\" value=\"1\" checked"));
  EXPECT_TRUE(r.contains("name=\"Slide\" id=\"Slide\" value=\"1\" disabled"));
  EXPECT_TRUE(r.contains("src=\"Article_UpPhotoForm.asp\""));
  // The doubled backslash puts the four characters \x26 into the page, the script form of an
  // ampersand, while the slashes of the path arrive as %2F.
  EXPECT_TRUE(r.contains("SelectPic.asp?ChannelID=1\\x26CurrPath=%2FUpFiles%2FArticle\\x26ShowVirtualPath=true"))
      << r.text;
  EXPECT_TRUE(r.contains("../Dialog/DateDialog.asp?shownow=true"));
  EXPECT_TRUE(r.contains("../Images/date.gif"));
}

TEST_F(FormTest, EditOpensWithTheRowAndALinkArticlesAddress) {
  article("n1", "B", "linked");
  // With Changes = 1 the stored content is a link address, so it must fill ChangesUrl and leave
  // only a blank in the Content field.
  f.exec("UPDATE QW_Article SET Changes = 1, ArticleContent = 'http://x.example/', Fname = 'a.htm', PicNews = 1, "
         "Slide = 1, BeyondSavePic = 1 WHERE NewsID = 'n1'");
  PageResult r = get("Article_Add", {{"Action", "Edit"}, {"NewsID", "n1"}});
  EXPECT_TRUE(r.contains("name=\"Content\" id=\"Content\" value=\"&amp;nbsp;\"")) << r.text;
  EXPECT_TRUE(r.contains("name=\"ChangesUrl\" type=\"text\" size=\"40\" title=\"输入文章的链接url\" "
                         "value=\"http://x.example/\""));
  EXPECT_TRUE(r.contains("name=\"Slide\" id=\"Slide\" value=\"1\" checked>"));
  EXPECT_TRUE(r.contains("name=\"BeyondSavePic\" id=\"BeyondSavePic\" value=\"1\">存图</label>"))
      << "the caption is the box's label";
  EXPECT_TRUE(r.contains("<option value='.htm' selected>"));
  EXPECT_TRUE(get("Article_Add", {{"Action", "Edit"}, {"NewsID", "zz"}}).contains("参数传递出错!"));
}

TEST_F(FormTest, RightsAndMissingFolders) {
  // A lower-case action, an absent folder and the folder P, which is none of this channel's, all
  // end in the same message.
  for (Fields q : std::vector<Fields>{{{"Action", "add"}, {"FolderID", "A"}}, {{"Action", "Add"}},
                                      {{"Action", "Add"}, {"FolderID", "P"}}})
    EXPECT_TRUE(get("Article_Add", q).contains("您没有选择文章目录!"));
  // From here on the session is an editor's, so the cases that need full rights have to come
  // before this line.
  asEditor("QWA10013");
  PageResult r = get("Article_Add", {{"Action", "Add"}, {"FolderID", "A"}});
  EXPECT_TRUE(r.contains(kRefused));
  EXPECT_TRUE(r.contains("../Split.asp?ButtonSymbol=ViewFolder&FolderID=A"));
  EXPECT_FALSE(get("Article_Add", {{"Action", "Edit"}, {"NewsID", "zz"}}).contains("UpPhotoFrame"));
}

}  // namespace
}  // namespace qw::article::test
