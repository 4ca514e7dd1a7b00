// Stored rows edited through their forms, by clicks from the console: an
// article, a picture group, a download, a channel folder, a topic and a
// template. Each
// form must open with the stored values (whatever case the database gives
// the row's column names in) and its save must change what was typed and
// keep the rest. The rows are arranged in the database as an older site
// would hold them; with QWCMS_E2E_PG the installation is on PostgreSQL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/text/CodePage.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using qw::Variant;
using qw::test::Browser;
using qw::test::ChannelConsole;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};

// The folders of the three channels, one each.
const std::string kNews = "2026000000000101";
// The rows inserted in SetUp carry these ids as their Tid, and the tests select folders by them.
const std::string kPictures = "2026000000000102";
const std::string kSoftware = "2026000000000103";

// Googletest builds a new fixture for each test, so each has its own server, browser and rows. A
// test may therefore change its row freely and count on a table holding one.
class EditForms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    // A skip or a failed ASSERT in SetUp also keeps the test body from running, so the bodies can
    // rely on channel_ being set.
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    auto db = server_.openSiteDb();
    // Folder is stored with a trailing slash, and TS is the folder's own id followed by a comma.
    // The folder test checks that both survive a save.
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderOrder) VALUES "
                "(?, 1, '新闻', 'news/', '0', ?, 1), (?, 2, '风景', 'scenery/', '0', ?, 1), "
                "(?, 3, '软件', 'soft/', '0', ?, 1)",
                {Variant(kNews), Variant(kNews + ","), Variant(kPictures), Variant(kPictures + ","), Variant(kSoftware),
                 Variant(kSoftware + ",")});
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, SubTitle, Author, Origin, KeyWords, ArticleContent, "
                "Verific, Fname, AddDate, SpecialID) VALUES ('a1', ?, '旧的标题', '副题', '记者甲', '本报', '春节', "
                "'<p>原有正文</p>', 1, 'a1.html', '2026-01-20 10:00:00', '0')",
                {Variant(kNews)});
    // PicUrls packs the group into one string: entries are separated by three bars, and a single
    // bar parts name from address. This one holds two pictures, 一 and 二.
    db->execute("INSERT INTO QW_Photo (PicID, Tid, Title, Author, KeyWords, PhotoUrl, PicUrls, PictureContent, "
                "Verific, Fname, AddDate) VALUES ('g1', ?, '旧的图组', '摄影乙', '山水', '/UpFiles/a.jpg', "
                "'一|/UpFiles/a.jpg|||二|/UpFiles/b.jpg', '<p>原有介绍</p>', 1, 'g1.html', '2026-01-20 10:00:00')",
                {Variant(kPictures)});
    // DownSize keeps number and unit together, which the form shows as two fields.
    db->execute("INSERT INTO QW_DownLoad (DownID, Tid, Title, Author, KeyWords, DownSize, FlagUrl, DownUrls, "
                "DownContent, Verific, Fname, AddDate) VALUES ('d1', ?, '旧的下载', '作者丙', '工具', '12.5MB', 0, "
                "'本地|/files/tool.zip', '<p>原有说明</p>', 1, 'd1.html', '2026-01-20 10:00:00')",
                {Variant(kSoftware)});
    db->execute("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName, SpecialNote) VALUES "
                "('2026000000900', 1, ?, '旧的专题', 'oldtopic', '专题说明')",
                {Variant(kNews)});
    // Built last because it works on the browser and the running server; the rows are in place
    // before the login too.
    channel_ = std::make_unique<ChannelConsole>(*browser_, server_);
    c().logIn(server_.adminUser(), server_.adminPassword());
  }

  Browser& b() { return *browser_; }
  Console& c() { return channel_->console(); }
  ChannelConsole& channel() { return *channel_; }
  std::string sql(const std::string& query) { return server_.siteScalar(query); }
  // Reads the field's live value in the frame the browser is in now, so the caller must have
  // entered the form's frame first.
  std::string value(const std::string& css) { return b().property(css, "value").get<std::string>(); }

  // The channel's section, its folder opened, the entry `css` selected and
  // the toolbar's 编辑 pressed: the edit form stands in MainFrame.
  void openEditForm(int section, const std::string& folder, const std::string& css, const std::string& formPath) {
    c().section(section);
    channel().open(folder);
    // The toolbar's edit button works on the selected row, so the click must come first.
    c().click(kMain, css);
    const Console::Outcome edit = c().toolbarButton(2);
    ASSERT_EQ(edit.dialogs, Dialogs{}) << "the form opens without an alert";
    ASSERT_EQ(c().path("frames['MainFrame']"), formPath);
    // Leaves the browser inside the form's frame, where value() and type() then look for their
    // fields.
    c().in(kMain);
  }

  // Members are destroyed in reverse order, so channel_ goes before the server and the browser it
  // was built on.
  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<ChannelConsole> channel_;
};

