// The publishing console in a real browser: the top bar's 站点发布, the
// section menu, the home page, whole article and folder runs followed
// through their refresh chains to the end pages (by date with the date
// dialog, by two folders, all), the snippet, special-topic and common-page
// runs, an editor who holds only the article channel's right, and a run
// whose server is killed and started again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/text/CodePage.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

constexpr Console::Frames kMain{"MainFrame"};

std::string folderId(int folder) { return "202400000000000" + std::to_string(folder); }

// 40 articles in three folders (article i in folder i % 3 + 1; ten of them
// dated 2020, the others today), templates with a breadcrumb, the
// navigation, a folder list and previous/next links, folder pages paged by
// 5; two special topics, three common pages and two system snippets.
void seed(ServerProcess& server) {
  auto db = server.openSiteDb();
  db->execute("UPDATE QW_Config SET WebUrl = ?, PublishInfo = '0', FsoWay = 1", {Variant(server.url(""))});
  db->execute("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_导航}', 1, "
              "'<div id=\"nav\"><a href=\"{$GetSiteUrl}\">首页</a> | <a href=\"{$GetSiteUrl}Article/\">文章</a></div>')");
  db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
              "TemplateFileName, TemplateContent) VALUES (300, '内容页', 3, 1, 0, '', ?)",
              {Variant("<html><head><title>{$GetArticleTitle}</title></head><body>{LB_导航}"
                       "<div id=\"path\">{$GetLocation(false,>>,0,,0,)}</div>"
                       "<div id=\"body\">{$GetArticleContent}</div>"
                       "<div id=\"prev\">{$GetPrevArticle}</div><div id=\"next\">{$GetNextArticle}</div>"
                       "<div id=\"list\">{$GetArticleList(-1,false,false,_self,0,10,22,30,AddDate Desc,1,false,0,·,0,,,"
                       "1,right,,)}</div><!--end--></body></html>")});
  db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
              "TemplateFileName, TemplateContent) VALUES (301, '栏目页', 2, 1, 0, '', ?)",
              {Variant("<html><head><title>{$GetSiteTitle}</title></head><body>{LB_导航}"
                       "<div id=\"path\">{$GetLocation(false,>>,0,,0,)}</div>"
                       "<div id=\"list\">{$GetLastArticleList(5,22,false,_self,30,AddDate Desc,false,false,0,·,,1,"
                       "right,,)}</div></body></html>")});
  for (int folder = 1; folder <= 3; ++folder)
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, ArticleTemplateID, FolderTemplateID, "
                "FolderFsoIndex, FolderOrder) VALUES (?, 1, ?, ?, '0', ?, 300, 301, 'index.html', ?)",
                {Variant(folderId(folder)), Variant("栏目" + std::to_string(folder)),
                 Variant("f" + std::to_string(folder) + "/"), Variant(folderId(folder) + ","), Variant(folder)});
  for (int i = 1; i <= 40; ++i)
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, Author, AddDate) "
                "VALUES (?, ?, ?, ?, 1, 300, ?, '记者', ?)",
                {Variant("n" + std::to_string(i)), Variant(folderId(i % 3 + 1)), Variant("文章" + std::to_string(i)),
                 Variant("第" + std::to_string(i) + "篇正文"), Variant("a" + std::to_string(i) + ".html"),
                 i <= 10 ? Variant::date(43831.0 + i) : Now()});
  db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
              "TemplateFileName, TemplateContent) VALUES (600, '专题页', 6, 0, 0, '', "
              "'<div id=\"topic\">专题页 {$GetSiteName}</div>')");
  for (int t = 1; t <= 2; ++t)
    db->execute("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID, TemplateID, SpecialEName, FsoSpecialIndex) "
                "VALUES (?, ?, 1, ?, 600, ?, 'index.html')",
                {Variant("S" + std::to_string(t)), Variant("专题" + std::to_string(t)), Variant(folderId(1)),
                 Variant("topic" + std::to_string(t))});
  const char* common[] = {"about.html", "contact.html", "jobs.html"};
  for (int k = 0; k < 3; ++k)
    db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
                "TemplateFileName, FsoFileName, TemplateContent) VALUES (?, ?, 9, 0, 0, '', ?, ?)",
                {Variant(700 + k), Variant("通用页" + std::to_string(k)), Variant(common[k]),
                 Variant("<div id=\"common\">通用页 " + std::to_string(k) + "</div>")});
  for (const char* file : {"list.js", "hot.js"})
    db->execute("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, FolderID) VALUES (?, ?, ?, 0, "
                "'GetArticleList,0,true,true,,0,10,20,30,ID Desc,1,false,0,,0,,,0,left,,', '0')",
                {Variant(std::string("J") + file), Variant(std::string("{JS_") + file + "}"), Variant(file)});
  db->close();
  db::Pool::instance().drain(server.siteConnStr());
}

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return text::fromCp936(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Fails on a document of any open window answered 4xx/5xx and on a script
// error or failed load the browser logged.
void expectClean(Console& c, Browser& b) {
  for (const auto& d : c.documents()) EXPECT_LT(d.status, 400) << d.url;
  for (const auto& e : b.browserLog())
    if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos) ADD_FAILURE() << e.message;
}

