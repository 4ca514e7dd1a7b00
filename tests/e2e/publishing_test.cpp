// The publishing console in a real browser: the top bar's 站点发布, the
// section menu, the home page, and a whole article run followed through its
// refresh chain to the end page, with the files it wrote read back from the
// server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

TEST(Publishing, TheMenuTheHomePageAndAnArticleRun) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  {
    auto db = server.openSiteDb();
    db->execute("UPDATE QW_Config SET WebUrl = ?, PublishInfo = '0', FsoWay = 1", {Variant(server.url(""))});
    db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
                "TemplateFileName, TemplateContent) VALUES (300, '内容页', 3, 1, 0, '', "
                "'<title>{$GetArticleTitle}</title><div id=\"body\">{$GetArticleContent}</div>')");
    for (int folder = 1; folder <= 3; ++folder)
      db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, ArticleTemplateID, FolderTemplateID, "
                  "FolderFsoIndex, FolderOrder) VALUES (?, 1, ?, ?, '0', ?, 300, 300, 'index.html', ?)",
                  {Variant("202400000000000" + std::to_string(folder)), Variant("栏目" + std::to_string(folder)),
                   Variant("f" + std::to_string(folder) + "/"), Variant("202400000000000" + std::to_string(folder) + ","),
                   Variant(folder)});
    for (int i = 1; i <= 40; ++i)
      db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, Author) "
                  "VALUES (?, ?, ?, ?, 1, 300, ?, '记者')",
                  {Variant("n" + std::to_string(i)), Variant("202400000000000" + std::to_string(i % 3 + 1)),
                   Variant("文章" + std::to_string(i)), Variant("第" + std::to_string(i) + "篇正文"),
                   Variant("a" + std::to_string(i) + ".html")});
    db->close();
    db::Pool::instance().drain(server.siteConnStr());
  }
  Browser& b = *browser;
  Console c(b, server);
  c.logIn(server.adminUser(), server.adminPassword());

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

  // Every article page, one per request, to the end page.
  c.menu("文章中心发布");
  c.in({"MainFrame"});
  ASSERT_TRUE(b.exists("input[name=SubmitAll]"));
  b.click("input[name=SubmitAll]");
  // The chain reloads the frame at every step: watch it from the top window.
  b.switchToTop();
  const std::string mainText =
      "(function(){try{var d=frames['MainFrame'].document;return d.body?d.body.innerText:'';}catch(e){return '';}})()";
  b.waitUntil(mainText + ".indexOf('系统正在生成第')>=0", std::chrono::seconds(20));
  b.screenshot(test::screenshotPath("publishing_article_running"));
  ASSERT_TRUE(b.waitUntil(mainText + ".indexOf('生成文章结束')>=0", std::chrono::seconds(90)))
      << b.execute("return " + mainText + ";").dump();
  b.screenshot(test::screenshotPath("publishing_article_run"));
  c.in({"MainFrame"});
  EXPECT_NE(b.text("#txt3").find("总共生成了 40 篇文章"), std::string::npos) << b.text("#txt3");
  for (int i : {1, 20, 40}) {
    const auto file = server.siteDir() / "Article" / ("f" + std::to_string(i % 3 + 1)) / ("a" + std::to_string(i) + ".html");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
  b.navigate(server.url("/Article/f2/a1.html"));
  EXPECT_NE(b.text("#body").find("第1篇正文"), std::string::npos);
}

}  // namespace
