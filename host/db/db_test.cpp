#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "host/page/HostComponents.h"
#include "host/com/Registry.h"
#include "host/db/DbTestFixture.h"
#include "host/db/Recordset.h"

using namespace qw;
using namespace qw::db;

namespace {

class DbTest : public dbtest::EngineTest {
 protected:
  void SetUp() override {
    dbtest::EngineTest::SetUp();
    if (IsSkipped()) return;
    ddl("CREATE TABLE Article (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " Title TEXT COLLATE NOCASE NOT NULL DEFAULT '', Code VARCHAR(4) COLLATE NOCASE,"
        " Hits INTEGER DEFAULT 0, Score REAL, Flag BOOLEAN NOT NULL DEFAULT 0, Level SMALLINT,"
        " Added DATETIME, Body TEXT COLLATE NOCASE)",
        "CREATE TABLE Article (ID serial PRIMARY KEY, Title citext NOT NULL DEFAULT '',"
        " Code varchar(4), Hits integer DEFAULT 0, Score double precision,"
        " Flag boolean NOT NULL DEFAULT false, Level smallint, Added timestamp, Body citext)");
  }

  void addArticles(int n) {
    conn_.beginTrans();
    for (int i = 1; i <= n; ++i)
      conn_.execute("INSERT INTO Article (Title, Hits) VALUES (?, ?)",
                    {Variant("t" + std::to_string(i)), Variant(i)});
    conn_.commitTrans();
  }

  long count(const std::string& where = "1=1") {
    return conn_.query("SELECT COUNT(*) FROM Article WHERE " + where)->field(size_t{0}).lng();
  }

  std::shared_ptr<Recordset> openRs(const std::string& sql, int cursor, int lock,
                                    const std::vector<Variant>& params = {}) {
    auto rs = std::make_shared<Recordset>();
    rs->open(sql, conn_, cursor, lock, params);
    return rs;
  }

  static long errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_P(DbTest, ValuesKeepTheirTypesAndNullEmptyAndBlankStayApart) {
  conn_.execute("INSERT INTO Article (Title, Code, Hits, Score, Flag, Level, Added, Body)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {Variant("中文标题"), Variant(""), Variant(7), Variant(2.5), Variant(true),
                 Variant(int16_t{3}), Variant(DateValue{45292.5}), Variant()});
  auto rs = conn_.query("SELECT ID, Title, Code, Hits, Score, Flag, Level, Added, Body FROM Article");
  ASSERT_FALSE(rs->eof());
  EXPECT_EQ(rs->field("id").type(), VType::Long);
  EXPECT_EQ(rs->field("TITLE").str(), "中文标题");
  EXPECT_EQ(rs->field("Code").type(), VType::String);
  EXPECT_EQ(rs->field("Code").str(), "");
  EXPECT_EQ(rs->field("Hits").type(), VType::Long);
  EXPECT_EQ(rs->field("Score").type(), VType::Double);
  EXPECT_EQ(rs->field("Flag").type(), VType::Boolean);
  EXPECT_TRUE(rs->field("Flag").boolean());
  EXPECT_EQ(rs->field("Level").type(), VType::Integer);
  ASSERT_EQ(rs->field("Added").type(), VType::Date);
  EXPECT_EQ(rs->field("Added").str(), "2024-1-1 12:00:00");
  EXPECT_TRUE(rs->field("Body").isNull());
  EXPECT_EQ(rs->field(size_t{3}).lng(), 7);  // by position

