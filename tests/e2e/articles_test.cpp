// The article channel as an editor works it, by clicks from the console's
// 文章管理 button: folders, an article written in the editor with an
// uploaded picture, a quick pick and 立即发布, the four display modes, a
// search, verification, preview, copies, a cut and deletes, the left
// panel's counts following.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};

fs::path shot(const std::string& name) { return qw::test::screenshotPath("article_" + name); }

// The article channel's steps, and a selection by click.
class ArticleChannel : public qw::test::ChannelConsole {
 public:
  using ChannelConsole::ChannelConsole;
  void addFolder(const std::string& name, const std::string& dir) {
    EXPECT_EQ(ChannelConsole::addFolder(name, dir), Dialogs{"创建成功,继续创建吗?"});
  }
  void select(const std::string& css) { console().click(kMain, css); }
};

void steps(Browser& b, ServerProcess& server, ArticleChannel& a);

TEST(ArticleChannelInTheConsole, FoldersAnArticleModesSearchVerifyPreviewCopyCutDelete) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  // The site address is where this server listens, so the preview opens the page from it.
  server.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?", {qw::Variant(server.url(""))});
  ArticleChannel a(*browser, server);
  try {
    steps(*browser, server, a);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << "\n" << server.log();
    try { browser->acceptAlert(); browser->screenshot(shot("failed")); } catch (...) {}
  }
}