// Keeps, in the top window, the address and text of every document the
// main frame loads (window.__qwLoads); the first one whose text holds
// `pauseAt` ("" never) is stopped there, before its refresh element loads
// the next step, and window.__qwPaused is set.
void watchMainFrame(Browser& b, const std::string& pauseAt) {
  b.switchToTop();
  b.execute("window.__qwLoads=[];window.__qwPause=arguments[0];window.__qwPaused=false;"
            "frames['MainFrame'].frameElement.addEventListener('load',function(){try{var w=frames['MainFrame'];"
            "var t=w.document.body?w.document.body.innerText:'';window.__qwLoads.push({url:w.location.href,text:t});"
            "if(window.__qwPause&&t.indexOf(window.__qwPause)>=0){window.__qwPause='';w.stop();window.__qwPaused=true;}"
            "}catch(e){}});return true;",
            Browser::Json::array({pauseAt}));
}



// A fresh installation seeded as above, its console in a browser with the
// super administrator logged in.
class Publishing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server.start()) << server.log();
    seed(server);
    console_ = std::make_unique<Console>(*browser_, server);
    console_->logIn(server.adminUser(), server.adminPassword());
  }
  // The page of article i.
  fs::path articleFile(int i) const {
    return server.siteDir() / "Article" / ("f" + std::to_string(i % 3 + 1)) / ("a" + std::to_string(i) + ".html");
  }

  ServerProcess server;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<Console> console_;
};