  // The same through the late-bound members.
  Variant v(std::static_pointer_cast<Dispatch>(rs));
  EXPECT_EQ(get(v, "", "hits").lng(), 7);
  EXPECT_EQ(get(v, "", 1).str(), "中文标题");
  Variant fields = get(v, "Fields");
  EXPECT_EQ(get(fields, "Count").lng(), 9);
  Variant f = get(fields, "Item", "Title");
  EXPECT_EQ(get(f, "Name").str(), "Title");  // as the query spells it, on both engines
  EXPECT_EQ(get(f, "Value").str(), "中文标题");
  EXPECT_EQ(f.str(), "中文标题");  // default member
  EXPECT_EQ(get(get(v, "Fields", "Added"), "Type").lng(), 7);
  EXPECT_EQ(get(get(v, "Fields", 3), "Type").lng(), 3);
  EXPECT_EQ(get(get(v, "Fields", "Code"), "DefinedSize").lng(), 4);
  EXPECT_EQ(errorOf([&] { get(v, "", "NoSuchField"); }), dberr::NotFoundInCollection);
}

TEST_P(DbTest, SharedSqlSubsetRunsOnBothEngines) {
  conn_.execute("INSERT INTO Article (Title, Body, Hits) VALUES (?, ?, ?)",
                {Variant("Hello World"), Variant("100%_done"), Variant(5)});
  conn_.execute("INSERT INTO Article (Title, Body, Hits) VALUES (?, ?, ?)",
                {Variant("other"), Variant("100 percent"), Variant(7)});
  // Text compares without regard to case, with = and with LIKE.
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM Article WHERE Title = ?", {Variant("HELLO world")})
                ->field(size_t{0}).lng(), 1);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM Article WHERE Title LIKE ?", {Variant("%WORLD")})
                ->field(size_t{0}).lng(), 1);
  EXPECT_EQ(conn_.query("SELECT COUNT(*) FROM Article WHERE Body LIKE ? ESCAPE '\\'",
                        {Variant("100\\%\\_%")})->field(size_t{0}).lng(), 1);
  // A "?" inside a literal is not a placeholder.
  auto rs = conn_.query("SELECT Title || '?' || ? AS T FROM Article ORDER BY ID LIMIT 1 OFFSET 1",
                        {Variant("x")});
  EXPECT_EQ(rs->field("t").str(), "other?x");
  rs = conn_.query("SELECT SUM(Hits) AS S, MAX(Hits) AS M, COUNT(*) AS C FROM Article");
  EXPECT_EQ(rs->field("S").lng(), 12);
  EXPECT_EQ(rs->field("M").lng(), 7);
  EXPECT_EQ(rs->field("C").lng(), 2);
  EXPECT_EQ(conn_.execute("UPDATE Article SET Hits = Hits + ? WHERE Title = ?",
                          {Variant(1), Variant("OTHER")}), 1);
}

TEST_P(DbTest, PagingAndMoving) {
  addArticles(25);
  auto rs = openRs("SELECT ID, Title FROM Article ORDER BY ID", Recordset::Keyset, Recordset::ReadOnly);
  EXPECT_EQ(rs->recordCount(), 25);
  rs->setPageSize(10);
  EXPECT_EQ(rs->pageCount(), 3);
  rs->setAbsolutePage(3);
  EXPECT_EQ(rs->absolutePosition(), 21);
  EXPECT_EQ(rs->absolutePage(), 3);
  EXPECT_EQ(rs->field("Title").str(), "t21");
  int seen = 0;
  for (; !rs->eof(); rs->moveNext()) ++seen;
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(rs->absolutePosition(), -3);
  EXPECT_EQ(errorOf([&] { rs->moveNext(); }), dberr::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs->field("Title"); }), dberr::NoCurrentRecord);
  rs->moveLast();
  EXPECT_EQ(rs->field("Title").str(), "t25");
  rs->move(-30);
  EXPECT_TRUE(rs->bof());
  rs->moveFirst();
  rs->move(2);
  EXPECT_EQ(rs->field("Title").str(), "t3");
  rs->movePrevious();
  EXPECT_EQ(rs->field("Title").str(), "t2");

  // Late-bound paging as a list page does it.
  Variant v(std::static_pointer_cast<Dispatch>(rs));
  put(v, "PageSize", 20);
  put(v, "AbsolutePage", 2);
  EXPECT_EQ(get(v, "PageCount").lng(), 2);
  EXPECT_EQ(get(v, "", "Title").str(), "t21");

  auto fwd = conn_.query("SELECT ID FROM Article");
  EXPECT_EQ(fwd->recordCount(), -1);
  EXPECT_EQ(fwd->rowCount(), 25u);

  auto none = conn_.query("SELECT ID FROM Article WHERE ID < 0");
  EXPECT_TRUE(none->eof());
  EXPECT_TRUE(none->bof());
}

