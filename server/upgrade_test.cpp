#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The number a new schema file of `dir` takes: one above every shipped one.
int nextSchemaNumber(const fs::path& dir) {
  int highest = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name[3] == '_' && name.find_first_not_of("0123456789") == 3)
      highest = std::max(highest, std::stoi(name.substr(0, 3)));
  }
  return highest + 1;
}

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
// `shell` comes first in the command line (such as a umask).
int run(const fs::path& source, const std::string& args, const fs::path& log, const std::string& shell = "") {
  std::string cmd = shell + "QWCMS_SOURCE_DIR='" + source.string() + "' QWCMS_ADMIN_PASSWORD=Upgrade-pw1 '" +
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

  // A new site has every upload root before anything is uploaded.
  for (const char* root : {"UpFiles", "UpFiles/Article", "UpFiles/Picture", "UpFiles/DownLoad"})
    EXPECT_TRUE(fs::is_directory(home / "site" / root)) << root;
  // An older site lacks one; another channel's folder was moved in the settings.
  fs::remove_all(home / "site" / "UpFiles" / "Article");
  {
    std::string connStr = "Provider=SQLite;Data Source=" + (home / "data" / "site.db").string();
    qw::db::Connection conn;
    conn.open(connStr);
    conn.execute("UPDATE QW_Channel SET UpFilesDir = 'Media/Pics/' WHERE ChannelID = 2");
    conn.execute("UPDATE QW_Template SET TemplateContent = 'the old default home template' WHERE TemplateID = 100");
    conn.close();
    qw::db::Pool::instance().drain(connStr);
  }

  // The site's own content, and a program file the old version left stale.
  write(home / "site" / "Article" / "2026" / "a.html", "published page");
  write(home / "site" / "admin" / "JS" / "Common.js", "old script");
  fs::remove(home / "site" / "Picture" / ".keep");
  fs::remove(home / "site" / "Picture");
  write(home / "site" / "Skin" / "Style.css", "the site's own style");
  // A home template of an older program (file and row), and the newer program's defaults.
  write(home / "site" / "Templates" / "Index.htm", "the old default home template");
  write(src / "site" / "Templates" / "Index.htm", "the program's new default home template");
  // A published home page whose editor removed the placeholder.
  write(home / "site" / "Index.html", "home page");
  fs::remove(home / "site" / "index.html");
  // The newer program: a new table and a changed console script.
  const int extra = nextSchemaNumber(src / "schema" / "site" / "sqlite");
  write(src / "schema" / "site" / "sqlite" / (std::to_string(extra) + "_extra.sql"),
        "CREATE TABLE QW_Extra (ID INTEGER PRIMARY KEY);\n");
  write(src / "site" / "admin" / "JS" / "Common.js", "new script");
  write(src / "site" / "Skin" / "Default" / "added.gif", "GIF89a");
  write(src / "site" / "Skin" / "Style.css", "the program's new default style");

  ASSERT_EQ(run(src, "upgrade --home '" + home.string() + "'", log), 0) << slurp(log);
  std::string said = slurp(log);
  EXPECT_NE(said.find("site database brought to version " + std::to_string(extra)), std::string::npos) << said;
  EXPECT_EQ(slurp(home / "site" / "admin" / "JS" / "Common.js"), "new script");
  EXPECT_EQ(slurp(home / "site" / "Article" / "2026" / "a.html"), "published page");
  EXPECT_TRUE(fs::is_directory(home / "site" / "Picture"));
  EXPECT_NE(said.find("2 upload folder(s) made"), std::string::npos) << said;
  EXPECT_TRUE(fs::is_directory(home / "site" / "UpFiles" / "Article"));
  EXPECT_TRUE(fs::is_directory(home / "site" / "Media" / "Pics"));
  // A file new in the program reaches the site; one the site has stays.
  EXPECT_EQ(slurp(home / "site" / "Skin" / "Default" / "added.gif"), "GIF89a");
  EXPECT_EQ(slurp(home / "site" / "Skin" / "Style.css"), "the site's own style");
  EXPECT_EQ(slurp(home / "site" / "Templates" / "Index.htm"), "the old default home template")
      << "a site keeps the templates it has";
  EXPECT_FALSE(fs::exists(home / "site" / "index.html")) << "no placeholder beside a published home page";
  EXPECT_TRUE(fs::exists(home / "registry"));
  {
    std::string connStr = "Provider=SQLite;Data Source=" + (home / "data" / "site.db").string();
    qw::db::Connection conn;
    conn.open(connStr);
    EXPECT_NO_THROW(conn.query("SELECT COUNT(*) FROM QW_Extra", {}));
    EXPECT_EQ(conn.query("SELECT TemplateContent FROM QW_Template WHERE TemplateID = 100", {})->field(size_t{0}).text(),
              "the old default home template");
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

fs::perms mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

TEST(UpgradeTest, InitMakesTheDataPrivateWhateverTheUmaskAndUpgradeTightensAnOlderOne) {
  qw::test::TempDir dir;
  fs::path home = dir / "home", log = dir / "log", data = home / "data";
  ASSERT_EQ(run(qw::test::sourceDir(), "init --home '" + home.string() + "'", log, "umask 000; "), 0) << slurp(log);
  const fs::perms folder = fs::perms::owner_all, file = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(mode(data), folder);
  for (const char* db : {"site.db", "collect.db"}) EXPECT_EQ(mode(data / db), file) << db;
  EXPECT_EQ(mode(home / "qwcms.conf"), file);
  // Nothing else of the installation is writable by others either: the
  // registry names the modules the server loads.
  for (const auto& entry : fs::recursive_directory_iterator(home))
    EXPECT_EQ(mode(entry.path()) & (fs::perms::group_write | fs::perms::others_write), fs::perms::none)
        << entry.path();

  // What an older version left under a lax umask; a server still has the
  // site database open, so its write-ahead log (made with the database's
  // mode) and shared-memory files are there too.
  fs::permissions(data, fs::perms::all, fs::perm_options::replace);
  for (const char* db : {"site.db", "collect.db"})
    fs::permissions(data / db, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read, fs::perm_options::replace);
  const std::string connStr = "Provider=SQLite;Data Source=" + (data / "site.db").string();
  qw::db::Connection open;
  open.open(connStr);
  open.execute("UPDATE QW_Config SET WebName = 'open'", {});
  ASSERT_TRUE(fs::exists(data / "site.db-wal"));
  EXPECT_NE(mode(data / "site.db-wal"), file);

  ASSERT_EQ(run(qw::test::sourceDir(), "upgrade --home '" + home.string() + "'", log), 0) << slurp(log);
  EXPECT_NE(slurp(log).find("5 data folder or database file(s) made private"), std::string::npos) << slurp(log);
  EXPECT_EQ(mode(data), folder);
  for (const char* db : {"site.db", "collect.db", "site.db-wal", "site.db-shm"}) EXPECT_EQ(mode(data / db), file) << db;
  open.close();
  qw::db::Pool::instance().drain(connStr);
}

}  // namespace
