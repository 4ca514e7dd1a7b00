// Column, special-topic, summary and common pages, and the paged writer.
#include <gtest/gtest.h>

#include "common/generator/GeneratorTestSite.h"

namespace qw::common::test {
namespace {

// Runs the builders against LabelStub, whose GetLastArticleList leaves as many list pages as its
// first value says, so a template's text decides how many files a test expects.
class FolderPagesTest : public GeneratorEngineTest {
 protected:
  void SetUp() override {
    GeneratorEngineTest::SetUp();
    // GTEST_SKIP in the base class returns only from the base SetUp, so without this check the
    // set-up below would still run for a skipped engine.
    if (IsSkipped()) return;
    useLabelStub();
    // Fixes the site address, which the expected pager links spell out in full.
    f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', PublishInfo = '0', FsoWay = 1");
  }
  // Opens the given query on its own connection and returns the recordset, which the builders take
  // as their only value.
  Variant row(qw::test::SitePage& page, const std::string& sql) {
    Variant rs(page.create("ADODB.Recordset")), conn(page.create("ADODB.Connection"));
    qw::call(conn, "Open", f.connStr());
    qw::call(rs, "Open", sql, conn, 1, 1);
    return rs;
  }
};

TEST_P(FolderPagesTest, APagedColumnGetsOneFilePerListPageWithItsPager) {
  // The leading 3 asks the stub for three pages; the "|" after the label shows that text behind
  // the list is kept.
  addTemplate(200, 2, "<h1>{$GetSiteName}</h1>{$GetLastArticleList(3,2,3,4,5,6,7,8,9,10,11,12,13,14,15)}|");
  addFolder("21", "news/", 200);
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  EXPECT_TRUE(qw::call(r, "RefreshArticleFolder", row(page, "SELECT * FROM QW_Class WHERE ID = '21'")).boolean());
  EXPECT_TRUE(page.context().items().get("PageArticleList").isEmpty()) << "consumed";
  EXPECT_EQ(page.context().items().get("RefreshType").text(), "ArticleFolder");
  // True because addFolder stores "0" as TN unless told otherwise.
  EXPECT_TRUE(page.context().items().get("RefreshChannelHomeFlag").boolean());
  const std::string u = "http://x.com.cn/Article/news/";
  // The middle page has all four links live. Its previous link is index.html, as page 1 carries no
  // number, and only its own option is selected.
  EXPECT_EQ(site("/Article/news/index_2.html"),
            "<h1>我的网站</h1><table><tr><td>item 2<tr><td><a href=\"" + u + "index.html\">首页</a>  <a href=\"" + u +
                "index.html\">上一页</a> <a href=\"" + u + "index_3.html\">下一页</a>  <a href= \"" + u +
                "index_3.html\">尾页</a> 转到：<select name=\"page\" size=\"1\" "
                "onchange=\"javascript:window.location=this.options[this.selectedIndex].value;\"><option value=\"" +
                u + "index.html\">第1页</option><option value=\"" + u + "index_2.html\" selected>第2页</option><option value=\"" +
                u + "index_3.html\">第3页</option></select></td></tr></table>|");
  // The first page keeps its first two captions as plain text, and the last page its final two.
  EXPECT_NE(site("/Article/news/index.html").find("首页  上一页 <a href=\"" + u + "index_2.html\">下一页</a>"),
            std::string::npos);
  EXPECT_NE(site("/Article/news/index_3.html").find(" 下一页  尾页 转到"), std::string::npos);

  // Fewer pages later: old pages beyond the new count stay; none: written once, no marker.
  f.exec("UPDATE QW_Template SET TemplateContent = '{$getlastarticlelist(2,2,3,4,5,6,7,8,9,10,11,12,13,14,15)}!' "
         "WHERE TemplateID = 200");
  // A second request starts with an empty item store, so nothing recorded by the first build can
  // influence this one.
  auto page2 = f.page();
  qw::call(Variant(page2.create("QW_Common.Refresh")), "RefreshArticleFolder",
           row(page2, "SELECT * FROM QW_Class WHERE ID = '21'"));
  // The stub still ran and left two list pages, but without a marker they have no place to go, so
  // just the "!" remains.
  EXPECT_EQ(site("/Article/news/index.html"), "!") << "the label in small letters gets no marker";
  EXPECT_NE(site("/Article/news/index_3.html"), "(none)");
}

// A topic's page shows the topic's own name and introduction, as typed:
// escaped, the introduction's lines kept, and never read as labels.
TEST_P(FolderPagesTest, ATopicPageShowsItsNameAndIntroduction) {
  addTemplate(600, 6, "<title>{$GetSpecialName} - {$GetSiteName}</title><h1>{$GetSpecialName}</h1><p>{$GetSpecialNote}</p>");
  // The name has outer blanks and markup characters; the note has both kinds of line break, a
  // label and a script tag.
  f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID, TemplateID, SpecialEName, FsoSpecialIndex, "
         "SpecialNote) VALUES ('7', ' <城市> & 建设 ', 1, '21', 600, 'city', 'index.html', ?)",
         {Variant("第一行\r\n{$GetSiteName}\n<script>x</script>")});
  addFolder("21", "news/", 200);
  auto page = f.page();
  qw::call(Variant(page.create("QW_Common.Refresh")), "RefreshSpecials", row(page, "SELECT * FROM QW_Special WHERE ID = '7'"));
  // The template's own {$GetSiteName} is expanded while the one typed in the note stays as text.
  // Outer blanks of the name are gone, and "\r\n" and "\n" each give one <br>.
  EXPECT_EQ(site("/Special/city/index.html"),
            "<title>&lt;城市&gt; &amp; 建设 - 我的网站</title><h1>&lt;城市&gt; &amp; 建设</h1>"
            "<p>第一行<br>{$GetSiteName}<br>&lt;script&gt;x&lt;/script&gt;</p>");
}

// All builds share one request, so each must overwrite what the one before recorded.
TEST_P(FolderPagesTest, SpecialSummaryAndCommonPages) {
  addTemplate(600, 6, "topic {$GetSiteName}");
  // The blanks around the file name check that it is trimmed before use.
  f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID, TemplateID, SpecialEName, FsoSpecialIndex) "
         "VALUES ('7', 'T', 1, '21', 600, 'news2006', ' index.shtml ')");
  // This topic's folder name climbs out of the site, so building it must raise.
  f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID, TemplateID, SpecialEName, FsoSpecialIndex) "
         "VALUES ('8', 'U', 1, '21', 600, '../..', 'index.html')");
  addFolder("21", "news/", 200);
  f.exec("UPDATE QW_Class SET FolderName = '新闻中心' WHERE ID = '21'");
  // Leaves the summary page without a default template, which brings out the missing-template
  // text.
  f.exec("UPDATE QW_Template SET IsDefault = 0 WHERE TemplateType = 5");
  addTemplate(900, 9, "common {$GetSiteName}");
  f.exec("UPDATE QW_Template SET FsoFileName = 'about.html' WHERE TemplateID = 900");
  f.exec("UPDATE QW_Config SET CommonDir = 'html\\pages\\'");
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  qw::call(r, "RefreshSpecials", row(page, "SELECT * FROM QW_Special WHERE ID = '7'"));
  EXPECT_EQ(site("/Special/news2006/index.shtml"), "topic 我的网站");
  EXPECT_EQ(page.context().items().get("CurrSpecialID").text(), "7");
  EXPECT_THROW(qw::call(r, "RefreshSpecials", row(page, "SELECT * FROM QW_Special WHERE ID = '8'")), qw::Error);
  qw::call(r, "RefreshChannelSpecials", row(page, "SELECT * FROM QW_Class WHERE ID = '21'"));
  // The last character of "新闻中心" is removed whole.
  EXPECT_EQ(page.context().items().get("RefreshFolderName").text(), "新闻中");
  EXPECT_EQ(site("/Special/news/index.html"), "频道专题汇总页模板不存在!") << "no default summary template";
  qw::call(r, "RefreshCommonPage", row(page, "SELECT * FROM QW_Template WHERE TemplateID = 900"));
  EXPECT_EQ(site("/htmlpages/about.html"), "common 我的网站") << "backslashes in CommonDir are dropped";
}

