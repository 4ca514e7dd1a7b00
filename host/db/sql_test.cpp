/*
 * Checks the text handling beneath the database layer without opening a database: connection
 * strings are parsed and tied to an engine, SQL is rewritten or analysed, and schema scripts are
 * cut into statements. Each test passes literal text in and compares what comes back, so the tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "host/core/Error.h"
#include "host/db/ConnectionString.h"
#include "host/db/Schema.h"
#include "host/db/SqlText.h"

using namespace qw;
using namespace qw::db;

namespace {

TEST(ConnectionStringTest, FormsAndEngines) {
  struct Case {
    const char* text;
    Engine engine;
    const char* detail;  // the SQLite path, or text the libpq string must hold
  };
  const Case cases[] = {
      {"Provider=SQLite;Data Source=/d/site.db", Engine::SQLite, "/d/site.db"},
      {"provider=sqlite3; data source = \"/d/a b.sqlite\" ;", Engine::SQLite, "/d/a b.sqlite"},
      {"Data Source=data/collect.db", Engine::SQLite, "data/collect.db"},
      {"Provider=PostgreSQL;Host=127.0.0.1;Port=5432;Database=site;User ID=web;Password=p'w",
       Engine::PostgreSQL, "host='127.0.0.1' port='5432' dbname='site' user='web' password='p\\'w'"},
      {"postgresql://web@127.0.0.1/site", Engine::PostgreSQL, "postgresql://web@127.0.0.1/site"},
      {"host=127.0.0.1 dbname=site", Engine::PostgreSQL, "host=127.0.0.1 dbname=site"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ConnectionString cs = ConnectionString::parse(c.text);
    EXPECT_EQ(cs.engine(), c.engine);
    EXPECT_EQ(c.engine == Engine::SQLite ? cs.sqlitePath() : cs.pgConninfo(), c.detail);
  }
  // A provider with no engine here, empty text, and SQLite without a Data Source must each raise.
  for (const char* bad : {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb", "", "Provider=SQLite"})
    EXPECT_THROW(ConnectionString::parse(bad), Error) << bad;

  EXPECT_EQ(ConnectionString::parse("Provider=PostgreSQL;Password=s3cret").scrub("bad s3cret here"),
            "bad *** here");
  // A relative SQLite path is joined to the given folder; PostgreSQL text comes back as it was.
  EXPECT_EQ(resolveConnectionString("Provider=SQLite;Data Source=data/site.db", "/home/q"),
            "Provider=SQLite;Data Source=/home/q/data/site.db");
  EXPECT_EQ(resolveConnectionString("host=x dbname=y", "/home/q"), "host=x dbname=y");
}

TEST(SqlTextTest, PlaceholdersOutsideLiteralsAreNumbered) {
  int n = 0;
  // Of the seven question marks, the four inside quotes or comments stay as they are and use up no
  // number, so the others become $1 to $3.
  EXPECT_EQ(numberPlaceholders("SELECT '?', \"a?\", ? -- ?\n, ? /* ? */ FROM t WHERE x = ?", &n),
            "SELECT '?', \"a?\", $1 -- ?\n, $2 /* ? */ FROM t WHERE x = $3");
  EXPECT_EQ(n, 3);
  // The doubled quote does not end the literal, so the first question mark is still text. The
  // count argument may be left out.
  EXPECT_EQ(numberPlaceholders("SELECT 'it''s ?' || ?"), "SELECT 'it''s ?' || $1");
}

TEST(SqlTextTest, NamesKeepTheSpellingOfTheQuery) {
  EXPECT_EQ(spellingIn("SELECT ArticleID, Title FROM QW_Article", "title"), "Title");
  EXPECT_EQ(spellingIn("SELECT SubTitle FROM a", "title"), "title");  // whole words only
  EXPECT_EQ(spellingIn("SELECT * FROM a", "hits"), "hits");
}

TEST(SqlTextTest, LikeTextMatchesOnlyItself) {
  EXPECT_EQ(qw::db::likeEscaped("20%_a\\b"), "20\\%\\_a\\\\b");
  EXPECT_EQ(qw::db::likeEscaped("页脚"), "页脚");
}

TEST(SqlTextTest, SingleTableSelects) {
  struct Case {
    const char* sql;
    const char* table;  // nullptr: not updatable
  };
  // A subquery in the select list does not count as a second table: the outer FROM decides, which
  // gives a.
  const Case cases[] = {
      {"SELECT * FROM QW_Article WHERE ID = ?", "QW_Article"},
      {"select Title, Hits from QW_Article order by ID desc", "QW_Article"},
      {"SELECT a.Title FROM QW_Article a WHERE a.ID = 1", "QW_Article"},
      {"SELECT (SELECT MAX(ID) FROM b) AS m, x FROM a", "a"},
      {"SELECT * FROM \"Quoted\"", "Quoted"},
      {"SELECT * FROM a, b", nullptr},
      {"SELECT * FROM a JOIN b ON a.id = b.id", nullptr},
      {"SELECT DISTINCT x FROM a", nullptr},
      {"SELECT x, COUNT(*) FROM a GROUP BY x", nullptr},
      {"SELECT x FROM a UNION SELECT x FROM b", nullptr},
      {"UPDATE a SET x = 1", nullptr},
      {"SELECT 1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    SingleTableSelect s = analyseSelect(c.sql);
    EXPECT_EQ(s.ok, c.table != nullptr);
    if (c.table) {
      EXPECT_EQ(s.table, c.table);
      EXPECT_EQ(std::string(c.sql).substr(s.fromPos, 4).size(), 4u);
    }
  }
}

TEST(SchemaTest, StatementsEndAtALineEndingInASemicolon) {
  // A semicolon inside a line does not split, nor does one ending a line within a $$ body. Spaces
  // may follow the closing semicolon, which is dropped, and a comment alone makes no statement.
  auto s = splitStatements(
      "-- heading\nCREATE TABLE a (\n  x TEXT DEFAULT ';'\n);\n"
      "INSERT INTO a VALUES ('a;b'); \n"
      "CREATE FUNCTION f() RETURNS int AS $$\nBEGIN\n  RETURN 1;\nEND;\n$$ LANGUAGE plpgsql;\n"
      "-- trailing comment\n");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0], "-- heading\nCREATE TABLE a (\n  x TEXT DEFAULT ';'\n)");
  EXPECT_EQ(s[1], "INSERT INTO a VALUES ('a;b')");
  EXPECT_NE(s[2].find("RETURN 1;\nEND;"), std::string::npos);
}

}  // namespace
