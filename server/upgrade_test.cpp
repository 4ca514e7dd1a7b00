#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void write(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// Runs the real binary against a source tree of the test's own, so the test
// can play a newer program over an installation made by an older one.
int run(const fs::path& source, const std::string& args, const fs::path& log) {
  std::string cmd = "QWCMS_SOURCE_DIR='" + source.string() + "' QWCMS_ADMIN_PASSWORD=Upgrade-pw1 '" +
                    (qw::test::buildDir() / "bin" / "qwcms").string() + "' " + args + " > '" + log.string() +
                    "' 2>&1";
  return std::system(cmd.c_str());
}

TEST(UpgradeTest, BringsTablesAndProgramFilesUpToDateAndKeepsTheSitesContent) {
  qw::test::TempDir dir;
  fs::path src = dir / "src", home = dir / "home", log = dir / "log";
  fs::create_directories(src);
  fs::copy(qw::test::sourceDir() / "site", src / "site", fs::copy_options::recursive);
  fs::copy(qw::test::sourceDir() / "schema", src / "schema", fs::copy_options::recursive);
  ASSERT_EQ(run(src, "init --home '" + home.string() + "'", log), 0) << slurp(log);

  // The site's own content, and a program file the old version left stale.
  write(home / "site" / "Article" / "2026" / "a.html", "published page");
  write(home / "site" / "admin" / "JS" / "Common.js", "old script");
  fs::remove(home / "site" / "Picture" / ".keep");
  fs::remove(home / "site" / "Picture");
  // The newer program: a new table and a changed console script.
  write(src / "schema" / "site" / "sqlite" / "099_extra.sql", "CREATE TABLE QW_Extra (ID INTEGER PRIMARY KEY);\n");
  write(src / "site" / "admin" / "JS" / "Common.js", "new script");

  ASSERT_EQ(run(src, "upgrade --home '" + home.string() + "'", log), 0) << slurp(log);
  std::string said = slurp(log);
  EXPECT_NE(said.find("site database brought to version 99"), std::string::npos) << said;
  EXPECT_EQ(slurp(home / "site" / "admin" / "JS" / "Common.js"), "new script");
  EXPECT_EQ(slurp(home / "site" / "Article" / "2026" / "a.html"), "published page");
  EXPECT_TRUE(fs::is_directory(home / "site" / "Picture"));
  EXPECT_TRUE(fs::exists(home / "registry"));
  {
    std::string connStr = "Provider=SQLite;Data Source=" + (home / "data" / "site.db").string();
    qw::db::Connection conn;
    conn.open(connStr);
    EXPECT_NO_THROW(conn.query("SELECT COUNT(*) FROM QW_Extra", {}));
    conn.close();
    qw::db::Pool::instance().drain(connStr);
  }

  // A second run has nothing left to do but register.
  ASSERT_EQ(run(src, "upgrade --home '" + home.string() + "'", log), 0) << slurp(log);
  said = slurp(log);
  EXPECT_EQ(said.find("brought to version"), std::string::npos) << said;
  EXPECT_EQ(said.find("refreshed"), std::string::npos) << said;

  // No installation: refused, nothing made.
  fs::path none = dir / "none";
  EXPECT_NE(run(src, "upgrade --home '" + none.string() + "'", log), 0);
  EXPECT_FALSE(fs::exists(none / "data"));
}

}  // namespace
