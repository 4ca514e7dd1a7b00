// The collector's fast run in process: 1,000 GBK articles, each with a
// picture, on 50 numbered list pages of the fixture source site (loopback),
// stored into the site with their pictures copied. Measured against
// GetHttpPage fetching the same list pages, articles and pictures in the
// same run, so that (run - fetch) / fetch is what cutting, cleaning and
// storing cost beside the fetch; and the same run with 100,000 unrelated
// history rows in the run cache (the repeat test is a lookup, so the figure
// should not move). Counters: articles per second; CPU time per article is
// the benchmark's CPU time divided by 1,000.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "collect/Pages.h"
#include "collect/engine/HttpFetch.h"
#include "host/db/Connection.h"
#include "host/net/HttpClient.h"
#include "tests/support/CollectSourceSite.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;
constexpr int kLists = 50, kPerList = 20, kArticles = kLists * kPerList;

struct Bench {
  Bench() : source(qw::test::CollectSourceSite::Options{.lists = kLists, .perList = kPerList}) {
    qw::test::SiteFixture::useLinked(qw::collect::kPageTable);
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) "
           "VALUES ('101', 1, '新闻', 'news', '0', 1, 9)");
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    items.open(f.collectConnStr());
    auto columns = source.item("基准", "gbk", "", "101");
    columns["ListPaingType"] = Variant(2);
    columns["ListPaingStr2"] = Variant(source.url("/gbk/list_{$ID}.htm"));
    columns["ListPaingID1"] = Variant(1);
    columns["ListPaingID2"] = Variant(kLists);
    itemId = qw::test::CollectSourceSite::insertItem(items, columns);
  }

  // The launcher, then every step the refreshes lead to.
  void run() {
    qw::test::PageRequest post;
    post.method = "POST";
    post.path = "/admin/Collect/Collect_ItemCollection.asp";
    post.form = {{"Action", "Start"}, {"ItemIDS", std::to_string(itemId)}, {"CollecType", "1"}};
    std::string next = qw::test::CollectSourceSite::refreshTarget(
        f.harness().run("QW_Collect.Collect_ItemCollection", post).text);
    while (!next.empty())
      next = qw::test::CollectSourceSite::refreshTarget(
          f.harness().run("QW_Collect.Collect_ItemCollectFast", qw::test::CollectSourceSite::runRequest(next)).text);
  }

  void reset(long historyRows) {
    items.execute("DELETE FROM QW_History");
    f.exec("DELETE FROM QW_Article");
    std::filesystem::remove_all(f.siteRoot() / "BeyondPic");
    if (historyRows > 0) {
      items.beginTrans();
      for (long i = 0; i < historyRows; ++i)
        items.execute("INSERT INTO QW_History (ItemID, Title, NewsUrl, Result) VALUES (0, 'x', ?, 1)",
                      {Variant("http://elsewhere.example/" + std::to_string(i) + ".htm")});
      items.commitTrans();
    }
  }

  qw::test::SiteFixture f;
  qw::test::CollectSourceSite source;
  qw::db::Connection items;
  long itemId = 0;
};

void BM_FetchOnly(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    for (int l = 1; l <= kLists; ++l)
      benchmark::DoNotOptimize(qw::collect::HttpFetch::getPage(Variant(b.source.url("/gbk/list_" + std::to_string(l) + ".htm"))));
    for (int k = 1; k <= kArticles; ++k) {
      benchmark::DoNotOptimize(qw::collect::HttpFetch::getPage(Variant(b.source.url("/gbk/art" + std::to_string(k) + ".htm"))));
      qw::net::HttpClient pic;
      pic.open("GET", b.source.url("/pic/" + std::to_string(k) + ".gif"));
      pic.send();
      benchmark::DoNotOptimize(pic.responseBody());
    }
  }
  state.counters["articles/s"] = benchmark::Counter(double(kArticles) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FetchOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void runWith(benchmark::State& state, long history) {
  Bench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.reset(history);
    state.ResumeTiming();
    b.run();
  }
  const long stored = b.f.scalar("SELECT COUNT(*) FROM QW_Article").lng();
  if (stored != kArticles) state.SkipWithError(("stored " + std::to_string(stored)).c_str());
  state.counters["articles/s"] = benchmark::Counter(double(kArticles) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FastRun(benchmark::State& state) { runWith(state, 0); }
BENCHMARK(BM_FastRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_FastRun_History100k(benchmark::State& state) { runWith(state, 100000); }
BENCHMARK(BM_FastRun_History100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