void steps(Browser& b, ServerProcess& server, ArticleChannel& a) {
  Console& c = a.console();
  c.logIn(server.adminUser(), server.adminPassword());
  const qw::test::TempDir pictures;
  const fs::path picture = pictures.path() / "cover.jpg";
  qw::image::ImageEngine::save(qw::image::ImageEngine::create(320, 240, {30, 70, 120}), picture.string(),
                               qw::image::Format::Jpeg, 90);

  // 1. 文章管理: the totals, a top folder and a sub-folder.
  Console::Outcome opened = c.section(2);
  EXPECT_EQ(opened.dialogs, Dialogs{});
  EXPECT_NE(a.leftPanel().find("频道总数：0个"), std::string::npos) << a.leftPanel();
  a.addFolder("新闻", "news");
  const std::string news = a.folderId("新闻");
  ASSERT_FALSE(news.empty());
  a.addFolder("体育", "sports");
  const std::string sports = a.folderId("体育");
  a.open(news);
  a.addFolder("国内", "china");
  const std::string china = a.folderId("国内");
  ASSERT_FALSE(china.empty());
  EXPECT_EQ(a.sql("SELECT TS FROM QW_Class WHERE ID = '" + china + "'"), news + "," + china + ",");
  c.section(2);
  EXPECT_NE(a.leftPanel().find("频道总数：2个"), std::string::npos) << a.leftPanel();
  b.switchToTop();
  b.screenshot(shot("folders"));

  // 2. In the sub-folder: 添加文章, the text, a picture, a quick pick, 立即发布.
  a.open(news);
  a.open(china);
  c.toolbarButton(1);  // 添加文章
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/article/article_add.asp");
  c.in(kMain);
  b.type("input[name=title]", "第一篇文章");
  c.insertInEditor({"MainFrame", "ArticleContent"}, "<p>今天的新闻正文</p>");
  c.in(kMain);
  b.click("input[name=PicNews]");  // 转为图片文章 shows the picture row with the upload frame
  b.switchToFrame("UpPhotoFrame");
  b.chooseFile("input[name=File1]", picture);
  c.act([&] { b.click("#BtnSubmit"); });  // a fresh site makes no thumbnail: the receiver says so
  c.in(kMain);
  ASSERT_TRUE(b.waitUntil("document.NewsForm.PicUrl.value.indexOf('.jpg') > 0")) << "the receiver fills PicUrl";
  const std::string picUrl = b.property("input[name=PicUrl]", "value").get<std::string>();
  b.click("#CreateFolder");  // the tab 文章属性
  b.click("span[onclick*=\"author.value='佚名'\"]");
  EXPECT_EQ(b.property("input[name=author]", "value"), "佚名");
  b.click("input[name=MakeHtml]");
  b.switchToTop();
  b.screenshot(shot("form"));
  Console::Outcome saved = c.toolbarButton(1, Console::Confirm::Cancel);  // 保存文章; 继续添加: no
  ASSERT_FALSE(saved.dialogs.empty());
  const std::string newsId = a.sql("SELECT NewsID FROM QW_Article WHERE Title = '第一篇文章'");
  ASSERT_FALSE(newsId.empty()) << saved.dialogs[0];
  EXPECT_EQ(a.sql("SELECT Author FROM QW_Article"), "佚名");
  EXPECT_EQ(a.sql("SELECT PicUrl FROM QW_Article"), picUrl);
  EXPECT_NE(a.sql("SELECT ArticleContent FROM QW_Article").find("今天的新闻正文"), std::string::npos);
  EXPECT_EQ(a.sql("SELECT RefreshTF FROM QW_Article"), "1") << saved.dialogs[0];
  const std::string fname = a.sql("SELECT Fname FROM QW_Article");
  EXPECT_TRUE(fs::exists(server.siteDir() / "Article" / "news" / "china" / fname));
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加文章完成,继续添加文章吗?");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/article/article_main.asp");
  EXPECT_EQ(a.entries("ArticleID"), 1);

  // 3. The four display modes, a search by title, paging.
  for (const char* mode : {"1", "2", "3", "4"}) {
    c.in(kMain);
    c.act([&] {
      b.execute("var s=document.querySelector('select[name=DisplayModeSelect]');s.selectedIndex=" +
                std::to_string(std::stoi(mode) - 1) + ";s.dispatchEvent(new Event('change'));");
    });
    c.in(kMain);
    EXPECT_EQ(b.execute("return DisplayMode;"), mode);
    EXPECT_EQ(a.entries("ArticleID"), 1);
    b.switchToTop();
    b.screenshot(shot(std::string("mode_") + mode));
  }
  {
    auto db = server.openSiteDb();
    for (int i = 0; i < 25; ++i)
      db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Fname, AddDate) VALUES (?, ?, ?, 1, 'x.html', "
                  "'2020-01-01 00:00:00')",
                  {qw::Variant("p" + std::to_string(i)), qw::Variant(sports), qw::Variant("分页标题" + std::to_string(i))});
  }
  c.click(kMain, "input[name=Submit]");  // 搜索助理
  c.in({"LeftFrame"});
  b.type("#SearchKeyWord", "分页标题");
  c.click({"LeftFrame"}, "#SearchForm input[type=submit]");
  c.in(kMain);
  EXPECT_NE(b.pageSource().find("标题中含有"), std::string::npos);
  EXPECT_EQ(a.entries("ArticleID"), 20);
  c.click(kMain, "a[href*='page=2']");
  EXPECT_EQ(a.entries("ArticleID"), 5);
  c.click({"LeftFrame"}, "#SearchClose");

  // 4. 取消审核, 未审文章, verify again, preview by double click.
  c.section(2);
  a.open(news);
  a.open(china);
  a.select("[ArticleID='" + newsId + "']");
  c.click(kMain, "input[value='取消审核']");
  EXPECT_EQ(a.sql("SELECT Verific FROM QW_Article WHERE NewsID = '" + newsId + "'"), "0");
  c.click(kMain, "input[value='未审文章']");
  EXPECT_EQ(a.entries("ArticleID"), 1);
  a.select("[ArticleID='" + newsId + "']");
  c.click(kMain, "input[value='批量审核']");
  EXPECT_EQ(a.sql("SELECT Verific FROM QW_Article WHERE NewsID = '" + newsId + "'"), "1");
  Console::Outcome preview = c.doubleClick(kMain, "[ArticleID='" + newsId + "']");
  ASSERT_EQ(preview.windows.size(), 1u) << (preview.dialogs.empty() ? "" : preview.dialogs[0]);
  c.enter(preview.windows[0], {});
  EXPECT_NE(b.currentUrl().find("/Article/news/china/"), std::string::npos) << b.currentUrl();
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete'"));
  EXPECT_NE(b.pageSource().find("第一篇文章"), std::string::npos) << b.pageSource().substr(0, 3000);
  c.closeWindows(preview);

  // 5. Two copies into its own folder, a cut of the sub-folder, deletes.
  a.menu("[ArticleID='" + newsId + "']", "复制");
  a.menu("[ArticleID='" + newsId + "']", "粘贴");
  a.menu("[ArticleID='" + newsId + "']", "复制");
  a.menu("[ArticleID='" + newsId + "']", "粘贴");
  EXPECT_EQ(a.sql("SELECT COUNT(*) FROM QW_Article WHERE Title = '复制 第一篇文章'"), "1");
  EXPECT_EQ(a.sql("SELECT COUNT(*) FROM QW_Article WHERE Title = '复制(1) 第一篇文章'"), "1");
  EXPECT_EQ(a.entries("ArticleID"), 3);
  c.click(kMain, "input[value='回上一级']");
  a.menu("[FolderID='" + china + "']", "剪切");
  c.click(kMain, "input[value='回上一级']");
  a.menu("[FolderID='" + sports + "']", "粘贴到此栏目");
  EXPECT_EQ(a.sql("SELECT TS FROM QW_Class WHERE ID = '" + china + "'"), sports + "," + china + ",");
  EXPECT_EQ(a.sql("SELECT Folder FROM QW_Class WHERE ID = '" + china + "'"), "sports/china/");
  EXPECT_EQ(c.top("return frames['MainFrame'].ClassID;"), sports) << "the paste shows its destination";
  a.open(china);
  const std::string copy = a.sql("SELECT NewsID FROM QW_Article WHERE Title = '复制 第一篇文章'");
  a.select("[ArticleID='" + copy + "']");
  Console::Outcome deleted = c.toolbarButton(3, Console::Confirm::Ok);  // 删除文章
  EXPECT_EQ(deleted.dialogs, Dialogs{"确定删除选中的文章吗?"});
  EXPECT_EQ(a.entries("ArticleID"), 2);
  EXPECT_NE(a.leftPanel().find("文章总数：2篇"), std::string::npos) << a.leftPanel();
  c.click(kMain, "input[value='回上一级']");
  a.select("[FolderID='" + china + "']");
  deleted = c.click(kMain, "input[name=channeldel]", Console::Confirm::Ok);
  EXPECT_EQ(deleted.dialogs, Dialogs{"删除栏目将同时删除它的下级栏目和其中的文章,确定删除吗?"});
  EXPECT_EQ(a.sql("SELECT COUNT(*) FROM QW_Class WHERE ID = '" + china + "'"), "0");
  EXPECT_EQ(a.sql("SELECT COUNT(*) FROM QW_Article WHERE Tid = '" + china + "'"), "0");
  c.section(2);
  EXPECT_NE(a.leftPanel().find("文章总数：25篇"), std::string::npos) << a.leftPanel();
  b.switchToTop();
  b.screenshot(shot("after_deletes"));
}

}  // namespace

