// A new editor's first hour, by clicks only, on a new installation with the
// templates it comes with: a folder, a topic in it, an article with a
// picture picked (and uploaded) through the file picker, put into the
// topic; the home page, the article, the folder and the topics published
// from the publishing section with their progress pages; then the public
// site as a visitor finds it from the site's address: the home page, the
// article with its hit count, a comment written, approved in the console and
// listed, the print page and the topics page. Every step fails on a script error or a 4xx/5xx
// answer in any window, and each stop leaves a screenshot.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};

// The site's installation folder: the web root, or a sub-folder of it.
class EditorJourney : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    // The site's address is where this server listens, as `make run` makes
    // it on its first run; the installation folder is set up with it.
    server_.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?, InstallDir = ?",
                                  {Variant(server_.url("")), Variant(GetParam())});
    channel_ = std::make_unique<test::ChannelConsole>(*browser_, server_);
    makePicture();
  }

  Browser& b() { return *browser_; }
  // A screenshot of the journey; those of the site in a sub-folder are named for it.
  fs::path shot(const std::string& name) {
    return test::screenshotPath("journey_" + std::string(GetParam() == "/" ? "" : "sub_") + name);
  }
  Console& c() { return channel_->console(); }
  std::string sql(const std::string& query) { return server_.siteScalar(query); }

  void makePicture() {
    auto pic = image::ImageEngine::create(480, 320, {40, 90, 150});
    image::TextStyle style{"", 120, true, {250, 240, 200}};
    pic = image::ImageEngine::drawText(pic, 150, 90, "湖", style);
    image::ImageEngine::save(pic, picture_.string(), image::Format::Jpeg, 90);
  }

  // No script error and no failed load since the last look, and every
  // document of every open window answered below 400.
  void clean(const std::string& step) {
    SCOPED_TRACE(step);
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        ADD_FAILURE() << e.source << ": " << e.message;
    for (const auto& d : c().documents()) EXPECT_LT(d.status, 400) << d.url;
  }

  // Waits until the current document is loaded and its body holds `text`.
  bool shows(const std::string& text, std::chrono::seconds wait = std::chrono::seconds(10)) {
    return b().waitUntil("document.readyState==='complete'&&document.body&&document.body.innerText.indexOf(" +
                             Browser::Json(text).dump() + ")>=0",
                         wait);
  }
  // Clicks the link captioned `caption` of the current page and waits for
  // the page it opens, in this window or in the new one it opened (the
  // browser then stays in that window).
  void follow(const std::string& caption, const std::string& expect, const std::string& css = "a") {
    auto link = b().findByText(css, caption);
    ASSERT_TRUE(link) << caption << " on " << b().currentUrl() << "\n" << b().text("body");
    const std::string before = b().currentUrl();
    const std::string window = b().windowHandle();
    const Console::Outcome o = c().act([&] { b().click(*link); });
    c().enter(o.windows.empty() ? window : o.windows.front(), {});
    ASSERT_TRUE(!o.windows.empty() || b().currentUrl() != before) << caption << " leads nowhere from " << before;
    ASSERT_TRUE(shows(expect)) << caption << " -> " << b().currentUrl() << "\n" << b().text("body");
  }

  void addFolderAndTopic();
  void writeArticle();
  void publish();
  void visit();

  test::TempDir pictures_;
  fs::path picture_ = pictures_.path() / "lake.jpg";
  ServerProcess server_;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<test::ChannelConsole> channel_;
  std::string folder_, topic_, article_;
};

// 文章管理: the top folder 新闻; 专题管理: the topic 城市建设 in it.
void EditorJourney::addFolderAndTopic() {
  c().section(2);
  EXPECT_EQ(channel_->addFolder("新闻", "news"), Dialogs{"创建成功,继续创建吗?"});
  folder_ = channel_->folderId("新闻");
  ASSERT_FALSE(folder_.empty());

  EXPECT_EQ(channel_->addTopic(folder_, "城市建设", "city"), Dialogs{"添加专题成功,继续添加吗?"});
  topic_ = sql("SELECT ID FROM QW_Special WHERE SpecialEName = 'city'");
  ASSERT_FALSE(topic_.empty());
  clean("folder and topic");
}

