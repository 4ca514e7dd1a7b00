// The deletes of the common operations and of the administrators' groups,
// by clicks: a list's own button or the bottom toolbar asks its question
// and posts to the delete page (which runs for a POST only), the row goes,
// and the list is shown again. The friend-link browser's folder and link,
// an application in the review list, an announcement, an inner link and an
// administrator group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/DateFunctions.h"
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
using Dialogs = std::vector<std::string>;

namespace {

TEST(PostedDeletes, CommonOperationsAndAGroupGoByTheirButtons) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  {
    auto conn = server.openSiteDb();
    const Variant now = Now();
    conn->execute("INSERT INTO QW_LinkFolder (FolderName, Description, AddDate) VALUES ('甲类', '', ?)", {now});
    conn->execute("INSERT INTO QW_LinkFolder (FolderName, Description, AddDate) VALUES ('乙类', '', ?)", {now});
    const Variant folder = conn->query("SELECT FolderID FROM QW_LinkFolder WHERE FolderName = '甲类'")->field(size_t{0});
    conn->execute("INSERT INTO QW_Link (FolderID, SiteName, Url, Verific, AddDate) VALUES (?, '甲站', "
                  "'http://a.example/', 1, ?)",
                  {folder, now});
    conn->execute("INSERT INTO QW_Link (FolderID, SiteName, Url, Verific, AddDate) VALUES (?, '申请站', "
                  "'http://b.example/', 0, ?)",
                  {folder, now});
    conn->execute("INSERT INTO QW_Announce (Title, Author, AddDate, Content) VALUES ('旧公告', '站长', ?, '旧')", {now});
    conn->execute("INSERT INTO QW_InnerLink (Title, Url, AddDate) VALUES ('旧词', 'http://c.example/', ?)", {now});
    conn->execute("INSERT INTO QW_AdminGroup (GroupName, Description, AddDate) VALUES ('临时组', '', ?)", {now});
    conn->close();
    db::Pool::instance().drain(server.siteConnStr());
  }
  auto count = [&](const std::string& sql) { return server.siteScalar("SELECT COUNT(*) FROM " + sql); };
  const std::string site = server.siteScalar("SELECT LinkID FROM QW_Link WHERE SiteName = '甲站'");
  const std::string applied = server.siteScalar("SELECT LinkID FROM QW_Link WHERE SiteName = '申请站'");
  const std::string announcement = server.siteScalar("SELECT ID FROM QW_Announce WHERE Title = '旧公告'");
  const std::string inner = server.siteScalar("SELECT ID FROM QW_InnerLink WHERE Title = '旧词'");
  Browser& b = *browser;
  Console c(b, server);
  c.logIn(server.adminUser(), server.adminPassword());

  // 友情链接: the folder opened, its site selected, 删除链接 on the toolbar.
  c.section(10);
  c.menu("友情链接");
  c.doubleClick({"MainFrame"}, Console::groupCell("甲类"));
  c.click({"MainFrame"}, "span[LinkID='" + site + "']");
  EXPECT_EQ(c.toolbarButton(3, Console::Confirm::Ok).dialogs, Dialogs{"确定删除选中的站点吗?"});
  EXPECT_EQ(count("QW_Link WHERE SiteName = '甲站'"), "0");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/convention/link_main.asp");

  // 审核申请: the application selected, 删除站点.
  c.click({"MainFrame"}, "input[value='审核申请']");
  c.click({"MainFrame"}, "span[LinkID='" + applied + "']");
  EXPECT_EQ(c.click({"MainFrame"}, "input[value='删除站点']", Console::Confirm::Ok).dialogs,
            Dialogs{"确定删除选中的站点吗?"});
  EXPECT_EQ(count("QW_Link WHERE SiteName = '申请站'"), "0");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/convention/linkverific.asp");

  // The top level: a folder selected, 删除类别; the other folder stays.
  c.menu("友情链接");
  c.click({"MainFrame"}, Console::groupCell("甲类"));
  EXPECT_EQ(c.click({"MainFrame"}, "input[value='删除类别']", Console::Confirm::Ok).dialogs,
            Dialogs{"删除类别将同时删除该类别下的所有站点,确定删除吗?"});
  EXPECT_EQ(count("QW_LinkFolder WHERE FolderName = '甲类'"), "0");
  EXPECT_EQ(count("QW_LinkFolder WHERE FolderName = '乙类'"), "1");

  // 站点公告 and 站内链接: the row selected, the toolbar's delete.
  c.menu("站点公告");
  c.click({"MainFrame"}, "[AnnounceID='" + announcement + "']");
  EXPECT_EQ(c.toolbarButton(3, Console::Confirm::Ok).dialogs, Dialogs{"确定删除选中的公告吗?"});
  EXPECT_EQ(count("QW_Announce"), "0");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/convention/announce_main.asp");
  c.menu("站内链接");
  c.click({"MainFrame"}, "[InnerID='" + inner + "']");
  EXPECT_EQ(c.toolbarButton(3, Console::Confirm::Ok).dialogs, Dialogs{"确定删除选中的站内链接吗?"});
  EXPECT_EQ(count("QW_InnerLink"), "0");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/convention/inner_main.asp");

  // 用户管理: the group selected, 删管理组.
  c.openAdministrators();
  c.click({"MainFrame"}, Console::groupCell("临时组"));
  EXPECT_EQ(c.click({"MainFrame"}, "input[value='删管理组']", Console::Confirm::Ok).dialogs,
            Dialogs{"删除管理员组将同时删除组中的管理员,确定删除吗?"});
  EXPECT_EQ(count("QW_AdminGroup WHERE GroupName = '临时组'"), "0");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/user/user_adminmain.asp");
}

}  // namespace
