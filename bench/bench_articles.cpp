// The article browser (Article_Main) as the console calls it, through the
// page harness: a folder holding 100,000 articles, 20 a page, shown at
// page 1 and at page 4,000 in each of the four display modes, on SQLite
// (the test site fixture) and, when QWCMS_TEST_PG names a server, on
// PostgreSQL (a schema of its own, dropped at the end). The browser counts
// the folder's sub-folders and articles and reads one page of each with
// LIMIT/OFFSET over the index in the list's order (Tid, DelTF, AddDate), so
// page 4,000 costs the count and the offset's walk of the index, never a
// read of the rows before it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "article/Pages.h"
#include "host/db/Connection.h"
#include "bench/support/BenchSite.h"
#include "tests/support/SiteFixture.h"

namespace {

using qw::Variant;

constexpr int kArticles = 100000;

struct Site {
  qw::bench::BenchSite site;
  qw::test::SiteFixture& f = site.f;
  explicit Site(bool postgres) : site(qw::article::kPageTable, postgres, "qwb_articles_") {
    qw::db::Connection* db = &site.db();
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) "
                "VALUES ('F', 1, 'big', 'big/', '0', 'F,', 1)");
    const std::string fill =
        postgres ? "INSERT INTO QW_Article (NewsID, Tid, Title, SubTitle, AddDate, Verific, Fname, ArticleInput) "
                   "SELECT 'n' || i, 'F', 'title ' || i, '', TIMESTAMP '2020-01-01' + i * INTERVAL '1 minute', i % 2, "
                   "i || '.html', 'admin' FROM generate_series(1, ?) AS i"
                 : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO QW_Article (NewsID, Tid, Title, SubTitle, AddDate, Verific, Fname, ArticleInput) "
                   "SELECT 'n' || i, 'F', 'title ' || i, '', datetime('2020-01-01', '+' || i || ' minutes'), i % 2, "
                   "i || '.html', 'admin' FROM n";
    db->execute(fill, {Variant(kArticles)});
    // A folder of one page, the yardstick of the ratios.
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) "
                "VALUES ('S', 1, 'small', 'small/', '0', 'S,', 1)");
    db->execute("UPDATE QW_Article SET Tid = 'S' WHERE ID <= 20");
    db->runScript(postgres ? "VACUUM ANALYZE" : "ANALYZE");
  }
  void show(const std::string& folder, const std::string& mode, const std::string& page) {
    auto r = f.harness().run("QW_Article.Article_Main",
                             {.path = "/admin/Article/Article_Main.asp",
                              .query = {{"ID", folder}, {"DisplayMode", mode}, {"page", page}}});
    if (r.status != 200 || r.text.find("ArticleID=") == std::string::npos)
      throw std::runtime_error("the article browser failed: " + r.text.substr(0, 300));
  }
};

Site& sqlite() {
  static Site s(false);
  return s;
}

Site* postgres() {
  static std::unique_ptr<Site> s = [] {
    const char* pg = std::getenv("QWCMS_TEST_PG");
    return pg && *pg ? std::make_unique<Site>(true) : nullptr;
  }();
  return s.get();
}

void BM_ArticleBrowser(benchmark::State& state, bool pg, const char* folder, const char* page) {
  Site* s = pg ? postgres() : &sqlite();
  if (!s) {
    state.SkipWithError("QWCMS_TEST_PG is not set");
    return;
  }
  const std::string mode = std::to_string(state.range(0));
  for (auto _ : state) s->show(folder, mode, page);
}

#define QW_ARTICLE_BENCH(name, pg, folder, page) \
  BENCHMARK_CAPTURE(BM_ArticleBrowser, name, pg, folder, page)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)
QW_ARTICLE_BENCH(SQLite_SmallFolder, false, "S", "1");
QW_ARTICLE_BENCH(SQLite_Page1, false, "F", "1");
QW_ARTICLE_BENCH(SQLite_Page4000, false, "F", "4000");
QW_ARTICLE_BENCH(PostgreSQL_SmallFolder, true, "S", "1");
QW_ARTICLE_BENCH(PostgreSQL_Page1, true, "F", "1");
QW_ARTICLE_BENCH(PostgreSQL_Page4000, true, "F", "4000");

}  // namespace

BENCHMARK_MAIN();
