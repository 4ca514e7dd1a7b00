/*
 * Drives the console's login and log-out in a real browser, each test against a server process it
 * starts itself. The first test has a wrong password refused, logs in, reads the resulting log
 * rows and counters straight from the site's database, then reaches the log-out page in several
 * ways. The second restarts the server under an open console and follows the next click to the
 * login form. Steps build on the ones before them: row counts, the login counter and the session
 * all depend on the exact logins made so far.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::ServerProcess;

namespace {


bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ConsoleLogin, WrongPasswordThenAdminLogsInAndOut) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();

  browser->navigate(server.url("/admin/login.asp"));
  EXPECT_EQ(browser->title(), "管理员登录");
  // Browsers treat the label gb2312 as GBK and report that name.
  EXPECT_EQ(browser->execute("return document.characterSet;"), "GBK") << "a gb2312 page";
  EXPECT_TRUE(browser->exists("#UserName") && browser->exists("#PassWord") && browser->exists("#LoginSubmit"));
  browser->screenshot(test::screenshotPath("login_form"));

  browser->type("#UserName", server.adminUser());
  browser->type("#PassWord", "not-the-password");
  browser->click("#LoginSubmit");
  EXPECT_EQ(browser->text("#LoginMessage"), "用户名或密码错误");
  EXPECT_EQ(browser->property("#UserName", "value"), server.adminUser()) << "the name stays in its field";
  EXPECT_EQ(browser->property("#PassWord", "value"), "") << "the password never comes back";
  browser->screenshot(test::screenshotPath("login_refused"));

  // Only the password is typed again: the name is still in its field, as just checked.
  browser->type("#PassWord", server.adminPassword());
  browser->click("#LoginSubmit");
  ASSERT_TRUE(browser->waitUntil("location.pathname.toLowerCase() === '/admin/index.asp'"))
      << browser->currentUrl();

  {
    // Rows in ID order mirror the attempts: the refused one with ResultTF 0, the accepted one with
    // 1, then the end. Another login before this block would break the count. LoginTimes is 1, so
    // the refusal did not add to it.
    auto conn = server.openSiteDb();
    auto rs = conn->query("SELECT UserName, ResultTF, LoginIP, ScriptName FROM QW_Log ORDER BY ID");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field("UserName").text(), "admin");
    EXPECT_EQ(rs->field("ResultTF").lng(), 0);
    EXPECT_EQ(rs->field("LoginIP").text(), "127.0.0.1");
    EXPECT_EQ(rs->field("ScriptName").text(), "/admin/login.asp");
    rs->moveNext();
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field("ResultTF").lng(), 1);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    auto admin = conn->query("SELECT LoginTimes, LastLoginIP FROM QW_Admin WHERE SuperTF = 1");
    EXPECT_EQ(admin->field("LoginTimes").lng(), 1);
    EXPECT_EQ(admin->field("LastLoginIP").text(), "127.0.0.1");
    // Recordsets close before their connection, and the pool is drained last, when this block has
    // nothing open.
    rs->close();
    admin->close();
    conn->close();
    db::Pool::instance().drain(server.siteConnStr());
  }

  // The top bar's 退出系统: the whole window goes back to the login form.
  qw::test::Console console(*browser, server);
  ASSERT_TRUE(console.ready());
  console.logOut();
  EXPECT_TRUE(browser->exists("#LoginForm"));
  browser->screenshot(test::screenshotPath("logged_out"));
  // The log-out page's address typed in opens the console's frameset: a
  // log-out only the console asked for counts.
  console.logIn(server.adminUser(), server.adminPassword());
  browser->navigate(server.url("/admin/LoginOut.asp"));
  EXPECT_TRUE(endsWith(browser->currentUrl(), "/admin/index.asp"));
  EXPECT_TRUE(console.ready()) << "still logged in";
  // Opened on its own by a console page, it notes the log-out; a second one
  // finds nobody logged in: the session went with the first.
  browser->navigateFromPage(server.url("/admin/LoginOut.asp"));
  EXPECT_EQ(browser->text("#LoginNotice"), "您已安全退出管理后台");
  EXPECT_TRUE(browser->exists("#LoginForm"));
  browser->navigateFromPage(server.url("/admin/LoginOut.asp"));
  // Unlike the typed address, which ended at index.asp, this visit stays on the log-out page, just
  // without the notice.
  EXPECT_FALSE(browser->exists("#LoginNotice"));
  EXPECT_TRUE(endsWith(browser->currentUrl(), "/admin/LoginOut.asp"));
}

// A session that ends while the console is open (here: the server starts
// again, and sessions live in its memory): the next click, in the menu or
// on the top bar, takes the whole console window to the login form, and
// logging in there opens the console again.
TEST(ConsoleLogin, TheFirstClickAfterTheSessionEndedGoesToTheLoginForm) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  qw::test::Console console(*browser, server);
  console.logIn(server.adminUser(), server.adminPassword());

  struct Case {
    const char* what;
    // Held as a function so that the click happens inside the loop, after the restart has ended
    // the session.
    std::function<qw::test::Console::Outcome()> click;
  };
  const Case cases[] = {
      {"a menu entry", [&] {
         // An exception, since a gtest ASSERT needs a function returning void and this one returns
         // an Outcome.
         const std::vector<std::string> entries = console.menuEntries();
         if (entries.empty()) throw std::runtime_error("the system section has no menu entry");
         return console.menu(entries.front());
       }},
      {"a section button", [&] { return console.section(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first pass finds the console opened by the login above, the second by the login that
    // ends the pass before.
    ASSERT_TRUE(console.ready());
    server.kill();
    ASSERT_TRUE(server.restart()) << server.log();
    const qw::test::Console::Outcome o = c.click();
    // The message is evaluated only when the check fails, so front() is reached only with a dialog
    // present.
    EXPECT_TRUE(o.dialogs.empty()) << o.dialogs.front();
    browser->switchToTop();
    // Asked of the top window, since a frame has a location of its own. The form is awaited too,
    // as the address can change before the page is parsed.
    ASSERT_TRUE(browser->waitUntil("location.pathname.toLowerCase() === '/admin/login.asp' && "
                                   "!!document.getElementById('LoginForm')"))
        << browser->currentUrl();
    EXPECT_EQ(browser->execute("return window.frames.length;").get<int>(), 0) << "the whole window, not a frame";
    // The third character picks the name: "a menu entry" gives 'm' and "menu", "a section button"
    // gives 's' and "section". A further case without 'm' there would share the "section" picture.
    browser->screenshot(test::screenshotPath(std::string("session_ended_") + (c.what[2] == 'm' ? "menu" : "section")));
    browser->type("#UserName", server.adminUser());
    browser->type("#PassWord", server.adminPassword());
    browser->click("#LoginSubmit");
    ASSERT_TRUE(browser->waitUntil("location.pathname.toLowerCase() === '/admin/index.asp'")) << browser->currentUrl();
    EXPECT_TRUE(console.ready()) << "the console's frames are back";
  }
  for (const auto& e : browser->browserLog())
    if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
      ADD_FAILURE() << e.source << ": " << e.message;
}

}  // namespace