TEST_P(FolderPagesTest, PagedWriterCountsSeparators) {
  // The paged writer makes no folder, so the test has to.
  std::filesystem::create_directories(f.siteRoot() / "L");
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  // Without a separator there are no pages, hence no file, although the text holds a marker.
  qw::call(r, "GetPageStr", "only one, no separator", "http://x/L/", "default.shtml", "{PageListStr}", "/L/", "", true);
  EXPECT_EQ(site("/L/default.shtml"), "(none)");
  // One page and two markers: both receive the list and the pager, the captions are plain text,
  // and false leaves out the page selector.
  qw::call(r, "GetPageStr", "a[NextPage]", "http://x/L/", "default.shtml", "[{PageListStr}|{PageListStr}]", "/L/", "",
           false);
  EXPECT_EQ(site("/L/default.shtml"), "[a首页  上一页 下一页 尾页</td></tr></table>|a首页  上一页 下一页 尾页</td></tr></table>]");
  // The file name has no extension to put a page number before, so the call raises even though one
  // page would not need a number.
  EXPECT_THROW(qw::call(r, "GetPageStr", "a[NextPage]", "http://x/L/", "noext", "x", "/L/", "", true), qw::Error);
}

QW_GENERATOR_ENGINES(FolderPagesTest);

}  // namespace
}  // namespace qw::common::test