namespace {

// Typed text outside GBK: the folder dialog posts in the page's gbk encoding
// (the euro sign as the byte 0x80), the article form in GB18030 (every
// character as itself). Both are stored and shown as typed.
void typedOutsideGbk(Browser& b, ArticleChannel& a) {
  Console& c = a.console();
  const std::string folder = "欧元€区";
  const std::string title = "价格€5 한글 😀𠀀";  // euro, Hangul (outside GBK), an emoji, CJK Extension B
  const std::string body = "正文€ 한 😀 𠀀";
  c.section(2);
  a.addFolder(folder, "euro");
  const std::string id = a.folderId(folder);
  ASSERT_FALSE(id.empty()) << "the folder form's 0x80 was refused";
  a.open(id);
  c.toolbarButton(1);  // 添加文章
  c.in(kMain);
  b.type("input[name=title]", "价格€5 한글 ");
  // The driver types the Basic Multilingual Plane only: the rest goes in as
  // an input method gives it, into the focused field.
  b.execute("var t=document.querySelector('input[name=title]');t.focus();"
            "document.execCommand('insertText',false,'\\uD83D\\uDE00\\uD840\\uDC00');");
  ASSERT_EQ(b.property("input[name=title]", "value"), title);
  b.switchToFrame("ArticleContent");
  ASSERT_TRUE(b.waitUntil("(function(){try{return frames['QW_EditArea'].document.designMode==='on';}"
                          "catch(e){return false;}})()"));
  b.switchToFrame("QW_EditArea");
  b.click("body");
  b.type("body", "正文€ 한 ");
  b.execute("document.execCommand('insertText',false,'\\uD83D\\uDE00 \\uD840\\uDC00');");
  c.in(kMain);
  b.click("#CreateFolder");  // the tab 文章属性
  b.click("input[name=MakeHtml]");
  Console::Outcome saved = c.toolbarButton(1, Console::Confirm::Cancel);  // 保存文章; 继续添加: no
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加文章完成,继续添加文章吗?");
  EXPECT_EQ(a.sql("SELECT Title FROM QW_Article WHERE Tid = '" + id + "'"), title);
  EXPECT_NE(a.sql("SELECT ArticleContent FROM QW_Article WHERE Tid = '" + id + "'").find(body), std::string::npos)
      << a.sql("SELECT ArticleContent FROM QW_Article WHERE Tid = '" + id + "'");
  const std::string newsId = a.sql("SELECT NewsID FROM QW_Article WHERE Tid = '" + id + "'");

  // The console's list and the published page show it as typed.
  c.in(kMain);
  EXPECT_TRUE(b.waitUntil("document.body.innerText.indexOf(" + Browser::Json(title).dump() + ") >= 0"))
      << b.text("body");
  Console::Outcome preview = c.doubleClick(kMain, "[ArticleID='" + newsId + "']");
  ASSERT_EQ(preview.windows.size(), 1u) << (preview.dialogs.empty() ? "" : preview.dialogs[0]);
  c.enter(preview.windows[0], {});
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete'"));
  EXPECT_NE(b.currentUrl().find("/Article/euro/"), std::string::npos) << b.currentUrl();
  const std::string shown = b.text("body");
  EXPECT_NE(shown.find(title), std::string::npos) << shown.substr(0, 2000);
  EXPECT_NE(shown.find(body), std::string::npos) << shown.substr(0, 2000);
  c.closeWindows(preview);
}

}  // namespace

