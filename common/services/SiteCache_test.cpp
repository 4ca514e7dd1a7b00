// The process cache of the site's rows and the change stamps that keep it
// true: every kind of writer bumps the stamp of what it writes (and hit
// counting bumps none), and a template file edited on disk is read again.
// (Two servers on one database: tests/e2e/shared_database_test.cpp.)
#include "common/services/SiteCache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "common/generator/GeneratorTestSite.h"
#include "host/db/Connection.h"
#include "host/db/Link.h"
#include "host/db/Schema.h"
#include "host/db/StampedCache.h"
#include "tests/support/TestSupport.h"

namespace qw::common::test {
namespace {

using SiteCacheTest = GeneratorEngineTest;

uint64_t stampOf(db::Connection& conn, const char* table) {
  auto s = db::ChangeStamps::read(conn);
  EXPECT_TRUE(s.usable());
  return s.of({table}).value_or(0);
}

TEST_P(SiteCacheTest, EveryWriterKindBumpsTheStampOfWhatItWrites) {
  addFolder("F1", "f1/", 300);
  addTemplate(300, 3, "t");
  addArticle("n1", "F1", 300, "1.html", Variant("x"));
  f.exec("INSERT INTO QW_Label (ID, LabelName, LabelType, LabelContent) VALUES ('1', '{LB_a}', 1, 'a')");
  f.exec("INSERT INTO QW_JSFile (JSID, JSName, JSFileName) VALUES ('1', 'j', 'j.js')");
  const std::string group = f.scalar("SELECT GroupID FROM QW_Admin").text();
  struct Case {
    const char* writer;
    const char* table;  // the stamp that must grow; null: none of them
    std::string sql;
  } cases[] = {
      {"settings save", "QW_Config", "UPDATE QW_Config SET WebName = 'n'"},
      {"template save", "QW_Template", "UPDATE QW_Template SET TemplateContent = 'u' WHERE TemplateID = 300"},
      {"template add", "QW_Template", "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType) VALUES (301, 'n', 3)"},
      {"template delete", "QW_Template", "DELETE FROM QW_Template WHERE TemplateID = 301"},
      {"label save", "QW_Label", "UPDATE QW_Label SET LabelContent = 'b'"},
      {"snippet save", "QW_JSFile", "UPDATE QW_JSFile SET JSFileName = 'k.js'"},
      {"folder save", "QW_Class", "UPDATE QW_Class SET FolderName = 'x' WHERE ID = 'F1'"},
      {"folder paste", "QW_Class", "UPDATE QW_Class SET TN = '0', TS = 'F1,' WHERE ID = 'F1'"},
      {"folder add", "QW_Class", "INSERT INTO QW_Class (ID, ChannelID, FolderName, TN, TS) VALUES ('F2', 1, 'b', '0', 'F2,')"},
      {"folder delete", "QW_Class", "DELETE FROM QW_Class WHERE ID = 'F2'"},
      {"administrator lock", "QW_Admin", "UPDATE QW_Admin SET Locked = 0"},
      {"group rights", "QW_AdminGroup", "UPDATE QW_AdminGroup SET PowerList = PowerList WHERE GroupID = '" + group + "'"},
      {"article save", "QW_Article", "UPDATE QW_Article SET Title = 't2' WHERE NewsID = 'n1'"},
      {"article approval", "QW_Article", "UPDATE QW_Article SET Verific = 0 WHERE NewsID = 'n1'"},
      {"article paste", "QW_Article", "UPDATE QW_Article SET Tid = 'F1' WHERE NewsID = 'n1'"},
      {"import or collector", "QW_Article",
       "INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific) VALUES ('n2', 'F1', 'c', 'b', 1)"},
      {"article delete", "QW_Article", "DELETE FROM QW_Article WHERE NewsID = 'n2'"},
      {"article title colour", "QW_Article", "UPDATE QW_Article SET TitleFontColor = '#f00' WHERE NewsID = 'n1'"},
      {"article recommended", "QW_Article", "UPDATE QW_Article SET Recommend = 1 WHERE NewsID = 'n1'"},
      {"hit counting", nullptr, "UPDATE QW_Article SET Hits = Hits + 1 WHERE NewsID = 'n1'"},
      {"page published", nullptr, "UPDATE QW_Article SET RefreshTF = 1 WHERE NewsID = 'n1'"},
      {"picture add", "QW_Photo", "INSERT INTO QW_Photo (PicID, Tid, Title, Verific) VALUES ('p1', 'F1', 'p', 1)"},
      {"picture save", "QW_Photo", "UPDATE QW_Photo SET PicUrls = 'a|b.jpg' WHERE PicID = 'p1'"},
      {"picture hit counting", nullptr,
       "UPDATE QW_Photo SET Hits = Hits + 1, HitsByDay = 1, HitsByWeek = 1, HitsByMonth = 1, "
       "LastHitsTime = AddDate WHERE PicID = 'p1'"},
      {"picture published", nullptr, "UPDATE QW_Photo SET RefreshTF = 1 WHERE PicID = 'p1'"},
      {"picture delete", "QW_Photo", "DELETE FROM QW_Photo WHERE PicID = 'p1'"},
      {"download add", "QW_DownLoad", "INSERT INTO QW_DownLoad (DownID, Tid, Title, Verific) VALUES ('d1', 'F1', 'd', 1)"},
      {"download save", "QW_DownLoad", "UPDATE QW_DownLoad SET DownUrls = 'a|b.zip' WHERE DownID = 'd1'"},
      {"download hit counting", nullptr,
       "UPDATE QW_DownLoad SET Hits = Hits + 1, HitsByDay = 1, HitsByWeek = 1, HitsByMonth = 1, "
       "LastHitsTime = AddDate WHERE DownID = 'd1'"},
      {"download published", nullptr, "UPDATE QW_DownLoad SET RefreshTF = 1 WHERE DownID = 'd1'"},
      {"download delete", "QW_DownLoad", "DELETE FROM QW_DownLoad WHERE DownID = 'd1'"},
  };
  const char* const kTables[] = {"QW_Config", "QW_Template", "QW_Label", "QW_JSFile", "QW_Class",
                                 "QW_Admin", "QW_AdminGroup", "QW_Article", "QW_Photo", "QW_DownLoad"};
  for (const auto& c : cases) {
    std::vector<uint64_t> before;
    for (const char* t : kTables) before.push_back(stampOf(f.db(), t));
    f.exec(c.sql);
    for (size_t i = 0; i < std::size(kTables); ++i) {
      const bool written = c.table && std::string(c.table) == kTables[i];
      EXPECT_EQ(stampOf(f.db(), kTables[i]) > before[i], written) << c.writer << ": " << kTables[i];
    }
  }

  // A rolled-back write leaves the stamp; the upgrade's schema files bump
  // what they write.
  const uint64_t config = stampOf(f.db(), "QW_Config");
  f.db().beginTrans();
  f.exec("UPDATE QW_Config SET WebName = 'r'");
  f.db().rollbackTrans();
  EXPECT_EQ(stampOf(f.db(), "QW_Config"), config) << "rolled back";
  qw::test::TempDir schema;
  const std::string engine = f.onPostgres() ? "postgresql" : "sqlite";
  std::filesystem::create_directories(schema.path() / "site" / engine);
  std::ofstream(schema.path() / "site" / engine / "999_upgrade.sql") << "UPDATE QW_Config SET WebName = 'up';\n";
  db::applySchema(f.db(), schema.path(), "site");
  EXPECT_GT(stampOf(f.db(), "QW_Config"), config) << "upgrade";
}

// The stamps asked for as a request starts are what a connection opened
// on that lease reads first: in one statement, as of the request's start
// for another server's change, but never before a write of this process
// (the request's own over another connection, say).
TEST_P(SiteCacheTest, StampsAskedForAheadAreReadOverTheirLease) {
  {
    db::Connection earlier;  // leaves an idle connection in the pool, as a request does
    earlier.open(f.connStr());
  }
  std::shared_ptr<db::Link> lease = db::ChangeStamps::sendAhead(f.connStr());
  ASSERT_EQ(lease != nullptr, f.onPostgres()) << "sent ahead to a server, never to an in-process engine";
  if (!lease) return;
  const uint64_t before = stampOf(f.db(), "QW_Config");
  ASSERT_FALSE(lease->get().inTransaction());  // waits for the answer, keeping it
  std::string error;
  ASSERT_TRUE(qw::test::pgCommand(f.connStr(), "UPDATE QW_Config SET WebName = 'another server'", error)) << error;
  const unsigned long long statements = db::statementsRun();
  {
    db::Connection request;
    request.open(f.connStr(), lease);
    lease.reset();
    EXPECT_EQ(db::ChangeStamps::read(request).of({"QW_Config"}), before);
    EXPECT_EQ(db::statementsRun() - statements, 1u);
    EXPECT_GT(db::ChangeStamps::read(request).of({"QW_Config"}).value_or(0), before);
  }

  lease = db::ChangeStamps::sendAhead(f.connStr());
  ASSERT_TRUE(lease);
  ASSERT_FALSE(lease->get().inTransaction());
  const uint64_t seen = stampOf(f.db(), "QW_Config");
  f.exec("UPDATE QW_Config SET WebName = 'this request'");
  db::Connection request;
  request.open(f.connStr(), lease);
  EXPECT_GT(db::ChangeStamps::read(request).of({"QW_Config"}).value_or(0), seen);
}

TEST_P(SiteCacheTest, RowsAndTemplateFilesAreReadAgainWhenTheyChange) {
  std::filesystem::create_directories(f.siteRoot() / "Templates");
  const auto file = f.siteRoot() / "Templates" / "c.htm";
  std::ofstream(file) << "one";
  addTemplate(310, 3, "stored", "/Templates/c.htm");
  addTemplate(311, 3, "stored");
  auto read = [&](long id) {
    auto page = f.page();
    return refresh(page).templateContent(Variant(id));
  };
  EXPECT_EQ(read(310), "one");
  EXPECT_EQ(read(311), "stored");

  // Edited on disk: another length; then the same length, renamed over it
  // with its modification time put back (as rsync -t or cp -p leave it).
  std::ofstream(file) << "three";
  EXPECT_EQ(read(310), "three");
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const auto copy = f.siteRoot() / "Templates" / "c.htm.new";
  std::ofstream(copy) << "seven";
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
  std::filesystem::rename(copy, file);
  EXPECT_EQ(read(310), "seven");
}

QW_GENERATOR_ENGINES(SiteCacheTest);

}  // namespace
}  // namespace qw::common::test
