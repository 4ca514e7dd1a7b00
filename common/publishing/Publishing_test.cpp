// The publishing console: the section menu, a channel's selection page and
// the chained content and folder runs, followed from step to step as the
// browser follows the refresh element.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/generator/GeneratorTestSite.h"
#include "common/publishing/ContentRows.h"
#include "host/core/BuildCount.h"
#include "host/db/Driver.h"
#include "host/text/Escape.h"
#include "tests/support/MenuMarkup.h"
#include "tests/support/Refusals.h"

namespace qw::common::test {
namespace {

using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;

// Fixture for the publishing pages: a site with article folders 11 and 12, a content template
// (300), a folder template (200) and a session that may do everything. The helpers play the
// browser: post() starts a run, nextStep() reads the next address out of an answer, and follow()
// and walk() keep requesting it until an answer names none.
class PublishingTest : public GeneratorTest {
 protected:
  void SetUp() override {
    useLabelStub();
    // PublishInfo must be '0' for the republish tests: they compare files that a second run leaves
    // alone, while the selection page warns for the other values tested below that each publish
    // rewrites every page.
    f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', PublishInfo = '0', FsoWay = 1");
    addTemplate(300, 3, "<title>{$GetArticleTitle}</title>{$GetArticleContent}");
    addTemplate(200, 2, "<h1>{$GetSiteName}</h1>");
    addFolder("11", "news/", 300);
    addFolder("12", "sport/", 300);
    login("*");
  }
  // "*" stands for the super administrator: SuperTF 1 and an empty power list. Any other text
  // becomes the power list itself with SuperTF 0. The new session comes first so that nothing of
  // an earlier login stays behind.
  void login(const std::string& powerList) {
    f.harness().newSession();
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(powerList == "*" ? 1 : 0));
    f.session().set("PowerList", Variant(powerList == "*" ? "" : powerList));
  }
  PageResult get(std::string_view progId, Fields query) {
    return f.harness().run(progId, PageRequest{.query = std::move(query)});
  }
  // Starts a content or folder run the way the selection page's forms do: the kind of run in the
  // address, the chosen values in the form. Other pages are posted to through postTo().
  PageResult post(Fields query, Fields form) {
    return f.harness().run("QW_Common.RefreshHtmlSave",
                           PageRequest{.method = "POST", .query = std::move(query), .form = std::move(form)});
  }
  // The next step's query, as the refresh element names it; empty at the end.
  static Fields nextStep(const PageResult& r, std::string_view page = "RefreshHtmlSave.asp") {
    const std::string mark = "content=\"0;url='" + std::string(page) + "?";
    size_t at = r.text.find(mark);
    if (at == std::string::npos) return {};
    at += mark.size();
    std::string query = r.text.substr(at, r.text.find('\'', at) - at), decoded;
    // The address was attribute-encoded as a whole, so its separators arrive as five characters.
    // They must be turned back into a plain & before the loop below can split the query on it.
    for (size_t amp; (amp = query.find("&amp;")) != std::string::npos;) query.replace(amp, 5, "&");
    Fields out;
    for (size_t from = 0; from < query.size();) {
      size_t end = query.find('&', from);
      if (end == std::string::npos) end = query.size();
      std::string pair = query.substr(from, end - from);
      size_t eq = pair.find('=');
      // A value is decoded after the split, so an encoded & inside it cannot cut the pair in two.
      // "Types=Content&ChannelID=1" gives two pairs, in the order of the address; tests rely on
      // that order when they index the result.
      text::urlDecodeBytes(pair.substr(eq + 1), decoded);
      out.emplace_back(pair.substr(0, eq), decoded);
      from = end + 1;
    }
    return out;
  }
  // Follows a run from its first answer to its end page; counts the steps.
  PageResult follow(PageResult r, int& steps) {
    steps = 0;
    // Counts the requests made after the first answer. A run over three articles takes 3 steps:
    // the first answer has built one page, two more steps build the others, and the last gets the
    // end page, which has no refresh element and so ends the loop.
    for (Fields q = nextStep(r); !q.empty(); q = nextStep(r)) {
      ++steps;
      r = get("QW_Common.RefreshHtmlSave", q);
      // Bounds a chain that would not end: the loop gives up after 101 requests, and the
      // assertions on the end text then fail.
      if (steps > 100) break;
    }
    return r;
  }
  // Follows a run of the position walk of `progId` (its page "<name>.asp");
  // returns the end answer and the k each step showed.
  PageResult walk(std::string_view progId, PageResult r, std::vector<std::string>& shown) {
    // The page name is the part after the dot: "QW_Common.RefreshJSSave" looks for refresh
    // elements that lead to "RefreshJSSave.asp".
    const std::string page = std::string(progId.substr(progId.find('.') + 1)) + ".asp";
    shown.clear();
    for (Fields q = nextStep(r, page); !q.empty() && shown.size() < 100; q = nextStep(r, page)) {
      const std::string doing = "正在刷新第 <font color=red><b>";
      // The position is read from the answer before its next step is requested. The end page names
      // no next step and therefore adds nothing to `shown`: three rows give "0", "1", "2".
      const size_t at = r.text.find(doing) + doing.size();
      shown.push_back(r.text.substr(at, r.text.find('<', at) - at));
      r = get(progId, q);
    }
    return r;
  }
  PageResult postTo(std::string_view progId, Fields query, Fields form = {}) {
    return f.harness().run(progId, PageRequest{.method = "POST", .query = std::move(query), .form = std::move(form)});
  }
};

TEST_F(PublishingTest, TheMenuEnablesWhatTheRightsAllowAndTheShopNever) {
  auto r = get("QW_Common.Refresh_Left", {});
  size_t clickable = 0;
  // Counts the entries that carry a click handler. The super administrator gets seven, the ones
  // listed below; the shop's entry is a plain span even for that login.
  for (size_t p = r.text.find("SelectObjItem(this"); p != std::string::npos; p = r.text.find("SelectObjItem(this", p + 1))
    ++clickable;
  EXPECT_EQ(clickable, 7u) << r.text;
  EXPECT_TRUE(r.contains("nowrap><span style=\"cursor:default\">商城中心发布</span>"));
  EXPECT_TRUE(r.contains("RefreshHtml.asp?ChannelID=1"));
  // Each entry opens its page with the toolbar off and a plain crumb.
  const auto menu = qw::test::MenuMarkup::read(r.text);
  for (const auto& [caption, page] : std::vector<std::pair<std::string, std::string>>{
           {"发布站点首页", "RefreshIndex.asp"},
           {"文章中心发布", "RefreshHtml.asp?ChannelID=1"},
           {"图片中心发布", "RefreshHtml.asp?ChannelID=2"},
           {"下载中心发布", "RefreshHtml.asp?ChannelID=3"},
           {"专题发布管理", "RefreshSpecial.asp"},
           {"系统JS发布管理", "RefreshJS.asp"},
           {"通用页面发布管理", "RefreshCommonPage.asp"}}) {
    const auto* e = menu.entry(caption);
    ASSERT_NE(e, nullptr) << caption;
    EXPECT_EQ(e->click, "SelectObjItem(this,'站点发布 >> " + caption + "','Disabled','" + page + "');");
  }

  // The channel code alone opens nothing in the menu. Together with QWRefreshPower it opens the
  // article entry but not the home page, and the selection page tests the code of the channel
  // asked for, so channel 2 is refused to the same login.
  login("QWRF10002");  // the code without the module key
  EXPECT_FALSE(get("QW_Common.Refresh_Left", {}).contains("SelectObjItem(this"));
  login("QWRefreshPower,QWRF10002");
  r = get("QW_Common.Refresh_Left", {});
  EXPECT_TRUE(r.contains("RefreshHtml.asp?ChannelID=1"));
  EXPECT_FALSE(r.contains("RefreshIndex.asp"));
  EXPECT_FALSE(get("QW_Common.RefreshHtml", {{"ChannelID", "1"}}).contains("你没有此项操作的权限"));
  EXPECT_TRUE(get("QW_Common.RefreshHtml", {{"ChannelID", "2"}}).contains("你没有此项操作的权限"));
}

TEST_F(PublishingTest, TheSelectionPageSaysWhenEveryRunRewritesEveryPage) {
  const std::string warning = "每次发布都会重新生成并改写所有页面";
  // Only "0" keeps the warning away. An empty value counts as one that changes the pages, just as
  // a text does.
  for (const auto& [info, warned] : {std::pair<const char*, bool>{"0", false}, {"本站发布", true}, {"", true}}) {
    f.exec("UPDATE QW_Config SET PublishInfo = ?", {Variant(info)});
    EXPECT_EQ(get("QW_Common.RefreshHtml", {{"ChannelID", "1"}}).contains(warning), warned) << info;
  }
}

TEST_F(PublishingTest, TheSelectionPageNeedsALoginAndAChannelNumber) {
  auto r = get("QW_Common.RefreshHtml", {{"ChannelID", "1"}});
  EXPECT_TRUE(r.contains("文章中心发布管理"));
  for (const char* form : {"ArticleNewForm", "DateForm", "ClassForm", "AllForm", "FolderForm", "FolderAllForm"})
    EXPECT_TRUE(r.contains("name=\"" + std::string(form) + "\"")) << form;
  EXPECT_TRUE(r.contains("action=\"RefreshHtmlSave.asp?Types=Content&RefreshFlag=All&ChannelID=1\""));
  EXPECT_TRUE(r.contains("栏目11"));
  EXPECT_TRUE(get("QW_Common.RefreshHtml", {{"ChannelID", "4"}}).contains("商品中心发布管理"));

  // Another number tests no right and names no channel: an empty noun and
  // empty folder lists, even where a folder claims that number.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, TJ, TN, FolderOrder, DelTF) "
         "VALUES ('51', 5, '栏目51', 1, '0', 1, 0)");
  // This login holds none of the channel codes, yet number 5 opens the page, since there is no
  // channel whose right could be tested. The parts checked below show the gaps: a title that
  // starts without a noun, and a select that closes right after it opens.
  login("QWRF10001");
  r = get("QW_Common.RefreshHtml", {{"ChannelID", "5"}});
  EXPECT_FALSE(r.contains("你没有此项操作的权限")) << r.text;
  for (const char* part : {"<th class=\"TableTitle\">中心发布管理</th>", "发布内容页操作", "> 篇 <input",
                           "action=\"RefreshHtmlSave.asp?Types=Folder&RefreshFlag=All&ChannelID=5\"",
                           "style=\"width:260px\">\n</select>"})
    EXPECT_TRUE(r.contains(part)) << part << "\n" << r.text;
  EXPECT_FALSE(r.contains("栏目51")) << r.text;
  // A value that is no number ends in the host's error report, before any output.
  for (const char* bad : {"abc", "", "1 or 1=1"}) {
    // The error has to come before the first form is written; otherwise the answer would hold half
    // a page followed by a report.
    r = get("QW_Common.RefreshHtml", {{"ChannelID", bad}});
    EXPECT_TRUE(r.failed()) << bad;
    EXPECT_FALSE(r.contains("<form")) << bad;
  }
  // Without a login both pages refuse a channel they know. Number 5, which a login without the
  // channel's right could open above, is refused as well, so the login is tested apart from the
  // channel right.
  f.harness().newSession();
  for (const char* page : {"QW_Common.RefreshHtml", "QW_Common.RefreshHtmlSave"}) {
    r = get(page, {{"ChannelID", "1"}, {"Types", "Content"}, {"RefreshFlag", "All"}});
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << page;
  }
  r = get("QW_Common.RefreshHtml", {{"ChannelID", "5"}});
  EXPECT_TRUE(r.contains("你没有此项操作的权限")) << "a login is still needed";
}

