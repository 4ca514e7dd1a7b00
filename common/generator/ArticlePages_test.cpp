// Article content pages: files, parts, navigation, labels, the template
// cache, previous/next links and what a bad row does.
#include <gtest/gtest.h>

#include "cms/ContentCleaner.h"
#include "common/generator/GeneratorTestSite.h"
#include "common/labelfunctions/RefreshFunction.h"
#include "host/db/Driver.h"
#include "host/db/StampedCache.h"
#include "tests/support/CleanMarkupCheck.h"
#include "tests/support/HostileMarkup.h"

namespace qw::common::test {
namespace {

// Drives the article builder through its script-level method RefreshArticleContent and compares
// the files it leaves on disk with the expected text. SetUp seeds a site address, template 300 and
// folder "11" at news/, so a test adds its own rows and rewrites template 300 in place when it
// needs other labels. build() opens a new page, and so a new request, on each call; tests about
// the request's cache hold one page and call the same Refresh object twice. The neighbour tests
// skip the files and call ReplacePrevNextArticle directly.
class ArticlePagesTest : public GeneratorEngineTest {
 protected:
  void SetUp() override {
    GeneratorEngineTest::SetUp();
    // A skip raised in the base SetUp only returns from that function. Without this check the
    // lines below would go on to use a fixture that was not set up.
    if (IsSkipped()) return;
    useLabelStub();
    // With FsoWay 1 the links expected below carry the full site address; the hostile-markup test
    // sets 0 to get the shortened form.
    f.exec("UPDATE QW_Config SET WebUrl = 'http://x.com.cn', PublishInfo = 'qwcms', FsoWay = 1");
    // The bars between the labels are anchors: a test can look for "|" plus a value and know which
    // label produced it. The author stands last, so its check needs only the bar before it.
    addTemplate(300, 3, "<title>{$GetArticleTitle}</title>{$GetSiteName}|{$GetArticleContent}|{$GetPrevArticle}|"
                        "{$GetNextArticle}|{$GetArticleAuthor}");
    addFolder("11", "news/", 300);
  }
  bool build(const std::string& newsId) {
    // The page is local to the call, so nothing kept for one request can reach the next build.
    // Only what lives in the database, the process cache or the written files carries over.
    auto page = f.page();
    return qw::call(Variant(page.create("QW_Common.Refresh")), "RefreshArticleContent", articleRow(page, newsId))
        .boolean();
  }
};

// The middle part is compared in full because it alone has both neighbours: previous link, next
// link, the total, then the numbers with its own "[2]" left unlinked. On the last part the
// previous link runs straight into the line break, with no next link between.
TEST_P(ArticlePagesTest, ABodyOfThreePartsBecomesThreeLinkedFiles) {
  addArticle("a1", "11", 300, "2024/x.html", Variant("one[NextPage]two[NextPage]three"));
  EXPECT_TRUE(build("a1"));
  std::string p1 = site("/Article/news/2024/x.html"), p2 = site("/Article/news/2024/x_2.html"),
              p3 = site("/Article/news/2024/x_3.html");
  // rfind with position 0 can match only at the start, so this demands that the generator comment
  // be the very first bytes of the file. The text after "published at" varies, which is why the
  // next check picks up again at the closing "qwcms -->".
  EXPECT_EQ(p1.rfind("<!-- published at ", 0), 0u) << p1;
  EXPECT_NE(p1.find(" qwcms -->\r\n<title>标题</title>我的网站|one<p><div align=center>"), std::string::npos) << p1;
  const std::string f = "http://x.com.cn/Article/news/";
  EXPECT_NE(p2.find("two<p><div align=center><a href=\"" + f + "2024/x.html\">上一页</a>&nbsp;&nbsp;&nbsp;&nbsp;"
                    "&nbsp;&nbsp;<a href=\"" + f + "2024/x_3.html\">下一页</a><br>本文共<font color=red> 3 </font>页,第"
                    "&nbsp;&nbsp;<a href=\"" + f + "2024/x.html\">[1]</a>&nbsp;&nbsp;[2]&nbsp;&nbsp;<a href=\"" + f +
                    "2024/x_3.html\">[3]</a>&nbsp;&nbsp;页</div></p>|"),
            std::string::npos)
      << p2;
  EXPECT_NE(p3.find("three<p><div align=center><a href=\"" + f + "2024/x_2.html\">上一页</a><br>"), std::string::npos);
  EXPECT_NE(p1.find("|佚名"), std::string::npos) << "an empty author";
  EXPECT_EQ(site("/Article/news/2024/x_4.html"), "(none)");
}

TEST_P(ArticlePagesTest, PartsAndNames) {
  // files is the number of files expected and breakAfterTen says whether a line break follows the
  // tenth page number. "a[NextPage]" expects 2: a mark at the end still opens a last, empty part.
  // Ten parts fill one line of numbers without a break; the eleventh brings it.
  struct Case {
    const char* body;
    size_t files;
    bool breakAfterTen;
  } cases[] = {{"only", 1, false}, {"a[NextPage]", 2, false}, {"1[NextPage]2[NextPage]3[NextPage]4[NextPage]5[NextPage]"
                                                                 "6[NextPage]7[NextPage]8[NextPage]9[NextPage]10",
                                                                 10, false},
               {"1[NextPage]2[NextPage]3[NextPage]4[NextPage]5[NextPage]6[NextPage]7[NextPage]8[NextPage]9[NextPage]"
                "10[NextPage]11",
                11, true}};
  int n = 0;
  for (const auto& c : cases) {
    std::string id = "p" + std::to_string(++n), fname = id + ".shtml";
    addArticle(id, "11", 300, fname, Variant(c.body));
    EXPECT_TRUE(build(id));
    // Runs one past the expected count, so one loop proves both that every part was written and
    // that none was written too many. For "only", p1.shtml must exist and p1_2.shtml must not.
    for (size_t k = 1; k <= c.files + 1; ++k) {
      // The part number goes before the extension and the first part keeps the plain name;
      // ".shtml" shows that the extension comes from Fname and is not fixed.
      std::string name = k == 1 ? fname : id + "_" + std::to_string(k) + ".shtml";
      EXPECT_EQ(site("/Article/news/" + name) == "(none)", k > c.files) << c.body << " page " << k;
    }
    // The first page is the one to inspect: there "[10]" is a link and so ends in "</a>", while on
    // the tenth page it would be plain text and the break test would not match.
    std::string first = site("/Article/news/" + fname);
    EXPECT_EQ(first.find("本文共") != std::string::npos, c.files > 1) << c.body;
    EXPECT_EQ(first.find("[10]</a>&nbsp;&nbsp;<br>") != std::string::npos, c.breakAfterTen) << c.body;
  }
}

// Two outcomes are told apart: a row without a body returns false, while a name or folder that
// cannot be used throws before a file exists.
TEST_P(ArticlePagesTest, BadRowsWriteNothingAndSayWhy) {
  addArticle("null", "11", 300, "n.html", Variant::Null);
  addArticle("empty", "11", 300, "e.html", Variant(""));
  EXPECT_FALSE(build("null")) << "a NULL body writes no file, and the caller hears of it";
  EXPECT_FALSE(build("empty"));
  EXPECT_EQ(site("/Article/news/n.html"), "(none)");

  // Each row breaks one rule alone: no "." in the name, a "..", a leading "/", a folder whose own
  // path climbs, and a folder number without a row.
  addArticle("nodot", "11", 300, "noextension", Variant("x"));
  addArticle("up", "11", 300, "../../x.html", Variant("x"));
  addArticle("abs", "11", 300, "/etc/x.html", Variant("x"));
  addFolder("12", "../../", 300);
  addArticle("upfolder", "12", 300, "y.html", Variant("x"));
  addArticle("nofolder", "404", 300, "z.html", Variant("x"));
  for (const char* id : {"nodot", "up", "abs", "upfolder", "nofolder"}) EXPECT_THROW(build(id), qw::Error) << id;
  // Taken from /Article/news/, the name ../../x.html would land in the site root, so that is the
  // first place to look for a stray file.
  EXPECT_EQ(site("/x.html"), "(none)");
  EXPECT_EQ(site("/Article/x.html"), "(none)");
  EXPECT_FALSE(std::filesystem::exists(f.siteRoot().parent_path() / "x.html"));
}

TEST_P(ArticlePagesTest, MissingTemplateCharactersOutsideGb2312AndTheCache) {
  // No template 999 is ever added. The page is still written, with the message standing where the
  // template's text would be.
  addArticle("t", "11", 999, "t.html", Variant("body"));
  build("t");
  EXPECT_NE(site("/Article/news/t.html").find("-->\r\n模板不存在!"), std::string::npos);

  // Text outside GB2312 survives (GB18030 on disk).
  addArticle("rare", "11", 300, "rare.html", Variant("𠀋 € ©"));
  build("rare");
  EXPECT_NE(site("/Article/news/rare.html").find("|𠀋 € ©|"), std::string::npos);

  // One request, two articles of the folder: the second takes the expanded
  // template from the request's cache; a new request sees an edited template.
  addArticle("c1", "11", 300, "c1.html", Variant("1"));
  addArticle("c2", "11", 300, "c2.html", Variant("2"));
  {
    // Both articles must go through one object on one page, since the cache tested here belongs to
    // the request. Using build() would start a new request each time and never reach it.
    auto page = f.page();
    Variant r(page.create("QW_Common.Refresh"));
    qw::call(r, "RefreshArticleContent", articleRow(page, "c1"));
    // The site name and the template both change between the two builds. The second page must
    // therefore show the old name in the old layout around its own body "2", which only a reused
    // expansion can give.
    f.exec("UPDATE QW_Config SET WebName = '新名字'");
    f.exec("UPDATE QW_Template SET TemplateContent = '{$GetSiteName}:{$GetArticleContent}' WHERE TemplateID = 300");
    qw::call(r, "RefreshArticleContent", articleRow(page, "c2"));
  }
  EXPECT_NE(site("/Article/news/c2.html").find("-->\r\n<title>标题</title>我的网站|2|"), std::string::npos)
      << "within the request the expanded template comes from the cache of its folder and template";
  build("c2");
  EXPECT_NE(site("/Article/news/c2.html").find("-->\r\n新名字:2"), std::string::npos) << "nothing stale next request";
}

// The expanded shell (here the folder's newest titles) is kept between
// requests while the stamps stay: a new request runs no list query and
// writes the same bytes as a build from the rows; an article change in the
// folder shows at the next request; a list ordered by hits is built anew.
TEST_P(ArticlePagesTest, TheExpandedShellIsKeptBetweenRequestsWhileItsStampsStay) {
  // Replaces the label stub from SetUp with the real label functions, so that the list label reads
  // article rows and its statements can be counted.
  qw::test::SiteFixture::useLinked<RefreshFunction>("QW_Common.RefreshFunction");
  // Only the sort order varies between calls; every other list argument stays the same, so a
  // difference in caching comes from the order alone.
  auto useList = [&](const std::string& sort) {
    f.exec("UPDATE QW_Template SET TemplateContent = ? WHERE TemplateID = 300",
           {Variant("{$GetArticleList(-1,false,false,_blank,0,10,22,30," + sort +
                    ",1,false,0,·,0,,,1,right,,)}|{$GetArticleContent}")});
  };
  // Counts the statements of a whole build, opening its page included, so figures are comparable
  // only between builds of the same kind.
  auto statementsOf = [&](const std::string& newsId) {
    const unsigned long long before = db::statementsRun();
    build(newsId);
    return db::statementsRun() - before;
  };
  useList("AddDate Desc");
  addArticle("k1", "11", 300, "k1.html", Variant("1"), "甲", "2024-01-01 00:00:00");
  addArticle("k2", "11", 300, "k2.html", Variant("2"), "乙", "2024-01-02 00:00:00");
  // Counted from a build with the connections it needs open already.
  build("k1");
  // The warm-up build may have filled the process cache. Emptying it makes k1 pay for the
  // expansion, and k2, in a new request, can then show the saving.
  db::StampedCache::instance().clear();
  const unsigned long long built = statementsOf("k1");
  const unsigned long long kept = statementsOf("k2");
  EXPECT_LT(kept, built);
  const std::string fromCache = site("/Article/news/k2.html");
  // Finding the other article's file name proves the list really produced rows; without it the
  // byte comparison below could pass on two empty lists.
  EXPECT_NE(fromCache.find("k1.html"), std::string::npos) << fromCache;
  db::StampedCache::instance().clear();
  build("k2");
  EXPECT_EQ(site("/Article/news/k2.html"), fromCache) << "the same bytes as built from the rows";

  // Article k2 itself is untouched, so the new colour can reach its page only through the list,
  // that is, through a shell expanded again after the change.
  f.exec("UPDATE QW_Article SET TitleFontColor = '#123456' WHERE NewsID = 'k1'");
  build("k2");
  EXPECT_NE(site("/Article/news/k2.html").find("#123456"), std::string::npos) << site("/Article/news/k2.html");

  useList("Hits Desc");
  // This build fills whatever could be kept. If the list by hits were cached as well, the next
  // count would fall to the earlier kept figure.
  statementsOf("k1");
  EXPECT_GT(statementsOf("k2"), kept) << "a list by hits is not kept";
}

// Both articles share a request, folder and template, the case in which an expanded template is
// reused; a related list kept with it would name r1 on r2's page. Checking r1_2.html shows the
// label is also filled on a later part.
TEST_P(ArticlePagesTest, RelatedListIsExpandedPerArticle) {
  f.exec("UPDATE QW_Template SET TemplateContent = '{$GetCorrelativeArticle(1,2,3,4,5,6,7,8,9,10,11,12)}/"
         "{$GetArticleContent}' WHERE TemplateID = 300");
  addArticle("r1", "11", 300, "r1.html", Variant("a[NextPage]b"));
  addArticle("r2", "11", 300, "r2.html", Variant("c"));
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  qw::call(r, "RefreshArticleContent", articleRow(page, "r1"));
  qw::call(r, "RefreshArticleContent", articleRow(page, "r2"));
  EXPECT_NE(site("/Article/news/r1_2.html").find("related to r1/b"), std::string::npos);
  EXPECT_NE(site("/Article/news/r2.html").find("related to r2/c"), std::string::npos);
}

TEST_P(ArticlePagesTest, PreviousAndNextOfTheFolderByDateWithTitlesEncoded) {
  // Row numbers run n1, n2, n3 but dates run n1, n3, n2. After n1 both others have higher numbers,
  // and n3 wins with the earlier date of the two.
  long a = addArticle("n1", "11", 300, "n1.html", Variant("x"), "say \"hi\" <b>&amp;", "2024-01-01 00:00:00");
  long b = addArticle("n2", "11", 300, "n2.html", Variant("x"), "second", "2024-01-03 00:00:00");
  long c = addArticle("n3", "11", 300, "n3.html", Variant("x"), "third", "2024-01-02 00:00:00");
  // ID 99 lies above the three rows, so this row would become the next of n3 if approval were not
  // checked.
  f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Fname, ID) VALUES ('hidden', '11', 'h', 0, 'h.html', 99)");
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  auto link = [&](long id, const char* which) { return qw::call(r, "ReplacePrevNextArticle", Variant(id), "11", which).str(); };
  EXPECT_EQ(link(a, "Prev"), "没有了");
  // The stored "&amp;" must come out unchanged rather than as "&amp;amp;", while the quotes and
  // angle brackets are encoded in both the attribute and the link text.
  EXPECT_EQ(link(b, "Prev"),
            "<a href=\"http://x.com.cn/Article/news/n1.html\" title=\"say &quot;hi&quot; &lt;b&gt;&amp;\">"
            "say &quot;hi&quot; &lt;b&gt;&amp;</a>");
  EXPECT_EQ(link(a, "Next"), "<a href=\"http://x.com.cn/Article/news/n3.html\" title=\"third\">third</a>")
      << "the oldest-dated row above, not the nearest row number";
  EXPECT_EQ(link(c, "Next"), "没有了") << "an unapproved row is no neighbour";
  EXPECT_EQ(link(c, "Up"), "");
}

TEST_P(ArticlePagesTest, PreviousAndNextAreTheFirstInDateOrderOnTheirSide) {
  // A folder whose dates tie, run against the row numbers, or are missing,
  // with unapproved and deleted rows: every link is the first row of the
  // folder's walk in date order on its side.
  const char* const kDates[] = {"2024-01-01 00:00:00", "2024-01-02 00:00:00", "2024-01-03 00:00:00", nullptr};
  // A small generator with a fixed seed gives the same rows on every run, so a failing id can be
  // reproduced. The unsigned arithmetic wraps by definition, and the upper bits are used because
  // the low bits of such a generator repeat quickly.
  unsigned seed = 14;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 40; ++i) {
    const char* date = kDates[next(4)];
    // About one row in five is unapproved, one in six deleted and one in four undated. A braced
    // list is evaluated left to right, so the draws fall in a fixed order; moving them into plain
    // function arguments would lose that.
    f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, DelTF, Fname, AddDate) VALUES (?, '11', ?, ?, ?, ?, ?)",
           {Variant("w" + std::to_string(i)), Variant("t" + std::to_string(i)), Variant(next(5) ? 1L : 0L),
            Variant(next(6) ? 0L : 1L), Variant("w" + std::to_string(i) + ".html"),
            date ? Variant(date) : Variant(Variant::Null)});
  }
  auto page = f.page();
  Variant r(page.create("QW_Common.Refresh"));
  // The expected answer, worked out by a separate query: keep the rows on one side of the number,
  // sort by date and then by number, take the first. COALESCE turns "no row" into an empty string.
  // The first "|" splits name from title, which works because the generated names contain no bar.
  auto walk = [&](long id, bool prev) {
    std::string sql = std::string("SELECT COALESCE((SELECT Fname || '|' || Title FROM QW_Article WHERE Tid = '11' AND ID ") +
                      (prev ? "<" : ">") + " ? AND Verific = 1 AND COALESCE(DelTF, 0) <> 1 ORDER BY " +
                      (prev ? "AddDate DESC, ID DESC" : "AddDate, ID") + " LIMIT 1), '')";
    std::string hit = f.scalar(sql, {Variant(id)}).str();
    if (hit.empty()) return std::string("没有了");
    std::string fname = hit.substr(0, hit.find('|')), title = hit.substr(hit.find('|') + 1);
    return "<a href=\"http://x.com.cn/Article/news/" + fname + "\" title=\"" + title + "\">" + title + "</a>";
  };
  long first = f.scalar("SELECT MIN(ID) FROM QW_Article WHERE Tid = '11'").lng();
  long last = f.scalar("SELECT MAX(ID) FROM QW_Article WHERE Tid = '11'").lng();
  // Starts one below the lowest number and ends one above the highest, so ids without a row are
  // asked for too, as are unapproved and deleted rows; the id only marks a position.
  for (long id = first - 1; id <= last + 1; ++id)
    for (bool prev : {true, false})
      EXPECT_EQ(qw::call(r, "ReplacePrevNextArticle", Variant(id), "11", prev ? "Prev" : "Next").str(), walk(id, prev))
          << id << (prev ? " Prev" : " Next");
}

