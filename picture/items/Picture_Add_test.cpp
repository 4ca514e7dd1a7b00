/*
 * Opens the group form for an add and for an edit and checks what its fields are preset with, who
 * is refused, and that the dictionary and comment pages keep to the picture channel. Rows of
 * channel 1 are planted beside those of channel 2 where a mix-up could happen, so that a missing
 * channel condition shows as a foreign entry. The checks compare pieces of the HTML text, so the
 * order and quoting of attributes count.
 */
#include "cms/LeftPanel.h"
#include "picture/items/PicturePageTest.h"

namespace qw::picture::test {
namespace {

using FormTest = PicturePageTest;

TEST_F(FormTest, AddOpensWithTheFolderDefaultsAndTheLastEntries) {
  // The columns are named for articles but hold a picture folder's defaults as well: template 7,
  // extension .shtml and path code 4 must come back preselected in the form.
  f.exec("UPDATE QW_Class SET ArticleTemplateID = 7, ArticleFnameType = '.shtml', ArticleFsoType = 4 WHERE ID = 'S1'");
  // Both templates have type 3, so only the channel can keep number 8 out of the list.
  f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID) VALUES (7, 'groups', 3, 2), "
         "(8, 'articles', 3, 1)");
  f.exec("INSERT INTO QW_KeyWords (ID, ChannelID, KeyText) VALUES ('k2', 2, 'kw2'), ('k1', 1, 'other')");
  // The remembered origin is offered for one-click entry inside an onclick attribute, where a bare
  // apostrophe would end the script string.
  f.session().set("Origin", Variant("O'Neil"));
  PageResult r = get("Picture_Add", {{"Action", "Add"}, {"FolderID", "S1"}, {"DisplayMode", "2"}});
  EXPECT_TRUE(r.contains("action=\"Picture_add_save.asp?PictureFsoType=4\"")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"7\" selected>groups</option>"));
  EXPECT_FALSE(r.contains("articles"));
  EXPECT_TRUE(r.contains("<option value='.shtml' selected>"));
  EXPECT_TRUE(r.contains("value=\"kw2\""));
  EXPECT_FALSE(r.contains("other"));
  EXPECT_TRUE(r.contains("var PicUrls='';"));
  EXPECT_TRUE(r.contains("<option value=\"★★★\" selected>"));
  EXPECT_TRUE(r.contains("name=\"Verific\" id=\"Verific\" value=\"1\" checked"));
  EXPECT_TRUE(r.contains("name=\"Comment\" id=\"Comment\" value=\"1\" checked"));
  // The tag closes right after the value, so this box is not ticked, unlike Verific and Comment
  // above.
  EXPECT_TRUE(r.contains("name=\"MakeHtml\" id=\"MakeHtml\" value=\"1\">"));
  EXPECT_TRUE(r.contains("【<span style=\"cursor:hand\" onclick=\"document.PictureForm.Origin.value="));
  // Decimal and hexadecimal spelling of the apostrophe entity are equally good.
  EXPECT_TRUE(r.contains("O&#39;Neil") || r.contains("O&#x27;Neil")) << r.text;
  EXPECT_TRUE(r.contains("src=\"Picture_UpForm.asp\""));
  EXPECT_TRUE(r.contains("SelectPic.asp?ChannelID=2")) << r.text;
  EXPECT_TRUE(r.contains("ShowVirtualPath=true"));
  // The panel script must be the very first output, not merely somewhere in the page.
  EXPECT_EQ(r.text.find(qw::cms::panelIdleScript()), 0u);
}