TEST_F(PublishingTest, AContentRunBuildsOnePagePerStepNewestFirstToItsEndPage) {
  // a1 and a2 go to folder 11 (news/) and a3 to folder 12 (sport/), so the first page built, the
  // newest, lies in another directory than the two after it.
  for (int i = 1; i <= 3; ++i) addArticle("a" + std::to_string(i), i == 3 ? "12" : "11", 300, "p" + std::to_string(i) + ".html", Variant("body"));
  // Added last, this article would be the first one built if it were approved. Taking its approval
  // away shows that the run skips it both in the order and in the total, which stays 3.
  addArticle("late", "11", 300, "late.html", Variant("x"));
  f.exec("UPDATE QW_Article SET Verific = 0 WHERE NewsID = 'late'");

  auto r = post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {{"SubmitAll", "x"}});
  EXPECT_EQ(site("/Article/sport/p3.html").find("<title>"), 0u) << "the newest first";
  EXPECT_EQ(site("/Article/news/p2.html"), "(none)") << "one page per step";
  // One of three pages is done after the first answer, so the progress shown is 33.33 and the text
  // names article 1.
  EXPECT_TRUE(r.contains("生成进度:33.33")) << r.text;
  EXPECT_TRUE(r.contains("系统正在生成第 <font color=red><b>1</b></font> 篇文章"));
  EXPECT_TRUE(r.contains("document.getElementById('img2').width=133;"));
  Fields q = nextStep(r);
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0], (std::pair<std::string, std::string>{"Types", "Content"}));

  // Loading a step again builds its row again and goes on the same way.
  auto again = get("QW_Common.RefreshHtmlSave", q);
  // Both requests use the same address. Equal next addresses mean that a step depends on its
  // address alone and not on how often it was loaded.
  EXPECT_EQ(nextStep(again), nextStep(get("QW_Common.RefreshHtmlSave", q)));

  int steps = 0;
  // `r` is still the first answer, so this walk asks for p2 once more, then for p1, and then gets
  // the end page: three steps. The repeated loads above do not raise the total of 3 in the end
  // text.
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

TEST_F(PublishingTest, ARepublishRewritesOnlyThePagesThatChanged) {
  for (int i = 1; i <= 3; ++i) addArticle("a" + std::to_string(i), "11", 300, "p" + std::to_string(i) + ".html", Variant("正文 " + std::to_string(i)));
  const std::vector<std::string> pages{"Article/news/p1.html", "Article/news/p2.html", "Article/news/p3.html"};
  // What tells an untouched file from one rewritten with the same text. The bytes alone would be
  // equal in both cases; a page replaced by a rename gets another inode, and one written in place
  // gets another modification time.
  struct Mark {
    std::string bytes;
    ino_t inode = 0;
    long long mtime = 0;
    bool operator==(const Mark&) const = default;
  };
  auto marks = [&] {
    std::vector<Mark> out;
    for (const auto& page : pages) {
      Mark m;
      EXPECT_TRUE(qw::fs::readFile((f.siteRoot() / page).string(), m.bytes)) << page;
      struct stat st {};
      ::stat((f.siteRoot() / page).c_str(), &st);
      m.inode = st.st_ino;
      // Kept in nanoseconds: two runs of this test can fall within one second, and whole seconds
      // would then hide a rewrite.
      m.mtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
      out.push_back(m);
    }
    return out;
  };
  auto run = [&] {
    int steps = 0;
    auto r = follow(post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {{"SubmitAll", "x"}}), steps);
    // Pages that are left as they were still count as published, so the end text says 3 on each
    // run, whatever was written.
    EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>3</b></font> 篇文章")) << r.text;
  };
  run();
  const auto first = marks();
  run();
  EXPECT_EQ(marks(), first) << "the same bytes: each file left as it was";

  // Changes the middle article, index 1 of `pages`. The other two marks must stay equal down to
  // inode and time.
  f.exec("UPDATE QW_Article SET ArticleContent = '改过的正文' WHERE NewsID = 'a2'");
  run();
  const auto after = marks();
  EXPECT_EQ(after[0], first[0]);
  EXPECT_EQ(after[2], first[2]);
  EXPECT_NE(after[1].inode, first[1].inode) << "the changed page is replaced whole";
  // The site's files are stored in code page 936, so the bytes are converted before they are
  // searched for a UTF-8 literal.
  EXPECT_NE(qw::text::fromCp936(after[1].bytes).find("改过的正文"), std::string::npos);
  // The changed page is what a first run writes: publish again from nothing.
  std::filesystem::remove(f.siteRoot() / pages[1]);
  run();
  EXPECT_EQ(marks()[1].bytes, after[1].bytes);
}

// On both engines: a content step takes the row it builds from the rows the
// step before read along, while no article changed in between.
class ContentRunTest : public PublishingTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    // The engine is chosen before the base SetUp runs, because that one already writes the
    // configuration, templates and folders. GTEST_SKIP returns from here, so a skipped case fills
    // no database.
    if (GetParam() == "postgresql" && !f.usePostgres()) GTEST_SKIP() << "QWCMS_TEST_PG is not set";
    PublishingTest::SetUp();
  }
};
QW_GENERATOR_ENGINES(ContentRunTest);