TEST_F(EditForms, AnArticleOpensWithItsValuesAndSavesTheChange) {
  // The first argument is the place in the top bar, one more than the row's ChannelID: articles
  // are section 2 and channel 1, pictures 3 and 2, downloads 4 and 3.
  openEditForm(2, kNews, "[ArticleID='a1']", "/admin/article/article_add.asp");
  EXPECT_EQ(value("input[name=title]"), "旧的标题");
  EXPECT_EQ(value("input[name=subtitle]"), "副题");
  EXPECT_EQ(value("input[name=author]"), "记者甲");
  EXPECT_EQ(value("input[name=KeyWords]"), "春节");
  b().type("input[name=title]", "新的标题");
  // The form has replaced the list's buttons with its own, so button 1 saves here instead of
  // adding.
  const Console::Outcome saved = c().toolbarButton(1);  // 保存文章
  EXPECT_EQ(saved.dialogs, Dialogs{"文章修改成功!"});
  EXPECT_EQ(sql("SELECT Title FROM QW_Article WHERE NewsID = 'a1'"), "新的标题");
  EXPECT_EQ(sql("SELECT Author FROM QW_Article WHERE NewsID = 'a1'"), "记者甲");
  EXPECT_EQ(sql("SELECT SubTitle FROM QW_Article WHERE NewsID = 'a1'"), "副题");
  EXPECT_EQ(sql("SELECT Tid FROM QW_Article WHERE NewsID = 'a1'"), kNews);
  // Only the text is looked for, as the editor in the page may rewrite the markup around it.
  EXPECT_NE(sql("SELECT ArticleContent FROM QW_Article WHERE NewsID = 'a1'").find("原有正文"), std::string::npos);
  // A count of 1 shows that the save updated the row and didn't insert a second one.
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_Article"), "1");
}

TEST_F(EditForms, APictureGroupOpensWithItsValuesAndSavesTheChange) {
  openEditForm(3, kPictures, "[PictureID='g1']", "/admin/picture/picture_add.asp");
  EXPECT_EQ(value("input[name=title]"), "旧的图组");
  EXPECT_EQ(value("input[name=PhotoUrl]"), "/UpFiles/a.jpg");
  // One option for each entry between the triple bars, two in the stored string.
  EXPECT_EQ(b().execute("return document.PictureForm.PicUrl.options.length;"), 2);
  b().type("input[name=title]", "新的图组");
  const Console::Outcome saved = c().toolbarButton(1);  // 保存图片
  EXPECT_EQ(saved.dialogs, Dialogs{"图片修改成功!"});
  EXPECT_EQ(sql("SELECT Title FROM QW_Photo WHERE PicID = 'g1'"), "新的图组");
  EXPECT_EQ(sql("SELECT Author FROM QW_Photo WHERE PicID = 'g1'"), "摄影乙");
  EXPECT_EQ(sql("SELECT PhotoUrl FROM QW_Photo WHERE PicID = 'g1'"), "/UpFiles/a.jpg");
  // The form has to join its options again into exactly the string it was opened with.
  EXPECT_EQ(sql("SELECT PicUrls FROM QW_Photo WHERE PicID = 'g1'"), "一|/UpFiles/a.jpg|||二|/UpFiles/b.jpg");
  EXPECT_EQ(sql("SELECT Tid FROM QW_Photo WHERE PicID = 'g1'"), kPictures);
}

