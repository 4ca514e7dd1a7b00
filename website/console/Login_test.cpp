/*
 * Runs the login and log-out pages through the fixture's harness and checks the answer, the
 * session and the rows in QW_Admin and QW_Log. SetUp() makes a group, addAdmin() puts accounts
 * with legacy digests into it, and login() and logout() run a new page object per call. The
 * harness keeps its session between calls, so tests ask for newSession() where a new visitor is
 * meant. Log rows also stay until deleted, so failures from one address add up within a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/core/DateFunctions.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Recordset.h"
#include "tests/support/SiteFixture.h"
#include "website/console/Login.h"
#include "website/console/LoginOut.h"

using namespace qw;
using qw::test::PageRequest;
using qw::test::PageResult;

namespace {

class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The three powers differ (2, 1, 0), so a mix-up of the columns shows when the success test
    // reads them from the session.
    f_.exec(
        "INSERT INTO QW_AdminGroup (GroupName, PowerList, ArticlePower, PicturePower, DownLoadPower, SuperTF) "
        "VALUES ('编辑组', 'QWA10001,QWRefreshPower', 2, 1, 0, 0)");
    // The database assigns the id, so it is read back by name for addAdmin() to bind.
    group_ = f_.scalar("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = '编辑组'");
  }

  // The legacy stored form of a password (what rows made before the hashed
  // form hold), made by Common.
  std::string digest(const std::string& password) {
    auto page = f_.page();
    Variant common(f_.commonObject(page));
    // Cleaning comes before hashing, so spellings that differ just in removed characters share one
    // digest.
    Variant cleaned = qw::call(common, "ReplaceBadChar", password);
    return qw::call(common, "MD5", cleaned, 16).text();
  }

  // LoginTimes starts at 3, so one successful login must leave 4.
  void addAdmin(const std::string& name, const std::string& password, int locked = 0) {
    f_.exec("INSERT INTO QW_Admin (UserName, GroupID, PassWord, Locked, SuperTF, LoginTimes) "
            "VALUES (?, ?, ?, ?, 0, 3)",
            {Variant(name), group_, Variant(digest(password)), Variant(locked)});
  }

  PageResult login(const std::string& name, const std::string& password,
                   const std::string& address = "127.0.0.1") {
    PageRequest req{.method = "POST", .path = "/admin/login.asp"};
    req.form = {{"UserName", name}, {"PassWord", password}};
    req.remoteAddr = address;
    return f_.harness().run(std::make_shared<site::Login>(), req);
  }

  // Runs in the harness's current session, so whether a name is found depends on the login()
  // before it.
  PageResult logout() {
    return f_.harness().run(std::make_shared<site::LoginOut>(), {.path = "/admin/LoginOut.asp"});
  }

  // Counts over all addresses and names, and includes attempts refused while an address was
  // closed, which are logged with ResultTF 0.
  long logRows(int result) {
    return f_.scalar("SELECT COUNT(*) FROM QW_Log WHERE ResultTF = ?", {Variant(result)}).lng();
  }

  // GoogleTest builds a new LoginTest object for each test, so these two members are not carried
  // over from one test to the next.
  test::SiteFixture f_;
  Variant group_;
};

TEST_F(LoginTest, GetShowsTheFormOnAGb2312Page) {
  // The angle brackets make the page show whether the configured name is escaped.
  f_.exec("UPDATE QW_Config SET WebName = ?", {Variant("示例<站>")});
  PageResult r = f_.harness().run(std::make_shared<site::Login>(), {.path = "/admin/login.asp"});
  ASSERT_EQ(r.status, 200);
  EXPECT_NE(r.header("Content-Type").value_or("").find("gb2312"), std::string::npos);
  for (const char* part : {"name=\"UserName\"", "type=\"password\" name=\"PassWord\"", "type=\"submit\"",
                           "action=\"login.asp\"", "charset=gb2312", "示例&lt;站&gt;"})
    EXPECT_TRUE(r.contains(part)) << part;
  // The closing quote matters: the style sheet in the page's head names .LoginMessage on every
  // page, while the quoted form appears in the message box alone.
  EXPECT_FALSE(r.contains("LoginMessage\""));
  EXPECT_EQ(logRows(0) + logRows(1), 0) << "showing the form is no attempt";
}

TEST_F(LoginTest, RefusalsShowTheirMessageAndAreLoggedWithoutThePassword) {
  addAdmin("editor", "Secret-1");
  addAdmin("frozen", "Secret-2", 1);
  // message is what the visitor reads and reason is what the log keeps. An unknown name and a
  // wrong password look alike on the page, but the log tells them apart.
  struct Case {
    const char* name;
    const char* password;
    const char* message;
    const char* reason;
  } cases[] = {
      {"nobody", "Secret-1", "用户名或密码错误", "用户名不存在"},
      {"editor", "Secret-9", "用户名或密码错误", "密码错误"},
      {"editor", "secret-1", "用户名或密码错误", "密码错误"},
      {"frozen", "Secret-2", "该帐号已被锁定", "帐号已被锁定"},
      {"frozen", "wrong", "用户名或密码错误", "密码错误"},  // a guesser learns nothing of the lock
      {"editor", "", "请输入用户名和密码", "用户名或密码为空"},
      {"", "Secret-1", "请输入用户名和密码", "用户名或密码为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.password);
    f_.harness().newSession();
    // Without this the failures would pile up on the shared address, and LoginThrottle::closed()
    // would be true after the fifth case. It also makes the row read below the one this case
    // wrote.
    f_.exec("DELETE FROM QW_Log");
    PageResult r = login(c.name, c.password);
    ASSERT_EQ(r.status, 200) << r.text;
    EXPECT_TRUE(r.contains(c.message));
    EXPECT_TRUE(f_.session().get("Name").text().empty());
    auto rs = f_.query("SELECT UserName, ResultTF, ScriptName, Description FROM QW_Log");
    ASSERT_FALSE(rs->eof());
    // The log takes the name as typed, even when it is empty or no such account exists.
    EXPECT_EQ(rs->field("UserName").text(), c.name);
    EXPECT_EQ(rs->field("ResultTF").lng(), 0);
    EXPECT_EQ(rs->field("ScriptName").text(), "/admin/login.asp");
    EXPECT_EQ(rs->field("Description").text(), c.reason);
    // An empty string is found at position 0 of any text, so the search would fail wrongly for the
    // case without a password.
    if (*c.password) {
      EXPECT_EQ(rs->field("Description").text().find(c.password), std::string::npos);
    }
    rs->moveNext();
    EXPECT_TRUE(rs->eof()) << "one row per attempt";
  }
}

TEST_F(LoginTest, SuccessFillsTheSessionKeepsTheRowAndGoesToTheConsole) {
  addAdmin("editor", "Secret-1");
  // The capital E differs from the stored name on purpose: the session must take the stored
  // spelling, while the log keeps the typed one.
  PageResult r = login("Editor", "Secret-1", "10.0.0.7");
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.header("Location").value_or(""), "index.asp");
  Session& s = f_.session();
  EXPECT_EQ(s.get("Name").text(), "editor") << "the stored name, not the typed case";
  EXPECT_EQ(s.get("SuperTF").lng(), 0);
  EXPECT_EQ(s.get("PowerList").text(), "QWA10001,QWRefreshPower");
  EXPECT_EQ(s.get("ArticlePower").lng(), 2);
  EXPECT_EQ(s.get("PicturePower").lng(), 1);
  EXPECT_EQ(s.get("DownLoadPower").lng(), 0);
  auto row = f_.query("SELECT LastLoginIP, LastLoginTime, LoginTimes FROM QW_Admin WHERE UserName = 'editor'");
  EXPECT_EQ(row->field("LastLoginIP").text(), "10.0.0.7");
  // Serials count days, so 1.0 / 24 allows an hour between the stored time and the clock.
  EXPECT_LT(std::abs(row->field("LastLoginTime").dateValue().serial - Now().dateValue().serial), 1.0 / 24);
  EXPECT_EQ(row->field("LoginTimes").lng(), 4);
  auto log = f_.query("SELECT UserName, ResultTF, LoginIP FROM QW_Log");
  EXPECT_EQ(log->field("UserName").text(), "Editor");
  EXPECT_EQ(log->field("ResultTF").lng(), 1);
  EXPECT_EQ(log->field("LoginIP").text(), "10.0.0.7");
}

// Blanks are part of a name in both directions: an account stored with them is not found without
// them, and added ones do not match an account stored without.
TEST_F(LoginTest, ANameIsLookedUpWithItsBlanks) {
  addAdmin(" 编辑 ", "Secret-1");
  addAdmin("writer", "Secret-2");
  struct Case {
    const char* name;
    const char* password;
    int status;
  } cases[] = {
      {" 编辑 ", "Secret-1", 302}, {"编辑", "Secret-1", 200}, {" writer", "Secret-2", 200}, {"writer", "Secret-2", 302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.name + "]");
    f_.harness().newSession();
    EXPECT_EQ(login(c.name, c.password).status, c.status);
  }
  // The blanks in the literal show that the log does not trim the name either.
  EXPECT_EQ(f_.scalar("SELECT COUNT(*) FROM QW_Log WHERE UserName = ' 编辑 ' AND ResultTF = 1").lng(), 1);
}

TEST_F(LoginTest, SuperAdministratorPassesWithSuperTF) {
  // The fixture's database already holds the super administrator, so the test replaces the
  // password instead of adding a row.
  f_.exec("UPDATE QW_Admin SET PassWord = ? WHERE SuperTF = 1", {Variant(digest("Admin-Pw"))});
  EXPECT_EQ(login("admin", "Admin-Pw").status, 302);
  EXPECT_EQ(f_.session().get("SuperTF").lng(), 1);
  EXPECT_EQ(f_.session().get("ArticlePower").lng(), 1);
}

// Stored and typed passwords go through the same cleaning. The typed pass;word" loses its
// semicolon and quote and becomes password, which matches. The case that lacks the last Chinese
// character must fail, which shows that such characters do count in the digest.
TEST_F(LoginTest, LegacyDigestsAreComparedInTheirCleanedForm) {
  struct Case {
    const char* stored;
    const char* typed;
    bool passes;
  } cases[] = {
      {"密码Ab12中文", "密码Ab12中文", true},
      {"密码Ab12中文", "密码Ab12中", false},
      {"pa'ss<wo>rd", "password", true},  // the unsafe characters are not part of it
      {"password", "pass;word\"", true},
      {"€uro", "€uro", true},  // a character outside code page 936
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
    // The cases use the same name with different passwords, so the previous writer row has to go
    // first; the super administrator's row stays.
    f_.exec("DELETE FROM QW_Admin WHERE SuperTF = 0");
    f_.exec("DELETE FROM QW_Log");
    f_.harness().newSession();
    addAdmin("writer", c.stored);
    EXPECT_EQ(login("writer", c.typed).status, c.passes ? 302 : 200);
  }
}

// While the digest is stored, Pro'be-Pass and Probe-Pass are the same password. The first
// successful login replaces it with a hash of the text as typed, and from then on the two differ.
// The steps build on each other, so their order matters.
TEST_F(LoginTest, ALegacyDigestGivesWayToTheHashOfThePasswordAsTyped) {
  addAdmin("editor", "Pro'be-Pass");
  // Queries anew on each call, so it shows the column as the latest login left it.
  auto stored = [&] { return f_.scalar("SELECT PassWord FROM QW_Admin WHERE UserName = 'editor'").text(); };
  EXPECT_EQ(login("editor", "wrong-pass").status, 200);
  EXPECT_EQ(stored(), digest("Pro'be-Pass")) << "a refusal rewrites nothing";

  ASSERT_EQ(login("editor", "Pro'be-Pass").status, 302);
  const std::string hashed = stored();
  ASSERT_TRUE(hashed.starts_with(crypto::PasswordHash::kScheme)) << hashed;
  // The session was opened on the new form: its next page keeps it.
  f_.harness().run(std::make_shared<site::Login>(), {.path = "/admin/login.asp"});
  EXPECT_FALSE(f_.session().abandoned());
  EXPECT_EQ(f_.session().get("Name").text(), "editor");
  EXPECT_TRUE(crypto::PasswordHash::check(hashed, "Pro'be-Pass", "").matches);
  // The apostrophe is part of the password now: the stripped spelling that
  // the digest took alike no longer logs in.
  f_.harness().newSession();
  EXPECT_TRUE(login("editor", "Probe-Pass").contains("用户名或密码错误"));
  EXPECT_EQ(login("editor", "Pro'be-Pass").status, 302);
  EXPECT_EQ(stored(), hashed) << "the current form is kept";
}

TEST_F(LoginTest, FiveFailuresCloseTheAddressForFifteenMinutes) {
  addAdmin("editor", "Secret-1");
  // The fifth failure still gets the ordinary message, since the address counts as closed from the
  // next attempt on.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(login("editor", "bad", "10.1.1.1").contains("用户名或密码错误"));
  // Closed now, even to the right password; other addresses are not.
  PageResult r = login("editor", "Secret-1", "10.1.1.1");
  EXPECT_TRUE(r.contains("登录失败次数过多,请15分钟后再试")) << r.text;
  EXPECT_TRUE(f_.session().get("Name").text().empty());
  EXPECT_EQ(login("editor", "Secret-1", "10.2.2.2").status, 302);
  f_.harness().newSession();
  // Refusals while closed are logged but do not keep the address closed.
  EXPECT_TRUE(login("editor", "Secret-1", "10.1.1.1").contains("登录失败次数过多"));
  EXPECT_EQ(logRows(0), 7);
  // Sixteen minutes later the address is open again.
  f_.exec("UPDATE QW_Log SET LoginTime = ? WHERE LoginIP = '10.1.1.1'",
          {Variant::date(Now().dateValue().serial - 16.0 / 1440)});
  // With the times moved, the five failures lie 0 minutes apart and so still fit the window, but
  // the newest is 16 minutes old, past the 15 for which it closes the address.
  EXPECT_EQ(login("editor", "Secret-1", "10.1.1.1").status, 302);
}

TEST_F(LoginTest, AForwardedForHeaderNeitherSpreadsNorLiftsTheCount) {
  addAdmin("editor", "Secret-1");
  // Each guess claims another client; the connection's own address is counted.
  for (int i = 0; i < 5; ++i) {
    PageRequest req{.method = "POST", .path = "/admin/login.asp"};
    req.form = {{"UserName", "editor"}, {"PassWord", "bad"}};
    req.headers = {{"X-Forwarded-For", "192.0.2." + std::to_string(i)}};
    req.remoteAddr = "10.4.4.4";
    f_.harness().run(std::make_shared<site::Login>(), req);
  }
  PageRequest req{.method = "POST", .path = "/admin/login.asp"};
  req.form = {{"UserName", "editor"}, {"PassWord", "Secret-1"}};
  req.headers = {{"X-Forwarded-For", "192.0.2.99"}};
  req.remoteAddr = "10.4.4.4";
  PageResult r = f_.harness().run(std::make_shared<site::Login>(), req);
  EXPECT_TRUE(r.contains("登录失败次数过多,请15分钟后再试")) << r.text;
  // Five guesses and the refused attempt make 6 rows, none of them filed under a header's address.
  EXPECT_EQ(f_.scalar("SELECT COUNT(*) FROM QW_Log WHERE LoginIP = '10.4.4.4'").lng(), 6);
}

TEST_F(LoginTest, FailuresSpreadOverMoreThanFifteenMinutesDoNotClose) {
  addAdmin("editor", "Secret-1");
  double now = Now().dateValue().serial;
  // Inserted oldest first, because closed() orders by ID and not by time. A day has 1440 minutes,
  // hence the division.
  for (double minutesAgo : {40.0, 14.0, 10.0, 5.0})
    f_.exec("INSERT INTO QW_Log (UserName, ResultTF, LoginTime, LoginIP, Description) "
            "VALUES ('editor', 0, ?, '10.3.3.3', '密码错误')",
            {Variant::date(now - minutesAgo / 1440)});
  // Successes from the address do not count as failures either.
  f_.exec("INSERT INTO QW_Log (UserName, ResultTF, LoginTime, LoginIP) VALUES ('editor', 1, ?, '10.3.3.3')",
          {Variant::date(now)});
  // The fifth failure in the window of the last four, but not within 15 minutes of the oldest.
  EXPECT_TRUE(login("editor", "bad", "10.3.3.3").contains("用户名或密码错误"));
  // The newest five failures now lie 0, 5, 10, 14 and 40 minutes back. From first to last that is
  // 40 minutes, more than 15, so the address stays open although four of them are recent.
  EXPECT_EQ(login("editor", "Secret-1", "10.3.3.3").status, 302);
}

TEST_F(LoginTest, ANameFullOfMarkupIsLoggedAsGivenAndShownEncoded) {
  const std::string name = "<script>alert('x')</script>\"><b>";
  PageResult r = login(name, "whatever");
  ASSERT_EQ(r.status, 200);
  // The page has script tags of its own, but they carry a type attribute, so this text could come
  // from the name alone.
  EXPECT_FALSE(r.contains("<script>alert("));
  EXPECT_FALSE(r.contains("\"><b>"));
  EXPECT_TRUE(r.contains("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot;&gt;&lt;b&gt;")) << r.text;
  // The log holds the raw name; encoding belongs to the moment it is written into a page.
  EXPECT_EQ(f_.scalar("SELECT UserName FROM QW_Log").text(), name);
}

TEST_F(LoginTest, LogOutKeepsTheTimeAbandonsTheSessionAndShowsTheForm) {
  addAdmin("editor", "Secret-1");
  // Cleared first, so a date found after logging out can only have been set since.
  f_.exec("UPDATE QW_Admin SET LastLogOutTime = NULL WHERE UserName = 'editor'");
  ASSERT_EQ(login("editor", "Secret-1").status, 302);
  PageResult r = logout();
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(r.contains("您已安全退出"));
  EXPECT_TRUE(r.contains("name=\"PassWord\""));
  EXPECT_TRUE(f_.session().abandoned());
  EXPECT_TRUE(f_.scalar("SELECT LastLogOutTime FROM QW_Admin WHERE UserName = 'editor'").isDate());

  // Nobody logged in: the form alone, and no row touched.
  f_.harness().newSession();
  r = logout();
  EXPECT_EQ(r.status, 200);
  EXPECT_FALSE(r.contains("您已安全退出"));
  // LoginOut abandons the session whether or not it holds a name.
  EXPECT_TRUE(f_.session().abandoned());
}

}  // namespace