TEST_P(ContentRunTest, TheNextRowsAreReadAlongAndAChangeBetweenStepsIsSeen) {
  // With kAhead at 16 this is 2 * 17 + 1 = 35 articles: two full groups of one built row and 16
  // kept ones, and a single row left over. That makes two later steps go back to the database, one
  // after each full group.
  const int n = 2 * static_cast<int>(publishing::ContentRows::kAhead + 1) + 1;
  auto page = [](int i) { return "/Article/news/p" + std::to_string(i) + ".html"; };
  for (int i = 1; i <= n; ++i)
    addArticle("a" + std::to_string(i), "11", 300, "p" + std::to_string(i) + ".html", Variant("正文" + std::to_string(i)));
  const Fields start{{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}};

  // The first step reads its row and kAhead more; the next kAhead steps
  // run one statement fewer; so does the end step after the last row.
  auto r = post(start, {{"SubmitAll", "x"}});
  std::vector<unsigned long long> statements;
  for (Fields q = nextStep(r); !q.empty() && statements.size() < 100; q = nextStep(r)) {
    // The counter runs on through the whole process, so a step's share is the difference around
    // its request. The first request is outside the loop and is not measured.
    const unsigned long long before = db::statementsRun();
    r = get("QW_Common.RefreshHtmlSave", q);
    statements.push_back(db::statementsRun() - before);
  }
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>" + std::to_string(n) + "</b></font> 篇文章")) << r.text;
  // The 34 articles left after the first answer and the end page make 35 measured steps.
  ASSERT_EQ(statements.size(), static_cast<size_t>(n));
  const auto [low, high] = std::minmax_element(statements.begin(), statements.end());
  EXPECT_EQ(*high - *low, 1u);
  // The first request builds article 35 and keeps 34 to 19. Steps 1 to 16 use those; step 17 reads
  // 18 and keeps 17 to 2; steps 18 to 33 use those; step 34 reads article 1. Steps 17 and 34 are
  // the two that run one statement more.
  EXPECT_EQ(std::count(statements.begin(), statements.end(), *high), 2) << "two steps read from the database";
  for (int i = 1; i <= n; ++i) EXPECT_NE(site(page(i)).find("正文" + std::to_string(i)), std::string::npos) << i;

  // Rows changed after the first step read them: the next step sees it.
  for (int i = 1; i <= n; ++i) std::filesystem::remove(f.siteRoot() / page(i).substr(1));
  r = post(start, {{"SubmitAll", "x"}});
  // The post has built article 35 and read 34 to 19 along. Articles 34 and 33, the next two in
  // line, are changed now, so a step that used the kept rows would publish the old text of 34 and
  // still build 33.
  f.exec("UPDATE QW_Article SET ArticleContent = '改过的正文' WHERE NewsID = ?", {Variant("a" + std::to_string(n - 1))});
  f.exec("UPDATE QW_Article SET Verific = 0 WHERE NewsID = ?", {Variant("a" + std::to_string(n - 2))});
  int steps = 0;
  follow(r, steps);
  EXPECT_NE(site(page(n - 1)).find("改过的正文"), std::string::npos);
  // The file was removed before this run, so its absence means that the run passed the article
  // over.
  EXPECT_EQ(site(page(n - 2)), "(none)") << "no longer approved";
  for (int i = 1; i <= n - 3; ++i) EXPECT_NE(site(page(i)).find("正文" + std::to_string(i)), std::string::npos) << i;
}

// Two runs of one shape over other values (here dates) keep their rows
// apart: a run started while another was under way builds all of its own.
TEST_P(ContentRunTest, RunsOfOneShapeOverOtherValuesKeepTheirRowsApart) {
  // One article a day from 1 to 4 March, the latest added last, so that the order by ID and the
  // order by date agree.
  for (int day = 1; day <= 4; ++day)
    addArticle("d" + std::to_string(day), "11", 300, "d" + std::to_string(day) + ".html", Variant("x"), "t",
               "2024-03-0" + std::to_string(day) + " 12:00:00");
  // The two runs share their SQL text and differ in the bound start date alone. Rows kept under
  // the text without its values would be mixed up between them.
  auto dates = [&](const char* from) {
    return post({{"Types", "Content"}, {"RefreshFlag", "Date"}, {"ChannelID", "1"}},
                {{"StartDate", from}, {"EndDate", "2024-03-04"}});
  };
  // The whole run's first step builds d4; so does the first step of a run
  // over the last two days; then the whole run goes on.
  auto whole = dates("2024-03-01");
  // Started and then left after its first answer. At that point only d4 has been built, by both
  // runs, and d3 is still to come in each.
  dates("2024-03-03");
  EXPECT_EQ(site("/Article/news/d3.html"), "(none)");
  int steps = 0;
  follow(whole, steps);
  // The first run goes on with d3, d2 and d1 and then the end page, four steps. With the rows of
  // the shorter run, which reach back to 3 March only, it would have ended after d3 and left d1
  // and d2 unwritten.
  EXPECT_EQ(steps, 4);
  for (const char* p : {"/Article/news/d1.html", "/Article/news/d2.html"}) EXPECT_NE(site(p), "(none)") << p;
}

