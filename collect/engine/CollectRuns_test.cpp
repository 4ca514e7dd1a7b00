/*
 * Drives whole collection runs through the page classes and compares the stored rows, the picture
 * files and the answered pages with what the test site serves. A run begins with a post whose
 * answer names the next address in its refresh; run follows that chain to its end, while start,
 * refreshOf and follow let a test act between two steps. Mode "1" leads to the fast page and "0"
 * to the steady ones. f.scalar and f.query ask the main database, count and items() the collecting
 * one. Both have a QW_Article table, so the same SQL can give two answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/crypto/SecretBox.h"
#include "host/text/CaseFold.h"

#include "collect/engine/CollectRunTest.h"

using qw::Variant;
using qw::collect::test::CollectRunTest;
using Site = qw::test::CollectSourceSite;
namespace fs = std::filesystem;

namespace {

// Compares bytes and so minds case: a search for markup in any spelling has to lower the text
// first. An empty part is found in any string.
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

class FastRunTest : public CollectRunTest {};

// The second run meets the three addresses in the history. Such a repeat counts as failed and adds
// no history row, so the totals turn from 3 and 0 into 0 and 3 while both tables stay at three
// rows.
TEST_F(FastRunTest, StoresEachArticleWithItsPictureAndARunAgainStoresNothingNew) {
  const long id = insertItem(item("快讯"));
  auto pages = run(std::to_string(id), "1");
  ASSERT_GE(pages.size(), 3u);
  EXPECT_TRUE(has(pages.back().text, "采集任务全部完成")) << pages.back().text;
  EXPECT_TRUE(has(pages.back().text, "成功采集： 3  篇,失败： 0  篇,图片：3  张"));
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article WHERE Tid = '101'").lng(), 3);
  auto rs = f.query("SELECT Title, ArticleContent, Author, Origin, KeyWords, AddDate FROM QW_Article WHERE Title = ?",
                    {Variant(Site::title(2))});
  ASSERT_FALSE(rs->eof());
  const std::string content = rs->field(1).text();
  EXPECT_TRUE(has(content, Site::text(2)));
  EXPECT_EQ(rs->field(2).text(), "记者2");
  EXPECT_EQ(rs->field(3).text(), "来源网站");
  EXPECT_TRUE(has(rs->field(4).text(), "采集|集测"));
  // The date is kept as text without leading zeros, so 2024-03-03 would not match.
  EXPECT_EQ(rs->field(5).text(), "2024-3-3");
  // The picture is the site's copy now, and the copy is the picture.
  const size_t at = content.find("/BeyondPic/");
  ASSERT_NE(at, std::string::npos) << content;
  // Cuts the path out of the src attribute: from its first slash up to, but without, the closing
  // quote.
  const std::string local = content.substr(at, content.find('"', at) - at);
  // The leading slash has to go, because joining a rooted path to siteRoot() would replace the
  // root instead of extending it. Binary mode keeps the picture's bytes as they are on platforms
  // that translate line ends.
  std::ifstream in(f.siteRoot() / local.substr(1), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Site::picture(2));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History WHERE Result = ?", {Variant(true)}), 3);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT NewsUrl) FROM QW_History"), 3);

  auto again = run(std::to_string(id), "1");
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 3) << "repeats write no row";
  EXPECT_TRUE(has(again.back().text, "成功采集： 0  篇,失败： 3  篇"));
  bool repeatShown = false;
  // The notice stands on the report of an article step, not on the end page, so the whole chain is
  // searched.
  for (auto& p : again) repeatShown |= has(p.text, "的记录已存在，不给予采集。");
  EXPECT_TRUE(repeatShown);
}

// A site in a sub-folder keeps the copies of collected pictures in its own
// remote-picture folder and links them there, not at the web root.
TEST_F(FastRunTest, ASiteInASubFolderKeepsItsPictureCopiesBelowIt) {
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  const long id = insertItem(item("快讯"));
  auto pages = run(std::to_string(id), "1");
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(has(pages.back().text, "采集任务全部完成")) << pages.back().text;
  const std::string content = f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title = ?", {Variant(Site::title(2))}).text();
  const size_t at = content.find("/sub/BeyondPic/");
  ASSERT_NE(at, std::string::npos) << content;
  // The quote belongs to the search: "/sub/BeyondPic/" itself contains "/BeyondPic/", and only an
  // address that starts right after the quote points to the web root.
  EXPECT_EQ(content.find("\"/BeyondPic/"), std::string::npos) << content;
  const std::string local = content.substr(at, content.find('"', at) - at);
  EXPECT_TRUE(fs::is_regular_file(f.siteRoot() / local.substr(1))) << local;
  EXPECT_FALSE(fs::exists(f.siteRoot() / "BeyondPic")) << "nothing at the root";
}

// A list page links three articles and the next links join three lists, so the expected numbers
// are multiples of three unless the article limit cuts a list short.
TEST_F(FastRunTest, WalksTheFourPagingKinds) {
  struct Case {
    const char* what;
    int type;
    const char* list;
    std::map<std::string, Variant> more;
    long articles;
  };
  const std::string base = site.url("/gbk/");
  // Numbered paging includes both ends and may count down: 1 to 2 and 3 to 2 both read two lists,
  // hence 6. CollecListNum 2 stops the next links after two of three lists (6), while
  // CollecNewsNum 1 applies to a single list, not to the run, and so gives 3 over three lists. The
  // kinds and markers that lead nowhere must give 0 and still let the run finish.
  const Case cases[] = {
      {"one page", 0, "list.htm", {}, 3},
      {"next links", 1, "next1.htm", {}, 9},
      {"numbered", 2, "", {{"ListPaingStr2", Variant(base + "list_{$ID}.htm")}, {"ListPaingID1", Variant(1)}, {"ListPaingID2", Variant(2)}}, 6},
      {"numbered down", 2, "", {{"ListPaingStr2", Variant(base + "list_{$ID}.htm")}, {"ListPaingID1", Variant(3)}, {"ListPaingID2", Variant(2)}}, 6},
      {"by hand", 3, "", {{"ListPaingStr3", Variant(base + "list_1.htm|" + base + "list_3.htm")}}, 6},
      {"list limit", 1, "next1.htm", {{"CollecListNum", Variant(2)}}, 6},
      {"article limit", 1, "next1.htm", {{"CollecNewsNum", Variant(1)}}, 3},
      {"unknown kind", 7, "list.htm", {}, 0},
      {"list markers matching nothing", 0, "list.htm", {{"LsString", Variant("<!--none-->")}}, 0},
      {"a link marker that is no pattern", 0, "list.htm", {{"HsString", Variant("(")}}, 0},
      {"a runaway link marker", 0, "list.htm", {{"HsString", Variant("(a|aa)+$")}}, 0},
  };
  for (const Case& c : cases) {
    // The count below covers the whole table and the cases share article addresses, so rows left
    // from one case would spoil the next.
    items().execute("DELETE FROM QW_History");
    f.exec("DELETE FROM QW_Article");
    auto columns = item(c.what, "gbk", c.list);
    columns["ListPaingType"] = Variant(c.type);
    // Applied over the defaults of item(), so a case can replace a marker as well as add a paging
    // column.
    for (const auto& [k, v] : c.more) columns[k] = v;
    columns["BeyondSavePic"] = Variant(0);
    const long id = insertItem(columns);
    auto pages = run(std::to_string(id), "1");
    EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), c.articles) << c.what;
    EXPECT_TRUE(has(pages.back().text, "采集任务全部完成")) << c.what << ": the run goes on to its end";
  }
}

// Nine articles are linked, six of which must fail without taking the other three along. Unlike a
// repeat, a failed article does leave a history row, with Result false, which is how the loop
// below finds it.
TEST_F(FastRunTest, EveryBadPageFailsItsArticleAloneAndNoScriptIsStored) {
  auto columns = item("坏页", "bad", "list.htm");
  // Turns on paging inside the articles; the address of an article's next page stands between the
  // two markers.
  columns["NewsPaingType"] = Variant(1);
  columns["NPsString"] = Variant("<a href=");
  columns["NPoString"] = Variant(">下一页</a>");
  const long id = insertItem(columns);
  auto pages = run(std::to_string(id), "1");
  EXPECT_TRUE(has(pages.back().text, "成功采集： 3  篇,失败： 6  篇")) << pages.back().text;
  struct Expect {
    const char* page;
    bool collected;
  };
  // The two paging cases differ: cyclic.htm links back to itself and is kept with the text read so
  // far, while brokennext.htm has a next page that fails, and then the whole article is given up.
  const Expect expected[] = {{"art500.htm", false}, {"art404.htm", false}, {"loop.htm", false},
                             {"never.htm", false},  {"big.htm", false},    {"cyclic.htm", true},
                             {"brokennext.htm", false}, {"script.htm", true}, {"pictures.htm", true}};
  for (const Expect& e : expected) {
    auto rs = items().query("SELECT Result, Title FROM QW_History WHERE NewsUrl = ?", {Variant(site.url("/bad/") + e.page)});
    ASSERT_FALSE(rs->eof()) << e.page;
    EXPECT_EQ(rs->field(0).boolean(), e.collected) << e.page << " " << rs->field(1).text();
  }
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 3) << "no half article of the broken next page";
  EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title = '循环'").text(), "循环正文")
      << "a next page that is the article itself ends the walk";
  const std::string script = f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title LIKE '脚本%'").text();
  // The text is lowered before the search, so mixed-case tags and attributes are found too.
  for (const char* bad : {"<script", "onerror", "srcdoc", "javascript", "onmouseover", "alert(1"})
    EXPECT_FALSE(has(qw::text::toLower(script), bad)) << bad << " in " << script;
  // Cleaning must not go too far: the plain paragraphs around the removed parts have to survive.
  EXPECT_TRUE(has(script, "<p>甲</p>") && has(script, "<p>乙</p>")) << script;
  // A picture can end in three ways: copied and linked to the copy, left with its address at the
  // source, or removed from the text. The page holds examples of the three.
  const std::string pictures = f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title = '图片'").text();
  EXPECT_TRUE(has(pictures, site.url("/pic/page.gif"))) << "an HTML page is no picture: " << pictures;
  EXPECT_TRUE(has(pictures, site.url("/fake/x.svg"))) << "an svg is never copied";
  EXPECT_TRUE(has(pictures, "/BeyondPic/")) << "the real picture is copied";
  EXPECT_FALSE(has(pictures, "x.exe")) << "a picture whose address is no picture is dropped: " << pictures;
  for (auto& p : pages) EXPECT_FALSE(has(p.text, "<script>alert")) << "reports escape what they show";
}

// The third argument of start asks for a test run and the fourth for the preview; the steady test
// below passes false and true, and there articles are stored as well as shown.
TEST_F(FastRunTest, ATestRunStoresNothingAndLinksToItsNextStep) {
  const long id = insertItem(item("测试"));
  // The page name "Collect_ItemCollecFast.asp" has 26 characters, so the question mark is at index
  // 26 and the query begins at 27. start is posted once for each half, which relies on both posts
  // answering the same address.
  auto first = get(refreshOf(start(std::to_string(id), "1", true, true)).substr(0, 26),
                   refreshOf(start(std::to_string(id), "1", true, true)).substr(27));
  EXPECT_TRUE(has(first.text, "请 继 续"));
  // Without a refresh the test run waits for the administrator to click on to the next step.
  EXPECT_TRUE(refreshOf(first).empty());
  // The preview sits in a sandboxed frame of its own that sends no Referer.
  EXPECT_TRUE(has(first.text, "正文预览：<br><iframe sandbox "));
  // The preview is the value of an attribute, so its quotes and angle brackets must arrive as
  // entities; a bare quote would end srcdoc early.
  EXPECT_TRUE(has(first.text, "srcdoc=\"&lt;meta name=&quot;referrer&quot; content=&quot;no-referrer&quot;&gt;&lt;p&gt;" +
                                  Site::text(1)));
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 0);
  // A history row here would make a later real run refuse the article as a repeat.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 0);
}

// Runs the same item with a wrong and then with the right password. The wrong one must give no
// article and a login error; the right one gives three articles and no error.
TEST_F(FastRunTest, LogsInWithTheSealedPasswordAndCarriesTheSession) {
  for (const char* pass : {"pass=wrong", "pass=secret"}) {
    f.exec("DELETE FROM QW_Article");
    items().execute("DELETE FROM QW_History");
    // A session cookie from an earlier login could open the members' pages even with the wrong
    // password.
    qw::net::HttpClient::clearCookies();
    auto columns = item("会员", "members");
    columns["LoginType"] = Variant(1);
    columns["LoginUrl"] = Variant(site.url("/members/"));
    columns["LoginPostUrl"] = Variant(site.url("/login.asp"));
    columns["LoginUser"] = Variant("user=editor");
    // The column holds the sealed form. The run can open it only because setKey below installs the
    // same 32-byte key before the run starts.
    columns["LoginPass"] = Variant(qw::crypto::SecretBox::seal(pass, std::string(32, 'k')));
    columns["LoginFalse"] = Variant("LoginError");
    qw::crypto::SecretBox::setKey(std::string(32, 'k'));
    const long id = insertItem(columns);
    auto pages = run(std::to_string(id), "1");
    const bool good = std::string(pass) == "pass=secret";
    EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), good ? 3 : 0) << pass;
    bool refused = false;
    for (auto& p : pages) refused |= has(p.text, "在登录网站时发生错误");
    EXPECT_EQ(refused, !good);
    for (auto& p : pages) EXPECT_FALSE(has(p.text, "secret")) << "the password is never shown";
  }
}

TEST_F(FastRunTest, DecodesEachPageByTheCharsetItDeclares) {
  struct Case {
    const char* section;
    bool readable;
  };
  // The two sections marked false are still collected without a stop, but their titles do not come
  // out as the site wrote them.
  for (const Case c : {Case{"gbk", true}, Case{"utf8", true}, Case{"plain", false}, Case{"mislabel", false}}) {
    f.exec("DELETE FROM QW_Article");
    items().execute("DELETE FROM QW_History");
    auto columns = item(c.section, c.section);
    columns["BeyondSavePic"] = Variant(0);
    columns["TsString"] = Variant("<h1 class=title>");
    const long id = insertItem(columns);
    run(std::to_string(id), "1");
    // An exact match on the title is the test of decoding: a title read in the wrong charset
    // differs and the count is 0.
    const long readable = f.scalar("SELECT COUNT(*) FROM QW_Article WHERE Title = ?", {Variant(Site::title(1))}).lng();
    EXPECT_EQ(readable == 1, c.readable) << c.section;
  }
}

// Checks which filters reach an item and at what point a title is compared. The titles are changed
// by a filter first and compared afterwards, so the old row planted below has to carry the
// filtered title to be recognised.
TEST_F(FastRunTest, FiltersRunByFilterIdAndAStoreSkipsATitleTheFolderHolds) {
  auto columns = item("过滤");
  // With 0 the articles stay in the collecting database, so the title check also looks there, and
  // the main table stays empty.
  columns["IntoBase"] = Variant(0);
  columns["BeyondSavePic"] = Variant(0);
  const long id = insertItem(columns);
  const long other = insertItem(item("别的"));
  // Inserts an active filter. Object 1 works on the title and 2 on the content; type 1 replaces
  // the text in content, while type 2 replaces a stretch running from marker s to marker e.
  auto filter = [&](long owner, int object, int type, const char* content, const char* s, const char* e, const char* rep,
                    bool pub) {
    items().execute(
        "INSERT INTO QW_Filters (ItemID, FilterName, FilterObject, FilterType, FilterContent, FisString, FioString, "
        "FilterRep, Flag, PublicTf) VALUES (?, 'f', ?, ?, ?, ?, ?, ?, ?, ?)",
        {Variant(owner), Variant(object), Variant(type), Variant(content), Variant(s), Variant(e), Variant(rep),
         Variant(true), Variant(pub)});
  };
  // Turns "采集测试" in the titles into "收集", which gives the names "收集文章第1篇" and "收集文章第2篇" used
  // below.
  filter(other, 1, 1, "采集测试", "", "", "收集", true);            // public, another item's
  // If the search went over the inserted text again, it would find the markers once more and never
  // end.
  filter(id, 2, 2, "", "<P>", "</p>", "<p>[x]</p>", false);         // its replacement holds its markers
  filter(other, 2, 1, "正文", "", "", "不该", false);               // private to the other item
  items().execute("INSERT INTO QW_Article (NewsID, Tid, Title) VALUES ('old', '101', ?)",
                  {Variant("收集文章第2篇")});
  run(std::to_string(id), "1");
  // One old row and two new ones make 3. The history still has three successes, as the skipped
  // article counts too.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 3) << "two new, the third's title was there";
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 0) << "IntoBase 0 keeps them for review";
  const std::string content =
      items().query("SELECT ArticleContent FROM QW_Article WHERE Title = ?", {Variant("收集文章第1篇")})->field(0).text();
  EXPECT_TRUE(has(content, "<p>[x]</p>")) << content;
  EXPECT_FALSE(has(content, "不该"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History WHERE Result = ?", {Variant(true)}), 3)
      << "a duplicate title counts as collected";
}

class LauncherTest : public CollectRunTest {};

TEST_F(LauncherTest, ChecksThePostAndEmptiesTheQueueEveryTime) {
  const long a = insertItem(item("甲")), b = insertItem(item("乙"));
  struct Case {
    std::string ids, mode;
    const char* message;  // nullptr: the run starts
  };
  // Blanks after a comma and an unknown ID are accepted as long as one listed item exists; 999
  // alone is refused, and so is a list parted by semicolons.
  const std::string list = std::to_string(a) + ", " + std::to_string(b) + ",999";
  const Case cases[] = {
      {list, "1", nullptr},
      {std::to_string(a) + ";" + std::to_string(b), "1", "请您选择项目!"},
      {std::to_string(a), "5", "您选择的采集模式无效!"},
      {std::to_string(a), "2", "您选择的采集模式无效!"},
      {"999", "1", "发生意外错误！"},
      {"", "", "请您选择项目!"},
  };
  for (const Case& c : cases) {
    // A fresh row before each post shows that the queue is emptied by refused posts too, not just
    // by those that start a run.
    items().execute("INSERT INTO QW_NewsList (ItemID, NewsUrl) VALUES (1, 'x')");
    auto r = start(c.ids, c.mode);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_NewsList"), 0) << c.ids;
    if (c.message) {
      EXPECT_TRUE(has(r.text, c.message)) << c.ids << " " << c.mode << r.text;
      EXPECT_TRUE(refreshOf(r).empty());
    } else {
      EXPECT_EQ(refreshOf(r), "Collect_ItemCollecFast.asp?ItemNum=1&ListNum=1&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0");
    }
  }
  // A post without any field: the three complaints come together in one list.
  qw::test::PageRequest bare;
  bare.method = "POST";
  auto r = f.harness().run("QW_Collect.Collect_ItemCollection", bare);
  EXPECT_TRUE(has(r.text, "<br><li>参数不足!</li><br><li>请您选择项目!</li><br><li>请您选择采集模式!</li>"));
}

// A counter is refused when it is no number, when it is below its minimum (item numbers start at
// 1), or when it is missing, as ImagesNumAll is in the third query.
TEST_F(LauncherTest, RunPagesRefuseBadCountersAndAdministratorsWithoutTheRight) {
  for (const char* q : {"ItemNum=x&ListNum=1&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0",
                        "ItemNum=0&ListNum=1&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0",
                        "ItemNum=1&ListNum=1&NewsSuccesNum=0&NewsFalseNum=0"}) {
    auto r = get("Collect_ItemCollecFast.asp", q);
    EXPECT_TRUE(has(r.text, "<br><li>参数错误，请重新运行！</li>")) << q;
  }
  // The steady page applies the same rule to NewsNum, whose minimum is 1.
  EXPECT_TRUE(has(get("Collect_CollectStable.asp", "ItemNum=1&NewsNum=0&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0").text,
                  "参数错误，请重新运行！"));
  // With SuperTF "0" the session's list of rights decides, and QWCL10001 is not the one this page
  // asks for. The form must be missing from the answer, not merely preceded by the refusal.
  f.session().set("SuperTF", Variant("0"));
  f.session().set("PowerList", Variant("QWCL10001"));
  auto r = get("Collect_ItemStart.asp");
  EXPECT_TRUE(has(r.text, "你没有此项操作的权限"));
  EXPECT_FALSE(has(r.text, "myform"));
}

TEST_F(LauncherTest, TheCentreLinksEachItemToItsFirstListAddressByListType) {
  struct Case {
    long type;
    std::map<std::string, Variant> columns;
    std::string href;
  };
  // In type 2 both {$ID} places take the first number, so 3 gives /3/p3.htm. Type 3 uses the part
  // before the first bar. An unknown type has no address and shows the word for an error in its
  // place.
  const std::vector<Case> cases = {
      {0, {{"ListStr", Variant("http://a/only.htm")}}, "http://a/only.htm"},
      {2, {{"ListPaingStr2", Variant("http://a/{$ID}/p{$ID}.htm")}, {"ListPaingID1", Variant(3)}}, "http://a/3/p3.htm"},
      {3, {{"ListPaingStr3", Variant("http://a/x.htm|http://a/y.htm")}}, "http://a/x.htm"},
      {7, {}, "异常"},
  };
  for (const Case& c : cases) {
    auto columns = item("类型" + std::to_string(c.type));
    columns["ListPaingType"] = Variant(c.type);
    for (const auto& [name, value] : c.columns) columns[name] = value;
    insertItem(columns);
  }
  const std::string page = get("Collect_ItemStart.asp").text;
  for (const Case& c : cases) EXPECT_TRUE(has(page, "href=\"" + c.href + "\"")) << c.type << "\n" << page;
}

TEST_F(LauncherTest, ACraftedNextListAddressIsFetchedAsAnAddressAndShownEscaped) {
  auto columns = item("下一页", "gbk", "next1.htm");
  columns["ListPaingType"] = Variant(1);
  const long id = insertItem(columns);
  // The post sets up the run from which the page requested next takes item 1.
  start(std::to_string(id), "1");
  // ListPaingNext decodes to a quote, a bracket and a script tag. It is treated as the address of
  // a list, and the report that names it must show it as text.
  auto r = get("Collect_ItemCollecFast.asp",
               "ItemNum=1&ListNum=2&NewsSuccesNum=0&NewsFalseNum=0&ImagesNumAll=0&ListPaingNext=%22%3E%3Cscript%3Ealert(1)%3C/script%3E");
  EXPECT_TRUE(has(r.text, "在获取列表：&quot;&gt;&lt;script&gt;")) << r.text;
  EXPECT_FALSE(has(r.text, "<script>alert(1)"));
}

class SteadyRunTest : public CollectRunTest {};

// Stops a steady run after four articles and starts it anew. The history is what makes this work:
// the second run queues the nine addresses again, refuses the four already stored and collects the
// other five.
TEST_F(SteadyRunTest, QueuesThenCollectsOneArticleAStepAndAResumedRunStoresEachOnce) {
  auto columns = item("稳定", "gbk", "next1.htm");
  columns["ListPaingType"] = Variant(1);
  const long id = insertItem(columns);
  // The list phase queues every address; the article steps begin.
  std::string next = refreshOf(start(std::to_string(id), "0", false, true));
  // rfind with position 0 can match at the very start only, so this asks whether the address
  // begins with the page name.
  ASSERT_EQ(next.rfind("Collect_ItemCollecSteady.asp?", 0), 0u) << next;
  std::vector<qw::test::PageResult> seen;
  // Ends when a list step hands over to the article page; next then holds the address of the first
  // article step, which has not been requested yet.
  while (next.rfind("Collect_CollectStable.asp", 0) != 0) {
    seen = follow(next, 1);
    next = refreshOf(seen.back());
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_NewsList"), 9);
  EXPECT_TRUE(has(next, "NewsNumAll=9"));
  // Four articles, then the administrator stops and starts again.
  for (int i = 0; i < 4; ++i) next = refreshOf(follow(next, 1).back());
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 4);
  // A new start, not a continued address: the counters begin at zero, so the end page reports 5
  // successes although the table holds 9 rows.
  auto pages = run(std::to_string(id), "0", false, true);
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 9);
  EXPECT_EQ(f.scalar("SELECT COUNT(DISTINCT Title) FROM QW_Article").lng(), 9);
  int repeated = 0;
  for (auto& p : pages) repeated += has(p.text, "的记录已存在，不予采集。");
  EXPECT_EQ(repeated, 4);
  EXPECT_TRUE(has(pages.back().text, "采集任务全部完成<br>全部文章：9 篇，成功采集： 5"));
  // The last page is the run's end and the one before it the item's end, so the third from the end
  // is the ninth article, which is new and therefore has a preview.
  EXPECT_TRUE(has(pages[pages.size() - 3].text, "正文预览：<br><iframe sandbox "));
}

TEST_F(SteadyRunTest, AFolderDeletedDuringTheRunStopsItAtTheNextArticle) {
  const long id = insertItem(item("删栏目"));
  std::string next = refreshOf(start(std::to_string(id), "0"));
  while (next.rfind("Collect_CollectStable.asp", 0) != 0) next = refreshOf(follow(next, 1).back());
  // The queue is complete at this point, so only the check made at the article step can notice the
  // missing folder. It comes before the article is fetched, hence no history row.
  f.exec("DELETE FROM QW_Class");
  auto r = follow(next, 1).back();
  EXPECT_TRUE(has(r.text, "]在主数据库中已删除")) << r.text;
  EXPECT_TRUE(refreshOf(r).empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 0);
}

}  // namespace

// Two list pages that both link one article: the article is stored once,
// and the run's end says how many it stored and how many were the same
// article again, in both run modes.
class SharedArticleRunTest : public CollectRunTest {
 protected:
  // Two lists of three links with one in common give six links to five articles; the shared one is
  // number 3.
  SharedArticleRunTest() : CollectRunTest(Site::Options{.lists = 2, .perList = 3, .overlap = 1}) {}
};

// Here the second sighting is recognised by its title in the folder, not by its address in the
// history. That makes it a repeat with a count of its own, where an address known from an earlier
// run counts as failed.
TEST_F(SharedArticleRunTest, CountsWhatWasStoredAndTheRepeatsApart) {
  struct Case {
    const char* mode;
    const char* end;     // the end page's count
    const char* status;  // the progress line of a later step (the fast run has none after the repeat)
  };
  // The steady run's total of 6 is the number queued, with the shared address counted twice: 5
  // stored and 1 repeated.
  const Case cases[] = {
      {"1", "成功采集： 5  篇,重复： 1  篇,失败： 0  篇", nullptr},
      {"0", "全部文章：6 篇，成功采集： 5  篇文章，重复： 1  篇，失败： 0  篇", "重复--1  篇，失败--0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    items().execute("DELETE FROM QW_History");
    f.exec("DELETE FROM QW_Article");
    auto columns = item("重叠", "gbk", "next1.htm");
    columns["ListPaingType"] = Variant(1);
    columns["BeyondSavePic"] = Variant(0);
    const long id = insertItem(columns);
    auto pages = run(std::to_string(id), c.mode);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(has(pages.back().text, c.end)) << pages.back().text;
    EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article").lng(), 5);
    EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article WHERE Title = ?", {Variant(Site::title(3))}).lng(), 1);
    int repeats = 0;
    bool statusShown = false;
    for (auto& p : pages) {
      repeats += has(p.text, "（栏目中已有同名文章，不重复保存）");
      // The null test must come first, since a std::string cannot be made from a null pointer.
      statusShown |= c.status && has(p.text, c.status);
    }
    EXPECT_EQ(repeats, 1) << "the article's report says it was not stored again";
    EXPECT_EQ(statusShown, c.status != nullptr);
    // Both history rows of the shared article name the one stored row.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT ArticleID) FROM QW_History WHERE NewsUrl = ?",
                    {Variant(site.url("/gbk/art3.htm"))}),
              1);
  }
}