TEST_F(EditForms, ADownloadOpensWithItsValuesAndSavesTheChange) {
  openEditForm(4, kSoftware, "[DownID='d1']", "/admin/download/down_add.asp");
  EXPECT_EQ(value("input[name=title]"), "旧的下载");
  // The stored 12.5MB is split into 12.5 in this field and MB among the unit buttons; the save
  // must put it together again.
  EXPECT_EQ(value("input[name=DownSize]"), "12.5");
  EXPECT_EQ(b().property("input[name=SizeUnit][value=MB]", "checked"), true);
  b().type("input[name=title]", "新的下载");
  const Console::Outcome saved = c().toolbarButton(1);  // 保存下载
  EXPECT_EQ(saved.dialogs, Dialogs{"下载修改成功!"});
  EXPECT_EQ(sql("SELECT Title FROM QW_DownLoad WHERE DownID = 'd1'"), "新的下载");
  EXPECT_EQ(sql("SELECT Author FROM QW_DownLoad WHERE DownID = 'd1'"), "作者丙");
  EXPECT_EQ(sql("SELECT DownSize FROM QW_DownLoad WHERE DownID = 'd1'"), "12.5MB");
  EXPECT_EQ(sql("SELECT DownUrls FROM QW_DownLoad WHERE DownID = 'd1'"), "本地|/files/tool.zip");
  EXPECT_EQ(sql("SELECT Tid FROM QW_DownLoad WHERE DownID = 'd1'"), kSoftware);
}

TEST_F(EditForms, AFolderOpensWithItsValuesAndSavesTheChange) {
  c().section(2);
  // A folder is edited in a window of its own, opened from its context menu. The returned name is
  // kept because the submit click below must go to that window.
  const std::string window = c().intoWindow(channel().menu("[FolderID='" + kNews + "']", "修改栏目"));
  EXPECT_EQ(value("input[name=FolderName]"), "新闻");
  // The form shows news without the slash of the stored news/, and the save has to put it back.
  EXPECT_EQ(value("#folder_add"), "news");
  b().type("input[name=FolderName]", "新闻中心");
  const Console::Outcome saved = c().clickIn(window, {}, "input[name=Submit]");
  EXPECT_EQ(saved.dialogs, Dialogs{"成功提示:\n\n修改目录属性资料成功!"});
  EXPECT_EQ(sql("SELECT FolderName FROM QW_Class WHERE ID = '" + kNews + "'"), "新闻中心");
  EXPECT_EQ(sql("SELECT Folder FROM QW_Class WHERE ID = '" + kNews + "'"), "news/");
  EXPECT_EQ(sql("SELECT TS FROM QW_Class WHERE ID = '" + kNews + "'"), kNews + ",");
}

TEST_F(EditForms, ATopicOpensWithItsValuesAndSavesTheChange) {
  c().section(6);
  // The entry in the tree is found through the folder id inside its onclick text.
  c().click({"LeftFrame", "LeftInfoFrame"}, "span[onclick*='FolderID=" + kNews + "']");
  c().in(kMain);
  // Waits until the page's own FolderID variable names this folder, so that the right click can't
  // hit the list that was there before.
  ASSERT_TRUE(b().waitUntil("FolderID === '" + kNews + "'"));
  c().rightClick(kMain, "span[SpecialID='2026000000900']");
  c().in(kMain);
  // The context menu is drawn as div elements in the page, so its entry is found by the visible
  // text.
  auto item = b().findByText("div", "编辑专题");
  ASSERT_TRUE(item) << "the topic's context menu";
  const std::string window = c().intoWindow(c().act([&] { b().click(*item); }));
  // The form sits in a frame of the new window, so both the window and the frame have to be
  // entered.
  c().enter(window, {"SpecialFrameMain"});
  ASSERT_TRUE(b().waitUntil("!!document.SpecialForm"));
  EXPECT_EQ(value("input[name=SpecialName]"), "旧的专题");
  EXPECT_EQ(value("input[name=SpecialEName]"), "oldtopic");
  b().type("input[name=SpecialName]", "新的专题");
  // The spaces inside the button's caption are part of the value and must match exactly.
  const Console::Outcome saved = c().clickIn(window, {"SpecialFrameMain"}, "input[value=' 修 改 ']");
  EXPECT_EQ(saved.dialogs, Dialogs{"专题修改成功!"});
  EXPECT_EQ(sql("SELECT SpecialName FROM QW_Special WHERE ID = '2026000000900'"), "新的专题");
  EXPECT_EQ(sql("SELECT SpecialEName FROM QW_Special WHERE ID = '2026000000900'"), "oldtopic");
  EXPECT_EQ(sql("SELECT FolderID FROM QW_Special WHERE ID = '2026000000900'"), kNews);
}

