// A configuration lookup as the components make it: a new Connection object
// from the connection string (the pool hands it a warm physical
// connection), a one-row SELECT of a one-row table by its key, one field
// read by name, Close. Measured natively and late-bound, against a bare
// prepared-statement loop of the same query on the same database in the same
// run. PostgreSQL runs when QWCMS_TEST_PG holds a libpq connection string.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "host/page/HostComponents.h"
#include "host/com/Registry.h"
#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"

namespace {

// The wrapper benchmarks send this text to both databases. Only the bare libpq loop needs the $1
// form below, since PostgreSQL itself does not accept ? as a parameter mark.
const char* const kQuery = "SELECT * FROM QW_Config WHERE ID = ?";
const char* const kQueryPg = "SELECT * FROM QW_Config WHERE ID = $1";

// WebName must stay the second column: both bare loops read it by index 1, while the wrapper loops
// read it by name.
const char* const kTableSqlite =
    "CREATE TABLE QW_Config (ID INTEGER PRIMARY KEY, WebName TEXT COLLATE NOCASE,"
    " WebUrl TEXT COLLATE NOCASE, WebEmail TEXT COLLATE NOCASE, IsOpen BOOLEAN, Hits INTEGER,"
    " Updated DATETIME, Notes TEXT COLLATE NOCASE)";
const char* const kTablePg =
    "CREATE TABLE QW_Config (ID integer PRIMARY KEY, WebName citext, WebUrl citext,"
    " WebEmail citext, IsOpen boolean, Hits integer, Updated timestamp, Notes citext)";
const char* const kRow =
    "INSERT INTO QW_Config VALUES (1, '演示网站', 'http://127.0.0.1/', 'web@example.com', 1, 42,"
    " '2024-01-02 03:04:05', 'notes')";

// For PostgreSQL connStr and raw hold the same string; for SQLite raw is a plain file path and
// schema stays empty.
struct Database {
  std::string connStr;  // for the wrapper
  std::string raw;      // sqlite path or libpq conninfo for the bare loop
  std::string schema;   // PostgreSQL schema to drop at the end
};

// Built on first use and shared by all SQLite benchmarks. The random suffix gives each process a
// directory of its own, which cleanUp removes whole.
Database& sqliteDb() {
  static Database db = [] {
    Database d;
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("qwcms-bench-db-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    d.raw = (dir / "bench.db").string();
    d.connStr = "Provider=SQLite;Data Source=" + d.raw;
    qw::db::Connection c;
    c.open(d.connStr);
    c.runScript(kTableSqlite);
    c.runScript(kRow);
    return d;
  }();
  return db;
}

// Returns null when the variable is unset or empty, and the static keeps that answer for the whole
// process. Callers must test for it.
Database* pgDb() {
  static Database* db = []() -> Database* {
    const char* base = std::getenv("QWCMS_TEST_PG");
    if (!base || !*base) return nullptr;
    auto* d = new Database;
    d->schema = "qwbench_" + std::to_string(std::random_device{}());
    // Appending an option works only if the variable holds the key=value form, not a URI. The new
    // schema comes first in the search path, so the unqualified QW_Config is created and found
    // there; public follows because the citext type lives in it.
    d->raw = std::string(base) + " options='-csearch_path=" + d->schema + ",public'";
    d->connStr = d->raw;
    qw::db::Connection admin;
    admin.open(base);
    admin.runScript("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
    admin.runScript("CREATE SCHEMA " + d->schema);
    qw::db::Connection c;
    c.open(d->connStr);
    c.runScript(kTablePg);
    // PostgreSQL does not take an integer for a boolean column. The seven characters ", 1, 42"
    // become ", true, 42", which changes IsOpen and leaves the leading ID of 1 alone.
    c.runScript(std::string(kRow).replace(std::string(kRow).find(", 1, 42"), 7, ", true, 42"));
    return d;
  }();
  return db;
}

void lookupNative(benchmark::State& state, const Database& db) {
  std::string name;
  for (auto _ : state) {
    // Creating, opening and closing the connection inside the loop is the point of the
    // measurement: each pass pays for the pool's hand-over as well as the query.
    qw::db::Connection c;
    c.open(db.connStr);
    auto rs = c.query(kQuery, {qw::Variant(1)});
    name = rs->field("webname").str();
    c.close();
    benchmark::DoNotOptimize(name);
  }
}

void lookupLateBound(benchmark::State& state, const Database& db) {
  // Registration has to come before create() can find "ADODB.Connection" by name, and it stays
  // outside the timed loop.
  qw::registerHostComponents();
  std::string name;
  for (auto _ : state) {
    qw::Variant c = qw::com::Registry::instance().create("ADODB.Connection");
    qw::call(c, "Open", db.connStr);
    qw::Variant rs = qw::call(c, "Execute", kQuery, 1);
    name = qw::get(rs, "", "WebName").str();
    qw::call(c, "Close");
    benchmark::DoNotOptimize(name);
  }
}

void BM_Sqlite_Bare(benchmark::State& state) {
  sqlite3* db = nullptr;
  // Calling sqliteDb() here also creates the file when this benchmark runs first; the open flags
  // alone would not create it.
  sqlite3_open_v2(sqliteDb().raw.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(db, kQuery, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  std::string name;
  for (auto _ : state) {
    sqlite3_bind_int(stmt, 1, 1);
    while (sqlite3_step(stmt) == SQLITE_ROW)
      name.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                  static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    // Without the reset, the next pass could not bind: SQLite refuses a bind on a statement that
    // has been stepped and not reset.
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(name);
  }
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

void BM_Sqlite_Connection(benchmark::State& state) { lookupNative(state, sqliteDb()); }
void BM_Sqlite_LateBound(benchmark::State& state) { lookupLateBound(state, sqliteDb()); }

void BM_Pg_Bare(benchmark::State& state) {
  Database* d = pgDb();
  if (!d) {
    state.SkipWithError("QWCMS_TEST_PG is not set");
    for (auto _ : state) {
    }
    return;
  }
  PGconn* conn = PQconnectdb(d->raw.c_str());
  // Prepared once, outside the loop, so each pass sends only the name "cfg" and the value. With no
  // types given, the server infers integer for $1 from the ID column and parses the text "1".
  PQclear(PQprepare(conn, "cfg", kQueryPg, 0, nullptr));
  const char* values[] = {"1"};
  std::string name;
  for (auto _ : state) {
    PGresult* r = PQexecPrepared(conn, "cfg", 1, values, nullptr, nullptr, 0);
    if (PQntuples(r) == 1) name.assign(PQgetvalue(r, 0, 1), static_cast<size_t>(PQgetlength(r, 0, 1)));
    PQclear(r);
    benchmark::DoNotOptimize(name);
  }
  PQfinish(conn);
}

void BM_Pg_Connection(benchmark::State& state) {
  Database* d = pgDb();
  if (!d) {
    state.SkipWithError("QWCMS_TEST_PG is not set");
    for (auto _ : state) {
    }
    return;
  }
  lookupNative(state, *d);
}

void BM_Pg_LateBound(benchmark::State& state) {
  Database* d = pgDb();
  if (!d) {
    state.SkipWithError("QWCMS_TEST_PG is not set");
    for (auto _ : state) {
    }
    return;
  }
  lookupLateBound(state, *d);
}

// The order matters: draining the pool first closes the idle connections, so none still holds the
// database file or the schema when they are removed. The schema is dropped through the base
// connection string, and CASCADE takes its table along.
void cleanUp() {
  qw::db::Pool::instance().drain();
  std::filesystem::remove_all(std::filesystem::path(sqliteDb().raw).parent_path());
  if (Database* d = pgDb()) {
    qw::db::Connection admin;
    admin.open(std::getenv("QWCMS_TEST_PG"));
    admin.runScript("DROP SCHEMA " + d->schema + " CASCADE");
  }
}

BENCHMARK(BM_Sqlite_Bare)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Sqlite_Connection)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Sqlite_LateBound)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Pg_Bare)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Pg_Connection)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Pg_LateBound)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// Written out instead of BENCHMARK_MAIN() so that cleanUp can run once every benchmark has
// finished with the shared databases.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cleanUp();
  return 0;
}
