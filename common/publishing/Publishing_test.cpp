// The publishing console: the section menu, a channel's selection page and
// the chained content and folder runs, followed from step to step as the
// browser follows the refresh element.
#include <gtest/gtest.h>

#include <string>

#include "common/generator/GeneratorTestSite.h"
#include "host/text/Escape.h"

namespace qw::common::test {
namespace {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

class PublishingTest : public GeneratorTest {
 protected:
  void SetUp() override {
    useLabelStub();
    f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', PublishInfo = '0', FsoWay = 1");
    addTemplate(300, 3, "<title>{$GetArticleTitle}</title>{$GetArticleContent}");
    addTemplate(200, 2, "<h1>{$GetSiteName}</h1>");
    addFolder("11", "news/", 300);
    addFolder("12", "sport/", 300);
    login("*");
  }
  void login(const std::string& powerList) {
    f.harness().newSession();
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(powerList == "*" ? 1 : 0));
    f.session().set("PowerList", Variant(powerList == "*" ? "" : powerList));
  }
  PageResult get(std::string_view progId, Fields query) {
    return f.harness().run(progId, PageRequest{.query = std::move(query)});
  }
  PageResult post(Fields query, Fields form) {
    return f.harness().run("QW_Common.RefreshHtmlSave",
                           PageRequest{.method = "POST", .query = std::move(query), .form = std::move(form)});
  }
  // The next step's query, as the refresh element names it; empty at the end.
  static Fields nextStep(const PageResult& r) {
    const std::string mark = "content=\"0;url='RefreshHtmlSave.asp?";
    size_t at = r.text.find(mark);
    if (at == std::string::npos) return {};
    at += mark.size();
    std::string query = r.text.substr(at, r.text.find('\'', at) - at), decoded;
    for (size_t amp; (amp = query.find("&amp;")) != std::string::npos;) query.replace(amp, 5, "&");
    Fields out;
    for (size_t from = 0; from < query.size();) {
      size_t end = query.find('&', from);
      if (end == std::string::npos) end = query.size();
      std::string pair = query.substr(from, end - from);
      size_t eq = pair.find('=');
      text::urlDecodeBytes(pair.substr(eq + 1), decoded);
      out.emplace_back(pair.substr(0, eq), decoded);
      from = end + 1;
    }
    return out;
  }
  // Follows a run from its first answer to its end page; counts the steps.
  PageResult follow(PageResult r, int& steps) {
    steps = 0;
    for (Fields q = nextStep(r); !q.empty(); q = nextStep(r)) {
      ++steps;
      r = get("QW_Common.RefreshHtmlSave", q);
      if (steps > 100) break;
    }
    return r;
  }
};

TEST_F(PublishingTest, TheMenuEnablesWhatTheRightsAllowAndTheShopNever) {
  auto r = get("QW_Common.Refresh_Left", {});
  size_t clickable = 0;
  for (size_t p = r.text.find("SelectObjItem(this"); p != std::string::npos; p = r.text.find("SelectObjItem(this", p + 1))
    ++clickable;
  EXPECT_EQ(clickable, 7u) << r.text;
  EXPECT_TRUE(r.contains("nowrap><span style=\"cursor:default\">商城中心发布</span>"));
  EXPECT_TRUE(r.contains("RefreshHtml.asp?ChannelID=1"));

  login("QWRF10002");  // the code without the module key
  EXPECT_FALSE(get("QW_Common.Refresh_Left", {}).contains("SelectObjItem(this"));
  login("QWRefreshPower,QWRF10002");
  r = get("QW_Common.Refresh_Left", {});
  EXPECT_TRUE(r.contains("RefreshHtml.asp?ChannelID=1"));
  EXPECT_FALSE(r.contains("RefreshIndex.asp"));
  EXPECT_FALSE(get("QW_Common.RefreshHtml", {{"ChannelID", "1"}}).contains("你没有此项操作的权限"));
  EXPECT_TRUE(get("QW_Common.RefreshHtml", {{"ChannelID", "2"}}).contains("你没有此项操作的权限"));
}

TEST_F(PublishingTest, TheSelectionPageNeedsALoginAndAChannelOfOneToFour) {
  auto r = get("QW_Common.RefreshHtml", {{"ChannelID", "1"}});
  EXPECT_TRUE(r.contains("文章中心发布管理"));
  for (const char* form : {"ArticleNewForm", "DateForm", "ClassForm", "AllForm", "FolderForm", "FolderAllForm"})
    EXPECT_TRUE(r.contains("name=\"" + std::string(form) + "\"")) << form;
  EXPECT_TRUE(r.contains("action=\"RefreshHtmlSave.asp?Types=Content&RefreshFlag=All&ChannelID=1\""));
  EXPECT_TRUE(r.contains("栏目11"));
  EXPECT_TRUE(get("QW_Common.RefreshHtml", {{"ChannelID", "4"}}).contains("商品中心发布管理"));

  for (const char* bad : {"5", "abc", "", "1 or 1=1"}) {
    r = get("QW_Common.RefreshHtml", {{"ChannelID", bad}});
    EXPECT_FALSE(r.failed()) << bad;
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << bad;
    EXPECT_FALSE(r.contains("<form")) << bad;
  }
  f.harness().newSession();
  for (const char* page : {"QW_Common.RefreshHtml", "QW_Common.RefreshHtmlSave"}) {
    r = get(page, {{"ChannelID", "1"}, {"Types", "Content"}, {"RefreshFlag", "All"}});
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << page;
  }
}

TEST_F(PublishingTest, AContentRunBuildsOnePagePerStepNewestFirstToItsEndPage) {
  for (int i = 1; i <= 3; ++i) addArticle("a" + std::to_string(i), i == 3 ? "12" : "11", 300, "p" + std::to_string(i) + ".html", Variant("body"));
  addArticle("late", "11", 300, "late.html", Variant("x"));
  f.exec("UPDATE QW_Article SET Verific = 0 WHERE NewsID = 'late'");

  auto r = post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {{"SubmitAll", "x"}});
  EXPECT_EQ(site("/Article/sport/p3.html").find("<title>"), 0u) << "the newest first";
  EXPECT_EQ(site("/Article/news/p2.html"), "(none)") << "one page per step";
  EXPECT_TRUE(r.contains("生成进度:33.33")) << r.text;
  EXPECT_TRUE(r.contains("系统正在生成第 <font color=red><b>1</b></font> 篇文章"));
  EXPECT_TRUE(r.contains("document.getElementById('img2').width=133;"));
  Fields q = nextStep(r);
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0], (std::pair<std::string, std::string>{"Types", "Content"}));

  // Loading a step again builds its row again and goes on the same way.
  auto again = get("QW_Common.RefreshHtmlSave", q);
  EXPECT_EQ(nextStep(again), nextStep(get("QW_Common.RefreshHtmlSave", q)));

  int steps = 0;
  r = follow(r, steps);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(r.contains("生成文章结束！100")) << r.text;
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>3</b></font> 篇文章,总费时:"));
  EXPECT_TRUE(r.contains("location='RefreshHtml.asp?ChannelID=1'"));
  for (const char* p : {"/Article/news/p1.html", "/Article/news/p2.html"}) EXPECT_NE(site(p), "(none)") << p;
  EXPECT_EQ(site("/Article/news/late.html"), "(none)") << "not approved";

  // By folder: only the chosen folder's items; "New": at most TotalNum.
  r = post({{"Types", "Content"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", " '12'"}});
  r = follow(r, steps);
  EXPECT_EQ(steps, 1) << "one item: built by the first answer, the next answers the end";
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>1</b></font>")) << r.text;
  r = follow(post({{"Types", "Content"}, {"RefreshFlag", "New"}, {"ChannelID", "1"}}, {{"TotalNum", "2"}}), steps);
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>2</b></font>")) << r.text;

  // Nothing to build: the bar hidden.
  r = post({{"Types", "Content"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", "'a' or 1=1"}});
  EXPECT_TRUE(r.contains("没有可生成的文章！")) << r.text;
  EXPECT_TRUE(r.contains("BarShowArea').style.display=\"none\""));
}

TEST_F(PublishingTest, ADateRunTakesTheWholeEndDay) {
  addArticle("d1", "11", 300, "d1.html", Variant("x"), "t", "2024-03-04 23:59:00");
  addArticle("d2", "11", 300, "d2.html", Variant("x"), "t", "2024-03-05 00:00:00");
  addArticle("d3", "11", 300, "d3.html", Variant("x"), "t", "2024-03-05 00:00:01");
  addArticle("d0", "11", 300, "d0.html", Variant("x"), "t", "2024-03-03 23:59:59");
  int steps = 0;
  auto r = follow(post({{"Types", "Content"}, {"RefreshFlag", "Date"}, {"ChannelID", "1"}},
                       {{"StartDate", "2024-03-04"}, {"EndDate", "2024-03-04"}}),
                  steps);
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>2</b></font>")) << r.text;
  EXPECT_NE(site("/Article/news/d2.html"), "(none)") << "the next midnight counts";
  EXPECT_EQ(site("/Article/news/d3.html"), "(none)");
  EXPECT_EQ(site("/Article/news/d0.html"), "(none)");
}

TEST_F(PublishingTest, BadRunValuesAreRefusedAndNeverEchoed) {
  addArticle("a1", "11", 300, "p1.html", Variant("body"));
  const Fields base{{"Types", "Content"}, {"ChannelID", "1"}, {"RefreshFlag", "All"}};
  const Fields cases[] = {
      {{"RefreshTotalNum", "1</script><script>alert(1)</script>"}},
      {{"NowNum", "-1"}},
      {{"NowNum", "1e3"}},
      {{"AlreadyRefreshByID", "5 or 1=1"}},
      {{"StartRefreshTime", "'\"><b>"}},
      {{"RefreshFlag", "New"}, {"TotalNum", "abc"}},
      {{"RefreshFlag", "Date"}, {"StartDate", "2026-02-30"}, {"EndDate", "2026-03-01"}},
      {{"RefreshFlag", "Date"}, {"StartDate", "2026-03-02"}, {"EndDate", "2026-03-01"}},
      {{"Types", "content"}},
      {{"Types", "Folder"}, {"NewsNo", "x"}},
  };
  for (const Fields& c : cases) {
    Fields q = c;
    for (const auto& b : base) {
      bool given = false;
      for (const auto& v : c) given = given || v.first == b.first;
      if (!given) q.push_back(b);
    }
    auto r = get("QW_Common.RefreshHtmlSave", q);
    EXPECT_TRUE(r.contains("参数传递出错!")) << c[0].second << "\n" << r.text;
    EXPECT_FALSE(r.contains("<script>alert") || r.contains("<b>\"") || r.contains("'\"><b>")) << c[0].second;
  }
  EXPECT_EQ(site("/Article/news/p1.html"), "(none)");
  // TotalNum 0 builds nothing; ChannelID 4 is the shop.
  EXPECT_TRUE(post({{"Types", "Content"}, {"RefreshFlag", "New"}, {"ChannelID", "1"}}, {{"TotalNum", "0"}})
                  .contains("没有可生成的文章！"));
  EXPECT_TRUE(get("QW_Common.RefreshHtmlSave", {{"ChannelID", "4"}, {"Types", "x"}}).contains("商城频道生成尚待处理"));
}

TEST_F(PublishingTest, AFailedBuilderStopsTheRunWithItsEncodedReason) {
  addArticle("a1", "11", 300, "p1.html", Variant("body"));
  addArticle("a2", "<b>99</b>", 300, "p2.html", Variant("body"));  // a folder with no row
  auto r = post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {});
  EXPECT_TRUE(r.contains("操作失败!<br><font color=red>")) << r.text;
  EXPECT_TRUE(nextStep(r).empty());
  EXPECT_FALSE(r.contains("<b>99</b>"));
}

TEST_F(PublishingTest, AFolderRunWalksTheFoldersByPosition) {
  int steps = 0;
  auto r = follow(post({{"Types", "Folder"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {}), steps);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(r.contains("生成文章栏目结束！100")) << r.text;
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>2</b></font> 个文章栏目"));
  EXPECT_NE(site("/Article/news/index.html"), "(none)");
  EXPECT_NE(site("/Article/sport/index.html"), "(none)");

  r = follow(post({{"Types", "Folder"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", " '12', 'x'"}}), steps);
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>1</b></font> 个文章栏目")) << r.text;
  r = post({{"Types", "Folder"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", ""}});
  EXPECT_TRUE(r.contains("没有可生成的文章栏目！"));
  r = post({{"Types", "Folder"}, {"RefreshFlag", "Other"}, {"ChannelID", "1"}}, {});
  EXPECT_TRUE(r.contains("对不起，您没有选择要发布的文章栏目")) << r.text;
}

TEST_F(PublishingTest, TheHomePageIsBuiltFromTheDefaultTemplateInOneRequest) {
  f.exec("UPDATE QW_Config SET InstallDir = '/', FsoIndex = 'Index.htm'");
  f.exec("UPDATE QW_Template SET IsDefault = 0 WHERE TemplateType = 0");
  auto r = get("QW_Common.RefreshIndex", {});
  EXPECT_TRUE(r.contains("数据库中找不到首页模板！总费时:")) << r.text;
  EXPECT_TRUE(r.contains("失败"));
  EXPECT_EQ(site("/Index.htm"), "(none)");

  addTemplate(150, 0, "<h1>{$GetSiteName}</h1>home");
  f.exec("UPDATE QW_Template SET IsDefault = 1 WHERE TemplateID = 150");
  r = get("QW_Common.RefreshIndex", {});
  EXPECT_TRUE(r.contains("网站首页发布成功！总费时:")) << r.text;
  EXPECT_TRUE(r.contains("成功"));
  EXPECT_TRUE(r.contains("<a href=\"http://x.com.cn/Index.htm\" target=\"_blank\">"));
  EXPECT_NE(site("/Index.htm").find("home"), std::string::npos);
  EXPECT_EQ(site("/Index.htm").find("{$GetSiteName}"), std::string::npos);

  login("QWRefreshPower,QWRF10002");
  r = get("QW_Common.RefreshIndex", {});
  EXPECT_TRUE(r.contains("你没有此项操作的权限"));
  EXPECT_TRUE(r.contains("BottomFrame"));
}

TEST_F(PublishingTest, ARunAcrossMidnightShowsAPositiveTime) {
  addArticle("a1", "11", 300, "p1.html", Variant("body"));
  int steps = 0;
  auto r = follow(get("QW_Common.RefreshHtmlSave", {{"Types", "Content"}, {"ChannelID", "1"}, {"RefreshFlag", "All"},
                                                   {"StartRefreshTime", "86399.5"}}),
                  steps);
  EXPECT_TRUE(r.contains("总费时:<font color=red>")) << r.text;
  EXPECT_FALSE(r.contains("总费时:<font color=red>-")) << r.text;
}

TEST_F(PublishingTest, ASnippetRunPublishesOneSnippetPerStepByPosition) {
  f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, ParentID, FolderType) VALUES ('F1', '<i>目录</i>', '0', 2)");
  auto snippet = [&](const char* id, const char* file, const char* folder, const char* added) {
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, FolderID, AddDate) VALUES (?, ?, ?, 0, "
           "'\"GetLinkList\",1,2,3,4,5,6,7,8', ?, ?)",
           {Variant(id), Variant(std::string("{JS_") + id + "}"), Variant(file), Variant(folder), Variant(added)});
  };
  snippet("b", "b.js", "F1", "2024-01-01 00:00:00");
  snippet("a", "a.js", "F1", "2024-01-01 00:00:00");
  snippet("c", "c.js", "0", "2023-01-01 00:00:00");
  auto r = get("QW_Common.RefreshJS", {});
  EXPECT_TRUE(r.contains("<option value=\"F1\">&lt;i&gt;目录&lt;/i&gt;</option>")) << r.text;

  r = f.harness().run("QW_Common.RefreshJSSave", PageRequest{.method = "POST", .query = {{"RefreshFlag", "All"}}});
  std::vector<std::string> shown;
  for (int i = 0; i < 10 && r.text.rfind("<meta http-equiv=\"refresh\"", 0) == 0; ++i) {
    const std::string doing = "正在刷新第 <font color=red><b>";
    shown.push_back(r.text.substr(r.text.find(doing) + doing.size(), 1));
    EXPECT_TRUE(r.contains("总共需要刷新 <font color=red><b>3</b></font> 个系统JS"));
    const std::string mark = "url='RefreshJSSave.asp?";
    size_t q = r.text.find(mark) + mark.size();
    Fields next;
    std::string query = r.text.substr(q, r.text.find('\'', q) - q), decoded;
    for (size_t amp; (amp = query.find("&amp;")) != std::string::npos;) query.replace(amp, 5, "&");
    for (size_t from = 0; from < query.size();) {
      size_t end = query.find('&', from);
      if (end == std::string::npos) end = query.size();
      std::string pair = query.substr(from, end - from);
      text::urlDecodeBytes(pair.substr(pair.find('=') + 1), decoded);
      next.emplace_back(pair.substr(0, pair.find('=')), decoded);
      from = end + 1;
    }
    r = get("QW_Common.RefreshJSSave", next);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(r.contains("刷新系统JS结束！总费时:")) << r.text;
  EXPECT_TRUE(r.contains("总共刷新了 <font color=red><b>3</b></font> 个系统JS"));
  for (const char* file : {"/JSFiles/a.js", "/JSFiles/b.js", "/JSFiles/c.js"}) EXPECT_NE(site(file), "(none)") << file;

  f.exec("DELETE FROM QW_JSFile WHERE JSID = 'c'");
  EXPECT_TRUE(get("QW_Common.RefreshJSSave", {{"RefreshFlag", "Folder"}, {"FolderID", " '0'"}}).contains("没有要刷新的系统JS"));
  r = f.harness().run("QW_Common.RefreshJSSave", PageRequest{.method = "POST", .form = {{"RefreshFlag", "All"}}});
  EXPECT_TRUE(r.contains("对不起，您没有选择要发布的系统JS目录")) << "the flag counts only in the address";
  for (const char* bad : {"x", "-1"})
    EXPECT_TRUE(get("QW_Common.RefreshJSSave", {{"RefreshFlag", "All"}, {"NewsNo", bad}}).contains("参数传递出错!"));
  EXPECT_TRUE(get("QW_Common.RefreshJSSave", {{"RefreshFlag", "All"}, {"NewsNo", "7"}}).contains("刷新系统JS结束！"));
  login("QWRefreshPower,QWRF10002");
  for (const char* page : {"QW_Common.RefreshJS", "QW_Common.RefreshJSSave"})
    EXPECT_TRUE(get(page, {{"RefreshFlag", "All"}}).contains("你没有此项操作的权限")) << page;
}

}  // namespace
}  // namespace qw::common::test
