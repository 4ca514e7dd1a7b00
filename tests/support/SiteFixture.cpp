/*
 * Gives each test its own copy of databases that are built once per process. The first fixture
 * triggers the shared setup, which registers the components and makes two SQLite template files;
 * each fixture then copies these and puts their connection strings into the Application values
 * that its pages read. usePostgres() swaps both strings for schemas on a server, so it has to run
 * before rows are arranged. Teardown lets connections go first, then drops the schemas, and the
 * folder goes last.
 */
#include "tests/support/SiteFixture.h"

#include <cstdlib>
#include <mutex>

#include "host/page/HostComponents.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Connection.h"
#include "host/db/DbTestFixture.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/db/Schema.h"
#include "host/text/CodePage.h"

namespace qw::test {

namespace {

std::string sqliteConnStr(const std::filesystem::path& file) {
  return "Provider=SQLite;Data Source=" + file.string();
}

// Built once per test process: the host's components, the built modules'
// classes, template databases that each fixture copies (applying the
// schema for every test would cost more than the test), and a key for the
// stored secrets, as the server sets one before serving.
struct ProcessSetup {
  // As part of a static object this folder lives until the process ends, so later fixtures can
  // still copy the templates.
  TempDir dir;
  std::filesystem::path siteDb, collectDb;

  ProcessSetup() {
    crypto::SecretBox::setKey(std::string(crypto::SecretBox::kKeyBytes, '\x42'));
    registerHostComponents();
    registerBuiltModules();
    siteDb = makeDatabase("site");
    collectDb = makeDatabase("collect");
  }

  void registerBuiltModules() {
    // With an error code, a missing lib folder gives an empty loop instead of an exception.
    std::error_code ec;
    std::filesystem::path registry = dir / "registry.txt";
    for (const auto& entry : std::filesystem::directory_iterator(buildDir() / "lib", ec)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("QW_", 0) != 0 || entry.path().extension() != ".so") continue;
      std::string error;
      com::Registry::registerModule(entry.path().string(), registry.string(), false, error);
    }
    if (std::filesystem::exists(registry)) com::Registry::instance().loadFile(registry.string());
  }

  std::filesystem::path makeDatabase(const std::string& db) {
    std::filesystem::path file = dir / (db + ".db");
    std::string cs = sqliteConnStr(file);
    {
      // The inner block ends this connection before the pool is drained.
      db::Connection conn;
      conn.open(cs);
      db::applySchema(conn, sourceDir() / "schema", db);
    }
    // Closing the pooled connections folds the journal into the file, so
    // the file alone is the whole database.
    db::Pool::instance().drain(cs);
    return file;
  }
};

ProcessSetup& processSetup() {
  // A local static is built at the first call, once even with several threads; if its constructor
  // throws, the next call tries again.
  static ProcessSetup setup;
  return setup;
}

}  // namespace

SitePage& SitePage::session(std::string_view name, Variant value) {
  ctx_->Session().set(name, std::move(value));
  return *this;
}

SitePage& SitePage::application(std::string_view name, Variant value) {
  ctx_->Application().set(name, std::move(value));
  return *this;
}

const std::string& SitePage::output() {
  // finish() runs only at the first call. The bytes are decoded by the response's own charset, and
  // read as code page 936 when that fails.
  if (!finished_) {
    finished_ = true;
    Response& r = ctx_->Response();
    r.finish();
    std::string text;
    if (!text::decode(r.sentBytes(), r.charset(), text)) text = text::fromCp936(r.sentBytes());
    output_ = std::move(text);
  }
  return output_;
}

SiteFixture::SiteFixture()
    : site_(temp_.path() / "site"), data_(temp_.path() / "data"), harness_(temp_.path() / "site") {
  ProcessSetup& setup = processSetup();
  std::filesystem::create_directories(site_);
  std::filesystem::create_directories(data_);
  std::filesystem::copy_file(setup.siteDb, data_ / "site.db");
  std::filesystem::copy_file(setup.collectDb, data_ / "collect.db");
  connStr_ = sqliteConnStr(data_ / "site.db");
  collectConnStr_ = sqliteConnStr(data_ / "collect.db");
  NamedValues& app = harness_.application().values();
  app.set("ConnStr", Variant(connStr_));
  app.set("CollcetConnStr", Variant(collectConnStr_));
  app.set("DataBaseType", Variant(0));
  // The SQLite values are already in place here; usePostgres() overwrites them when it succeeds.
  if (sitesOnPostgres() && !usePostgres())
    raise(err::General, "QWCMS_TEST_SITE_PG asks for PostgreSQL, but QWCMS_TEST_PG names no server", "SiteFixture");
}

