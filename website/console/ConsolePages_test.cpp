// The console pages the website adds to the sections: the server
// parameters of the system menu and the administrators' section menu.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "host/page/ServerInfo.h"
#include "tests/support/MenuMarkup.h"
#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::ServerInfo;
using qw::Variant;
using qw::test::MenuMarkup;
using qw::test::PageResult;
using qw::test::SiteFixture;

namespace {

constexpr const char* kRefused = "你没有此项操作的权限";
constexpr const char* kToolbarBack = "parent.frames['BottomFrame'].location.href='javascript:history.back()'";

// Drives the linked pages through SiteFixture's harness: a test picks an administrator with
// loginAs, runs a page and inspects its markup. The fixture object is new for each test, but
// ServerInfo is set through static calls and outlives it, hence the reset in TearDown.
class ConsolePagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SiteFixture::useLinked(qw::site::kPageTable); }
  // Without this, figures set by one test would still stand in the next, and the test that expects
  // an unrecorded start time would depend on the order of running.
  void TearDown() override { ServerInfo::set({}); }

  // nullptr: nobody logged in; "*": the super administrator.
  void loginAs(const char* powerList) {
    // Comes before the early return, so that nullptr really means nobody: a loop over several
    // administrators would otherwise keep the previous one's values.
    f.harness().newSession();
    if (!powerList) return;
    const bool super = std::string(powerList) == "*";
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(super ? 1 : 0));
    // The super administrator gets an empty list, so access in that case can come only from
    // SuperTF.
    f.session().set("PowerList", Variant(super ? "" : powerList));
  }
  PageResult serverPage() { return f.harness().run("QW_Site.System_Main", {.path = "/admin/System/System_main.asp"}); }
  // The page's rows: caption -> value.
  static std::map<std::string, std::string> parameters(const std::string& html) {
    // The caption stops before the full-width colon, and neither cell may contain a tag, so a row
    // with nested markup is not picked up.
    static const std::regex row(R"re(<td [^>]*align="right"[^>]*>([^<]*)：</td>\n<td [^>]*>([^<]*)</td>)re");
    std::map<std::string, std::string> out;
    // A repeated caption keeps its last value. Looking up a caption the page lacks yields "",
    // which fails a comparison with expected text instead of crashing the test.
    for (std::sregex_iterator it(html.begin(), html.end(), row), end; it != end; ++it) out[(*it)[1]] = (*it)[2];
    return out;
  }
  MenuMarkup userMenu() {
    return MenuMarkup::read(f.harness().run("QW_Site.User_Left", {.path = "/admin/User/User_left.asp"}).text);
  }

  SiteFixture f;
};

TEST_F(ConsolePagesTest, CommonOperationsStartPageNeedsTheSectionsKey) {
  // The cast gives every element of the braced list the same type; a bare nullptr beside string
  // literals would stop the loop from compiling.
  for (const char* powerList : {static_cast<const char*>(nullptr), "QWCT10001", "QWConventionPower", "*"}) {
    SCOPED_TRACE(powerList ? powerList : "nobody");
    loginAs(powerList);
    auto r = f.harness().run("QW_Site.Convention_Main", {.path = "/admin/Convention/Convention_Main.asp"});
    // A code from within the section does not open its start page: QWCT10001 alone is refused,
    // QWConventionPower alone is enough.
    const bool shown = powerList && std::string(powerList) != "QWCT10001";
    EXPECT_EQ(r.contains("id=\"ConventionParts\""), shown);
    EXPECT_EQ(r.contains(kRefused), !shown);
  }
}

TEST_F(ConsolePagesTest, PublishingStartPageNeedsTheSectionsKey) {
  for (const char* powerList : {static_cast<const char*>(nullptr), "QWRF10002", "QWRefreshPower", "*"}) {
    SCOPED_TRACE(powerList ? powerList : "nobody");
    loginAs(powerList);
    auto r = f.harness().run("QW_Site.Refresh_Main", {.path = "/admin/Refresh/Refresh_main.asp"});
    // The same rule with this section's names: QWRF10002 alone is refused, while QWRefreshPower or
    // the super administrator gets the page.
    const bool shown = powerList && std::string(powerList) != "QWRF10002";
    EXPECT_EQ(r.contains("id=\"RefreshCentre\""), shown);
    EXPECT_EQ(r.contains(kRefused), !shown);
  }
}

// Two entries are needed together here, the module key and the page's own code. The cases leave
// out each in turn and also try the key with a neighbouring code, QWST10008, which must not pass
// for QWST10009.
TEST_F(ConsolePagesTest, ServerPageNeedsItsCodeAsTheSystemPagesDo) {
  struct Case {
    const char* powerList;
    bool shown;
  } cases[] = {
      {nullptr, false},
      {"QWSystemPower", false},
      {"QWST10009", false},  // the code without the system section's module key
      {"QWSystemPower,QWST10008", false},
      {"QWSystemPower,QWST10009", true},
      {"*", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.powerList ? c.powerList : "nobody");
    loginAs(c.powerList);
    auto r = serverPage();
    EXPECT_EQ(r.contains("id=\"ServerParameters\""), c.shown);
    EXPECT_EQ(r.contains(kRefused), !c.shown);
    // The step back of the toolbar frame belongs to the refusal alone; on a page that is shown it
    // would move the frame away.
    EXPECT_EQ(r.contains(kToolbarBack), !c.shown);
  }
}