TEST_P(DbTest, GetRowsIsFieldByRow) {
  addArticles(3);
  auto rs = conn_.query("SELECT ID, Title FROM Article ORDER BY ID");
  rs->moveNext();
  Variant rows = rs->getRows();
  const VArray& a = *rows.arr();
  ASSERT_EQ(a.dims(), 2u);
  EXPECT_EQ(a.ubound(0), 1);  // fields
  EXPECT_EQ(a.ubound(1), 1);  // rows 2 and 3
  EXPECT_EQ(a.at(1, 0).str(), "t2");
  EXPECT_EQ(a.at(1, 1).str(), "t3");
  EXPECT_EQ(a.at(0, 1).lng(), 3);
  EXPECT_TRUE(rs->eof());
  EXPECT_EQ(errorOf([&] { rs->getRows(); }), dberr::NoCurrentRecord);
}

// A row copied out by name finds its fields in any case on both engines
// (PostgreSQL names the columns of SELECT * in lower case).
TEST_P(DbTest, RowCopiesFindFieldsInAnyCase) {
  conn_.execute("INSERT INTO Article (Title, Hits, Body) VALUES (?, ?, ?)", {Variant("t"), Variant(4), Variant()});
  auto rs = conn_.query("SELECT * FROM Article");
  const RowTexts texts = rs->rowTexts();
  const RowValues values = rs->rowValues();
  EXPECT_EQ(texts.size(), rs->fieldCount());
  for (const char* name : {"Title", "title", "TITLE"}) {
    ASSERT_TRUE(texts.contains(name)) << name;
    EXPECT_EQ(texts.at(name), "t") << name;
  }
  EXPECT_EQ(texts.at("HITS"), "4");
  EXPECT_EQ(texts.at("body"), "") << "Null reads as empty text";
  EXPECT_TRUE(values.at("Body").isNull());
  EXPECT_EQ(values.at("hits").lng(), 4);
  EXPECT_FALSE(texts.contains("Titl"));
  // Keys made by the code itself meet the copied ones.
  RowTexts form = texts;
  form["TITLE"] = "changed";
  EXPECT_EQ(form.size(), texts.size());
  EXPECT_EQ(form.at("Title"), "changed");
}

TEST_P(DbTest, AddNewUpdateStandsOnTheNewRowWithItsKey) {
  registerHostComponents();
  Variant conn(std::shared_ptr<Dispatch>(&conn_, [](Dispatch*) {}));
  Variant rs = com::Registry::instance().create("adodb.recordset");
  call(rs, "Open", "SELECT * FROM Article WHERE 1 = 0", conn, 1, 3);
  for (const char* title : {"first", "second"}) {
    call(rs, "AddNew");
    put(rs, "", "Title", title);
    put(rs, "", "Hits", "12");  // text converts into the integer column
    put(get(rs, "Fields", "Added"), "Value", "2024-3-5 8:09:10");
    call(rs, "Update");
  }
  long id = get(rs, "", "ID").lng();
  EXPECT_GT(id, 1);
  EXPECT_EQ(get(rs, "", "Title").str(), "second");
  EXPECT_EQ(get(rs, "", "Hits").type(), VType::Long);
  EXPECT_FALSE(get(rs, "", "Flag").boolean());  // the column default, read back
  EXPECT_EQ(get(rs, "RecordCount").lng(), 2);
  call(rs, "Close");

  auto stored = conn_.query("SELECT Title, Hits, Added FROM Article WHERE ID = ?", {Variant(id)});
  EXPECT_EQ(stored->field("Title").str(), "second");
  EXPECT_EQ(stored->field("Hits").lng(), 12);
  EXPECT_EQ(stored->field("Added").str(), "2024-3-5 8:09:10");

  // A SELECT of one column is still written back by the table's key.
  auto one = openRs("SELECT Hits FROM Article WHERE ID = ?", Recordset::Keyset,
                    Recordset::Optimistic, {Variant(id)});
  EXPECT_EQ(one->fieldCount(), 1u);
  one->setField("hits", add(one->field("Hits"), Variant(1)));
  one->update();
  EXPECT_EQ(conn_.query("SELECT Hits FROM Article WHERE ID = ?", {Variant(id)})->field("Hits").lng(), 13);
}