// In the folder: 添加文章, its text in the editor, 转为图片文章 and the
// picture through the picker (uploaded there, then picked), the topic and a
// keyword on the attributes tab, 保存文章.
void EditorJourney::writeArticle() {
  c().section(2);
  channel_->open(folder_);
  c().toolbarButton(1);  // 添加文章
  c().in(kMain);
  b().type("input[name=title]", "湖畔新城落成");
  c().insertInEditor({"MainFrame", "ArticleContent"}, "<p>湖畔新城今天落成，居民陆续入住。</p>");
  c().in(kMain);
  b().click("input[name=PicNews]");

  // The picker: its list of the channel's upload folder, the upload form, a double click.
  const std::string file = channel_->uploadAndPick("input[value='选择图片...']", picture_);
  ASSERT_FALSE(file.empty()) << "the picture uploaded and picked";
  ASSERT_TRUE(b().waitUntil("document.NewsForm.PicUrl.value.indexOf(" + Browser::Json(file).dump() + ")>=0"))
      << b().property("input[name=PicUrl]", "value").dump();
  const std::string picUrl = b().property("input[name=PicUrl]", "value").get<std::string>();

  b().click("#CreateFolder");  // the tab 文章属性
  auto topic = b().findByText("select[name=SpecialID] option", "城市建设");
  ASSERT_TRUE(topic) << "the topic is offered";
  b().click(*topic);
  b().type("input[name=KeyWords]", "城市");
  b().switchToTop();
  b().screenshot(shot("2_article_form"));
  Console::Outcome saved = c().toolbarButton(1, Console::Confirm::Cancel);  // 保存文章; 继续添加: no
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加文章完成,继续添加文章吗?");
  article_ = sql("SELECT NewsID FROM QW_Article WHERE Title = '湖畔新城落成'");
  ASSERT_FALSE(article_.empty());
  EXPECT_EQ(sql("SELECT PicUrl FROM QW_Article"), picUrl);
  EXPECT_EQ(sql("SELECT SpecialID FROM QW_Article"), topic_);
  // The picker hands back the file's site path (below the installation folder).
  EXPECT_TRUE(picUrl.starts_with(GetParam())) << picUrl;
  EXPECT_TRUE(fs::exists(server_.siteDir() / picUrl.substr(1))) << picUrl;
  clean("article");
}

// 站点发布: the home page, every article and folder page, the topics.
void EditorJourney::publish() {
  c().section(1);
  c().menu("发布站点首页");
  c().in(kMain);
  ASSERT_TRUE(shows("网站首页发布成功")) << b().pageSource();
  c().menu("文章中心发布");
  ASSERT_TRUE(c().runToEnd("input[name=SubmitAll]", "生成文章结束")) << c().mainFrameText();
  c().in(kMain);
  EXPECT_NE(b().text("#txt2").find("100"), std::string::npos) << b().text("#txt2");
  EXPECT_NE(b().text("#txt3").find("总共生成了 1 篇文章"), std::string::npos) << b().text("#txt3");
  b().switchToTop();
  b().screenshot(shot("3_publishing_progress"));
  c().menu("文章中心发布");
  ASSERT_TRUE(c().runToEnd("input[name=Submit2222]", "生成文章栏目结束")) << c().mainFrameText();
  c().menu("专题发布管理");
  c().click(kMain, "form[action$='Types=Index'] input[name=SubmitAll]");
  c().in(kMain);
  ASSERT_TRUE(shows("专题首页发布成功")) << b().pageSource();
  c().click(kMain, "input[name=button1]");
  ASSERT_TRUE(c().runToEnd("form[action$='Types=Special&RefreshFlag=All'] input[name=SubmitAll]", "刷新专题结束"))
      << c().mainFrameText();
  clean("publishing");
}