TEST_F(FormTest, EditOpensWithTheRowAndRightsAndFoldersAreTested) {
  group("g1", "T", "edited", "a|/1.jpg|||b|/2.jpg");
  // Rank, Slide and the extension are set away from the add defaults, so the checks cannot pass on
  // an empty form.
  f.exec("UPDATE QW_Photo SET Fname = 'x/a.htm', Rank = '★★★★★', Slide = 1 WHERE PicID = 'g1'");
  PageResult r = get("Picture_Add", {{"Action", "Edit"}, {"PicID", "g1"}});
  EXPECT_TRUE(r.contains("var PicUrls='a|/1.jpg|||b|/2.jpg';")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"★★★★★\" selected>"));
  EXPECT_TRUE(r.contains("<option value='.htm' selected>"));
  EXPECT_TRUE(r.contains("name=\"Slide\" id=\"Slide\" value=\"1\" checked>"));
  EXPECT_TRUE(r.contains("<img src=\"/p/t.jpg\" referrerpolicy=\"no-referrer\" border='0'>")) << "the cover lends no Referer";
  EXPECT_TRUE(get("Picture_Add", {{"Action", "Edit"}, {"PicID", "zz"}}).contains("参数传递出错!"));
  // Three ways to have no usable folder: an Action in the wrong case, no FolderID, and an article
  // folder. All get the same alert.
  for (Fields q : std::vector<Fields>{{{"Action", "add"}, {"FolderID", "S"}}, {{"Action", "Add"}},
                                      {{"Action", "Add"}, {"FolderID", "A"}}})
    EXPECT_TRUE(get("Picture_Add", q).contains("您没有选择图片目录!"));
  // QWP10013 opens the edit form but not the add form. The refusal of the add also carries the
  // address that sets the console back to the folder's view.
  asEditor("QWP10013");
  r = get("Picture_Add", {{"Action", "Add"}, {"FolderID", "S"}});
  EXPECT_TRUE(r.contains(kRefused));
  EXPECT_TRUE(r.contains("../Split.asp?ButtonSymbol=ViewPictureFolder&FolderID=S"));
  r = get("Picture_Add", {{"Action", "Edit"}, {"PicID", "g1"}});
  // This editor lacks the upload right: the upload frame is left out of the page and an alert
  // takes its place, while the rest of the form still opens.
  EXPECT_FALSE(r.contains("UpPhotoFrame")) << r.text;
  EXPECT_TRUE(r.contains("alert('对不起,你没有上传图片的权限');"));
}

TEST_F(FormTest, TheChannelsDictionariesAndCommentsAreItsOwn) {
  f.exec("INSERT INTO QW_KeyWords (ID, ChannelID, KeyText) VALUES ('k2', 2, 'hills'), ('k1', 1, 'news')");
  // One table holds both lists: OriginType 0 is an origin, 1 an author. "camera club" must appear
  // in the origin list and "painter" in the author list.
  f.exec("INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType) VALUES ('o2', 'camera club', 2, 0), "
         "('a2', 'painter', 2, 1), ('o1', 'paper', 1, 0)");
  group("g1", "S", "one");
  f.exec("UPDATE QW_Photo SET KeyWords = 'hills' WHERE PicID = 'g1'");
  f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, Content) VALUES (2, 'S', 'g1', 'nice'), "
         "(1, 'A', 'n1', 'article comment')");
  PageResult keywords = get("Picture_KeyWordList");
  EXPECT_TRUE(keywords.contains("hills")) << keywords.text;
  EXPECT_FALSE(keywords.contains("news"));
  EXPECT_TRUE(keywords.contains("../Common/PictureKeyWordFunction.JS"));
  PageResult origins = get("Picture_OriginList");
  EXPECT_TRUE(origins.contains("camera club")) << origins.text;
  EXPECT_FALSE(origins.contains("paper"));
  EXPECT_TRUE(get("Picture_AuthorList").contains("painter"));
  // The list names one origin of each channel. One of the two rows must be left, and the next
  // count shows that it is the article channel's o1.
  PageResult removed = get("Picture_OriginDel", {{"ID", "o2,o1"}, {"Url", "Picture_OriginList.asp"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Origin WHERE ID IN ('o2', 'o1')"), 1) << removed.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Origin WHERE ID = 'o1'"), 1);
  PageResult comments = get("Picture_CommentMain");
  EXPECT_TRUE(comments.contains("nice")) << comments.text;
  EXPECT_FALSE(comments.contains("article comment"));
  EXPECT_TRUE(comments.contains("图片首页"));
  // QWP20002 alone opens the origin list; keywords and comments each need something else.
  asEditor("QWP20002");
  EXPECT_TRUE(get("Picture_KeyWordList").contains(kRefused));
  EXPECT_TRUE(get("Picture_CommentMain").contains("没有此项操作的权限"));
  EXPECT_FALSE(get("Picture_OriginList").contains("没有此项操作的权限"));
}

}  // namespace
}  // namespace qw::picture::test
