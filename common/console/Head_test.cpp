/*
 * Renders the top bar for different logins, settings and channel rows, and checks the HTML text.
 * Each test logs in through the shared site, changes the database or Application values if it
 * needs to, and then calls bar, which sends a Referer unless told not to. The helpers enabled and
 * shown turn the page into sets of button numbers, so a case can state its expected buttons as
 * plain numbers. The site starts with channel 4 closed, which is why button 5 is in none of the
 * enabled sets.
 */
#include "common/console/Head.h"

#include <gtest/gtest.h>

#include <set>

#include "common/console/ConsoleTestSite.h"
#include "host/text/Escape.h"

namespace {

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

struct HeadTest : ::testing::Test {
  qw::common::testing::ConsoleTestSite site;

  qw::test::PageResult bar(bool referer = true) {
    qw::test::PageRequest req{.path = "/admin/Head.asp"};
    if (referer) req.headers = {{"Referer", "http://127.0.0.1/admin/index.asp"}};
    auto r = site.run("QW_Common.Head", req);
    EXPECT_FALSE(r.failed()) << r.outcome.errorDescription;
    return r;
  }
  // The comma before the number and the bracket after it keep 1 from matching inside 11. Disabled
  // cells carry no Td_Click call, so they are not counted.
  static std::set<int> enabled(const std::string& t) {
    std::set<int> on;
    for (int i = 0; i < 12; ++i)
      if (has(t, "Td_Click(this," + std::to_string(i) + ");\">")) on.insert(i);
    return on;
  }
  // Looks for the icon, which enabled and disabled cells both have, so this set contains the
  // enabled one. The slash and the dot keep 1 apart from 11.
  static std::set<int> shown(const std::string& t) {
    std::set<int> on;
    for (int i = 0; i < 12; ++i)
      if (has(t, "TopButton/" + std::to_string(i) + ".gif")) on.insert(i);
    return on;
  }
};

TEST_F(HeadTest, TypedInAddressGetsOnlyTheRefusal) {
  site.login("admin", "1");
  auto r = bar(false);
  EXPECT_TRUE(r.contains("对不起，为了系统安全，不允许直接输入地址访问本系统的后台管理页面。"));
  EXPECT_FALSE(r.contains("<script"));
  EXPECT_FALSE(r.contains("HeaderStyle"));
  EXPECT_TRUE(bar(true).contains("HeaderStyle"));
}

TEST_F(HeadTest, ButtonsFollowRightsAndChannelStatus) {
  // Channel 4 is closed in a new site.
  struct Case {
    const char* what;
    std::string name, super, powerList;
    qw::Variant article, picture, download;
    int style;
    std::set<int> enabled, shown;
  } cases[] = {
      {"nobody", "", "", "", {}, {}, {}, 0, {11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"super", "admin", "1", "", "1", "0", "1", 0, {0, 1, 2, 4, 6, 7, 8, 9, 10, 11},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"ordinary, hidden", "ed", "0", "QWCLPower,QWUserAdminPower", "0", {}, {}, 1, {7, 8, 11}, {7, 8, 11}},
      {"ordinary, channel rights", "ed", "0", "", "2", "1", {}, 0, {2, 3, 11},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      // The closed shop stays grey for an editor who holds the download right.
      {"ordinary, download right", "ed", "0", "", {}, {}, "2", 0, {4, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  // In the "super" case the picture right "0" takes out button 3 and the closed channel 4 takes
  // out button 5. In the hidden case style 1 drops the disabled cells, so both sets are 7, 8 and
  // 11. Button 11 has no test and is in every set.
  for (const auto& c : cases) {
    site.login(c.name, c.super, c.powerList, c.article, c.picture, c.download);
    site.f.exec("UPDATE QW_Config SET NonPowerShowStyle = ?", {qw::Variant(c.style)});
    std::string t = bar().text;
    EXPECT_EQ(enabled(t), c.enabled) << c.what;
    EXPECT_EQ(shown(t), c.shown) << c.what;
  }
}

TEST_F(HeadTest, DisabledButtonIsGreyAndInert) {
  site.login("ed", "0", "QWSystemPower");
  std::string t = bar().text;
  size_t cell = t.find("TopButton/1.gif");
  // Searching back from the icon finds the start of its own cell, so td holds that cell's opening
  // tag and nothing of its neighbours.
  size_t start = t.rfind("<td", cell);
  std::string td = t.substr(start, cell - start);
  EXPECT_TRUE(has(td, "disabled"));
  EXPECT_TRUE(has(td, "title=\"小提示：&#13;对此模块的操作权限已被系统管理员屏蔽\""));
  EXPECT_TRUE(has(td, "onClick=\"\""));
  EXPECT_FALSE(has(td, "onMouse"));
  EXPECT_TRUE(has(t, "<td class=\"HeaderSelect\" width=\"100\" align=\"center\" nowrap onMouseDown"));
}

TEST_F(HeadTest, ClosedChannelDisablesItsButtonAndNullStatusDoesNot) {
  site.login("ed", "0", "", "1", "1");
  site.f.exec("UPDATE QW_Channel SET ChannelStatus = 0 WHERE ChannelID = 1");
  site.f.exec("UPDATE QW_Channel SET ChannelStatus = NULL WHERE ChannelID = 2");
  std::string t = bar().text;
  // Both channel rights are granted, so the status alone decides: 0 removes button 2, while NULL
  // leaves button 3 enabled.
  EXPECT_EQ(enabled(t), (std::set<int>{3, 11}));
}

TEST_F(HeadTest, MissingChannelRowEndsWithTheErrorPage) {
  site.login("admin", "1");
  site.f.exec("DELETE FROM QW_Channel WHERE ChannelID = 3");
  // Calls the site directly because bar expects success. The Referer "x" is enough, as render only
  // asks that it is not empty.
  auto r = site.run("QW_Common.Head", {.path = "/admin/Head.asp", .headers = {{"Referer", "x"}}});
  EXPECT_TRUE(r.failed());
}

TEST_F(HeadTest, ClickScriptCarriesSuperTFAndTheSectionTargets) {
  site.login("admin", "0");
  std::string t = bar().text;
  EXPECT_TRUE(has(t, "var SuperTF=0;"));
  EXPECT_TRUE(has(t, "LeftUrl='User/User_left.asp';MainUrl=(SuperTF==0)?'main.asp':'User/User_AdminMain.asp';"));
  EXPECT_TRUE(has(t, "ButtonSymbol=(SuperTF==0)?'Disabled':'FunctionLabel';SearchArea='SysLabel';"));
  EXPECT_TRUE(has(t, "case 5:\n\t\tLeftUrl='#';\n"));
  EXPECT_TRUE(has(t, "case 11:\n\t\tLeftUrl='LoginOut.asp';MainUrl='about:blank';\n"));
  // An empty SuperTF must come out as 0, since an empty value would leave "var SuperTF=;" and
  // break the script.
  site.login("admin", "");
  EXPECT_TRUE(has(bar().text, "var SuperTF=0;"));
  site.login("admin", "1");
  EXPECT_TRUE(has(bar().text, "var SuperTF=1;"));
}

TEST_F(HeadTest, StatusLineAndTitleAreEscaped) {
  site.login("a'b</script>", "1");
  site.f.exec("UPDATE QW_Config SET WebName = ?", {qw::Variant("<b>站</b>")});
  std::string t = bar().text;
  // The expected text is built with the same encoder, so the test does not fix its escapes; the
  // next check proves that the raw name is gone.
  EXPECT_TRUE(has(t, "当前用户：" + qw::text::jsEncode("a'b</script>") + "  IP地址：127.0.0.1'"));
  EXPECT_FALSE(has(t, "a'b</script>"));
  EXPECT_TRUE(has(t, "&lt;b&gt;站&lt;/b&gt;---网站后台管理"));
}

TEST_F(HeadTest, NewsFrameOnlyWhenConfigured) {
  site.login("admin", "1");
  EXPECT_FALSE(bar().contains("ShowAnnounce"));
  site.f.application().values().set("ConsoleNewsUrl", qw::Variant("http://127.0.0.1/news.html?a=1&b=\"2\""));
  std::string t = bar().text;
  // The address stands in an attribute, so its ampersand and quotes must arrive as entities.
  EXPECT_TRUE(has(t, "name=\"ShowAnnounce\" id=\"ShowAnnounce\" src=\"http://127.0.0.1/news.html?a=1&amp;b=&quot;2&quot;\""));
}

}  // namespace
