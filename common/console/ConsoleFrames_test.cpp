// The frameset, the left column, the welcome page, the footer and the
// common-operations menu.
#include <gtest/gtest.h>

#include "common/console/ConsoleTestSite.h"

namespace {

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
// Counts occurrences that do not overlap: the search resumes behind each match, so "aa" is found
// once in "aaa". The part must not be empty, or the position would never advance.
size_t count(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + part.size())) ++n;
  return n;
}

// Each test gets its own site, so logins and rows from one test do not reach another.
struct ConsoleFramesTest : ::testing::Test {
  qw::common::testing::ConsoleTestSite site;
  // Runs a page with the current session and returns its text. A failed run is reported with its
  // description, but the test goes on with whatever text there is.
  std::string page(const char* progId) {
    auto r = site.run(progId);
    EXPECT_FALSE(r.failed()) << r.outcome.errorDescription;
    return r.text;
  }
};

// The first run happens before any login and must redirect; the second uses the same site after
// login and must write the frames.
TEST_F(ConsoleFramesTest, EntryPageSendsVisitorsToLoginAndAdministratorsToTheFrames) {
  auto r = site.run("QW_Common.Admin_Index", {.path = "/admin/index.asp"});
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.header("Location").value_or(""), "login.asp");

  site.login("admin", "1");
  site.f.exec("UPDATE QW_Config SET WebName = ?", {qw::Variant("示例站")});
  std::string t = page("QW_Common.Admin_Index");
  EXPECT_TRUE(has(t, "<title>示例站---网站后台管理</title>"));
  for (const char* part :
       {"rows=\"58,*,28\"", "name=\"FrameTop\" src=\"Head.asp\"", "name=\"FrameMain\" id=\"FrameMain\" cols=\"165,*\"",
        "name=\"LeftFrame\" src=\"Left.asp\"", "rows=\"*,26\"", "name=\"MainFrame\" src=\"Main.asp\"",
        "name=\"BottomFrame\" src=\"Split.asp?ButtonSymbol=Disabled&amp;OpStr= &lt;font color=red&gt;系统管理中心",
        "name=\"FrameBottom\" src=\"foot.asp\"", "CommonCopyCut=new CommonCopyCutObj(0,0,0,'0','0');",
        "CommonComment=new CommonCommentBack(0);", "if (DocumentReadyTF) return;", "charset=gb2312",
        "您的浏览器版本太低,请安装IE5.5或以上版本!"})
    EXPECT_TRUE(has(t, part)) << part;
  // Frames are filled in document order, so the positions matter as well as the presence: top bar
  // before left column, toolbar before footer.
  EXPECT_LT(t.find("FrameTop"), t.find("LeftFrame"));
  EXPECT_LT(t.find("BottomFrame"), t.find("FrameBottom"));
}

// Checks how the channel value and the rights list combine. For articles, "1" grants without any
// key, "0" denies even with QWA10011 in the list, and "2" leaves the decision to the list. The
// link right needs both its own key and QWConventionPower.
TEST_F(ConsoleFramesTest, LeftColumnWritesTheTenSearchRights) {
  struct Case {
    const char* what;
    std::string super, powerList;
    qw::Variant article;
    // Script lines expected in the page for this login; a case lists only those it is about.
    std::vector<std::string> lines;
  } cases[] = {
      {"super", "1", "", {}, {"var SearchArticlePower='True'; //QWA10011", "var SearchFreeJSPower='True'; //QWTL10004"}},
      {"article 1", "0", "", "1", {"var SearchArticlePower='True';", "var SearchLinkPower='False';"}},
      {"article 0", "0", "QWA10011", "0", {"var SearchArticlePower='False';"}},
      {"article 2", "0", "QWA10011", "2", {"var SearchArticlePower='True';"}},
      {"link without key", "0", "QWCT10001", {}, {"var SearchLinkPower='False';"}},
      {"link with key", "0", "QWConventionPower,QWCT10001", {}, {"var SearchLinkPower='True';"}},
  };
  for (const auto& c : cases) {
    site.login("ed", c.super, c.powerList, c.article);
    std::string t = page("QW_Common.Left");
    for (const auto& l : c.lines) EXPECT_TRUE(has(t, l)) << c.what << ": " << l;
    // The number of variables is the same for each login; a missing right is written as 'False',
    // not left out.
    EXPECT_EQ(count(t, "Power='"), 10u);
  }
  // Still logged in as the last case; the markup checked from here on does not concern the rights.
  std::string t = page("QW_Common.Left");
  EXPECT_TRUE(has(t, "id=\"LeftInfoFrame\" name=\"LeftInfoFrame\" src=\"System/System_Left.asp\""));
  EXPECT_TRUE(has(t, "二级管理导航"));
  EXPECT_LT(t.find("JS/SearchFluctuation.js"), t.find("LeftInfoFrame"));
}

