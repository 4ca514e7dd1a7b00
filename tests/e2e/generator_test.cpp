// The page generator as a reader sees its pages: rows go into the real
// server's site database, the generator component (QW_Common.Refresh from
// the built module) writes the article's pages into its site folder, and
// Chromium opens them from the server. The test generates as the article
// save page does, with the label functions of the built module.
#include <gtest/gtest.h>

#include <string>

#include "host/com/Registry.h"
#include "host/db/Connection.h"
#include "host/page/ScriptingContext.h"
#include "tests/support/Browser.h"
#include "tests/support/PageHarness.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SiteFixture.h"

using namespace qw;
using qw::test::Browser;
using qw::test::ServerProcess;

namespace {

// Two processes share one site folder and one database: the server process serves the pages, while
// the harness in the test process generates them. SetUp fills the database, generate() writes the
// files, and the browser reads them back through the server.
class GeneratorPages : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    // Without a browser the test is skipped before modules_ and harness_ are created, and the test
    // body does not run.
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    // A fixture of this process makes the built modules and the host's
    // components creatable here.
    modules_ = std::make_unique<test::SiteFixture>();
    // The harness works on the server's own site folder, so a page written here can be fetched
    // from the server at once.
    harness_ = std::make_unique<test::PageHarness>(server_.siteDir());
    harness_->application().values().set("ConnStr", Variant(server_.siteConnStr()));
    harness_->application().values().set("DataBaseType", Variant(server_.postgres() ? 1 : 0));

    auto db = server_.openSiteDb();
    // WebUrl holds this server's address because FsoWay = 1 makes the page links absolute, and
    // clicking them must lead back to this server. The test later sets FsoWay to 0 for links
    // without the host.
    db->execute("UPDATE QW_Config SET WebUrl = ?, PublishInfo = 'qwcms', FsoWay = 1", {Variant(server_.url(""))});
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, ArticleTemplateID) "
                "VALUES ('2024000000000001', 1, '新闻', 'news/', '0', '2024000000000001,', 300)");
    db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, "
                "TemplateFileName, TemplateContent) VALUES (300, '内容页', 3, 1, 0, '', ?)",
                {Variant(kTemplate)});
    db->execute("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_页脚}', 1, "
                "'<div id=\"foot\">页脚 {$GetCopyRight}</div>')");
    // The doubled quotes are SQL escapes. The stored markup has id='notice', the element the test
    // looks up after the snippet has run.
    db->execute("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('2024000000000002', "
                "'{JS_公告条}', 'notice.js', 1, 'GetExtJS,<b id=''notice''>今日公告</b>')");
    // Two [NextPage] marks split the text into three parts, written as x.html, x_2.html and
    // x_3.html under Article/news/.
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, Author) "
                "VALUES ('n1', '2024000000000001', '三页的文章', '第一页正文[NextPage]第二页正文[NextPage]第三页正文', "
                "1, 300, 'x.html', '记者')");
  }

  // One request of the generator: the snippet, then the article.
  void generate() {
    // Each call gets a new context, as a separate request would, so the second and third
    // generations must read the changed rows again.
    auto ctx = harness_->makeContext();
    Variant refresh(ctx->Server().CreateObject("QW_Common.Refresh"));
    qw::call(refresh, "RefreshJS", "{JS_公告条}");
    Variant conn(ctx->Server().CreateObject("ADODB.Connection"));
    qw::call(conn, "Open", server_.siteConnStr());
    Variant rs(ctx->Server().CreateObject("ADODB.Recordset"));
    qw::call(rs, "Open", "SELECT * FROM QW_Article WHERE NewsID = 'n1'", conn, 1, 1);
    // An EXPECT rather than an ASSERT lets the closing calls and endRequest run even if the
    // generation reports failure.
    EXPECT_TRUE(qw::call(refresh, "RefreshArticleContent", rs).boolean());
    qw::call(rs, "Close");
    qw::call(conn, "Close");
    ctx->endRequest();
  }

  // Valid only after SetUp has launched the browser.
  Browser& b() { return *browser_; }
  // Fetches the current address again to get the markup as served, not the document after its
  // scripts have run. The third argument of open, false, makes the request synchronous, so
  // responseText is complete when it is returned.
  std::string source() {
    return b().execute("var x=new XMLHttpRequest();x.open('GET',location.href,false);x.send();return x.responseText;")
        .get<std::string>();
  }

  // The element ids are the selectors the test uses. The {JS_...} and {LB_...} labels must match
  // the names of the rows inserted in SetUp, and the h2 opening tag must stay as written because
  // the test's REPLACE searches for exactly that text.
  static constexpr const char* kTemplate =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
      "<title>{$GetArticleTitle}</title></head><body>"
      "<h1 id=\"site\">{$GetSiteName}</h1><h2 id=\"title\">{$GetArticleTitle}</h2>"
      "<div id=\"body\">{$GetArticleContent}</div>"
      "<div id=\"side\">{JS_公告条}</div>"
      "<div id=\"list\">{$GetArticleList(-1,false,false,false,0,10,20,30,ID Desc,1,false,0,,0,,,0,,,)}</div>"
      "{LB_页脚}</body></html>";

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<test::SiteFixture> modules_;
  std::unique_ptr<test::PageHarness> harness_;
};

