// The page generator on a realistic site (SQLite, the test site fixture):
// 10,000 articles in 20 folders, each built straight through
// QW_Common.Refresh (RefreshArticleContent with the article's row, one
// generator for the run, as a publishing run of many pages uses it). The
// content template holds site values, a breadcrumb, the 10 newest of the
// folder, previous/next links, two stored labels and a snippet. The same
// bytes are then written raw (temporary file and rename, no generator) in
// the same run, so the ratio shows what the generator adds to the write.
//
// The breadcrumb and the list are the real label functions; the
// content-template cache renders them once per folder.
//
// Two orders: grouped (a folder's pages in a row, one generator for the
// run) and the chain's (folders interleaved, each page a new request with a
// new generator, as the publishing chain builds them), both printed.
//
// Counters: pages_per_s, cpu_ms_per_page (the benchmark's CPU time per
// iteration is per page), peak_rss_kib, and rss_growth_kib from the first
// thousand pages to the last (flat: rows are streamed, templates and labels
// read once per run).
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Pages.h"
#include "common/generator/Refresh.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/AtomicFile.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

constexpr int kArticles = 10000;
constexpr int kFolders = 20;

long currentRssKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

struct Site {
  qw::test::SiteFixture f;
  std::vector<std::string> paths;  // site path of every article's page

  Site() {
    qw::test::SiteFixture::useLinked(qw::common::kPageTable);
    f.exec("UPDATE QW_Config SET WebUrl = 'http://www.example.com.cn', PublishInfo = 'qwcms', FsoWay = 0");
    std::string tpl =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
        "<title>{$GetArticleTitle} - {$GetSiteTitle}</title></head><body>\r\n"
        "<div class=\"top\">{$GetSiteLogo} {$GetSiteName} {$GetSiteUrl}</div>{LB_导航}\r\n"
        "<div class=\"path\">{$GetLocation(false,>>,0,,0,)}</div>\r\n"
        "<div class=\"main\"><h1>{$GetArticleTitle}</h1><p>{$GetArticleAuthor} {$GetArticleDate}</p>"
        "{$GetArticleContent}<p>上一篇：{$GetPrevArticle}</p><p>下一篇：{$GetNextArticle}</p></div>\r\n"
        "<div class=\"side\">{$GetArticleList(-1,false,false,true,0,10,20,30,AddDate Desc,1,false,0,,0,,,1,left,,)}"
        "{JS_公告}</div>\r\n{LB_页脚}</body></html>\r\n";
    tpl += std::string(6000, ' ');  // a template of a realistic size
    f.exec(
        "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateContent) "
        "VALUES (300, '内容页', 3, 1, 0, ?)",
        {Variant(tpl)});
    f.exec(
        "INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_导航}', 1, "
        "'<div class=\"nav\"><a href=\"{$GetSiteUrl}\">首页</a> | <a href=\"{$GetSiteUrl}Article/\">文章</a></div>')");
    f.exec(
        "INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('2', '{LB_页脚}', 1, "
        "'<div class=\"foot\">{$GetCopyRight} {$GetWebmaster}</div>')");
    f.exec(
        "INSERT INTO QW_JSFile (JSID, JSName, JSFileName, JSType, JSConfig) VALUES ('1', '{JS_公告}', 'gg.js', 1, "
        "'GetExtJS,公告')");
    for (int k = 0; k < kFolders; ++k)
      f.exec(
          "INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, ArticleTemplateID) VALUES (?, 1, ?, ?, "
          "'0', ?, 300)",
          {Variant(std::to_string(100 + k)), Variant("栏目" + std::to_string(k)),
           Variant("f" + std::to_string(k) + "/"), Variant(std::to_string(100 + k) + ",")});
    std::string body;
    for (int i = 0; i < 30; ++i)
      body +=
          "<p>这是一篇文章的正文，写得很长，有很多字。The body of an article, line " + std::to_string(i) + ".</p>\r\n";
    f.exec("BEGIN");
    for (int i = 0; i < kArticles; ++i) {
      int folder = i / (kArticles / kFolders);  // articles of a folder in a row, as a folder's run builds them
      std::string fname = "2024/" + std::to_string(i) + ".html";
      f.exec(
          "INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, AddDate, "
          "Author) VALUES (?, ?, ?, ?, 1, 300, ?, ?, '作者')",
          {Variant("n" + std::to_string(i)), Variant(std::to_string(100 + folder)),
           Variant("文章标题 " + std::to_string(i)), Variant(body), Variant(fname), Variant("2024-01-01 00:00:00")});
      paths.push_back("/Article/f" + std::to_string(folder) + "/" + fname);
    }
    f.exec("COMMIT");
  }
};

Site& site() {
  static Site s;
  return s;
}

void BM_GenerateArticlePages(benchmark::State& state) {
  Site& s = site();
  auto page = s.f.page();
  Variant refresh(page.create("QW_Common.Refresh"));
  auto& native = *qw::as<qw::common::Refresh>(refresh);
  long id = 0, rssAtThousand = 0;
  for (auto _ : state) {
    ++id;
    auto rs = native.db().query("SELECT * FROM QW_Article WHERE ID = ?", {Variant(id)});
    if (!qw::call(refresh, "RefreshArticleContent", Variant(std::static_pointer_cast<qw::Dispatch>(rs))).boolean())
      throw std::runtime_error("no page written");
    if (id == 1000) rssAtThousand = currentRssKiB();
  }
  state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(id), benchmark::Counter::kIsRate);
  state.counters["peak_rss_kib"] = static_cast<double>(qw::test::peakRssKiB());
  state.counters["rss_growth_kib"] = static_cast<double>(currentRssKiB() - rssAtThousand);
}
BENCHMARK(BM_GenerateArticlePages)->Iterations(kArticles)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The chain's order: the folders interleaved, and every page a request of
// its own with a new generator, as a publishing chain's steps are.
void BM_GenerateArticlePagesInChainOrder(benchmark::State& state) {
  Site& s = site();
  const int perFolder = kArticles / kFolders;
  long k = 0;
  for (auto _ : state) {
    const long id = (k % kFolders) * perFolder + (k / kFolders) % perFolder + 1;
    ++k;
    auto page = s.f.page();
    Variant refresh(page.create("QW_Common.Refresh"));
    auto& native = *qw::as<qw::common::Refresh>(refresh);
    auto rs = native.db().query("SELECT * FROM QW_Article WHERE ID = ?", {Variant(id)});
    if (!qw::call(refresh, "RefreshArticleContent", Variant(std::static_pointer_cast<qw::Dispatch>(rs))).boolean())
      throw std::runtime_error("no page written");
  }
  state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(k), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateArticlePagesInChainOrder)->Iterations(kArticles)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same bytes written raw: read back once, then one whole-file write per page.
void BM_RawWriteSameBytes(benchmark::State& state) {
  Site& s = site();
  std::vector<std::string> bytes;
  bytes.reserve(s.paths.size());
  for (const auto& p : s.paths) {
    std::ifstream in(s.f.siteRoot() / p.substr(1), std::ios::binary);
    bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.back().empty()) throw std::runtime_error("run BM_GenerateArticlePages first");
  }
  size_t i = 0;
  for (auto _ : state) {
    qw::fs::AtomicFile file((s.f.siteRoot() / s.paths[i].substr(1)).string());
    file.write(bytes[i]);
    file.commit();
    i = (i + 1) % bytes.size();
  }
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawWriteSameBytes)->Iterations(kArticles)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
