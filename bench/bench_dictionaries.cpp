// The keyword list (Article_KeyWordList) as the console calls it, through
// the page harness on a fresh SQLite site with 20 keywords, over 10,000 and
// over 100,000 articles. Its use figures come for the whole page from one
// pass over the articles' KeyWords (each row tested against the page's 20
// patterns), so the page costs a small multiple of one LIKE scan of the
// column, measured beside it on the same site, and beside the two queries
// per keyword (40 scans) it replaces.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "article/Pages.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

struct Site {
  qw::test::SiteFixture f;
  explicit Site(int articles) {
    qw::test::SiteFixture::useLinked(qw::article::kPageTable);
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    f.exec("BEGIN");
    for (int k = 0; k < 20; ++k)
      f.exec("INSERT INTO QW_KeyWords (ID, KeyText, ChannelID, AddDate) VALUES (?, ?, 1, ?)",
             {Variant("2020" + std::to_string(100000 + k)), Variant("词" + std::to_string(k)),
              Variant("2020-01-01 00:00:" + std::to_string(10 + k))});
    for (int i = 0; i < articles; ++i)
      f.exec("INSERT INTO QW_Article (NewsID, Title, KeyWords, AddDate) VALUES (?, 't', ?, '2021-01-01 00:00:00')",
             {Variant("n" + std::to_string(i)),
              Variant("词" + std::to_string(i % 37) + "|其他|词" + std::to_string(i % 53))});
    f.exec("COMMIT");
  }
  void list() {
    auto r = f.harness().run("QW_Article.Article_KeyWordList", {.path = "/admin/Article/Article_KeyWordList.asp"});
    if (r.status != 200 || !r.contains("KeyWordID=")) throw std::runtime_error("the list failed");
  }
  // The use figures as two queries per keyword (a count and the newest
  // use), 40 scans a page: the baseline the one pass replaces.
  void perKeywordQueries() {
    for (int k = 0; k < 20; ++k) {
      const Variant pattern("%词" + std::to_string(k) + "%");
      benchmark::DoNotOptimize(f.query("SELECT COUNT(*) FROM QW_Article WHERE KeyWords LIKE ?", {pattern})->eof());
      benchmark::DoNotOptimize(
          f.query("SELECT AddDate FROM QW_Article WHERE KeyWords LIKE ? ORDER BY AddDate DESC LIMIT 1", {pattern})->eof());
    }
  }
  void oneScan() {
    auto rs = f.query("SELECT COUNT(*) FROM QW_Article WHERE KeyWords LIKE ?", {Variant("%词7%")});
    benchmark::DoNotOptimize(rs->field(size_t{0}).lng());
  }
};

Site& site(int articles) {
  static std::unique_ptr<Site> small, large;
  auto& s = articles == 10000 ? small : large;
  if (!s) s = std::make_unique<Site>(articles);
  return *s;
}

void BM_KeyWordList(benchmark::State& state) {
  Site& s = site(static_cast<int>(state.range(0)));
  for (auto _ : state) s.list();
}
BENCHMARK(BM_KeyWordList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PerKeywordQueries(benchmark::State& state) {
  Site& s = site(static_cast<int>(state.range(0)));
  for (auto _ : state) s.perKeywordQueries();
}
BENCHMARK(BM_PerKeywordQueries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OneKeyWordsScan(benchmark::State& state) {
  Site& s = site(static_cast<int>(state.range(0)));
  for (auto _ : state) s.oneScan();
}
BENCHMARK(BM_OneKeyWordsScan)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