// Generates three times over the same file names: with the initial rows, after a template edit,
// and after the switch to relative links. Each round reads the result in the browser, so later
// checks depend on the database changes made before them.
TEST_F(GeneratorPages, ArticleInThreePagesLabelsFilledAndRegeneratedFresh) {
  generate();
  b().navigate(server_.url("/Article/news/x.html"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  EXPECT_EQ(b().text("#site"), "我的网站");
  EXPECT_EQ(b().text("#title"), "三页的文章");
  EXPECT_NE(b().text("#foot").find("页脚 Copyright"), std::string::npos) << "the free label";
  EXPECT_EQ(b().text("#notice"), "今日公告") << "the snippet file ran";
  EXPECT_EQ(b().text("#list a"), "三页的文章") << "the list shows the article";
  EXPECT_NE(b().text("#body").find("第一页正文"), std::string::npos);
  EXPECT_NE(b().text("#body").find("本文共 3 页,第  [1]  [2]  [3]  页"), std::string::npos) << b().text("#body");
  // rfind with position 0 can match only at the very start, so a result of 0 means the source
  // begins with this text.
  EXPECT_EQ(source().rfind("<!-- published at ", 0), 0u) << "the generator comment heads the page";
  b().screenshot(test::screenshotPath("generator_article_page1"));

  b().click(*b().findByText("#body a", "下一页"));
  // The page being left is already complete, so readyState alone could be true before the
  // navigation happens. The path shows that the new page has arrived.
  ASSERT_TRUE(b().waitUntil("location.pathname==='/Article/news/x_2.html'&&document.readyState==='complete'"));
  EXPECT_NE(b().text("#body").find("第二页正文"), std::string::npos);
  EXPECT_TRUE(b().findByText("#body a", "上一页"));
  b().click(*b().findByText("#body a", "[3]"));
  ASSERT_TRUE(b().waitUntil("location.pathname==='/Article/news/x_3.html'&&document.readyState==='complete'"));
  EXPECT_NE(b().text("#body").find("第三页正文"), std::string::npos);
  EXPECT_FALSE(b().findByText("#body a", "下一页")) << "the last page";
  b().click(*b().findByText("#body a", "上一页"));
  ASSERT_TRUE(b().waitUntil("location.pathname==='/Article/news/x_2.html'"));
  EXPECT_TRUE(b().findByText("#body a", "[1]").has_value());

  // An edited template shows at the next generation: nothing stale.
  server_.openSiteDb()->execute("UPDATE QW_Template SET TemplateContent = REPLACE(TemplateContent, '<h2 id=\"title\">', "
                                "'<h2 id=\"title\">新版：') WHERE TemplateID = 300");
  generate();
  b().navigate(server_.url("/Article/news/x.html"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  EXPECT_EQ(b().text("#title"), "新版：三页的文章");
  // Still under FsoWay = 1, the link must begin with the server's full address.
  auto absolute = b().attribute(*b().findByText("#body a", "下一页"), "href");
  ASSERT_TRUE(absolute);
  EXPECT_EQ(absolute->rfind(server_.url("/Article/news/x_2.html"), 0), 0u) << *absolute;

  // Relative addresses: the links start at the site root.
  server_.openSiteDb()->execute("UPDATE QW_Config SET FsoWay = 0");
  generate();
  b().navigate(server_.url("/Article/news/x.html"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  // The raw source shows the address exactly as the generator wrote it, starting with / and
  // without a host.
  std::string relative = source();
  EXPECT_NE(relative.find("<a href=\"/Article/news/x_2.html\">下一页</a>"), std::string::npos) << relative;
  b().click(*b().findByText("#body a", "下一页"));
  ASSERT_TRUE(b().waitUntil("location.pathname==='/Article/news/x_2.html'&&document.readyState==='complete'"));
  b().screenshot(test::screenshotPath("generator_article_page2_relative"));
  // Severe browser messages, such as script errors or files that fail to load, fail the test. The
  // favicon is excepted because browsers request it on their own, without the page naming it.
  for (const auto& e : b().browserLog())
    if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
      ADD_FAILURE() << e.source << ": " << e.message;
}

}  // namespace