// A run over pages it wrote leaves the pages nothing has changed since
// unbuilt, and builds again each page whose rows, template, labels,
// configuration or files changed.
TEST_P(ContentRunTest, ARepublishBuildsAgainWhatChangedSinceItWrote) {
  f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_导航}', 1, '<nav>首页</nav>')");
  // The template brings in one thing of each kind that the changes below touch: the article's own
  // row, the site name from the configuration, a stored label and the titles of the neighbouring
  // articles.
  addTemplate(301, 3, "<title>{$GetArticleTitle}</title>{$GetSiteName}{LB_导航}{$GetArticleContent}"
                      "<p>{$GetPrevArticle}|{$GetNextArticle}</p>");
  addFolder("13", "life/", 301);
  addArticle("a1", "13", 301, "l1.html", Variant("正文一"), "第一篇", "2024-01-01 00:00:00");
  addArticle("a2", "13", 301, "l2.html", Variant("正文二"), "第二篇", "2024-01-02 00:00:00");
  const auto page = f.siteRoot() / "Article/life/l1.html";
  auto run = [&] {
    int steps = 0;
    auto r = follow(post({{"Types", "Content"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", "13"}}), steps);
    // The end text counts the pages passed over as well, so it cannot tell whether a page was
    // built. The checks therefore look at the page's content.
    EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>2</b></font> 篇文章")) << r.text;
  };
  run();
  const std::string built = site("/Article/life/l1.html");
  ASSERT_NE(built.find("正文一"), std::string::npos) << built;
  ASSERT_NE(built.find("第二篇"), std::string::npos) << "the next article" << built;

  // An edit that bumps no stamp is not seen: the page was not built again.
  auto unstamped = [&](const std::string& sql) {
    if (f.onPostgres()) {
      f.exec("ALTER TABLE QW_Article DISABLE TRIGGER TR_QW_Article_Stamp");
      f.exec(sql);
      f.exec("ALTER TABLE QW_Article ENABLE TRIGGER TR_QW_Article_Stamp");
      return;
    }
    const std::string trigger =
        f.scalar("SELECT sql FROM sqlite_master WHERE name = 'TR_QW_Article_StampUpdate'").text();
    ASSERT_FALSE(trigger.empty());
    f.exec("DROP TRIGGER TR_QW_Article_StampUpdate");
    f.exec(sql);
    f.exec(trigger);
  };
  unstamped("UPDATE QW_Article SET ArticleContent = '无人知晓' WHERE NewsID = 'a1'");
  run();
  // The row now holds another text, but its stamp did not move. The old page still standing is the
  // proof that the run left it unbuilt rather than building it to the same bytes.
  EXPECT_EQ(site("/Article/life/l1.html"), built);
  // Puts the old text back, this time with the trigger in place, so the changes below start from a
  // row that agrees with the page.
  f.exec("UPDATE QW_Article SET ArticleContent = '正文一' WHERE NewsID = 'a1'");

  // Every change the page shows is published by the next run.
  struct Change {
    const char* what;
    std::function<void()> make;
    std::string shows;
  };
  // The changes are made in turn and build on one another. The last two damage or remove the file
  // and change no row, so they look for the site name set by the change before them: a page built
  // again shows the current state.
  const Change changes[] = {
      {"its row", [&] { f.exec("UPDATE QW_Article SET ArticleContent = '改过的正文' WHERE NewsID = 'a1'"); }, "改过的正文"},
      {"the next article's title", [&] { f.exec("UPDATE QW_Article SET Title = '新邻居' WHERE NewsID = 'a2'"); }, "新邻居"},
      {"the template",
       [&] { f.exec("UPDATE QW_Template SET TemplateContent = TemplateContent || '<i>新模板</i>' WHERE TemplateID = 301"); },
       "新模板"},
      {"a stored label", [&] { f.exec("UPDATE QW_Label SET LabelContent = '<nav>新导航</nav>'"); }, "新导航"},
      {"the configuration", [&] { f.exec("UPDATE QW_Config SET WebName = '新站名'"); }, "新站名"},
      {"the file, in place",
       [&] {
         // The same length, the modification time set back: only the
         // change time tells.
         struct stat st {};
         // The times are read before the file is overwritten, as they are the ones to be put back
         // afterwards.
         ASSERT_EQ(::stat(page.c_str(), &st), 0);
         std::string bytes;
         ASSERT_TRUE(qw::fs::readFile(page.string(), bytes));
         // Opened for reading and writing, the file is not cut to zero and keeps its inode and
         // length. The stream is a temporary that closes at the end of this statement, so its data
         // is written out before the modification time is set back; a later flush would move that
         // time again.
         std::fstream(page, std::ios::in | std::ios::out | std::ios::binary) << std::string(bytes.size(), 'x');
         const struct timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, page.c_str(), times, 0), 0);
       },
       "新站名"},
      {"the file, removed", [&] { std::filesystem::remove(page); }, "新站名"},
  };
  for (const Change& c : changes) {
    c.make();
    run();
    const std::string now = site("/Article/life/l1.html");
    EXPECT_NE(now.find(c.shows), std::string::npos) << c.what << ": " << now;
    // The run of x written over the file must be gone. This guards the case where the damaged page
    // is taken for the one the run wrote.
    EXPECT_EQ(now.find("xxxx"), std::string::npos) << c.what;
  }

  // The folder swapped for a link out of the site, holding copies of its
  // pages: they are not taken for the pages left, and nothing is written
  // through the link.
  const auto outside = f.siteRoot().parent_path() / "outside";
  // The directory lies beside the site root and holds the same pages under the same names. Once
  // the link replaces the folder, the paths lead to files with the expected bytes that are
  // nevertheless outside the site.
  std::filesystem::create_directory(outside);
  for (const char* name : {"l1.html", "l2.html"})
    std::filesystem::copy_file(f.siteRoot() / "Article/life" / name, outside / name);
  std::filesystem::rename(f.siteRoot() / "Article/life", f.siteRoot() / "Article/life-old");
  std::filesystem::create_directory_symlink(outside, f.siteRoot() / "Article/life");
  std::string before;
  // a2 was added after a1, so its page l2.html is the first one the run comes to and the one that
  // would be written through the link.
  ASSERT_TRUE(qw::fs::readFile((outside / "l2.html").string(), before));
  int steps = 0;
  auto r = follow(post({{"Types", "Content"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", "13"}}), steps);
  // The run has to fail here. An end text would mean that the copies behind the link were accepted
  // as the site's own pages.
  EXPECT_TRUE(r.contains("操作失败")) << r.text;
  std::string after;
  ASSERT_TRUE(qw::fs::readFile((outside / "l2.html").string(), after));
  EXPECT_EQ(after, before);
}

// After each change, a republish builds exactly the pages that show it,
// and every page is what a run from nothing writes.
TEST_P(ContentRunTest, ARepublishBuildsExactlyThePagesThatShowAChange) {
  qw::test::SiteFixture::useLinked<RefreshFunction>("QW_Common.RefreshFunction");
  f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_导航}', 1, '<nav>首页</nav>')");
  // The templates decide which page shows which change. 301 has the stored label, the location and
  // the neighbours; 302 shows just the article; 310 has the stored label and the neighbours; 320
  // has the neighbours but no stored label.
  addTemplate(301, 3, "<title>{$GetArticleTitle}</title>{LB_导航}{$GetLocation(false,>>,0,,0,)}{$GetArticleContent}"
                      "<p>{$GetPrevArticle}|{$GetNextArticle}</p>");
  addTemplate(302, 3, "<title>{$GetArticleTitle}</title>{$GetArticleContent}");
  addTemplate(310, 3, "<title>{$GetPictureTitle}</title>{LB_导航}{$GetPictureByPlayer}<p>{$GetPrevPicture}|{$GetNextPicture}</p>");
  addTemplate(320, 3, "<title>{$GetDownTitle}</title>{$GetDownAddress}<p>{$GetPrevDown}|{$GetNextDown}</p>");
  addFolder("13", "life/", 301);
  addFolder("14", "work/", 302);
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderTemplateID, FolderFsoIndex) VALUES "
         "('p1', 2, '风景', 'scenery/', '0', 'p1,', 200, 'index.html'), "
         "('d1', 3, '工具', 'tools/', '0', 'd1,', 200, 'index.html')");
  // The indexes of this list are what `showing` refers to below: 0 to 2 are a1 to a3, 3 is b1, 4
  // and 5 are the picture groups, 6 and 7 the downloads.
  const std::vector<std::string> pages{"/Article/life/a1.html",  "/Article/life/a2.html",  "/Article/life/a3.html",
                                       "/Article/work/b1.html",  "/Picture/scenery/g1.html", "/Picture/scenery/g2.html",
                                       "/DownLoad/tools/x1.html", "/DownLoad/tools/x2.html"};
  for (int i = 1; i <= 3; ++i)
    addArticle("a" + std::to_string(i), "13", 301, "a" + std::to_string(i) + ".html", Variant("正文" + std::to_string(i)),
               "标题" + std::to_string(i), "2024-01-0" + std::to_string(i) + " 00:00:00");
  addArticle("b1", "14", 302, "b1.html", Variant("正文b"), "标题b");
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, Fname, TemplateID, Verific, AddDate) VALUES "
         "('g1', 'p1', '湖', 'a|/UpFiles/a.jpg', 'g1.html', 310, 1, '2024-01-01 00:00:00'), "
         "('g2', 'p1', '山', 'b|/UpFiles/b.jpg', 'g2.html', 310, 1, '2024-01-02 00:00:00')");
  // The two downloads differ in FlagUrl. x2, with 1, is the one whose page is expected to change
  // when a mirror server is added, while the download parameters show on both pages.
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Fname, TemplateID, Verific, FlagUrl, DownUrls, AddDate) VALUES "
         "('x1', 'd1', '工具一', 'x1.html', 320, 1, 0, 'a|/UpFiles/a.zip', '2024-01-01 00:00:00'), "
         "('x2', 'd1', '工具二', 'x2.html', 320, 1, 1, '/soft/b.zip', '2024-01-02 00:00:00')");
  // Publishes all three channels and returns how many pages were built, as the difference of a
  // running counter. The number in the end text would not do, since it includes pages that were
  // left alone.
  auto run = [&] {
    const unsigned long long before = pagesBuilt();
    for (const char* channel : {"1", "2", "3"}) {
      int steps = 0;
      auto r = follow(post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", channel}}, {{"SubmitAll", "x"}}),
                      steps);
      EXPECT_TRUE(r.contains("总共生成了")) << r.text;
    }
    return pagesBuilt() - before;
  };
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& p : pages) out.push_back(site(p));
    return out;
  };
  // The first run finds no files and builds all eight pages. The second must build none; if it
  // built any, the counts checked for the changes below would be too high.
  EXPECT_EQ(run(), pages.size());
  EXPECT_EQ(run(), 0u) << "nothing changed";

  // `showing` follows from the templates. The title of a1 stands on its own page and, as the
  // previous article, on that of a2, hence {0, 1}; a3 has a2 before it and is not touched. The
  // stored label is in 301 and 310, hence {0, 1, 2, 4, 5}. A neighbour shows a title and no text,
  // so new text in a2 concerns page 1 alone.
  struct Change {
    const char* what;
    std::string sql;
    std::vector<size_t> showing;  // the pages that show it
  } changes[] = {
      {"one article's text", "UPDATE QW_Article SET ArticleContent = '新正文' WHERE NewsID = 'a2'", {1}},
      {"its title, seen by its neighbour", "UPDATE QW_Article SET Title = '新标题' WHERE NewsID = 'a1'", {0, 1}},
      {"a folder name", "UPDATE QW_Class SET FolderName = '新栏目' WHERE ID = '13'", {0, 1, 2}},
      {"a stored label", "UPDATE QW_Label SET LabelContent = '<nav>新导航</nav>'", {0, 1, 2, 4, 5}},
      {"the template", "UPDATE QW_Template SET TemplateContent = TemplateContent || '<i>新</i>' WHERE TemplateID = 302", {3}},
      {"a picture group", "UPDATE QW_Photo SET PicUrls = 'c|/UpFiles/c.jpg' WHERE PicID = 'g1'", {4}},
      {"a picture group's title", "UPDATE QW_Photo SET Title = '新湖' WHERE PicID = 'g1'", {4, 5}},
      {"a download", "UPDATE QW_DownLoad SET DownUrls = 'c|/UpFiles/c.zip' WHERE DownID = 'x1'", {6}},
      {"a mirror server", "INSERT INTO QW_DownServer (ServerName, ServerUrl, Hidden) VALUES ('镜像', 'http://m.cn', 0)", {7}},
      {"the download parameters", "UPDATE QW_DownParam SET DownShowNum = 0", {6, 7}},
      {"a row of another folder, as another server writes it",
       "UPDATE QW_Article SET ArticleContent = '别处的正文' WHERE NewsID = 'b1'", {3}},
  };
  for (const Change& c : changes) {
    const auto before = texts();
    f.exec(c.sql);
    // Building too many pages fails here even if the extra ones came out with the same bytes,
    // which the comparison below could not see.
    EXPECT_EQ(run(), c.showing.size()) << c.what;
    const auto after = texts();
    for (size_t i = 0; i < pages.size(); ++i) {
      const bool shows = std::find(c.showing.begin(), c.showing.end(), i) != c.showing.end();
      // Checked in both directions: a listed page must have changed, and one that is not listed
      // must be the same as before.
      EXPECT_EQ(after[i] != before[i], shows) << c.what << ": " << pages[i];
    }
    // A run from nothing writes the same bytes.
    for (const char* folder : {"Article", "Picture", "DownLoad"}) std::filesystem::remove_all(f.siteRoot() / folder);
    // With the three folders gone there is no page to keep, so the count has to be the full eight
    // again.
    EXPECT_EQ(run(), pages.size()) << c.what;
    // The full run shows what each page should be at this moment. A page wrongly left alone by the
    // run before would hold old bytes in `after` and differ here.
    EXPECT_EQ(texts(), after) << c.what;
  }
}