TEST_P(DbTest, AssignmentsThatDoNotConvertRaiseAndStoreNothing) {
  struct Case {
    const char* field;
    Variant value;
    long error;
  };
  const Case cases[] = {
      {"Hits", Variant("abc"), err::TypeMismatch},
      {"Hits", Variant(""), err::TypeMismatch},
      {"Score", Variant("1.5x"), err::TypeMismatch},
      {"Level", Variant("99999"), err::Overflow},
      {"Hits", Variant("99999999999"), err::Overflow},
      {"Hits", Variant(-2147483649.0), err::Overflow},
      {"Added", Variant("not a date"), err::TypeMismatch},
      {"Code", Variant("toolong"), -2147217887},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto rs = openRs("SELECT * FROM Article", Recordset::Keyset, Recordset::Optimistic);
    rs->addNew();
    rs->setField("Title", Variant("kept out"));
    EXPECT_EQ(errorOf([&] { rs->setField(c.field, c.value); }), c.error);
    rs->cancelUpdate();
    rs->close();
  }
  EXPECT_EQ(count(), 0);

  // Null stores NULL; numbers and dates convert.
  auto rs = openRs("SELECT * FROM Article", Recordset::Keyset, Recordset::Optimistic);
  rs->addNew();
  rs->setField("Title", Variant(42));
  rs->setField("Score", Variant("2.25"));
  rs->setField("Hits", Variant::Null);
  rs->update();
  auto back = conn_.query("SELECT Title, Score, Hits FROM Article");
  EXPECT_EQ(back->field("Title").str(), "42");
  EXPECT_EQ(back->field("Score").dbl(), 2.25);
  EXPECT_TRUE(back->field("Hits").isNull());

  // The 32-bit bounds themselves fit; a 64-bit column takes wider numbers.
  rs->close();
  rs = openRs("SELECT * FROM Article", Recordset::Keyset, Recordset::Optimistic);
  rs->addNew();
  rs->setField("Hits", Variant("2147483647"));
  rs->setField("Level", Variant(-32768));
  rs->update();
  EXPECT_EQ(conn_.query("SELECT MAX(Hits) FROM Article")->field(size_t{0}).dbl(), 2147483647.0);
  ddl("CREATE TABLE Wide (ID INTEGER PRIMARY KEY AUTOINCREMENT, Big BIGINT)",
      "CREATE TABLE Wide (ID serial PRIMARY KEY, Big bigint)");
  auto wide = openRs("SELECT * FROM Wide", Recordset::Keyset, Recordset::Optimistic);
  wide->addNew();
  wide->setField("Big", Variant("99999999999"));
  wide->update();
  EXPECT_EQ(conn_.query("SELECT Big FROM Wide")->field(size_t{0}).dbl(), 99999999999.0);

  // Read-only recordsets refuse assignments.
  auto ro = conn_.query("SELECT * FROM Article");
  EXPECT_EQ(errorOf([&] { ro->setField("Title", Variant("x")); }), dberr::NotSupported);
}

TEST_P(DbTest, DeleteInALoopAndEditOnMove) {
  addArticles(4);
  auto rs = openRs("SELECT ID, Title, Hits FROM Article ORDER BY ID", Recordset::Keyset,
                   Recordset::Optimistic);
  while (!rs->eof()) {
    if (rs->field("Hits").lng() % 2 == 0) rs->deleteCurrent();
    else rs->setField("Title", Variant("odd"));  // written when the loop moves on
    rs->moveNext();
  }
  EXPECT_EQ(rs->recordCount(), 2);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(count("Title = 'odd'"), 2);
}

