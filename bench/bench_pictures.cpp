// The picture channel's browser (Picture_Main) and paste (Picture_Paste) as
// the console calls them, through the page harness.
//
// Browser: the twin of bench_articles: a folder holding 100,000 picture
// groups, 20 a page, shown at page 1 and at page 4,000 in each of the four
// display modes, beside a folder of one page, on SQLite and, when
// QWCMS_TEST_PG names a server, on PostgreSQL (a schema of its own, dropped
// at the end). The list is counted and read a page at a time over the index
// (Tid, DelTF, AddDate, ID).
//
// Paste: a copy of a tree of 100 folders (one top folder and 99 below it)
// holding 5,000 groups, against the bare inserts of the same 100 folder and
// 5,000 group rows (one INSERT ... SELECT a row, as the copy makes them) in
// the same run; the copies are removed between iterations, outside the
// timing. The aim is a copy within 3x the bare inserts. A third run draws
// the groups' keys as the copy must (1,000 keys a second), the yardstick
// of the copy's own cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/db/Schema.h"
#include "picture/Pages.h"
#include "tests/support/SiteFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using qw::Variant;

constexpr int kGroups = 100000;
constexpr int kTreeFolders = 100, kTreeGroups = 5000;

void asSuper(qw::test::SiteFixture& f) {
  f.session().set("Name", Variant("admin"));
  f.session().set("SuperTF", Variant("1"));
  f.session().set("PicturePower", Variant("1"));
}

struct Site {
  qw::test::SiteFixture f;
  std::string pgBase, pgSchema, pgConn;
  explicit Site(bool postgres) {
    qw::test::SiteFixture::useLinked(qw::picture::kPageTable);
    asSuper(f);
    qw::db::Connection* db = &f.db();
    std::unique_ptr<qw::db::Connection> pg;
    if (postgres) {
      pgBase = std::getenv("QWCMS_TEST_PG");
      std::random_device rd;
      pgSchema = "qwb_pictures_" + std::to_string(rd() % 100000000);
      qw::db::Connection admin;
      admin.open(pgBase);
      admin.runScript("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
      admin.runScript("CREATE SCHEMA " + pgSchema);
      admin.close();
      pgConn = pgBase + " options='-csearch_path=" + pgSchema + ",public'";
      pg = std::make_unique<qw::db::Connection>();
      pg->open(pgConn);
      qw::db::applySchema(*pg, qw::test::sourceDir() / "schema", "site");
      f.application().values().set("ConnStr", Variant(pgConn));
      f.application().values().set("DataBaseType", Variant(1));
      db = pg.get();
    }
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) "
                "VALUES ('F', 2, 'big', 'big/', '0', 'F,', 1)");
    const std::string fill =
        postgres ? "INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, AddDate, Verific, Fname, PictureInput) "
                   "SELECT 'g' || i, 'F', 'title ' || i, '/p/' || i || '.jpg', TIMESTAMP '2020-01-01' + i * INTERVAL "
                   "'1 minute', i % 2, i || '.html', 'admin' FROM generate_series(1, ?) AS i"
                 : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, AddDate, Verific, Fname, PictureInput) "
                   "SELECT 'g' || i, 'F', 'title ' || i, '/p/' || i || '.jpg', datetime('2020-01-01', '+' || i || "
                   "' minutes'), i % 2, i || '.html', 'admin' FROM n";
    db->execute(fill, {Variant(kGroups)});
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) "
                "VALUES ('S', 2, 'small', 'small/', '0', 'S,', 1)");
    db->execute("UPDATE QW_Photo SET Tid = 'S' WHERE ID <= 20");
    db->runScript(postgres ? "VACUUM ANALYZE" : "ANALYZE");
  }
  ~Site() {
    if (pgSchema.empty()) return;
    qw::db::Pool::instance().drain(pgConn);
    qw::db::Connection admin;
    admin.open(pgBase);
    admin.runScript("DROP SCHEMA " + pgSchema + " CASCADE");
  }
  void show(const std::string& folder, const std::string& mode, const std::string& page) {
    auto r = f.harness().run("QW_Picture.Picture_Main",
                             {.path = "/admin/Picture/Picture_Main.asp",
                              .query = {{"ID", folder}, {"DisplayMode", mode}, {"page", page}}});
    if (r.status != 200 || r.text.find("PictureID=") == std::string::npos)
      throw std::runtime_error("the picture browser failed: " + r.text.substr(0, 300));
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

void BM_PictureBrowser(benchmark::State& state, bool pg, const char* folder, const char* page) {
  Site* s = pg ? postgres() : &sqlite();
  if (!s) {
    state.SkipWithError("QWCMS_TEST_PG is not set");
    return;
  }
  const std::string mode = std::to_string(state.range(0));
  for (auto _ : state) s->show(folder, mode, page);
}

#define QW_PICTURE_BENCH(name, pg, folder, page) \
  BENCHMARK_CAPTURE(BM_PictureBrowser, name, pg, folder, page)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)
QW_PICTURE_BENCH(SQLite_SmallFolder, false, "S", "1");
QW_PICTURE_BENCH(SQLite_Page1, false, "F", "1");
QW_PICTURE_BENCH(SQLite_Page4000, false, "F", "4000");
QW_PICTURE_BENCH(PostgreSQL_SmallFolder, true, "S", "1");
QW_PICTURE_BENCH(PostgreSQL_Page1, true, "F", "1");
QW_PICTURE_BENCH(PostgreSQL_Page4000, true, "F", "4000");