TEST_F(PublishingTest, ADateRunTakesTheWholeEndDay) {
  // The four times sit around the edges of 4 March: d1 is in its last minute, d2 exactly at the
  // next midnight, d3 one second past it, and d0 one second before the day begins. d1 and d2 are
  // the two that the run counts.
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
  // A request that would run if nothing were wrong with it. Each case below replaces or adds the
  // fields that make it invalid, so the refusal can be traced to them.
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
      {{"Types", "Folder"}, {"NewsNo", "x"}},
  };
  for (const Fields& c : cases) {
    Fields q = c;
    // A field the case names itself wins, and the base fills in the rest. The last case brings
    // Types and NewsNo and takes ChannelID and RefreshFlag from the base; adding a second Types
    // would leave it open which one the page reads.
    for (const auto& b : base) {
      bool given = false;
      for (const auto& v : c) given = given || v.first == b.first;
      if (!given) q.push_back(b);
    }
    auto r = get("QW_Common.RefreshHtmlSave", q);
    EXPECT_TRUE(r.contains("参数传递出错!")) << c[0].second << "\n" << r.text;
    // The refusal must not hand the value back as markup, so the answer is searched for the raw
    // fragments that some of the cases carry.
    EXPECT_FALSE(r.contains("<script>alert") || r.contains("<b>\"") || r.contains("'\"><b>")) << c[0].second;
  }
  // None of the refused requests got as far as building: the values are checked before the first
  // page is written.
  EXPECT_EQ(site("/Article/news/p1.html"), "(none)");
  // TotalNum 0 builds nothing; ChannelID 4 is the shop.
  EXPECT_TRUE(post({{"Types", "Content"}, {"RefreshFlag", "New"}, {"ChannelID", "1"}}, {{"TotalNum", "0"}})
                  .contains("没有可生成的文章！"));
  // Types "x" names no run, but the shop's text answers all the same. For channel 4 the channel
  // settles the answer, not the kind of run.
  EXPECT_TRUE(get("QW_Common.RefreshHtmlSave", {{"ChannelID", "4"}, {"Types", "x"}}).contains("商城频道生成尚待处理"));
  // Another channel, or a run that is not one of the two, is an empty answer,
  // without a right tested.
  login("QWRF10001");
  // One number beyond the four channels and one value that is no number. Both give an empty text
  // and no error report, unlike the selection page, which fails on a value that is not a number.
  for (const Fields& q : {Fields{{"Types", "Content"}, {"ChannelID", "5"}, {"RefreshFlag", "All"}},
                          Fields{{"Types", "Content"}, {"ChannelID", "x"}, {"RefreshFlag", "All"}}}) {
    auto r = get("QW_Common.RefreshHtmlSave", q);
    EXPECT_FALSE(r.failed()) << q[1].second;
    EXPECT_EQ(r.text, "") << q[0].second << q[1].second;
  }
  login("QWRefreshPower,QWRF10002");
  // The names of the runs are compared with their case: "content" is not "Content". This login
  // holds the article right, so the empty answer is not a refusal.
  EXPECT_EQ(get("QW_Common.RefreshHtmlSave", {{"Types", "content"}, {"ChannelID", "1"}, {"RefreshFlag", "All"}}).text, "");
  EXPECT_EQ(site("/Article/news/p1.html"), "(none)");
}

TEST_F(PublishingTest, AFailedBuilderStopsTheRunWithItsEncodedReason) {
  addArticle("a1", "11", 300, "p1.html", Variant("body"));
  addArticle("a2", "<b>99</b>", 300, "p2.html", Variant("body"));  // a folder with no row
  // a2 was added last and is built first, so the first answer already meets the folder that has no
  // row. The run stops there and names no next step, which leaves a1 unbuilt.
  auto r = post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {});
  EXPECT_TRUE(r.contains("操作失败!<br><font color=red>")) << r.text;
  EXPECT_TRUE(nextStep(r).empty());
  // The folder ID contains markup. If the reason quotes it, it must come out encoded, so the raw
  // text may not appear in the answer.
  EXPECT_FALSE(r.contains("<b>99</b>"));
}