TEST_P(DbTest, TransactionsRollBackAndPooledConnectionsComeBackClean) {
  conn_.beginTrans();
  conn_.execute("INSERT INTO Article (Title) VALUES (?)", {Variant("gone")});
  conn_.rollbackTrans();
  EXPECT_EQ(count(), 0);

  conn_.beginTrans();
  conn_.execute("INSERT INTO Article (Title) VALUES (?)", {Variant("kept")});
  conn_.commitTrans();
  EXPECT_EQ(count(), 1);

  // A connection closed inside a (failed) transaction is rolled back before reuse.
  {
    Connection c;
    c.open(connStr_);
    c.beginTrans();
    c.execute("INSERT INTO Article (Title) VALUES (?)", {Variant("abandoned")});
    EXPECT_THROW(c.execute("INSERT INTO NoSuchTable VALUES (1)"), Error);
  }
  Connection again;
  again.open(connStr_);
  EXPECT_FALSE(again.inTransaction());
  EXPECT_EQ(again.query("SELECT COUNT(*) FROM Article")->field(size_t{0}).lng(), 1);
  again.close();
  EXPECT_GE(Pool::instance().idleCount(connStr_), 1u);
}

// A statement sent ahead answers as of its sending, to its own next run
// alone and only while this process has written nothing since: any other
// statement, a write, or the pool taking the connection back drops the
// answer, so no later statement or user gets a stale one.
TEST_P(DbTest, AStatementSentAheadAnswersOnlyItsOwnNextRun) {
  addArticles(1);
  const std::string sql = "SELECT Hits FROM Article";
  std::unique_ptr<PhysicalConnection> phys = Pool::instance().acquire(connStr_);
  if (!pg()) {
    EXPECT_FALSE(phys->sendAhead(sql));  // in-process: nothing to gain
    Pool::instance().release(connStr_, std::move(phys));
    return;
  }
  auto hits = [&](PhysicalConnection& c) { return c.run(sql, {}).rows.at(0).at(0).lng(); };
  // The server runs what was sent when it gets to it; asking whether a
  // transaction is open waits for the answer and keeps it, so a change
  // made next is surely not in it.
  auto send = [&](PhysicalConnection& c) {
    ASSERT_TRUE(c.sendAhead(sql));
    ASSERT_FALSE(c.inTransaction());
  };
  // A change by another server: a link of its own, unseen by this process.
  auto otherServerSets = [&](int hits) {
    std::string error;
    ASSERT_TRUE(qw::test::pgCommand(connStr_, "UPDATE Article SET Hits = " + std::to_string(hits), error)) << error;
  };
  send(*phys);
  otherServerSets(2);
  const unsigned long long before = statementsRun();
  EXPECT_EQ(hits(*phys), 1) << "the answer sent ahead";
  EXPECT_EQ(statementsRun() - before, 1u);
  EXPECT_EQ(hits(*phys), 2) << "taken once";

  send(*phys);
  conn_.execute("UPDATE Article SET Hits = 3");
  EXPECT_EQ(hits(*phys), 3) << "dropped: this process wrote since";

  send(*phys);
  otherServerSets(4);
  EXPECT_EQ(phys->run("SELECT COUNT(*) FROM Article", {}).rows.at(0).at(0).lng(), 1);
  EXPECT_EQ(hits(*phys), 4) << "dropped by another statement";

  phys->run("BEGIN", {});
  EXPECT_FALSE(phys->sendAhead(sql)) << "inside a transaction";
  phys->run("ROLLBACK", {});

  send(*phys);
  PhysicalConnection* same = phys.get();
  Pool::instance().release(connStr_, std::move(phys));
  otherServerSets(5);
  std::unique_ptr<PhysicalConnection> next = Pool::instance().acquire(connStr_);
  ASSERT_EQ(next.get(), same);
  EXPECT_EQ(hits(*next), 5) << "dropped by the pool";
  Pool::instance().release(connStr_, std::move(next));
}