TEST_P(ArticlePagesTest, ArticleLabelsFromTheRow) {
  f.exec("UPDATE QW_Template SET TemplateContent = ? WHERE TemplateID = 300",
         {Variant("{$GetArticleSize}{$GetArticleContent}|{$GetArticleEditor}|{$GetArticleOrigin}|"
                  "{$GetArticleProperty}|{$GetArticleDate}|{$GetShowComment}{$GetWriteComment}|{$GetSubArticleTitle}")});
  addArticle("l1", "11", 300, "l1.html", Variant("http://out.example/a"), "t", "2006-03-03 10:00:00");
  // Changes = 1 makes the body count as an outside address. With Comment 0 both comment labels
  // give nothing, which is why the date is followed by two bars at once.
  f.exec("UPDATE QW_Article SET Changes = 1, Editor = NULL, Recommend = 1, Slide = 1, Rank = '3', SubTitle = NULL, "
         "Comment = 0 WHERE NewsID = 'l1'");
  build("l1");
  std::string p = site("/Article/news/l1.html");
  EXPECT_NE(p.find("<Span ID=\"ArticleContentArea\"><p><br><br><font color=red>本文章是链接外部文章内容。链接地址为：</font> "
                   "<a href=\"http://out.example/a\" target=\"_blank\">http://out.example/a</a></Span>|admin|本站原创|"
                   "<span title=\"推荐文章\""),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("幻</font></span>&nbsp;   3|2006年03月03日||"), std::string::npos) << p;

  // A link article's address is text in the page, and a script address links nowhere.
  const struct {
    const char* address;
    const char* link;
  } hostile[] = {
      {"javascript:alert(1)", "<a href=\"#\" target=\"_blank\">javascript:alert(1)</a>"},
      {"http://h.example/\"><script>alert(2)</script>",
       "<a href=\"http://h.example/&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;\" target=\"_blank\">"
       "http://h.example/&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;</a>"},
  };
  for (const auto& h : hostile) {
    // Changes is still 1 from above, so each new body is again treated as an address, and the same
    // file is rewritten and read again.
    f.exec("UPDATE QW_Article SET ArticleContent = ? WHERE NewsID = 'l1'", {Variant(h.address)});
    build("l1");
    p = site("/Article/news/l1.html");
    EXPECT_NE(p.find(h.link), std::string::npos) << p;
    EXPECT_EQ(p.find("<script>alert"), std::string::npos) << p;
  }
}