// Sets or clears the immutable flag of `path`; false where that is not
// allowed (no such right, or a file system without the flag).
bool setImmutable(const std::filesystem::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // The flags are read, changed in one bit and written back, so the file's other flags stay as
  // they are. If the read failed, `ok` is false and the write is not attempted.
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

TEST_F(PublishingTest, APageThatCouldNotBePutInPlaceStopsTheRunAtTheNextStep) {
  addArticle("a1", "11", 300, "p1.html", Variant("body"));
  const auto page = f.siteRoot() / "Article/news/p1.html";
  std::filesystem::create_directories(page.parent_path());
  qw::fs::writeFileAtomic(page.string(), "old");
  // A file that nobody may replace: the step's rename over it fails.
  if (!setImmutable(page, true)) GTEST_SKIP() << "the immutable flag cannot be set here";
  // Takes the immutable flag off again when the test ends, also when a failed ASSERT returns
  // early. With the flag left on, the file could not be deleted when the site is cleared away.
  struct Clear {
    std::filesystem::path p;
    ~Clear() { setImmutable(p, false); }
  } clear{page};
  auto r = post({{"Types", "Content"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {{"SubmitAll", "x"}});
  const Fields next = nextStep(r);
  // The first answer does not know of the failure yet and still names a next step. The report
  // comes with that step, which is why the run must be followed once before the error can be
  // looked for.
  ASSERT_FALSE(next.empty()) << r.text;
  r = get("QW_Common.RefreshHtmlSave", next);
  EXPECT_TRUE(r.contains("操作失败!<br><font color=red>")) << "never reported as built: " << r.text;
  EXPECT_TRUE(r.contains("p1.html")) << r.text;
  EXPECT_FALSE(r.contains("生成文章结束"));
  std::string bytes;
  ASSERT_TRUE(qw::fs::readFile(page.string(), bytes));
  // The rename that failed must leave the file that was there whole, neither emptied nor partly
  // overwritten.
  EXPECT_EQ(bytes, "old");
}

TEST_F(PublishingTest, AFolderRunWalksTheFoldersByPosition) {
  int steps = 0;
  auto r = follow(post({{"Types", "Folder"}, {"RefreshFlag", "All"}, {"ChannelID", "1"}}, {}), steps);
  // Two folders take two steps after the first answer: one for the second folder and one for the
  // end page. The pages of both are written under the file name index.html.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(r.contains("生成文章栏目结束！100")) << r.text;
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>2</b></font> 个文章栏目"));
  EXPECT_NE(site("/Article/news/index.html"), "(none)");
  EXPECT_NE(site("/Article/sport/index.html"), "(none)");

  // 'x' is a well-formed ID with no folder behind it, so the list narrows to folder 12 and the
  // total is 1. It does not stop the run.
  r = follow(post({{"Types", "Folder"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", " '12', 'x'"}}), steps);
  EXPECT_TRUE(r.contains("总共生成了 <font color=red><b>1</b></font> 个文章栏目")) << r.text;
  r = post({{"Types", "Folder"}, {"RefreshFlag", "Folder"}, {"ChannelID", "1"}}, {{"FolderID", ""}});
  EXPECT_TRUE(r.contains("没有可生成的文章栏目！"));
  // A flag the page does not offer is answered differently from an empty choice: here the text
  // says that nothing was chosen, above that there is nothing to build.
  r = post({{"Types", "Folder"}, {"RefreshFlag", "Other"}, {"ChannelID", "1"}}, {});
  EXPECT_TRUE(r.contains("对不起，您没有选择要发布的文章栏目")) << r.text;
}

TEST_F(PublishingTest, TheHomePageIsBuiltFromTheDefaultTemplateInOneRequest) {
  f.exec("UPDATE QW_Config SET InstallDir = '/', FsoIndex = 'Index.htm'");
  // With no default among the templates of type 0 the page has nothing to start from. It must say
  // so and write no file, rather than publish an empty home page.
  f.exec("UPDATE QW_Template SET IsDefault = 0 WHERE TemplateType = 0");
  auto r = get("QW_Common.RefreshIndex", {});
  EXPECT_TRUE(r.contains("数据库中找不到首页模板！总费时:")) << r.text;
  EXPECT_TRUE(r.contains("失败"));
  EXPECT_EQ(site("/Index.htm"), "(none)");

  addTemplate(150, 0, "<h1>{$GetSiteName}</h1>home");
  // The same request now finds template 150. The file name comes from FsoIndex, set to Index.htm
  // above, and the address in the answer joins it to WebUrl.
  f.exec("UPDATE QW_Template SET IsDefault = 1 WHERE TemplateID = 150");
  r = get("QW_Common.RefreshIndex", {});
  EXPECT_TRUE(r.contains("网站首页发布成功！总费时:")) << r.text;
  EXPECT_TRUE(r.contains("成功"));
  EXPECT_TRUE(r.contains("<a href=\"http://x.com.cn/Index.htm\" rel=\"noreferrer noopener\" target=\"_blank\">"));
  EXPECT_NE(site("/Index.htm").find("home"), std::string::npos);
  // The label must have been replaced in the written file; a copy of the template as it stands
  // would fail here.
  EXPECT_EQ(site("/Index.htm").find("{$GetSiteName}"), std::string::npos);

  // The article right lets a login into that channel's pages but not into publishing the home
  // page, which tests a right of its own.
  login("QWRefreshPower,QWRF10002");
  r = get("QW_Common.RefreshIndex", {});
  EXPECT_TRUE(r.contains("你没有此项操作的权限"));
  EXPECT_TRUE(r.contains("BottomFrame"));
}

TEST_F(PublishingTest, ARunAcrossMidnightShowsAPositiveTime) {
  addArticle("a1", "11", 300, "p1.html", Variant("body"));
  int steps = 0;
  // 86399.5 is half a second short of the 86400 seconds of a day. At nearly any hour the present
  // second of the day is smaller, so plain subtraction would give a negative time, and the run has
  // to add the day that has passed.
  auto r = follow(get("QW_Common.RefreshHtmlSave", {{"Types", "Content"}, {"ChannelID", "1"}, {"RefreshFlag", "All"},
                                                   {"StartRefreshTime", "86399.5"}}),
                  steps);
  EXPECT_TRUE(r.contains("总费时:<font color=red>")) << r.text;
  EXPECT_FALSE(r.contains("总费时:<font color=red>-")) << r.text;
}

TEST_F(PublishingTest, ASnippetRunPublishesOneSnippetPerStepByPosition) {
  f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, ParentID, FolderType) VALUES ('F1', '<i>目录</i>', '0', 2)");
  // Adds a snippet of type 0. The tests vary its ID, file name, folder and date, and the
  // configuration is the same for each.
  auto snippet = [&](const char* id, const char* file, const char* folder, const char* added) {
    f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig, FolderID, AddDate) VALUES (?, ?, ?, 0, "
           "'\"GetLinkList\",1,2,3,4,5,6,7,8', ?, ?)",
           {Variant(id), Variant(std::string("{JS_") + id + "}"), Variant(file), Variant(folder), Variant(added)});
  };
  // a and b carry the same date, so the date alone does not settle their order. The walk needs a
  // unique key after it; otherwise two steps could build the same snippet and miss the other.
  snippet("b", "b.js", "F1", "2024-01-01 00:00:00");
  snippet("a", "a.js", "F1", "2024-01-01 00:00:00");
  snippet("c", "c.js", "0", "2023-01-01 00:00:00");
  auto r = get("QW_Common.RefreshJS", {});
  EXPECT_TRUE(r.contains("<option value=\"F1\">&lt;i&gt;目录&lt;/i&gt;</option>")) << r.text;

  std::vector<std::string> shown;
  r = postTo("QW_Common.RefreshJSSave", {{"RefreshFlag", "All"}});
  EXPECT_EQ(r.text.rfind("<meta http-equiv=\"refresh\"", 0), 0u) << "the refresh element comes first";
  EXPECT_TRUE(r.contains("总共需要刷新 <font color=red><b>3</b></font> 个系统JS"));
  r = walk("QW_Common.RefreshJSSave", r, shown);
  // The walk covers each position once, starting from 0, while the total in the text is 3. The
  // last position shown is therefore one less than the total.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(r.contains("刷新系统JS结束！总费时:")) << r.text;
  EXPECT_TRUE(r.contains("总共刷新了 <font color=red><b>3</b></font> 个系统JS"));
  for (const char* file : {"/JSFiles/a.js", "/JSFiles/b.js", "/JSFiles/c.js"}) EXPECT_NE(site(file), "(none)") << file;

  // c was the one snippet in folder '0'. Once it is deleted, that folder gives the text for an
  // empty selection, while a and b stay for the position check below.
  f.exec("DELETE FROM QW_JSFile WHERE JSID = 'c'");
  EXPECT_TRUE(get("QW_Common.RefreshJSSave", {{"RefreshFlag", "Folder"}, {"FolderID", " '0'"}}).contains("没有要刷新的系统JS"));
  r = f.harness().run("QW_Common.RefreshJSSave", PageRequest{.method = "POST", .form = {{"RefreshFlag", "All"}}});
  EXPECT_TRUE(r.contains("对不起，您没有选择要发布的系统JS目录")) << "the flag counts only in the address";
  for (const char* bad : {"x", "-1"})
    EXPECT_TRUE(get("QW_Common.RefreshJSSave", {{"RefreshFlag", "All"}, {"NewsNo", bad}}).contains("参数传递出错!"));
  // Two snippets are left, so position 7 lies past the end. It is a valid number and gets the end
  // page; "x" and "-1" above are not valid and are refused.
  EXPECT_TRUE(get("QW_Common.RefreshJSSave", {{"RefreshFlag", "All"}, {"NewsNo", "7"}}).contains("刷新系统JS结束！"));
  login("QWRefreshPower,QWRF10002");
  for (const char* page : {"QW_Common.RefreshJS", "QW_Common.RefreshJSSave"})
    EXPECT_TRUE(get(page, {{"RefreshFlag", "All"}}).contains("你没有此项操作的权限")) << page;
}


// Topics of two folders, the newest last inserted; template 600 for their pages.
class SpecialRunTest : public PublishingTest {
 protected:
  void SetUp() override {
    PublishingTest::SetUp();
    addTemplate(600, 6, "topic {$GetSiteName}");
    special("s1", "11", "2024-01-01 00:00:00");
    special("s2", "12", "2024-02-01 00:00:00");
    special("s3", "11", "2024-03-01 00:00:00");
  }
  // The directory name is "t" and the ID, so topic s1 is published as /Special/ts1/index.html.
  // Channel 1 and template 600 are the same for each topic.
  void special(const std::string& id, const std::string& folder, const std::string& added) {
    f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID, TemplateID, SpecialEName, FsoSpecialIndex, "
           "SpecialAddDate) VALUES (?, ?, 1, ?, 600, ?, 'index.html', ?)",
           {Variant(id), Variant("专题" + id), Variant(folder), Variant("t" + id), Variant(added)});
  }
  PageResult run(Fields query, Fields form = {}) { return postTo("QW_Common.RefreshSpecialSave", std::move(query), std::move(form)); }
};

TEST_F(SpecialRunTest, TopicRunsWalkTheirSelectionByPosition) {
  auto r = get("QW_Common.RefreshSpecial", {});
  for (const char* form : {"SpecialNewForm", "ClassForm", "ChannelSpecialForm", "AllForm"})
    EXPECT_TRUE(r.contains("name=\"" + std::string(form) + "\"")) << form;
  EXPECT_TRUE(r.contains("<option value=\"11\">&nbsp;&nbsp;&nbsp;栏目11[专题]</option>")) << r.text;
  EXPECT_TRUE(r.contains("action=\"RefreshSpecialSave.asp?Types=Index\""));

  std::vector<std::string> shown;
  // Two of the three topics are asked for. The first answer builds s3, the newest; the walk then
  // builds s2 and stops at the cap, so s1 has no file until the run over all topics further down.
  r = run({{"Types", "Special"}, {"RefreshFlag", "New"}}, {{"TotalNum", "2"}});
  EXPECT_EQ(r.text.rfind("<meta http-equiv=\"refresh\"", 0), 0u) << r.text;
  EXPECT_TRUE(r.contains("总共需要刷新 <font color=red><b>2</b></font> 个专题<br><br>正在刷新第 <font color=red><b>0</b>"));
  EXPECT_EQ(nextStep(r, "RefreshSpecialSave.asp")[0], (std::pair<std::string, std::string>{"Types", "Special"}));
  EXPECT_NE(site("/Special/ts3/index.html"), "(none)") << "the newest first";
  EXPECT_EQ(site("/Special/ts2/index.html"), "(none)") << "one page per step";
  r = walk("QW_Common.RefreshSpecialSave", r, shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(r.contains("刷新专题结束！总费时:<font color=red>")) << r.text;
  EXPECT_TRUE(r.contains("总共刷新了 <font color=red><b>2</b></font> 个专题 <br><br>"));
  EXPECT_TRUE(r.contains("location='RefreshSpecial.asp?ChannelID=1'"));
  EXPECT_NE(site("/Special/ts2/index.html"), "(none)");
  EXPECT_EQ(site("/Special/ts1/index.html"), "(none)") << "only the two newest";

  // An empty TotalNum is 20; by folder only the chosen folder's topics; all of them.
  r = run({{"Types", "Special"}, {"RefreshFlag", "New"}}, {{"TotalNum", ""}});
  EXPECT_TRUE(r.contains("总共需要刷新 <font color=red><b>3</b></font> 个专题")) << r.text;
  // The default is written into the chain address as a number, so later steps read 20 there. Only
  // three topics exist, so the cap does not shorten this run.
  EXPECT_EQ(nextStep(r, "RefreshSpecialSave.asp")[3], (std::pair<std::string, std::string>{"TotalNum", "20"}));
  walk("QW_Common.RefreshSpecialSave", run({{"Types", "Special"}, {"RefreshFlag", "Folder"}}, {{"FolderID", " '12'"}}),
       shown);
  // Folder 12 holds s2 alone. The first answer shows position 0 and the step after it is already
  // the end page.
  EXPECT_EQ(shown.size(), 1u);
  r = walk("QW_Common.RefreshSpecialSave", run({{"Types", "Special"}, {"RefreshFlag", "All"}}), shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(site("/Special/ts1/index.html"), "topic 我的网站");

  // A step loaded again builds its row again; a position past the end answers the end.
  r = get("QW_Common.RefreshSpecialSave", {{"Types", "Special"}, {"RefreshFlag", "All"}, {"NewsNo", "2"}});
  EXPECT_TRUE(r.contains("正在刷新第 <font color=red><b>2</b>"));
  r = get("QW_Common.RefreshSpecialSave", {{"Types", "Special"}, {"RefreshFlag", "All"}, {"NewsNo", "9"}});
  EXPECT_TRUE(r.contains("总共刷新了 <font color=red><b>3</b></font> 个专题")) << r.text;

  // The messages of a flag not offered and of an empty choice.
  EXPECT_TRUE(run({{"Types", "ChannelSpecial"}, {"RefreshFlag", "New"}})
                  .contains("对不起，您没有选择要发布的频道专题汇总页&nbsp;&nbsp;<font color=\"red\"><a href=\"RefreshSpecial.asp\">返回"));
  EXPECT_TRUE(run({{"Types", "ChannelSpecial"}, {"RefreshFlag", "Folder"}}, {{"FolderID", ""}})
                  .contains("没有要刷新的频道专题&nbsp;&nbsp;<br><input name=\"button1\""));
  EXPECT_TRUE(run({{"Types", "Special"}, {"RefreshFlag", "Folder"}}, {{"FolderID", "'a' or 1=1"}})
                  .contains("没有要刷新的专题&nbsp;&nbsp;<br>"));
}

TEST_F(SpecialRunTest, SummaryRunTakesTopFoldersOfClosedChannelsToo) {
  // Closes the picture channel and gives it a top folder. The selection page must not offer that
  // folder, but a run over all summaries still has to build it.
  f.exec("UPDATE QW_Channel SET ChannelStatus = 0 WHERE ChannelID = 2");
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderFsoIndex, CreateDate) "
         "VALUES ('21', 2, '图片栏目', 'pics/', '0', '21,', 'index.html', '2020-01-01 00:00:00')");
  addFolder("13", "sub/", 300, "11");  // not a top folder
  addTemplate(500, 5, "summary {$GetSiteName}");
  // Makes template 500 the one default of its type. Any other default of type 5 loses its mark in
  // the same statement.
  f.exec("UPDATE QW_Template SET IsDefault = CASE WHEN TemplateID = 500 THEN 1 ELSE 0 END WHERE TemplateType = 5");
  EXPECT_FALSE(get("QW_Common.RefreshSpecial", {}).contains("图片栏目")) << "closed channels are not offered";

  std::vector<std::string> shown;
  auto r = walk("QW_Common.RefreshSpecialSave", postTo("QW_Common.RefreshSpecialSave",
                                                      {{"Types", "ChannelSpecial"}, {"RefreshFlag", "All"}}),
                shown);
  // Three top folders: 11, 12 and 21 of the closed channel. Folder 13 lies under 11 and gets no
  // summary page.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(r.contains("刷新频道专题汇总页结束！")) << r.text;
  EXPECT_TRUE(r.contains("总共刷新了 <font color=red><b>3</b></font> 页频道专题汇总 <br><br>"));
  for (const char* file : {"/Special/news/index.html", "/Special/sport/index.html", "/Special/pics/index.html"})
    EXPECT_EQ(site(file), "summary 我的网站") << file;
  EXPECT_EQ(site("/Special/sub/index.html"), "(none)");

  // Folder 13 is named outright here and still left out, as it is not a top folder. The total is
  // therefore 1 and not 2.
  r = postTo("QW_Common.RefreshSpecialSave", {{"Types", "ChannelSpecial"}, {"RefreshFlag", "Folder"}},
             {{"FolderID", " '12', '13'"}});
  EXPECT_TRUE(r.contains("总共需要刷新 <font color=red><b>1</b></font> 页频道专题汇总")) << r.text;
}

TEST_F(SpecialRunTest, TheSpecialHomePageIsBuiltInOneRequest) {
  f.exec("UPDATE QW_Template SET IsDefault = 0 WHERE TemplateType = 4");
  auto r = postTo("QW_Common.RefreshSpecialSave", {{"Types", "Index"}});
  EXPECT_TRUE(r.contains("数据库中找不到专题首页模板")) << r.text;
  EXPECT_EQ(site("/Special/Index.html"), "(none)");

  addTemplate(160, 4, "<h1>{$GetSiteName}</h1>专题首页");
  f.exec("UPDATE QW_Template SET IsDefault = 1 WHERE TemplateID = 160");
  f.exec("UPDATE QW_Config SET SpecialDir = '/Special/'");
  r = postTo("QW_Common.RefreshSpecialSave", {{"Types", "Index"}});
  EXPECT_TRUE(r.contains("专题首页发布成功！总费时:<font color=red>")) << r.text;
  EXPECT_TRUE(r.contains("</font>秒<br><br>点击浏览: <a href=http://x.com.cn/Special/Index.html target=_blank>"
                         "浏览专题首页</a><br><br>"))
      << r.text;
  EXPECT_EQ(site("/Special/Index.html"), "<h1>我的网站</h1>专题首页");
  // An address that an unquoted value cannot hold is quoted.
  f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn/a b\"c'");
  r = postTo("QW_Common.RefreshSpecialSave", {{"Types", "Index"}});
  EXPECT_TRUE(r.contains("<a href=\"http://x.com.cn/a b&quot;c/Special/Index.html\" target=_blank>")) << r.text;

  // A folder that cannot be made: the write's reason, encoded; nothing written.
  f.exec("UPDATE QW_Config SET SpecialDir = 'Blocked<i>/'");
  // A plain file takes the name the directory would need, so the directory cannot be created and
  // the write fails. The name contains markup so that the encoding of the reason can be checked
  // too.
  std::ofstream(f.siteRoot() / "Blocked<i>") << "a file where the folder goes";
  r = postTo("QW_Common.RefreshSpecialSave", {{"Types", "Index"}});
  // The failure is caught and shown in the page's own answer. It does not end in the host's error
  // report, as a failed builder of a position run does.
  EXPECT_FALSE(r.failed());
  EXPECT_FALSE(r.contains("发布成功")) << r.text;
  EXPECT_FALSE(r.contains("<i>")) << r.text;
}

TEST_F(PublishingTest, ACommonPageRunBuildsTheChosenPagesOfTypeNine) {
  // Adds a template with the file name its page is published under. An empty name, as for 220,
  // makes a page that can be chosen but not written.
  auto page = [&](long id, int type, const char* file) {
    addTemplate(id, type, "page " + std::to_string(id) + " {$GetSiteName}");
    f.exec("UPDATE QW_Template SET FsoFileName = ? WHERE TemplateID = ?", {Variant(file), Variant(id)});
  };
  page(212, 9, "about.html");
  page(207, 9, "contact.html");
  page(213, 3, "other.html");
  page(220, 9, "");
  auto r = get("QW_Common.RefreshCommonPage", {});
  // The list has the highest key first, 220, 212, 207, while a run over all pages goes in rising
  // key order. Template 213 is of type 3 and is not listed.
  EXPECT_TRUE(r.contains("<option value=\"220\">t220 </option>\n<option value=\"212\">t212 </option>\n<option value=\"207\">"))
      << r.text;
  EXPECT_FALSE(r.contains("value=\"213\""));

  std::vector<std::string> shown;
  // Of the four entries x is no number and 213 is not of type 9, so two pages remain.
  r = postTo("QW_Common.RefreshCommonPageSave", {{"RefreshFlag", "Folder"}}, {{"PageID", "212, x, 207, 213"}});
  EXPECT_TRUE(r.contains("总共需要刷新 <font color=red><b>2</b></font> 个通用页面")) << r.text;
  // The list travels on as it was posted, with the entries that do not count. Each step therefore
  // filters it again and arrives at the same total of 2.
  EXPECT_EQ(nextStep(r, "RefreshCommonPageSave.asp")[2], (std::pair<std::string, std::string>{"PageID", "212, x, 207, 213"}));
  r = walk("QW_Common.RefreshCommonPageSave", r, shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(r.contains("刷新通用页面结束！总费时:<font color=red>")) << r.text;
  EXPECT_TRUE(r.contains("总共刷新了 <font color=red><b>2</b></font> 个通用页面 <br><br>"));
  EXPECT_EQ(site("/Common/about.html"), "page 212 我的网站");
  EXPECT_EQ(site("/Common/contact.html"), "page 207 我的网站");
  EXPECT_EQ(site("/Common/other.html"), "(none)") << "only type 9 is built";

  r = postTo("QW_Common.RefreshCommonPageSave", {}, {{"RefreshFlag", "All"}});
  EXPECT_TRUE(r.contains("对不起，您没有选择要发布的通用页面&nbsp;&nbsp;")) << "the flag counts only in the address";
  EXPECT_TRUE(postTo("QW_Common.RefreshCommonPageSave", {{"RefreshFlag", "Folder"}}, {{"PageID", ""}})
                  .contains("没有要刷新的通用页面&nbsp;&nbsp;<br><input name=\"button1\""));

  // "All" takes the three pages in key order; the third cannot be written:
  // the host's error report answers and the chain stops before it.
  r = postTo("QW_Common.RefreshCommonPageSave", {{"RefreshFlag", "All"}});
  Fields q = nextStep(r, "RefreshCommonPageSave.asp");
  ASSERT_FALSE(q.empty()) << r.text;
  // The post built 207, and the inner request builds 212. Its answer leads to position 2, template
  // 220, whose file name is empty, and that outer request is the one expected to fail.
  r = get("QW_Common.RefreshCommonPageSave", nextStep(get("QW_Common.RefreshCommonPageSave", q), "RefreshCommonPageSave.asp"));
  EXPECT_TRUE(r.failed()) << r.text;
  EXPECT_FALSE(r.contains("http-equiv=\"refresh\""));
}

TEST_F(PublishingTest, ThePictureAndDownloadRunsCallTheirChannelsBuilders) {
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderTemplateID, FolderFsoIndex) VALUES "
         "('p1', 2, '风景', 'scenery/', '0', 'p1,', 200, 'index.html'), "
         "('d1', 3, '工具', 'tools/', '0', 'd1,', 200, 'index.html')");
  addTemplate(310, 3, "<title>{$GetPictureTitle}</title>");
  addTemplate(320, 3, "<title>{$GetDownLoadTitle}</title>");
  // g1 is approved and g2 is not, so the picture run has a single item, like the other three
  // cases.
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, Fname, TemplateID, Verific) VALUES "
         "('g1', 'p1', '湖', 'a|/UpFiles/a.jpg', 'g1.html', 310, 1), ('g2', 'p1', '山', 'b|/UpFiles/b.jpg', 'g2.html', 310, 0)");
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Fname, TemplateID, Verific) VALUES "
         "('x1', 'd1', '工具一', 'x1.html', 320, 1)");
  struct Case {
    const char* channel;
    const char* types;
    const char* endText;
    const char* file;
  };
  const Case cases[] = {
      {"2", "Content", "总共生成了 <font color=red><b>1</b></font> 组图片", "/Picture/scenery/g1.html"},
      {"3", "Content", "总共生成了 <font color=red><b>1</b></font> 个下载", "/DownLoad/tools/x1.html"},
      {"2", "Folder", "总共生成了 <font color=red><b>1</b></font> 个图片栏目", "/Picture/scenery/index.html"},
      {"3", "Folder", "总共生成了 <font color=red><b>1</b></font> 个下载栏目", "/DownLoad/tools/index.html"},
  };
  // With one item each, the first answer builds it and the one step left is the end page. The unit
  // in the end text and the directory of the file show that the builder of the right channel was
  // called.
  for (const Case& c : cases) {
    int steps = 0;
    auto r = follow(post({{"Types", c.types}, {"RefreshFlag", "All"}, {"ChannelID", c.channel}}, {}), steps);
    EXPECT_EQ(steps, 1) << c.channel << c.types;
    EXPECT_TRUE(r.contains(c.endText)) << c.channel << c.types << "\n" << r.text;
    EXPECT_NE(site(c.file), "(none)") << c.file;
  }
  EXPECT_EQ(site("/Picture/scenery/g2.html"), "(none)") << "not approved";
}