TEST(ArticleChannelInTheConsole, TitlesAndTextOutsideGbkAreStoredAndShownAsTyped) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  server.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?", {qw::Variant(server.url(""))});
  ArticleChannel a(*browser, server);
  try {
    a.console().logIn(server.adminUser(), server.adminPassword());
    typedOutsideGbk(*browser, a);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << "\n" << server.log();
    try { browser->acceptAlert(); browser->screenshot(shot("outside_gbk_failed")); } catch (...) {}
  }
}

namespace {

// 添加文章 answered 确定 ("continue adding?") at a site in the root and in a
// sub-folder: the next add form comes up beside the folder's left panel,
// with no script error, however the two frames' pages race each other.
// On the form, a check box's caption ticks it as the box does.
class ContinueAdding : public ::testing::TestWithParam<std::string> {};

TEST_P(ContinueAdding, TheNextFormComesWithoutAScriptErrorAndCaptionsTickTheirBoxes) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  server.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?, InstallDir = ?, ShowDetail = 1",
                               {qw::Variant(server.url("")), qw::Variant(GetParam())});
  ArticleChannel a(*browser, server);
  Console& c = a.console();
  Browser& b = *browser;
  c.logIn(server.adminUser(), server.adminPassword());
  c.section(2);
  a.addFolder("新闻", "news");
  const std::string news = a.folderId("新闻");
  ASSERT_FALSE(news.empty());
  a.open(news);
  c.toolbarButton(1);  // 添加文章
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/article/article_add.asp");
    c.in(kMain);
    if (i == 1) {
      // The captions of 转为图片文章 and 推荐 tick their boxes.
      EXPECT_FALSE(b.property("input[name=PicNews]", "checked").get<bool>());
      b.click(*b.findByText("label", "转为图片文章"));
      EXPECT_TRUE(b.property("input[name=PicNews]", "checked").get<bool>());
      EXPECT_TRUE(b.execute("return document.getElementById('trpic').style.display!=='none';").get<bool>())
          << "the box's own click runs: the picture row shows";
      b.click(*b.findByText("label", "推荐"));
      EXPECT_TRUE(b.property("input[name=Recommend]", "checked").get<bool>());
      b.click(*b.findByText("label", "推荐"));
      EXPECT_FALSE(b.property("input[name=Recommend]", "checked").get<bool>());
      b.click(*b.findByText("label", "转为图片文章"));
    }
    b.type("input[name=title]", "文章" + std::to_string(i));
    c.insertInEditor({"MainFrame", "ArticleContent"}, "<p>正文</p>");
    Console::Outcome saved = c.toolbarButton(1, Console::Confirm::Ok);  // 保存文章; 继续添加: yes
    ASSERT_FALSE(saved.dialogs.empty());
    EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加文章完成,继续添加文章吗?");
    b.switchToTop();
    ASSERT_TRUE(b.waitUntil("(function(){try{var l=frames['LeftFrame'].frames['LeftInfoFrame'];"
                            "return l.document.readyState==='complete'&&typeof l.SetEnabledStatus==='function'&&"
                            "frames['MainFrame'].document.readyState==='complete';}catch(e){return false;}})()"));
    EXPECT_EQ(c.path("frames['LeftFrame'].frames['LeftInfoFrame']"), "/admin/article/article_left.asp");
    EXPECT_TRUE(b.waitUntil("(function(){try{var e=frames['LeftFrame'].frames['LeftInfoFrame'].document."
                            "getElementById('EnabledArea2');return !!e&&e.hasAttribute('disabled');}"
                            "catch(x){return false;}})()"))
        << "beside the form, the panel's item commands are greyed";
    for (const auto& e : b.browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        ADD_FAILURE() << e.source << ": " << e.message;
    for (const auto& d : c.documents()) EXPECT_LT(d.status, 400) << d.url;
  }
  EXPECT_EQ(a.sql("SELECT COUNT(*) FROM QW_Article"), "3");
}

INSTANTIATE_TEST_SUITE_P(Sites, ContinueAdding, ::testing::Values("/", "/sub/"),
                         [](const auto& info) { return info.param == "/" ? "Root" : "SubFolder"; });

}  // namespace