TEST_F(ConsolePagesTest, ServerPageShowsWhatTheServerKnowsOfItself) {
  // The sizes are given in bytes and expected in rounded units: 4u << 20 is 4194304 bytes, shown
  // as "4 MB", and 64u << 10 is 65536 bytes, shown as "64 KB".
  ServerInfo::set({.started = std::chrono::system_clock::now() - std::chrono::minutes(90) - std::chrono::seconds(5),
                   .siteDir = f.siteRoot(),
                   .dataDir = f.dataDir(),
                   .maxFormBytes = 4u << 20,
                   .maxUploadBytes = 64u << 20,
                   .maxHeaderBytes = 64u << 10,
                   .maxConnections = 512,
                   .idleTimeoutSeconds = 120,
                   .sessionTimeoutMinutes = 20});
  loginAs("*");
  auto r = serverPage();
  auto shown = parameters(r.text);
  utsname u{};
  // An assertion, since the expected system name below is read from this structure.
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(shown["程序版本"], "qwcms " + std::string(ServerInfo::programVersion()));
  EXPECT_NE(shown["操作系统"].find(std::string(u.sysname) + " " + u.release), std::string::npos) << shown["操作系统"];
  EXPECT_EQ(shown["数据库引擎"], f.onPostgres() ? "PostgreSQL" : "SQLite");
  // The expected version is asked of the same database the page uses, so the test holds for either
  // engine and whatever release is installed.
  EXPECT_EQ(shown["引擎版本"],
            f.scalar(f.onPostgres() ? "SELECT current_setting('server_version')" : "SELECT sqlite_version()").text());
  EXPECT_EQ(shown["站点数据库结构版本"], f.scalar("SELECT MAX(Version) FROM QW_SchemaVersion").text());
  // Both sides are normalised, so a redundant dot or separator in the path makes no difference.
  EXPECT_EQ(std::filesystem::path(shown["站点目录"]).lexically_normal(), f.siteRoot().lexically_normal());
  EXPECT_EQ(shown["数据目录"], f.dataDir().string());
  // Only the start is compared because time passes while the test runs. The start lies 90 minutes
  // and 5 seconds back, which leaves some 55 seconds before the minutes would read 31.
  EXPECT_TRUE(shown["已运行时间"].starts_with("1小时30分")) << shown["已运行时间"];
  EXPECT_EQ(shown["表单数据上限"], "4 MB");
  EXPECT_EQ(shown["上传文件上限"], "64 MB");
  EXPECT_EQ(shown["请求头上限"], "64 KB");
  EXPECT_EQ(shown["最大并发连接"], "512 个");
  EXPECT_EQ(shown["空闲连接超时"], "120 秒");
  EXPECT_EQ(shown["会话默认超时"], "20 分钟");
  // No value for this limit is set above, so the test asks only that the row exists and is filled.
  EXPECT_FALSE(shown["外部请求总超时"].empty());
  EXPECT_NE(ServerInfo::programVersion(), "unknown");
  EXPECT_FALSE(r.contains(f.connStr())) << "no connection string";
  EXPECT_FALSE(r.contains("Data Source"));
}

TEST_F(ConsolePagesTest, ServerPageWithoutItsDatabaseStillAnswersAndKeepsThePasswordToItself) {
  // The file lies in a folder this test never creates, so opening it fails. The password is there
  // to be searched for in the answer, where an error text quoting the connection string would
  // reveal it.
  f.application().values().set("ConnStr", Variant("Data Source=" + (f.root() / "missing" / "site.db").string() +
                                                  ";Password=Sekr1t-Pw"));
  loginAs("*");
  auto r = serverPage();
  EXPECT_EQ(r.status, 200);
  auto shown = parameters(r.text);
  EXPECT_EQ(shown["数据库引擎"], "无法连接站点数据库") << r.text;
  // Nothing calls ServerInfo::set in this test, so start time and limits must read as unrecorded
  // or unset rather than as zero.
  EXPECT_EQ(shown["已运行时间"], "未记录") << "a server that never said";
  EXPECT_EQ(shown["表单数据上限"], "未设置");
  EXPECT_EQ(shown["程序版本"], "qwcms " + std::string(ServerInfo::programVersion()));
  EXPECT_FALSE(r.contains("Sekr1t-Pw"));
}

TEST_F(ConsolePagesTest, AdministratorsMenuHasTheSystemMenusShapeAndItsModuleKey) {
  // The complete click handler, compared character for character with the entry's when the menu is
  // open.
  const std::string opens =
      "SelectObjItem(this,'管理员管理 >> <font color=red>所有管理员组</font>','Disabled','User_AdminMain.asp');";
  struct Case {
    const char* powerList;
    bool open;
  } cases[] = {
      {"*", true},
      {"QWUserAdminPower", true},
      {"QWUA10004,QWUA10001", false},  // rights of the section's pages without its key
      {nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.powerList ? c.powerList : "nobody");
    loginAs(c.powerList);
    auto m = userMenu();
    // Stops the test on a wrong count, because rows[0] is indexed right after.
    ASSERT_EQ(m.rows.size(), 2u);  // the group's header, its entry
    EXPECT_TRUE(m.rows[0].header);
    EXPECT_EQ(m.rows[0].caption, "管理员管理");
    const auto* entry = m.entry("所有管理员组");
    ASSERT_TRUE(entry);
    // Ties the entry to its header: 16 is the length of "ShowChildClass('", so the text taken
    // starts at the call's first argument and runs for as many characters as the entry's parent
    // has.
    EXPECT_EQ(entry->parent, m.rows[0].click.substr(m.rows[0].click.find("ShowChildClass('") + 16,
                                                    entry->parent.size()));
    // Without the key the entry stays listed but is disabled and has no click handler.
    EXPECT_EQ(entry->click, c.open ? opens : "");
    EXPECT_EQ(entry->disabled, !c.open);
    EXPECT_EQ(m.disabledWhole, !c.open);
  }
}

}  // namespace