TEST_F(PublishingTest, ThePositionRunsRefuseBadValuesAndRequestsWithoutALogin) {
  struct Case {
    const char* page;
    Fields query;
  };
  // The cases cover the start time, the position and the cap, each with values that are not plain
  // numbers or are below 0, and a run name in the wrong case. Unlike the channel run, which
  // answers that last one with an empty text, the special-topic page refuses it.
  const Case cases[] = {
      {"QW_Common.RefreshJSSave", {{"RefreshFlag", "All"}, {"StartRefreshTime", "'\"><b>"}}},
      {"QW_Common.RefreshSpecialSave", {{"Types", "Special"}, {"RefreshFlag", "All"}, {"NewsNo", "-1"}}},
      {"QW_Common.RefreshSpecialSave", {{"Types", "Special"}, {"RefreshFlag", "All"}, {"NewsNo", "1e3"}}},
      {"QW_Common.RefreshSpecialSave", {{"Types", "Special"}, {"RefreshFlag", "New"}, {"TotalNum", "abc"}}},
      {"QW_Common.RefreshSpecialSave", {{"Types", "ChannelSpecial"}, {"RefreshFlag", "All"}, {"NewsNo", "x"}}},
      {"QW_Common.RefreshSpecialSave", {{"Types", "Index"}, {"StartRefreshTime", "'\"><b>"}}},
      {"QW_Common.RefreshSpecialSave", {{"Types", "content"}, {"RefreshFlag", "All"}}},
      {"QW_Common.RefreshCommonPageSave", {{"RefreshFlag", "All"}, {"NewsNo", "-1"}}},
      {"QW_Common.RefreshCommonPageSave", {{"RefreshFlag", "All"}, {"StartRefreshTime", "1</script><script>alert(1)"}}},
  };
  for (const Case& c : cases) {
    auto r = get(c.page, c.query);
    EXPECT_TRUE(r.contains("参数传递出错!")) << c.page << " " << c.query.back().second << "\n" << r.text;
    // Besides the raw fragments, a refusal may not hold a refresh element: the browser would
    // otherwise go on with a run that was turned down.
    EXPECT_FALSE(r.contains("<script>alert") || r.contains("'\"><b>") || r.contains("http-equiv=\"refresh\""))
        << c.page;
  }
  // 0 is a valid number and no bad parameter. It caps the run at no rows, so the answer is the
  // text for an empty selection.
  EXPECT_TRUE(get("QW_Common.RefreshSpecialSave", {{"Types", "Special"}, {"RefreshFlag", "New"}, {"TotalNum", "0"}})
                  .contains("没有要刷新的专题"));

  f.harness().newSession();
  for (const char* page : {"QW_Common.RefreshSpecial", "QW_Common.RefreshSpecialSave", "QW_Common.RefreshCommonPage",
                           "QW_Common.RefreshCommonPageSave", "QW_Common.RefreshJS", "QW_Common.RefreshJSSave",
                           "QW_Common.RefreshIndex"}) {
    // The query would start work on several of these pages if the login were not tested first. No
    // form and no message page may appear beside the refusal.
    auto r = get(page, {{"Types", "Index"}, {"RefreshFlag", "All"}});
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << page;
    EXPECT_FALSE(r.contains("<form") || r.contains("系统信息")) << page;
  }
  EXPECT_EQ(get("QW_Common.RefreshIndex", {}).text, qw::test::kToolbarBackRefusal);
  // Types=Index asked the special-topic page for its home page in the loop above, so a file here
  // would mean that the work was done before the login was tested.
  EXPECT_EQ(site("/Special/Index.html"), "(none)");
}

}  // namespace
}  // namespace qw::common::test