// Hostile markup as the cleaner writes it, published: the split at
// "[NextPage]", the article's labels and the site address replaced by "/"
// leave every page part with only the cleaner's markup, and split nothing
// but the one mark in the text.
TEST_P(ArticlePagesTest, CleanedHostileMarkupKeepsItsFormWhenPublished) {
  // With FsoWay 0 the site address is cut down in the text after the body was cleaned, so the
  // hostile forms below are built around that very address.
  f.exec("UPDATE QW_Config SET FsoWay = 0");
  f.exec("UPDATE QW_Template SET TemplateContent = ? WHERE TemplateID = 300",
         {Variant("<title>{$GetArticleTitle}</title>BEGIN{$GetArticleContent}END{$GetWriteComment}")});
  int n = 0;
  for (const char* form : qw::test::kHostileForms) {
    const std::string id = "h" + std::to_string(++n);
    // A plain first part, one mark, then the hostile text: exactly two pages are due whatever the
    // form contains.
    const std::string typed = "<p>正文<b>粗体</b></p>[NextPage]" + qw::test::hostileMarkup(form, "alert(1)", "http://x.com.cn/");
    addArticle(id, "11", 300, id + ".html", Variant(cms::ContentCleaner::clean(typed)));
    f.exec("UPDATE QW_Article SET Comment = 1 WHERE NewsID = ?", {Variant(id)});
    ASSERT_TRUE(build(id)) << form;
    for (int k = 1; k <= 2; ++k) {
      const std::string file = site("/Article/news/" + id + (k == 1 ? "" : "_" + std::to_string(k)) + ".html");
      // The two words fence off the body, so the check does not judge the template's own tags or
      // the comment form. The 5 below is the length of "BEGIN".
      const size_t begin = file.find("BEGIN"), end = file.find("END", begin);
      ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << form << " page " << k << ": " << file;
      const std::string part = file.substr(begin + 5, end - begin - 5);
      EXPECT_EQ(qw::test::notAllowListed(part), "") << form << " page " << k << ": " << part;
    }
    // A third file would mean that the hostile text had yielded a split mark of its own.
    EXPECT_EQ(site("/Article/news/" + id + "_3.html"), "(none)") << form;
  }
}

// The comment form of a published article posts in GB18030, as the
// console's forms do, so a visitor's characters outside GBK arrive as typed.
TEST_P(ArticlePagesTest, ThePublishedCommentFormPostsInGb18030) {
  f.exec("UPDATE QW_Template SET TemplateContent = ? WHERE TemplateID = 300", {Variant("{$GetWriteComment}")});
  addArticle("c1", "11", 300, "c1.html", Variant("正文"));
  // The form is written only for articles that allow comments, so the flag has to be set before
  // the build.
  f.exec("UPDATE QW_Article SET Comment = 1 WHERE NewsID = 'c1'");
  ASSERT_TRUE(build("c1"));
  const std::string p = site("/Article/news/c1.html");
  EXPECT_NE(p.find("<form accept-charset=\"GB18030\" name=\"form1\""), std::string::npos) << p;
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated, so without this line none
// of the tests above would execute.
QW_GENERATOR_ENGINES(ArticlePagesTest);

}  // namespace
}  // namespace qw::common::test