bool SiteFixture::sitesOnPostgres() {
  const char* on = std::getenv("QWCMS_TEST_SITE_PG");
  // Unset, empty and "0" mean off; anything else means on, even "no".
  return on && *on && std::string_view(on) != "0";
}

SiteFixture::~SiteFixture() {
  // The order counts: the fixture's own connection goes back first, then both pools are emptied,
  // since a session still holding locks on a table would make DROP SCHEMA wait.
  db_.reset();
  db::Pool::instance().drain(connStr_);
  db::Pool::instance().drain(collectConnStr_);
  if (!pgSchemas_.empty()) {
    // An exception that leaves a destructor ends the whole test process, so a failed drop must be
    // caught here.
    try {
      db::Connection admin;
      admin.open(std::getenv("QWCMS_TEST_PG"));
      for (const std::string& schema : pgSchemas_) admin.runScript("DROP SCHEMA " + schema + " CASCADE");
      admin.close();
      db::Pool::instance().drain(std::getenv("QWCMS_TEST_PG"));
    } catch (const Error&) {
      // A schema left behind is named for its test and harms no other.
    }
  }
}

bool SiteFixture::usePostgres() {
  if (!pgSchemas_.empty()) return true;
  const char* base = std::getenv("QWCMS_TEST_PG");
  if (!base || !*base) return false;
  // Both pools are drained while the members still hold the SQLite strings; after move() the old
  // strings are gone. Resetting db_ makes the next db() call open the new database.
  db_.reset();
  db::Pool::instance().drain(connStr_);
  db::Pool::instance().drain(collectConnStr_);
  // One schema per database, applied through a connection that goes with it.
  auto move = [&](const char* prefix, const char* which, std::string& connStr) {
    // The name is recorded before the tables are made, because the destructor drops exactly what
    // this list holds.
    pgSchemas_.push_back(db::dbtest::createSchema(base, prefix));
    // The search path lets unqualified table names work as they do on SQLite: for a schema s1 it
    // is "s1,public", so s1 is looked up first. The two databases thus differ only in this option.
    connStr = std::string(base) + " options='-csearch_path=" + pgSchemas_.back() + ",public'";
    db::Connection conn;
    conn.open(connStr);
    db::applySchema(conn, sourceDir() / "schema", which);
  };
  move("qwsite_", "site", connStr_);
  move("qwcollect_", "collect", collectConnStr_);
  NamedValues& app = harness_.application().values();
  app.set("ConnStr", Variant(connStr_));
  app.set("CollcetConnStr", Variant(collectConnStr_));
  app.set("DataBaseType", Variant(1));
  return true;
}

SitePage SiteFixture::page(const PageRequest& req) { return SitePage(harness_.makeContext(req)); }

db::Connection& SiteFixture::db() {
  // Opened at first use, with whatever connStr_ holds by then. A reference taken earlier is no
  // longer valid after usePostgres() moves the databases.
  if (!db_) {
    db_ = std::make_shared<db::Connection>();
    db_->open(connStr_);
  }
  return *db_;
}

long long SiteFixture::exec(const std::string& sql, const std::vector<Variant>& params) {
  return db().execute(sql, params);
}

std::shared_ptr<db::Recordset> SiteFixture::query(const std::string& sql, const std::vector<Variant>& params) {
  return db().query(sql, params);
}

void SiteFixture::refuseWrites(const std::string& name, const std::string& event, const std::string& table,
                               const std::string& condition, const std::string& message) {
  // The arguments become part of the SQL text, so `message` must hold no apostrophe, and on
  // PostgreSQL no percent sign, which RAISE reads as a placeholder. PostgreSQL triggers need a
  // function to call: for the name t1 it is t1_refuse. SQLite raises from the trigger body, and
  // ABORT undoes the statement's changes.
  if (onPostgres()) {
    db().runScript("CREATE FUNCTION " + name + "_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                   "EXCEPTION '" + message + "'; END $$; CREATE TRIGGER " + name + " BEFORE " + event + " ON " +
                   table + " FOR EACH ROW WHEN (" + condition + ") EXECUTE FUNCTION " + name + "_refuse()");
  } else {
    db().runScript("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table + " WHEN " + condition +
                   " BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
  }
}

Variant SiteFixture::scalar(const std::string& sql, const std::vector<Variant>& params) {
  auto rs = query(sql, params);
  return rs->eof() ? Variant() : rs->field(0);
}

}  // namespace qw::test
