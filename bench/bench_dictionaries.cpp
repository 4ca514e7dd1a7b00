// The keyword list (Article_KeyWordList) as the console calls it, through
// the page harness on a fresh SQLite site with 20 keywords, over 10,000 and
// over 100,000 articles. Its use figures come for the whole page from one
// pass over the articles' KeyWords (each row tested against the page's 20
// patterns), so the page costs a small multiple of one LIKE scan of the
// column, measured beside it on the same site, and beside the two queries
// per keyword (40 scans) it replaces. The download channel's list, a row
// of the same engine, runs over 50,000 downloads beside one scan of theirs.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "article/Pages.h"
#include "cms/Dictionaries.h"
#include "cms/DictionaryList.h"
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

// The download keyword list, the engine's row linked in under its program
// identifier, over `downloads` downloads with 20 keywords of channel 3.
struct DownSite {
  qw::test::SiteFixture f;
  explicit DownSite(int downloads) {
    using List = qw::cms::DictionaryPageOf<qw::cms::DictionaryList, qw::cms::DictionaryId::DownKeyWord>;
    qw::test::SiteFixture::useLinked<List>("QW_DownLoad.Down_KeyWordList");
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    f.exec("BEGIN");
    for (int k = 0; k < 20; ++k)
      f.exec("INSERT INTO QW_KeyWords (ID, KeyText, ChannelID, AddDate) VALUES (?, ?, 3, ?)",
             {Variant("2020" + std::to_string(200000 + k)), Variant("软" + std::to_string(k)),
              Variant("2020-01-01 00:00:" + std::to_string(10 + k))});
    for (int i = 0; i < downloads; ++i)
      f.exec("INSERT INTO QW_DownLoad (DownID, Title, KeyWords, AddDate) VALUES (?, 't', ?, '2021-01-01 00:00:00')",
             {Variant("d" + std::to_string(i)), Variant("软" + std::to_string(i % 37) + "|工具|软" + std::to_string(i % 53))});
    f.exec("COMMIT");
  }
  void list() {
    auto r = f.harness().run("QW_DownLoad.Down_KeyWordList", {.path = "/admin/DownLoad/Down_KeyWordList.asp"});
    if (r.status != 200 || !r.contains("KeyWordID=")) throw std::runtime_error("the download list failed");
  }
  void oneScan() {
    auto rs = f.query("SELECT COUNT(*) FROM QW_DownLoad WHERE KeyWords LIKE ?", {Variant("%软7%")});
    benchmark::DoNotOptimize(rs->field(size_t{0}).lng());
  }
};

DownSite& downSite() {
  static std::unique_ptr<DownSite> s;
  if (!s) s = std::make_unique<DownSite>(50000);
  return *s;
}

void BM_DownKeyWordList(benchmark::State& state) {
  DownSite& s = downSite();
  for (auto _ : state) s.list();
}
BENCHMARK(BM_DownKeyWordList)->Unit(benchmark::kMillisecond);

void BM_OneDownKeyWordsScan(benchmark::State& state) {
  DownSite& s = downSite();
  for (auto _ : state) s.oneScan();
}
BENCHMARK(BM_OneDownKeyWordsScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