// The tree to copy: folder T with 99 sub-folders, 50 groups in each of the
// 100 folders; the destination D.
struct Tree {
  qw::test::SiteFixture f;
  std::vector<Variant> folderIds, groupIds;  // the source rows' ID, in copy order
  Tree() {
    qw::test::SiteFixture::useLinked(qw::picture::kPageTable);
    asSuper(f);
    auto& db = f.db();
    db.execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) "
               "VALUES ('T', 2, 'tree', 'tree/', '0', 'T,', 1), ('D', 2, 'dest', 'dest/', '0', 'D,', 1)");
    for (int i = 1; i < kTreeFolders; ++i) {
      const std::string id = "T" + std::to_string(i);
      db.execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ) VALUES (?, 2, ?, ?, 'T', ?, 2)",
                 {Variant(id), Variant("sub " + id), Variant("tree/" + id + "/"), Variant("T," + id + ",")});
    }
    db.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
               "INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, PicUrls, AddDate, Verific, Fname, PictureInput) "
               "SELECT 't' || i, CASE WHEN i % 100 = 0 THEN 'T' ELSE 'T' || (i % 100) END, 'title ' || i, "
               "'/p/t.jpg', 'a|/p/a.jpg|||b|/p/b.jpg', datetime('2020-01-01', '+' || i || ' minutes'), 1, "
               "i || '.html', 'admin' FROM n",
               {Variant(kTreeGroups)});
    db.runScript("ANALYZE");
    for (auto rs = db.query("SELECT ID FROM QW_Class WHERE TS LIKE 'T,%' ORDER BY ID"); !rs->eof(); rs->moveNext())
      folderIds.push_back(rs->field(0));
    for (auto rs = db.query("SELECT ID FROM QW_Photo WHERE PicID LIKE 't%' ORDER BY ID"); !rs->eof(); rs->moveNext())
      groupIds.push_back(rs->field(0));
  }
  // Removes everything below D.
  void clear() {
    auto& db = f.db();
    db.execute("DELETE FROM QW_Photo WHERE Tid IN (SELECT ID FROM QW_Class WHERE TS LIKE 'D,_%')");
    db.execute("DELETE FROM QW_Photo WHERE PicID LIKE 'bare%'");
    db.execute("DELETE FROM QW_Class WHERE TS LIKE 'D,_%' OR ID LIKE 'bare%'");
  }
};

Tree& tree() {
  static Tree t;
  return t;
}

void BM_PictureTreeCopy(benchmark::State& state) {
  Tree& t = tree();
  for (auto _ : state) {
    auto r = t.f.harness().run("QW_Picture.Picture_Paste",
                               {.path = "/admin/Picture/Picture_Paste.asp",
                                .query = {{"PasteTypeID", "2"}, {"DestFolderID", "D"}, {"SourceFolderID", "0"},
                                          {"FolderID", "T"}, {"ContentID", "0"}}});
    state.PauseTiming();
    const long long copied =
        t.f.scalar("SELECT COUNT(*) FROM QW_Photo WHERE Tid IN (SELECT ID FROM QW_Class WHERE TS LIKE 'D,_%')").lng();
    if (r.text.find("Picture_main.asp?ID=D") == std::string::npos || copied != kTreeGroups)
      throw std::runtime_error("the copy failed: " + r.text.substr(0, 300));
    t.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PictureTreeCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 100 folder and 5,000 group rows, each one INSERT ... SELECT of
// its source row, committed one by one as the copy commits them; `key`
// gives each group's key.
template <class Key>
void bareInserts(Tree& t, const char* groupFolder, Key key) {
  auto& db = t.f.db();
  long n = 0;
  for (const Variant& id : t.folderIds)
    db.execute("INSERT INTO QW_Class (ID, FolderName, TS, TN, TJ, Folder, Creater, CreateDate, ChannelID, DelTF, "
               "OrderID) SELECT ?, FolderName, TS, 'D', TJ, Folder, Creater, CreateDate, ChannelID, DelTF, OrderID "
               "FROM QW_Class WHERE ID = ?",
               {Variant("bare" + std::to_string(++n)), id});
  for (const Variant& id : t.groupIds)
    db.execute("INSERT INTO QW_Photo (PicID, Title, Tid, Fname, DelTF, OrderID, PhotoUrl, PicUrls, PictureContent, "
               "Verific, AddDate, PictureInput) SELECT ?, Title, ?, Fname, 0, 1, PhotoUrl, PicUrls, "
               "PictureContent, Verific, AddDate, PictureInput FROM QW_Photo WHERE ID = ?",
               {Variant(key(++n)), Variant(groupFolder), id});
}

void BM_BareInserts(benchmark::State& state) {
  Tree& t = tree();
  for (auto _ : state) {
    bareInserts(t, "D", [](long n) { return "bare" + std::to_string(n); });
    state.PauseTiming();
    t.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same inserts, each group's key drawn in the form the copy's keys
// take (the date and time digits and three random digits, drawn again while
// a row holds it): that form offers 1,000 keys a second, so 5,000 keys
// take some five seconds however the rows are written.
std::string drawnKey(qw::db::Connection& db, std::mt19937& random) {
  for (;;) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char key[32];
    std::snprintf(key, sizeof key, "%d%d%d%d%02d%02d%03u", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec, static_cast<unsigned>(random() % 1000));
    if (db.query("SELECT COUNT(*) FROM QW_Photo WHERE PicID = ?", {Variant(std::string(key))})->field(0).lng() == 0)
      return key;
  }
}

void BM_BareInsertsWithDrawnKeys(benchmark::State& state) {
  Tree& t = tree();
  std::mt19937 random(std::random_device{}());
  for (auto _ : state) {
    bareInserts(t, "bare", [&](long) { return drawnKey(t.f.db(), random); });
    state.PauseTiming();
    t.f.db().execute("DELETE FROM QW_Photo WHERE Tid = 'bare'");
    t.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareInsertsWithDrawnKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
