/*
 * Drives the admin console in a real browser against a running server and checks the outcome in
 * the site's database, not only on screen. The fixture gives each test its own browser, server and
 * logged-in console. A test clicks a menu entry, works on the page in MainFrame and, for a save,
 * presses the toolbar button in BottomFrame. The browser keeps one current frame between calls, so
 * the order of frame switches matters throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {


// Returns the first column of the first row as text. No row gives an empty string, the same as an
// empty stored value. The text is copied out before the recordset and then the connection are
// closed.
std::string scalar(ServerProcess& server, const std::string& sql) {
  auto conn = server.openSiteDb();
  auto rs = conn->query(sql);
  std::string v = rs->eof() ? std::string() : rs->field(size_t{0}).text();
  rs->close();
  conn->close();
  db::Pool::instance().drain(server.siteConnStr());
  return v;
}

// One menu entry: what to change on its page and where it lands.
struct Setting {
  const char* entry;      // caption in the system menu
  const char* field;      // CSS selector of the control to change
  const char* typed;      // text to type; nullptr: click the control
  const char* alert;      // the save's confirmation
  const char* column;     // SQL for the stored value
  const char* stored;
};

class ConsoleSettings : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so the bodies may use
  // browser_ and console_ without a null check.
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    console_ = std::make_unique<Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
  }

  // Clicks the menu entry captioned `caption` in the left info frame.
  void openFromMenu(const std::string& caption) { console_->menu(caption); }

  // Goes through the top window first, so it works from whichever frame the previous step left
  // current.
  void inFrame(const char* name) {
    browser_->switchToTop();
    browser_->switchToFrame(name);
  }

  // Members are destroyed in reverse order: console_, which was built on the other two, goes
  // first, and the browser last.
  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<Console> console_;
};

TEST_F(ConsoleSettings, EachSettingsPageSavesThroughTheToolbar) {
  // Alerts must match exactly: the thumbnail page's ends in an ASCII '!', the others in a
  // full-width one.
  const Setting settings[] = {
      {"基本信息设置", "#WebName", "端到端网站", "网站配置信息修改成功！", "SELECT WebName FROM QW_Config", "端到端网站"},
      {"目录信息设置", "#JSDir", "Scripts/", "网站配置信息修改成功！", "SELECT JSDir FROM QW_Config", "Scripts/"},
      {"开关选项设置", "input[name=ShowDetail][value='0']", nullptr, "网站配置信息修改成功！",
       "SELECT ShowDetail FROM QW_Config", "0"},
      {"附加选项设置", "#MaxPerPage", "25", "网站配置信息修改成功！", "SELECT MaxPerPage FROM QW_Config", "25"},
      {"缩略图选项设置", "#MarkComponent option[value='1']", nullptr, "缩略图选项设置成功!",
       "SELECT MarkComponent FROM QW_Thumb", "1"},
      {"文章中心设置", "#UpfilesSize", "4096", "模块配置信息修改成功！",
       "SELECT UpFilesSize FROM QW_Channel WHERE ChannelID = 1", "4096"},
  };
  Browser& b = *browser_;
  // The site's address with its port, as a first run stores it: no save of
  // any tab puts it back to the server's name alone.
  const std::string webUrl = server_.url("");
  server_.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?", {Variant(webUrl)});
  // The handle above is a temporary, gone at the end of its statement, before this drain.
  db::Pool::instance().drain(server_.siteConnStr());
  int n = 0;
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.entry);
    openFromMenu(s.entry);
    inFrame("MainFrame");
    // The selector lands inside a double-quoted script string, so the table's selectors quote with
    // single quotes, as in [value='0'].
    ASSERT_TRUE(b.waitUntil(std::string("document.readyState === 'complete' && !!document.querySelector(\"") +
                            s.field + "\")"));
    if (s.typed)
      b.type(s.field, s.typed);
    else
      b.click(s.field);
    inFrame("BottomFrame");
    ASSERT_TRUE(b.waitUntil("!!document.getElementById('Button1') && document.getElementById('Button1').value === '保存设置'"));
    b.switchToTop();
    // The shot is taken from the top window, hence the return to BottomFrame afterwards. The first
    // row writes settings_1, the sixth settings_6.
    b.screenshot(test::screenshotPath("settings_" + std::to_string(++n)));
    inFrame("BottomFrame");
    b.click("#Button1");
    // No alert becomes an empty string, which matches no row and fails the test.
    ASSERT_EQ(b.waitForAlert().value_or(""), s.alert);
    b.acceptAlert();
    EXPECT_EQ(scalar(server_, s.column), s.stored);

    // The page opens again and shows the stored value.
    inFrame("MainFrame");
    // Typed text is compared inside single quotes, so it must not contain one. A clicked control
    // counts as stored when it is checked (radio button) or selected (option).
    if (s.typed) {
      ASSERT_TRUE(b.waitUntil(std::string("(function () { var x = document.querySelector(\"") + s.field +
                              "\"); return document.readyState === 'complete' && !!x && x.value === '" + s.typed +
                              "'; })()"));
    } else {
      ASSERT_TRUE(b.waitUntil(std::string("(function () { var x = document.querySelector(\"") + s.field +
                              "\"); return document.readyState === 'complete' && !!x && (x.checked || x.selected); })()"));
    }
  }
  b.switchToTop();
  b.screenshot(test::screenshotPath("settings_after"));
  EXPECT_EQ(scalar(server_, "SELECT WebUrl FROM QW_Config"), webUrl);
  EXPECT_EQ(scalar(server_, "SELECT WebName FROM QW_Config"), "端到端网站") << "kept by the later saves";
}

TEST_F(ConsoleSettings, InformationPagesOpenFromTheMenu) {
  Browser& b = *browser_;
  openFromMenu("系统空间占用量");
  inFrame("MainFrame");
  // The body can still be null while the page loads, so it is tested before its text is read.
  ASSERT_TRUE(b.waitUntil("!!document.body && document.body.innerText.indexOf('系统占用空间总计') >= 0"));
  b.switchToTop();
  b.screenshot(test::screenshotPath("settings_disk_usage"));

  openFromMenu("组件支持情况");
  inFrame("MainFrame");
  ASSERT_TRUE(b.waitUntil("!!document.querySelector('input[name=classname]')"));
  b.type("input[name=classname]", "Scripting.FileSystemObject");
  b.click("input[name=Submit]");
  // The text of an input is not part of innerText, so the typed name alone cannot satisfy this
  // wait.
  ASSERT_TRUE(b.waitUntil("document.body.innerText.indexOf('恭喜！该服务器支持Scripting.FileSystemObject组件。') >= 0"));
  b.switchToTop();
  b.screenshot(test::screenshotPath("settings_components"));
}

}  // namespace