TEST_P(DbTest, FailingSqlNamesTheStatementButNotTheValues) {
  try {
    conn_.query("SELECT NoSuchColumn FROM Article WHERE Title = ?", {Variant("secret-value")});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), dberr::Provider);
    std::string d = e.description();
    EXPECT_NE(d.find("SELECT NoSuchColumn FROM Article WHERE Title = ?"), std::string::npos) << d;
    std::string lower = d;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("nosuchcolumn"), std::string::npos) << d;  // the engine's message
    EXPECT_EQ(d.find("secret-value"), std::string::npos) << d;
  }
  // A constraint the engine enforces fails the same way.
  EXPECT_EQ(errorOf([&] { conn_.execute("INSERT INTO Article (Title) VALUES (NULL)"); }),
            dberr::Provider);
}

TEST_P(DbTest, LateBoundConnection) {
  registerHostComponents();
  Variant c = com::Registry::instance().create("ADODB.Connection");
  EXPECT_EQ(get(c, "State").lng(), 0);
  call(c, "Open", connStr_);
  EXPECT_EQ(get(c, "State").lng(), 1);
  EXPECT_EQ(call(c, "Execute", "INSERT INTO Article (Title, Hits) VALUES (?, ?)", "late", 3).lng(), 1);
  Variant rs = call(c, "Execute", "SELECT Title, Hits FROM Article WHERE Hits = ?", 3);
  EXPECT_FALSE(get(rs, "EOF").boolean());
  EXPECT_EQ(get(rs, "", "title").str(), "late");
  call(c, "BeginTrans");
  call(c, "Execute", "DELETE FROM Article");
  call(c, "RollbackTrans");
  EXPECT_EQ(get(call(c, "Execute", "SELECT COUNT(*) FROM Article"), "", 0).lng(), 1);
  // A recordset opened on a connection string owns its connection.
  Variant own = com::Registry::instance().create("ADODB.Recordset");
  call(own, "Open", "SELECT Title FROM Article", connStr_, 1, 1);
  EXPECT_EQ(get(own, "RecordCount").lng(), 1);
  call(own, "Close");
  call(c, "Close");
  EXPECT_EQ(get(c, "State").lng(), 0);
  EXPECT_EQ(errorOf([&] { call(c, "Execute", "SELECT 1"); }), dberr::ObjectClosed);
}

TEST_P(DbTest, ConnectionsFromManyThreads) {
  addArticles(5);
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        try {
          Connection c;
          c.open(connStr_);
          auto rs = c.query("SELECT Title FROM Article WHERE Hits = ?", {Variant(i % 5 + 1)});
          if (rs->field("Title").str() != "t" + std::to_string(i % 5 + 1)) ++failures;
          if (i % 10 == t % 10)
            c.execute("UPDATE Article SET Score = ? WHERE Hits = 1", {Variant(t + 0.5)});
        } catch (const Error&) {
          ++failures;
        }
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

QW_ENGINE_TESTS(DbTest);

// ---- opening failures (no server needed) ---------------------------------------

TEST(DbOpen, AFileThatIsNotADatabaseIsRefused) {
  qw::test::TempDir dir;
  std::ofstream(dir / "junk.db") << std::string(4096, 'x');
  Connection c;
  try {
    c.open("Provider=SQLite;Data Source=" + (dir / "junk.db").string());
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), dberr::Provider);
    EXPECT_NE(e.description().find("not a database"), std::string::npos) << e.description();
  }
  EXPECT_FALSE(c.isOpen());
  EXPECT_THROW(c.open("Provider=SQLite;Data Source=" + (dir / "no/such/dir/x.db").string()), Error);
}

TEST(DbOpen, ARefusingServerFailsWithoutShowingThePassword) {
  const std::string strings[] = {
      "host=127.0.0.1 port=1 dbname=x user=u password=hunter2secret connect_timeout=5",
      "Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=hunter2secret",
      "postgresql://u:hunter2secret@127.0.0.1:1/x",
      "host=127.0.0.1 port=1 password='hunter2secret' bogus_option=1",
  };
  for (const std::string& s : strings) {
    SCOPED_TRACE(s.substr(0, 20));
    Connection c;
    try {
      c.open(s);
      FAIL();
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), dberr::Provider);
      EXPECT_EQ(std::string(e.description()).find("hunter2secret"), std::string::npos)
          << e.description();
      EXPECT_FALSE(e.description().empty());
    }
  }
}

}  // namespace