// The public site from its address, as a visitor clicks through it.
void EditorJourney::visit() {
  b().navigate(server_.url(GetParam()));
  ASSERT_TRUE(shows("湖畔新城落成")) << "the site's address shows the home page:\n" << b().text("body");
  EXPECT_EQ(b().text("body").find("网站尚未发布"), std::string::npos);
  EXPECT_TRUE(b().exists("img[src$='" + sql("SELECT PicUrl FROM QW_Article") + "']")) << "the picture article";
  b().screenshot(shot("4_home"));

  // The article: its picture, breadcrumb and hit count, which counts each visit.
  follow("湖畔新城落成", "湖畔新城今天落成");
  EXPECT_EQ(b().currentUrl().rfind(server_.url(GetParam() + "Article/news/"), 0), 0u) << b().currentUrl();
  EXPECT_NE(b().text(".Location").find("新闻"), std::string::npos) << b().text(".Location");
  EXPECT_EQ(b().execute("return getComputedStyle(document.querySelector('.Top')).backgroundColor;").get<std::string>(),
            "rgb(31, 78, 140)")
      << "the site's style sheet";
  const std::string page = b().currentUrl();
  ASSERT_TRUE(b().waitUntil("document.querySelector('.Info').innerText.indexOf('点击：1')>=0"))
      << b().text(".Info");
  b().screenshot(shot("5_article"));
  b().navigate(page);
  ASSERT_TRUE(b().waitUntil("document.querySelector('.Info').innerText.indexOf('点击：2')>=0"))
      << b().text(".Info");
  EXPECT_EQ(sql("SELECT Hits FROM QW_Article"), "2");

  // A comment, written under the article: a new site shows it once the
  // editor has approved it in 评论管理.
  b().type("input[name=UserName]", "读者甲");
  b().type("textarea[name=Content]", "新城很漂亮");
  b().click("input[name=Submit][value='提交发表']");
  ASSERT_TRUE(shows("评论已提交,审核后显示。")) << b().text("body");
  b().screenshot(shot("6_comment_saved"));
  const std::string comment = sql("SELECT ID FROM QW_Comment WHERE Content = '新城很漂亮'");
  ASSERT_FALSE(comment.empty());
  c().logIn(server_.adminUser(), server_.adminPassword());
  c().section(2);
  c().menu("评论管理");
  c().click(kMain, "span[onclick=\"Verific(1,'" + comment + "');\"]");
  EXPECT_EQ(sql("SELECT Verific FROM QW_Comment WHERE ID = " + comment), "1");
  b().switchToTop();
  b().screenshot(shot("7_comment_approved"));
  clean("comment approved");

  b().navigate(server_.url(GetParam()));
  ASSERT_TRUE(shows("湖畔新城落成"));
  follow("湖畔新城落成", "新城很漂亮");
  EXPECT_NE(b().text(".Comments").find("读者甲"), std::string::npos) << b().text(".Comments");
  follow("查看全部评论", "新城很漂亮");
  b().screenshot(shot("8_comments"));

  // The print page, from the article's 打印此文.
  b().navigate(page);
  ASSERT_TRUE(shows("打印此文"));
  const std::string site = b().windowHandle();
  const Console::Outcome printed = c().act([&] { b().click(*b().findByText("a", "打印此文")); });
  ASSERT_EQ(printed.windows.size(), 1u) << "the print page opens in a window of its own";
  c().intoWindow(printed);
  ASSERT_TRUE(shows("湖畔新城今天落成")) << b().text("body");
  b().screenshot(shot("9_print"));
  b().closeWindow();
  b().switchToWindow(site);

  // The topics page, from the navigation's 专题, and the topic's page.
  follow("专题", "城市建设", ".Nav a");
  b().screenshot(shot("10_topics"));
  follow("城市建设", "湖畔新城落成");
  EXPECT_NE(b().text(".Location").find("浏览专题"), std::string::npos) << b().text(".Location");
  b().screenshot(shot("11_topic"));
  clean("public site");
}

TEST_P(EditorJourney, FromANewInstallationToItsPublishedSiteByClicks) {
  c().logIn(server_.adminUser(), server_.adminPassword());
  addFolderAndTopic();
  if (HasFatalFailure()) return;
  writeArticle();
  if (HasFatalFailure()) return;
  publish();
  if (HasFatalFailure()) return;
  visit();
}

INSTANTIATE_TEST_SUITE_P(InstallationFolders, EditorJourney, ::testing::Values("/", "/sub/"),
                         [](const auto& info) { return std::string(info.param == "/" ? "SiteRoot" : "SubFolder"); });

}  // namespace
