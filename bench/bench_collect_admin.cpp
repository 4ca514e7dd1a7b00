// The collector administration in process, on the test site fixture:
// - the import of 5,000 waiting articles (Collect_IntoBase) against a bare
//   insert into the site and delete from the collector of the same rows
//   (no duplicate test, no lock, no cleaning, no transaction of its own);
//   counter s_per_article;
// - the history list with 100,000 rows: page 1 and the last page, all and
//   filtered by success (the paging is in the query).
#include <benchmark/benchmark.h>

#include <string>

#include "collect/Pages.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;
// The import's success text is checked against this number and the per-article counter divides by
// it, so both follow when it changes.
constexpr int kArticles = 5000;
constexpr int kHistory = 100000;

// Holds the test site and a second connection to the collector's own database. Both databases have
// a table named QW_Article: f.exec reaches the site's, items.execute the collector's waiting rows.
struct Bench {
  // The folder inserted here has the ID '101' that every waiting article carries as its Tid. The
  // two session values log in an administrator before any page is requested.
  Bench() {
    qw::test::SiteFixture::useLinked(qw::collect::kPageTable);
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) "
           "VALUES ('101', 1, '新闻', 'news', '0', 1, 9)");
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant("1"));
    items.open(f.collectConnStr());
  }
  // Restores the same starting point before each import: the site without articles and the
  // collector with 5,000 waiting ones. The site must be emptied too, because titles and NewsIDs
  // repeat from one call to the next and the import tests for duplicates. Callers pause the timer
  // around it.
  void waiting() {
    f.exec("DELETE FROM QW_Article");
    items.execute("DELETE FROM QW_Article");
    items.beginTrans();
    for (int i = 0; i < kArticles; ++i)
      items.execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Author, Origin, Verific, OrderID, "
                    "AddDate, Fname) VALUES (?, '101', ?, ?, '作者', '来源', 1, 1, '2026-12-01 10:00:00', 'a.html')",
                    {Variant("k" + std::to_string(i)), Variant("标题" + std::to_string(i)),
                     Variant("<p>正文" + std::to_string(i) + "<img src=\"http://x/" + std::to_string(i) + ".gif\"></p>")});
    items.commitTrans();
  }
  qw::test::PageResult page(const std::string& name, qw::test::Fields query) {
    qw::test::PageRequest r;
    r.path = "/admin/Collect/" + name + ".asp";
    r.query = std::move(query);
    return f.harness().run("QW_Collect." + name, r);
  }

  // Declared before items, so it is destroyed after it: the collector connection closes while the
  // fixture still exists.
  qw::test::SiteFixture f;
  qw::db::Connection items;
};

// Seconds per article of one iteration.
void perArticle(benchmark::State& state) {
  // The rate is articles times iterations over time, and kInvert turns it round. Three iterations
  // taking 6 s in total give 15,000 / 6 = 2,500 articles per second, shown as 0.0004 s per
  // article.
  state.counters["s_per_article"] = benchmark::Counter(
      kArticles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Bench& bench() {
  static Bench b;
  return b;
}

void BM_Import(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.waiting();
    state.ResumeTiming();
    auto r = b.page("Collect_IntoBase", {{"Page", "1"}});
    // A page that answers but stores fewer articles would look fast, so the reported count must be
    // there or the run is marked as an error.
    if (r.text.find("成功入库 " + std::to_string(kArticles)) == std::string::npos) state.SkipWithError(r.text.c_str());
  }
  perArticle(state);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareInsertAndDelete(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.waiting();
    state.ResumeTiming();
    auto& site = b.f.db();
    auto rs = b.items.query("SELECT ID, NewsID, Tid, Title, ArticleContent, Author, Origin, Verific, AddDate, Fname "
                            "FROM QW_Article ORDER BY ID");
    for (; !rs->eof(); rs->moveNext()) {
      // OrderID is written as the constant 1, the value waiting() gives every row, so the SELECT
      // leaves it out.
      site.execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Author, Origin, Verific, AddDate, Fname, "
                   "OrderID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                   {rs->field("NewsID"), rs->field("Tid"), rs->field("Title"), rs->field("ArticleContent"),
                    rs->field("Author"), rs->field("Origin"), rs->field("Verific"), rs->field("AddDate"),
                    rs->field("Fname")});
      b.items.execute("DELETE FROM QW_Article WHERE ID = ?", {rs->field("ID")});
    }
  }
  perArticle(state);
}
BENCHMARK(BM_BareInsertAndDelete)->Unit(benchmark::kMillisecond)->Iterations(3);

// The library enters BM_HistoryList several times, for each argument pair and while it settles the
// iteration count. The static flag keeps the table at 100,000 rows instead of adding as many again
// on each entry. Result is false when i divides by 3, so 33,334 rows fail and 66,666 pass the
// success filter.
void fillHistory(Bench& b) {
  static bool done = false;
  if (done) return;
  done = true;
  b.items.beginTrans();
  for (int i = 0; i < kHistory; ++i)
    b.items.execute("INSERT INTO QW_History (ItemID, ChannelID, ClassID, Title, NewsUrl, Result) VALUES "
                    "(1, 1, '101', ?, ?, ?)",
                    {Variant("标题" + std::to_string(i)), Variant("http://x/" + std::to_string(i) + ".htm"),
                     Variant(i % 3 != 0)});
  b.items.commitTrans();
}

void BM_HistoryList(benchmark::State& state) {
  Bench& b = bench();
  fillHistory(b);
  const bool last = state.range(0) == 1, filtered = state.range(1) == 1;
  qw::test::Fields q{{"page", last ? "32767" : "1"}};
  if (filtered) q.emplace_back("Action", "Succeed");
  for (auto _ : state) {
    auto r = b.page("Collect_ItemHistory", q);
    if (r.text.find("HistoryID=") == std::string::npos) state.SkipWithError("no rows");
  }
}
// The first argument picks the page (1 is the last), the second the filter: {1, 0} is the last
// page of all rows, {0, 1} the first page of successes.
BENCHMARK(BM_HistoryList)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
