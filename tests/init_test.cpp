/*
 * Runs server::initInstallation on a throwaway directory and checks what it leaves behind: files,
 * database contents, printed text and return code. The fixture writes a tiny source site and
 * clears the environment before each test. A test then sets the variables it is about, calls
 * init(), and reads the results from disk or through a database connection. State lives in the
 * options, the two output streams and the process environment, so variables must be set before
 * init() is called.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/db/Schema.h"
#include "server/Init.h"
#include "tests/support/TestSupport.h"

using namespace qw;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, which the comparison of whole database files relies on. A
// file that cannot be opened reads as an empty string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The highest three-digit prefix among the .sql files, so 002_a.sql and 010_b.sql give 10. With no
// matching file the result is -1.
int newestSchemaFile(const std::string& db, const std::string& engine) {
  int newest = -1;
  for (const auto& e : fs::directory_iterator(test::sourceDir() / "schema" / db / engine)) {
    std::string n = e.path().filename().string();
    // The length test comes first so that n[3] exists.
    if (n.size() > 4 && n[3] == '_' && e.path().extension() == ".sql")
      newest = std::max(newest, std::stoi(n.substr(0, 3)));
  }
  return newest;
}

class InitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The environment belongs to the whole process: without this, a value from the shell or an
    // earlier test would change the defaults the tests expect.
    for (const char* v : {"QWCMS_CONNSTR", "QWCMS_COLLCETCONNSTR", "QWCMS_ADMIN_PASSWORD",
                          "QWCMS_ADMIN_USER", "QWCMS_LISTEN"})
      unsetenv(v);
    fs::create_directories(dir_ / "src" / "css");
    // The unnamed stream closes at the end of the statement, so the text is on disk before init()
    // reads it.
    std::ofstream(dir_ / "src" / "pages.map") << "/index.asp\tQW_Site.Index\tExecute\n";
    std::ofstream(dir_ / "src" / "css" / "main.css") << "body{}\n";
    opts_.home = (dir_ / "home").string();
    opts_.sourceSite = (dir_ / "src").string();
    opts_.schemaDir = (test::sourceDir() / "schema").string();
  }

  int init() {
    // Emptied on each call, so that a test calling init() twice sees only the last run's messages.
    out_.str("");
    err_.str("");
    return server::initInstallation(opts_, out_, err_);
  }

  int version(const std::string& connStr) {
    db::Connection c;
    c.open(connStr);
    int v = db::schemaVersion(c);
    c.close();
    db::Pool::instance().drain(connStr);
    return v;
  }

  test::TempDir dir_;
  server::InitOptions opts_;
  std::ostringstream out_, err_;
};

TEST_F(InitTest, FreshInstallationHasSiteDataSettingsAndTables) {
  ASSERT_EQ(init(), 0) << err_.str();
  fs::path home = opts_.home;
  EXPECT_EQ(slurp(home / "site" / "css" / "main.css"), "body{}\n");
  EXPECT_TRUE(fs::exists(home / "site" / "pages.map"));
  std::string conf = slurp(home / "qwcms.conf");
  // The line break in each string pins the end of the value: 20 does not pass for 200.
  for (const char* line :
       {"Listen = 127.0.0.1:8080\n", "SiteDir = site\n", "DataDir = data\n", "Registry = registry\n",
        "ConnStr = Provider=SQLite;Data Source=data/site.db\n",
        "CollcetConnStr = Provider=SQLite;Data Source=data/collect.db\n", "DataBaseType = 0\n",
        "SessionTimeout = 20\n"})
    EXPECT_NE(conf.find(line), std::string::npos) << line;
  EXPECT_EQ(fs::status(home / "qwcms.conf").permissions() & fs::perms::others_read, fs::perms::none);
  // A random key for the stored secrets, different for every installation.
  std::smatch key;
  ASSERT_TRUE(std::regex_search(conf, key, std::regex("\nSecretKey = ([0-9a-f]{64})\n"))) << conf;
  EXPECT_NE(key[1].str(), std::string(64, '0'));

  // The configuration names the database relative to the home folder; the test opens it by its
  // full path instead.
  EXPECT_EQ(version("Provider=SQLite;Data Source=" + (home / "data" / "site.db").string()),
            newestSchemaFile("site", "sqlite"));
  EXPECT_EQ(version("Provider=SQLite;Data Source=" + (home / "data" / "collect.db").string()),
            newestSchemaFile("collect", "sqlite"));

  // A generated password, printed once with the default user.
  std::smatch m;
  std::string printed = out_.str();
  ASSERT_TRUE(std::regex_search(printed, m, std::regex("administrator: admin  password: ([A-Za-z0-9]+)\n")))
      << printed;
  EXPECT_EQ(m[1].length(), 12);
}

// Previews and generated links point at the server until the site's real
// address is set: the site address follows the listening address.
TEST_F(InitTest, TheSiteAddressIsWhereTheServerListens) {
  const struct {
    const char* listen;
    const char* address;
  } cases[] = {{nullptr, "http://127.0.0.1:8080"}, {"0.0.0.0:9000", "http://127.0.0.1:9000"},
               {"192.0.2.7:80", "http://192.0.2.7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // The previous round's installation would make init() refuse.
    fs::remove_all(fs::path(opts_.home));
    // Nothing unsets the variable between rounds, so the null case has to stay first.
    if (c.listen) setenv("QWCMS_LISTEN", c.listen, 1);
    ASSERT_EQ(init(), 0) << err_.str();
    const std::string connStr = "Provider=SQLite;Data Source=" + (fs::path(opts_.home) / "data" / "site.db").string();
    db::Connection conn;
    conn.open(connStr);
    auto rs = conn.query("SELECT WebUrl FROM QW_Config");
    EXPECT_EQ(rs->field(0).text(), c.address);
    rs->close();
    conn.close();
    db::Pool::instance().drain(connStr);
  }
}

TEST_F(InitTest, ASecondInitRefusesAndChangesNothing) {
  ASSERT_EQ(init(), 0) << err_.str();
  fs::path home = opts_.home;
  // An edited file shows whether a refused run copies the source site again.
  std::ofstream(home / "site" / "css" / "main.css") << "edited\n";
  std::string conf = slurp(home / "qwcms.conf");
  std::string db = slurp(home / "data" / "site.db");

  // Points at another file, so a run that went ahead would leave other.db behind.
  setenv("QWCMS_CONNSTR", "Provider=SQLite;Data Source=data/other.db", 1);
  EXPECT_EQ(init(), 1);
  EXPECT_EQ(err_.str(), "an installation already exists in " + opts_.home + "; nothing was changed\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(slurp(home / "qwcms.conf"), conf);
  EXPECT_EQ(slurp(home / "site" / "css" / "main.css"), "edited\n");
  EXPECT_EQ(slurp(home / "data" / "site.db"), db);
  EXPECT_FALSE(fs::exists(home / "data" / "other.db"));

  // A data folder alone is an installation too.
  fs::remove(home / "qwcms.conf");
  EXPECT_EQ(init(), 1);
  EXPECT_FALSE(fs::exists(home / "qwcms.conf"));
}

TEST_F(InitTest, PasswordAndUserFromTheEnvironmentAreNotPrinted) {
  setenv("QWCMS_ADMIN_PASSWORD", "Env-Secret-42", 1);
  setenv("QWCMS_ADMIN_USER", "chief", 1);
  ASSERT_EQ(init(), 0) << err_.str();
  EXPECT_EQ(out_.str().find("Env-Secret-42"), std::string::npos) << out_.str();
  EXPECT_EQ(slurp(fs::path(opts_.home) / "qwcms.conf").find("Env-Secret-42"), std::string::npos);
  EXPECT_NE(out_.str().find("chief"), std::string::npos);
}

TEST_F(InitTest, AFailedInitLeavesNothingThatWouldRefuseTheNext) {
  // Nothing is expected to listen on port 1, so connecting fails; the password is a marker to look
  // for in the error text.
  setenv("QWCMS_CONNSTR", "host=127.0.0.1 port=1 dbname=x user=u password=Pw-Not-Shown", 1);
  EXPECT_EQ(init(), 1);
  EXPECT_EQ(err_.str().find("Pw-Not-Shown"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("init failed"), std::string::npos);
  // Either of these two left behind would count as an installation and block the retry below.
  EXPECT_FALSE(fs::exists(fs::path(opts_.home) / "data"));
  EXPECT_FALSE(fs::exists(fs::path(opts_.home) / "qwcms.conf"));
  unsetenv("QWCMS_CONNSTR");
  EXPECT_EQ(init(), 0) << err_.str();
}

TEST_F(InitTest, ServerDatabaseFromTheEnvironment) {
  const char* pg = std::getenv("QWCMS_TEST_PG");
  if (!pg || !*pg) GTEST_SKIP() << "QWCMS_TEST_PG is not set";
  std::random_device rd;
  // A random name keeps runs that share one server apart.
  std::string schema = "qwinit_" + std::to_string(rd());
  db::Connection admin;
  admin.open(pg);
  // Placed in public, the extension outlives the test's own schema, and the search path below
  // still finds it.
  admin.runScript("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public");
  admin.runScript("CREATE SCHEMA " + schema);
  // The option is appended as another key=value pair, so the variable must hold that form, not a
  // URI. The test's schema comes first in the path, so tables created without a schema name land
  // there.
  std::string connStr = std::string(pg) + " options='-csearch_path=" + schema + ",public'";
  setenv("QWCMS_CONNSTR", connStr.c_str(), 1);
  int rc = init();
  // Not an ASSERT, which would return at once and leave the schema on the server.
  EXPECT_EQ(rc, 0) << err_.str();
  if (rc == 0) {
    std::string conf = slurp(fs::path(opts_.home) / "qwcms.conf");
    EXPECT_NE(conf.find("ConnStr = " + connStr + "\n"), std::string::npos);
    EXPECT_NE(conf.find("DataBaseType = 1\n"), std::string::npos);
    EXPECT_EQ(version(connStr), newestSchemaFile("site", "postgresql"));
  }
  admin.runScript("DROP SCHEMA " + schema + " CASCADE");
}

}  // namespace
