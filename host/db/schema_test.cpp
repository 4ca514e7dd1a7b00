#include <gtest/gtest.h>

#include <fstream>

#include "host/db/DbTestFixture.h"
#include "host/db/Recordset.h"
#include "host/db/Schema.h"

using namespace qw;
using namespace qw::db;
namespace fs = std::filesystem;

namespace {

class SchemaApply : public dbtest::EngineTest {
 protected:
  fs::path root() { return dir_ / "schema"; }
  void write(const std::string& name, const std::string& text) {
    fs::path d = root() / "site" / (pg() ? "postgresql" : "sqlite");
    fs::create_directories(d);
    std::ofstream(d / name) << text;
  }
  void SetUp() override {
    dbtest::EngineTest::SetUp();
    if (IsSkipped()) return;
    // The real base file, then files of the test's own.
    std::string engine = pg() ? "postgresql" : "sqlite";
    fs::create_directories(root() / "site" / engine);
    fs::copy_file(qw::test::sourceDir() / "schema" / "site" / engine / "000_base.sql",
                  root() / "site" / engine / "000_base.sql");
  }
};

TEST_P(SchemaApply, AppliesNewerFilesInOrderOnce) {
  EXPECT_EQ(schemaVersion(conn_), -1);
  write("002_rows.sql", "INSERT INTO T (Name) VALUES ('b');\nINSERT INTO T (Name) VALUES ('c');\n");
  write("001_table.sql", "-- a table\nCREATE TABLE T (\n  Name varchar(10)\n);\n");
  write("notes.txt", "not a schema file");
  EXPECT_EQ(applySchema(conn_, root(), "site"), 2);
  EXPECT_EQ(schemaVersion(conn_), 2);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T")->field(size_t{0}).lng(), 2);

  // Nothing newer: nothing runs again.
  EXPECT_EQ(applySchema(conn_, root(), "site"), 2);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T")->field(size_t{0}).lng(), 2);

  // A failing file is rolled back whole and named; the version stays.
  write("003_bad.sql", "INSERT INTO T (Name) VALUES ('d');\nINSERT INTO Missing VALUES (1);\n");
  try {
    applySchema(conn_, root(), "site");
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(e.description().find("003_bad.sql"), std::string::npos) << e.description();
  }
  EXPECT_EQ(schemaVersion(conn_), 2);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T")->field(size_t{0}).lng(), 2);
  EXPECT_FALSE(conn_.inTransaction());

  write("003_bad.sql", "INSERT INTO T (Name) VALUES ('d');\n");
  EXPECT_EQ(applySchema(conn_, root(), "site"), 3);
}

TEST_P(SchemaApply, RejectsDuplicateNumbersAndMissingFolders) {
  write("001_a.sql", "CREATE TABLE A (x integer);\n");
  write("001_b.sql", "CREATE TABLE B (x integer);\n");
  EXPECT_THROW(applySchema(conn_, root(), "site"), Error);
  EXPECT_THROW(applySchema(conn_, root(), "nosuch"), Error);
}

// A file numbered below one already applied still reaches the database; a
// database recording one row (an older loader's, the newest number reached)
// counts every file up to that number as applied.
TEST_P(SchemaApply, AppliesEveryFileNotYetAppliedAndReadsAnOlderSingleRow) {
  write("010_table.sql", "CREATE TABLE T (Name varchar(10));\n");
  EXPECT_EQ(applySchema(conn_, root(), "site"), 10);
  write("005_early.sql", "INSERT INTO T (Name) VALUES ('early');\n");
  EXPECT_EQ(applySchema(conn_, root(), "site"), 10);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T")->field(size_t{0}).lng(), 1);
  EXPECT_EQ(applySchema(conn_, root(), "site"), 10);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T")->field(size_t{0}).lng(), 1);

  // The older loader's record: one row, 10.
  conn_.execute("DELETE FROM QW_SchemaVersion");
  conn_.execute("INSERT INTO QW_SchemaVersion (Version) VALUES (10)");
  write("007_missed.sql", "INSERT INTO T (Name) VALUES ('missed');\n");
  write("011_later.sql", "INSERT INTO T (Name) VALUES ('later');\n");
  EXPECT_EQ(applySchema(conn_, root(), "site"), 11);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T WHERE Name = 'missed'")->field(size_t{0}).lng(), 0);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T WHERE Name = 'later'")->field(size_t{0}).lng(), 1);
  // Written out one row per file: 000, 005, 007, 010, 011.
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM QW_SchemaVersion")->field(size_t{0}).lng(), 5);
  EXPECT_EQ(applySchema(conn_, root(), "site"), 11);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM T")->field(size_t{0}).lng(), 2);
}

// The saves' duplicate-title checks (an article's, a picture group's, a
// download's, and the paste's) find their rows through an index of the
// shipped schema on both engines, whatever the case of the title typed.
TEST_P(SchemaApply, DuplicateTitleChecksReadAnIndex) {
  fs::remove_all(root());
  applySchema(conn_, qw::test::sourceDir() / "schema", "site");
  if (pg()) conn_.execute("SET enable_seqscan = off");  // a few rows: ask whether an index can serve at all
  struct Case {
    const char* check;
    const char* index;
  } cases[] = {
      {"SELECT COUNT(*) FROM QW_Article WHERE Title = ? AND Tid = ?", "IX_QW_Article_Tid_Title"},
      {"SELECT COUNT(*) FROM QW_Photo WHERE Title = ? AND Tid = ?", "IX_QW_Photo_Tid_Title"},
      {"SELECT COUNT(*) FROM QW_DownLoad WHERE Title = ? AND Tid = ?", "IX_QW_DownLoad_Tid_Title"},
      {"SELECT COUNT(*) FROM QW_Photo WHERE Tid = ? AND DelTF = 0 AND Title = ?", "IX_QW_Photo_Tid_Title"},
  };
  for (const auto& c : cases) {
    auto plan = conn_.query(std::string(pg() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + c.check,
                            {Variant("1"), Variant("1")});  // a title and a folder, in either order
    std::string text;
    for (; !plan->eof(); plan->moveNext())
      for (size_t i = 0; i < plan->fieldCount(); ++i) text += plan->field(i).text() + " ";
    std::string lower = text, index = c.index;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : index) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_NE(lower.find(index), std::string::npos) << c.check << "\n" << text;
  }
  // The index keeps the column's comparison: a title typed in another case is the same title.
  conn_.execute("INSERT INTO QW_Photo (PicID, Tid, Title) VALUES ('p1', '1', 'News Title')");
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM QW_Photo WHERE Title = ? AND Tid = ?", {Variant("NEWS title"), Variant("1")})
                ->field(size_t{0})
                .lng(),
            1);
}

QW_ENGINE_TESTS(SchemaApply);

}  // namespace