TEST_F(Publishing, TheMenuTheHomePageAndAnArticleRun) {
  Browser& b = *browser_;
  Console& c = *console_;

  // 站点发布: the start page beside the menu of eight, the shop disabled.
  c.section(1);
  EXPECT_EQ(c.menuEntries(), (std::vector<std::string>{"发布站点首页", "文章中心发布", "图片中心发布", "下载中心发布",
                                                        "专题发布管理", "系统JS发布管理", "通用页面发布管理"}));
  c.in({"LeftFrame", "LeftInfoFrame"});
  EXPECT_NE(b.pageSource().find("商城中心发布"), std::string::npos);
  c.in({"MainFrame"});
  EXPECT_NE(b.pageSource().find("站点发布中心"), std::string::npos);

  // The home page, in one request.
  c.menu("发布站点首页");
  c.in({"MainFrame"});
  ASSERT_TRUE(b.waitUntil("document.body && document.body.innerText.indexOf('网站首页发布成功')>=0")) << b.pageSource();
  EXPECT_NE(b.pageSource().find("成功"), std::string::npos);
  b.screenshot(test::screenshotPath("publishing_home"));

  // Every article page, one per request, to the end page. The run is
  // stopped at its twentieth step (the browser's stop button), looked at,
  // and sent on from the address its refresh element names.
  c.menu("文章中心发布");
  watchMainFrame(b, "系统正在生成第 20 ");
  c.in({"MainFrame"});
  ASSERT_TRUE(b.exists("input[name=SubmitAll]"));
  b.click("input[name=SubmitAll]");
  // The chain reloads the frame at every step: watch it from the top window.
  b.switchToTop();
  ASSERT_TRUE(b.waitUntil("window.__qwPaused", std::chrono::seconds(30))) << b.execute("return window.__qwLoads;").dump();
  c.in({"MainFrame"});
  EXPECT_NE(b.text("#txt2").find("生成进度:50.00"), std::string::npos) << b.text("#txt2");
  EXPECT_NE(b.text("#txt3").find("总共需要生成 40 篇文章"), std::string::npos) << b.text("#txt3");
  EXPECT_NE(b.text("#txt3").find("系统正在生成第 20 篇文章"), std::string::npos) << b.text("#txt3");
  EXPECT_EQ(b.attribute("#img2", "width"), "200");
  b.screenshot(test::screenshotPath("publishing_article_running"));
  std::string next = b.attribute("meta[http-equiv=refresh]", "content").value_or("");
  ASSERT_EQ(next.rfind("0;url='", 0), 0u) << next;
  next = next.substr(7, next.size() - 8);
  b.execute("location.href=arguments[0];return true;", Browser::Json::array({next}));
  b.switchToTop();
  ASSERT_TRUE(c.mainFrameShows("生成文章结束")) << c.mainFrameText();
  b.screenshot(test::screenshotPath("publishing_article_run"));
  c.in({"MainFrame"});
  EXPECT_NE(b.text("#txt3").find("总共生成了 40 篇文章"), std::string::npos) << b.text("#txt3");
  for (int i : {1, 20, 40}) {
    const auto file = articleFile(i);
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
  expectClean(c, b);

  // An article, its breadcrumb and navigation, and its previous/next links.
  b.navigate(server.url("/Article/f2/a1.html"));
  EXPECT_NE(b.text("#body").find("第1篇正文"), std::string::npos);
  EXPECT_NE(b.text("#path").find("栏目2"), std::string::npos) << b.text("#path");
  EXPECT_TRUE(b.exists("#nav a"));
  b.screenshot(test::screenshotPath("publishing_article_page"));
  for (const char* link : {"#next a", "#prev a"}) {
    const std::string before = b.currentUrl();
    ASSERT_TRUE(b.exists(link)) << link << " on " << before << "\n" << b.pageSource();
    b.click(link);
    ASSERT_TRUE(b.waitUntil("location.href!==" + Browser::Json(before).dump() + "&&document.readyState==='complete'"));
    EXPECT_NE(b.text("#body").find("篇正文"), std::string::npos) << b.currentUrl();
  }
  EXPECT_NE(b.text("#body").find("第1篇正文"), std::string::npos) << "next, then previous, comes back";

  // The site's address, reached from the article's 首页 link, is the home
  // page just published, not the placeholder a new site starts with.
  ASSERT_TRUE(fs::exists(server.siteDir() / "index.html"));
  const std::string home = fileText(server.siteDir() / "Index.html");
  ASSERT_FALSE(home.empty());
  b.execute("var a=document.querySelectorAll('#nav a');for(var i=0;i<a.length;i++)if(a[i].textContent==='首页'){a[i].click();break;}"
            "return true;");
  ASSERT_TRUE(b.waitUntil("location.pathname==='/'&&document.readyState==='complete'")) << b.currentUrl();
  EXPECT_EQ(b.pageSource().find("网站尚未发布"), std::string::npos) << b.pageSource();
  EXPECT_EQ(b.execute("return document.title;").get<std::string>(), b.execute(
      "var d=new DOMParser().parseFromString(arguments[0],'text/html');return d.title;", Browser::Json::array({home})).get<std::string>());
}


TEST_F(Publishing, FoldersDatesSnippetsTopicsCommonPagesAndAnEditor) {
  Browser& b = *browser_;
  Console& c = *console_;
  c.section(1);

  // Every folder page of the article channel; the end page's button leads back.
  c.menu("文章中心发布");
  ASSERT_TRUE(c.runToEnd("input[name=Submit2222]", "生成文章栏目结束")) << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("#txt3").find("总共生成了 3 个文章栏目"), std::string::npos) << b.text("#txt3");
  b.screenshot(test::screenshotPath("publishing_folder_run"));
  expectClean(c, b);
  c.click(kMain, "input[name=button1]");

  // By date: today from the date dialog, for both ends; the ten articles of 2020 stay out.
  c.in(kMain);
  for (int end = 0; end < 2; ++end) {
    c.in(kMain);
    auto icons = b.findAll("img[title='选择日期']");
    ASSERT_EQ(icons.size(), 2u);
    auto opened = c.act([&] { b.click(icons[end]); });
    const std::string dialog = c.intoWindow(opened);
    b.screenshot(test::screenshotPath("publishing_date_dialog"));
    c.enter(dialog, {});
    b.click("#DateOk");  // hands the day back and closes its window
    for (int wait = 0; wait < 100; ++wait) {
      const auto open = b.windowHandles();
      if (std::find(open.begin(), open.end(), dialog) == open.end()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    c.in(kMain);
  }
  c.in(kMain);
  const std::string today = b.property("#StartDate", "value").get<std::string>();
  EXPECT_FALSE(today.empty());
  EXPECT_EQ(b.property("#EndDate", "value").get<std::string>(), today);
  ASSERT_TRUE(c.runToEnd("input[name=Submit23]", "生成文章结束")) << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("#txt3").find("总共生成了 30 篇文章"), std::string::npos) << b.text("#txt3");
  expectClean(c, b);
  c.click(kMain, "input[name=button1]");

  // By folder, two folders chosen in the list (a click on an option of a
  // multiple choice adds it): 14 + 13 articles.
  c.in(kMain);
  b.click("form[name=ClassForm] option[value='" + folderId(1) + "']");
  b.click("form[name=ClassForm] option[value='" + folderId(2) + "']");
  ASSERT_TRUE(c.runToEnd("input[name=Submit22]", "生成文章结束")) << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("#txt3").find("总共生成了 27 篇文章"), std::string::npos) << b.text("#txt3");
  expectClean(c, b);

  // Every system snippet.
  c.menu("系统JS发布管理");
  ASSERT_TRUE(c.runToEnd("input[name=SubmitAll]", "刷新系统JS结束")) << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("body").find("总共刷新了 2 个系统JS"), std::string::npos) << b.text("body");
  b.screenshot(test::screenshotPath("publishing_snippets"));
  for (const char* file : {"list.js", "hot.js"})
    EXPECT_EQ(fileText(server.siteDir() / "JSFiles" / file).rfind("document.write('", 0), 0u) << file;
  expectClean(c, b);

  // The special-topic home page, then every topic.
  c.menu("专题发布管理");
  c.in(kMain);
  b.screenshot(test::screenshotPath("publishing_topic_choice"));
  c.click(kMain, "form[action$='Types=Index'] input[name=SubmitAll]");
  c.in(kMain);
  ASSERT_TRUE(b.waitUntil("document.body.innerText.indexOf('专题首页发布成功')>=0")) << b.pageSource();
  EXPECT_TRUE(fs::exists(server.siteDir() / "Special" / "Index.html"));
  b.screenshot(test::screenshotPath("publishing_topic_home"));
  expectClean(c, b);
  c.click(kMain, "input[name=button1]");
  ASSERT_TRUE(c.runToEnd("form[action$='Types=Special&RefreshFlag=All'] input[name=SubmitAll]", "刷新专题结束"))
      << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("body").find("总共刷新了 2 个专题"), std::string::npos) << b.text("body");
  b.screenshot(test::screenshotPath("publishing_topics"));
  for (const char* topic : {"topic1", "topic2"})
    EXPECT_NE(fileText(server.siteDir() / "Special" / topic / "index.html").find("专题页 "), std::string::npos) << topic;
  expectClean(c, b);

  // Two chosen common pages.
  c.menu("通用页面发布管理");
  c.in(kMain);
  b.click("option[value='700']");
  b.click("option[value='702']");
  b.screenshot(test::screenshotPath("publishing_common_choice"));
  ASSERT_TRUE(c.runToEnd("input[name=Submit22]", "刷新通用页面结束")) << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("body").find("总共刷新了 2 个通用页面"), std::string::npos) << b.text("body");
  b.screenshot(test::screenshotPath("publishing_common_pages"));
  EXPECT_NE(fileText(server.siteDir() / "Common" / "about.html").find("通用页 0"), std::string::npos);
  EXPECT_NE(fileText(server.siteDir() / "Common" / "jobs.html").find("通用页 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(server.siteDir() / "Common" / "contact.html")) << "not chosen";
  expectClean(c, b);

  // A folder page and its second page, reached from an article's breadcrumb.
  b.navigate(server.url("/Article/f2/a1.html"));
  auto crumb = b.findByText("#path a", "栏目2");
  ASSERT_TRUE(crumb) << b.text("#path");
  b.click(*crumb);
  ASSERT_TRUE(b.waitUntil("location.pathname.indexOf('/Article/f2/')===0&&document.readyState==='complete'"));
  EXPECT_NE(b.text("#list").find("文章"), std::string::npos);
  auto second = b.findByText("#list a", "下一页");
  ASSERT_TRUE(second) << b.text("#list");
  b.click(*second);
  ASSERT_TRUE(b.waitUntil("location.pathname==='/Article/f2/index_2.html'&&document.readyState==='complete'"))
      << b.currentUrl();
  EXPECT_NE(b.text("#list").find("文章"), std::string::npos);
  b.screenshot(test::screenshotPath("publishing_folder_page2"));

  // The topics' home page: a box per top folder, the first with its two
  // topics, each a link to the topic's page.
  b.navigate(server.url("/Special/Index.html"));
  const std::string topics = b.text("body");
  EXPECT_NE(topics.find("栏目1专题"), std::string::npos) << topics;
  EXPECT_NE(topics.find("此频道下没有专题"), std::string::npos) << "栏目2 and 栏目3 have none: " << topics;
  b.screenshot(test::screenshotPath("publishing_topics_home"));
  auto topic = b.findByText("a", "专题2");
  ASSERT_TRUE(topic) << topics;
  b.click(*topic);
  ASSERT_TRUE(b.waitUntil("location.pathname.indexOf('/Special/topic2/')===0&&document.readyState==='complete'"))
      << b.currentUrl();
  EXPECT_NE(b.text("body").find("专题页 "), std::string::npos);

  // An editor who holds only the article channel's publishing right.
  c.logIn(server.adminUser(), server.adminPassword());
  c.addGroup("发布组", "只发布文章");
  c.setGroupRights("发布组", {"QWRefreshPower", "QWRF10002"});
  c.addAdministrator("发布组", "publisher", "Publisher-2024", "李发布");
  c.logOut();
  c.logIn("publisher", "Publisher-2024");
  ASSERT_TRUE(c.hasSection(1));
  c.section(1);
  EXPECT_EQ(c.menuEntries(), (std::vector<std::string>{"文章中心发布"}));
  b.screenshot(test::screenshotPath("publishing_editor_menu"));
  c.in(kMain);
  b.navigateFromPage(server.url("/admin/Refresh/RefreshIndex.asp"));
  auto refusal = b.waitForAlert();
  ASSERT_TRUE(refusal);
  EXPECT_NE(refusal->find("你没有此项操作的权限"), std::string::npos) << *refusal;
  b.acceptAlert();
}

TEST_F(Publishing, AKilledRunGoesOnFromItsLastAddress) {
  Browser& b = *browser_;
  Console& c = *console_;
  c.section(1);
  c.menu("文章中心发布");

  // The run is held at its tenth step, sent on, and the server killed at
  // once, while it builds the next page.
  watchMainFrame(b, "系统正在生成第 10 ");
  c.in(kMain);
  b.click("input[name=SubmitAll]");
  b.switchToTop();
  ASSERT_TRUE(b.waitUntil("window.__qwPaused", std::chrono::seconds(30)));
  const std::string last = b.execute("return frames['MainFrame'].location.href;").get<std::string>();
  b.execute("var w=frames['MainFrame'];var m=w.document.querySelector('meta[http-equiv=refresh]').content;"
            "w.location.href=m.substring(7,m.length-1);return true;");
  server.kill();
  b.browserLog();  // the step the kill cut off failed to load: not a fault of a page
  ASSERT_NE(last.find("NowNum="), std::string::npos) << last;
  int written = 0;
  for (int i = 1; i <= 40; ++i)
    written += fs::exists(articleFile(i));
  EXPECT_LT(written, 40) << "the kill came before the end of the run";

  ASSERT_TRUE(server.restart()) << server.log();
  c.logIn(server.adminUser(), server.adminPassword());
  c.section(1);
  b.switchToTop();
  b.execute("frames['MainFrame'].location.href=arguments[0];return true;", Browser::Json::array({last}));
  ASSERT_TRUE(c.mainFrameShows("生成文章结束")) << c.mainFrameText();
  c.in(kMain);
  EXPECT_NE(b.text("#txt3").find("总共生成了 40 篇文章"), std::string::npos) << b.text("#txt3");
  b.screenshot(test::screenshotPath("publishing_resumed_run"));
  expectClean(c, b);

  // Every page is whole, and a temporary file the kill left is never served.
  for (int i = 1; i <= 40; ++i) {
    const auto file = articleFile(i);
    const std::string page = fileText(file);
    EXPECT_NE(page.find("第" + std::to_string(i) + "篇正文"), std::string::npos) << file;
    EXPECT_NE(page.find("<!--end--></body></html>"), std::string::npos) << file;
  }
  for (const auto& e : fs::recursive_directory_iterator(server.siteDir() / "Article")) {
    const std::string name = e.path().filename().string();
    if (name.find(".qwtmp") == std::string::npos) continue;
    const std::string sitePath = "/" + fs::relative(e.path(), server.siteDir()).generic_string();
    b.navigate(server.url(sitePath));
    EXPECT_EQ(b.execute("return performance.getEntriesByType('navigation')[0].responseStatus;").get<int>(), 404)
        << sitePath;
  }
}

}  // namespace