// The name in the session selects the row that supplies the login count and time, while the
// session's SuperTF decides the title. The test changes one at a time to keep the two apart.
TEST_F(ConsoleFramesTest, WelcomePageShowsTheIdentityOfTheLoggedInAdministrator) {
  site.f.exec("INSERT INTO QW_Admin (UserName, LoginTimes, LastLoginTime) VALUES ('ed', 7, '2024-05-06 07:08:09')");
  site.login("ed", "1");
  std::string t = page("QW_Common.Main");
  EXPECT_TRUE(has(t, "<font color=\"red\">ed</font> 您好，今天是："));
  // The stored '2024-05-06 07:08:09' is shown without leading zeros in month, day and hour.
  EXPECT_TRUE(has(t, "后台身份： 超级管理员 登录次数：7次 本次登录时间：2024-5-6 7:08:09"));
  // The raw string expects a literal \x26: the page writes the ampersands of the address as script
  // escapes.
  EXPECT_TRUE(has(t, R"(OpenWindow('User/UserFrame.asp?Url=EditAdminPass.asp\x26PageTitle=修改后台登录密码\x26AdminID=ed',360,160,window);)"));

  site.login("ed", "0");
  EXPECT_TRUE(has(page("QW_Common.Main"), "普通管理员"));
  // A session name without a row drops the identity line, but the rest of the page is still
  // written.
  site.login("nobody", "1");
  t = page("QW_Common.Main");
  EXPECT_FALSE(has(t, "后台身份"));
  EXPECT_TRUE(has(t, "修改密码"));

  // A visitor is shown no row, not even one stored under an empty name.
  site.f.exec("INSERT INTO QW_Admin (UserName, LoginTimes, LastLoginTime) VALUES ('', 9, '2024-05-06 07:08:09')");
  // A new session has no name, which reads as empty text and would match the row just inserted if
  // the page looked it up.
  site.f.harness().newSession();
  t = page("QW_Common.Main");
  EXPECT_FALSE(has(t, "后台身份"));
  EXPECT_FALSE(has(t, "9次"));
  EXPECT_TRUE(has(t, "修改密码"));
}

// Compares the script's text only, since no browser runs here: both column settings, both labels
// and the starting state must be in the page.
TEST_F(ConsoleFramesTest, FooterSwitchesTheLeftColumn) {
  std::string t = page("QW_Common.Foot");
  for (const char* part : {"id=\"st\" title=\"全屏/半屏\"", "onClick=\"ChangeLeftFrameStatu();\"",
                           "<font color=red>×</font> 关闭左栏", "frameMain.cols='0,*';", "frameMain.cols='165,*';",
                           "√ 打开左栏", "var screen=false;"})
    EXPECT_TRUE(has(t, part)) << part;
}

// Four of the five entries depend on a right. The advertising entry is counted neither as a link
// nor as disabled, so the two counts add up to 4 for the first two logins.
TEST_F(ConsoleFramesTest, CommonOperationsMenuFollowsEachEntrysRight) {
  site.login("admin", "1");
  std::string t = page("QW_Common.Convention_Left");
  EXPECT_EQ(count(t, "SelectObjItem(this,"), 4u);
  // The quotes of the script call appear as &#39; because the call sits in an attribute.
  EXPECT_TRUE(has(t, "SelectObjItem(this,&#39;常规管理 "));
  EXPECT_TRUE(has(t, "&#39;,&#39;AnnounceList&#39;,&#39;Announce_Main.asp&#39;);"));
  EXPECT_EQ(count(t, " Disabled>"), 0u);
  EXPECT_TRUE(has(t, "ClassID=\"QW_ConventionManage\""));
  EXPECT_TRUE(has(t, "../JS/TreeList.js"));

  // The entry's own key alone opens nothing; the section's key QWConventionPower must be in the
  // list too, as the next login shows with exactly one link.
  site.login("ed", "0", "QWCT10002");
  t = page("QW_Common.Convention_Left");
  EXPECT_EQ(count(t, "SelectObjItem("), 0u);
  EXPECT_EQ(count(t, " Disabled>"), 4u);
  EXPECT_TRUE(has(t, "广告管理"));

  site.login("ed", "0", "QWConventionPower,QWCT10002");
  t = page("QW_Common.Convention_Left");
  EXPECT_EQ(count(t, "SelectObjItem("), 1u);
}

}  // namespace