TEST_F(EditForms, ATemplateOpensWithItsValuesAndSavesTheChange) {
  const std::string page = "<html><head><title>旧的</title></head><body><p>原有模板正文</p></body></html>";
  std::filesystem::create_directories(server_.siteDir() / "Templates");
  // The file is written in code page 936 while the row gets the same page as an ordinary string.
  // Binary mode keeps the encoded bytes unchanged, and the stream closes at the end of the
  // statement.
  std::ofstream(server_.siteDir() / "Templates" / "stored.htm", std::ios::binary) << qw::text::toCp936(page);
  server_.openSiteDb()->execute(
      "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
      "FsoFileName, TemplateContent) VALUES (950, '旧的模板', 0, 0, 0, '/Templates/stored.htm', '0', ?)",
      {Variant(page)});
  c().section(9);
  // The first click opens the branch of the tree, the second loads the list of templates of type
  // 0, the type of the row inserted above.
  c().click({"LeftFrame", "LeftInfoFrame"}, "span[onclick*=\"ShowChildClass('TemplateLastCommon')\"]");
  c().click({"LeftFrame", "LeftInfoFrame"}, "span[onclick*=\"'Template_Main.asp?TemplateType=0'\"]");
  c().in({"MainFrame", "TemplateListFrame"});
  ASSERT_TRUE(b().waitUntil("!!document.querySelector(\"span[SelectObjID='950']\")"));
  c().doubleClick({"MainFrame", "TemplateListFrame"}, "span[SelectObjID='950']");
  c().in({"MainFrame", "AddTemplateFrame"});
  ASSERT_TRUE(b().waitUntil("!!document.TemplateForm"));
  EXPECT_EQ(value("form[name=TemplateForm] input[name=TemplateName]"), "旧的模板");
  // Frames are entered relative to the current one, so this goes from AddTemplateFrame down into
  // the editor's page.
  b().switchToFrame("TemplateContent");
  // The inner frame may not exist yet, so the script's error counts as not ready. Besides the
  // text, designMode must be on, which means the editor has finished setting up.
  ASSERT_TRUE(b().waitUntil("(function(){try{var d=frames['QW_EditArea'].document;"
                            "return d.body.innerText.indexOf('原有模板正文')>=0&&d.designMode==='on';}"
                            "catch(e){return false;}})()"))
      << "the editor shows the stored text";
  // Goes back up to the form's frame, since the name field isn't in the editor's page.
  c().in({"MainFrame", "AddTemplateFrame"});
  b().type("form[name=TemplateForm] input[name=TemplateName]", "新的模板");
  const Console::Outcome saved = c().toolbarButton(1);  // 保存模板
  EXPECT_EQ(saved.dialogs, Dialogs{"成功提示:模板修改成功!"});
  EXPECT_EQ(sql("SELECT TemplateName FROM QW_Template WHERE TemplateID = 950"), "新的模板");
  EXPECT_EQ(sql("SELECT TemplateType FROM QW_Template WHERE TemplateID = 950"), "0");
  EXPECT_EQ(sql("SELECT TemplateFileName FROM QW_Template WHERE TemplateID = 950"), "/Templates/stored.htm");
  // The text was never touched in the editor, so finding it shows that saving a new name doesn't
  // empty the template.
  EXPECT_NE(sql("SELECT TemplateContent FROM QW_Template WHERE TemplateID = 950").find("原有模板正文"), std::string::npos);
}

}  // namespace
