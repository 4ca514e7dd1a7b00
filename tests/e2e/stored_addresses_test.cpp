// No console page lends its Referer to an address it did not write itself.
// The site is opened as http://cms.test:<port>/ (a host name on plain http,
// which is no secure context: the browser sends no Sec-Fetch-*, so only the
// Referer tells a console page's request from a picture's). Stored and
// collected addresses name console pages: AnnounceDel, which deletes an
// announcement for a GET with a console Referer, and the announcement list
// with a probe mark in its query, a page that reads and runs for any
// console Referer. A visitor applies for two friend links (logo and site
// such addresses), two picture groups have them as covers, and the list page
// a collector item reads holds them as pictures and links. The super
// administrator opens both applications and clicks each site's name, opens
// both groups' edit forms, and goes through the item's edit wizard to its
// list test and its link test, where he clicks both links. Every address is
// asked for, none is answered as a console request would be, and every
// announcement is still there.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/CollectSourceSite.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
using namespace std::chrono_literals;

namespace {

constexpr Console::Frames kMain{"MainFrame"};
const std::string kPictures = "2026000000000102";

// The statuses the access log shows for requests whose target holds `mark`.
std::vector<int> answersHolding(const std::string& log, const std::string& mark) {
  std::vector<int> statuses;
  std::istringstream lines(log);
  const std::regex access(R"(\[access\].* (GET|POST|HEAD) (\S+) (\d{3}) )");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, access) && m[2].str().find(mark) != std::string::npos)
      statuses.push_back(std::stoi(m[3].str()));
  }
  return statuses;
}

TEST(StoredAddresses, NoConsolePageLendsItsReferer) {
  std::string why;
  auto browser = Browser::launch(why, {"--host-resolver-rules=MAP cms.test 127.0.0.1"});
  if (!browser) GTEST_SKIP() << why;
  test::CollectSourceSite source{test::CollectSourceSite::Options{.lists = 1, .perList = 1}};
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  server.useHostName("cms.test");
  Browser& b = *browser;
  test::ChannelConsole channel(b, server);
  Console& c = channel.console();

  auto del = [&](int id) { return server.url("/admin/Convention/AnnounceDel.asp?AnnounceID=" + std::to_string(id)); };
  auto probe = [&](const std::string& name) { return server.url("/admin/Convention/Announce_Main.asp?probe=" + name); };
  {
    auto db = server.openSiteDb();
    db->execute("INSERT INTO QW_LinkFolder (FolderID, FolderName) VALUES (1, '合作站点')");
    db->execute("INSERT INTO QW_Announce (ID, Title, Content) VALUES (1, '一', '1'), (2, '二', '2'), (3, '三', '3'), "
                "(4, '四', '4'), (5, '五', '5')");
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderOrder) VALUES "
                "(?, 2, '风景', 'scenery/', '0', ?, 1), ('101', 1, '快讯', 'news', '0', '101,', 1)",
                {Variant(kPictures), Variant(kPictures + ",")});
    db->execute("INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, PicUrls, Verific, Fname, AddDate) VALUES "
                "('g1', ?, '删除封面', ?, '', 1, 'g1.html', '2026-01-20 10:00:00'), "
                "('g2', ?, '探测封面', ?, '', 1, 'g2.html', '2026-01-20 10:00:00')",
                {Variant(kPictures), Variant(del(3)), Variant(kPictures), Variant(probe("cover"))});
    db->execute("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID = 1");
    db->close();
    db::Pool::instance().drain(server.siteConnStr());
  }
  // The collected site's list area: console addresses as pictures and links.
  source.server().on("/hostile/*", [&](const test::HttpRequest&) {
    return test::HttpResponse::text("<html><body><!--list-->\n<li><a href=\"" + del(5) + "\">a</a><img src=\"" + del(4) +
                                        "\"></li>\n<li><a href=\"" + probe("link") + "\">b</a><img src=\"" +
                                        probe("list") + "\"></li>\n<!--/list--></body></html>",
                                    "text/html; charset=gbk");
  });
  long item = 0;
  {
    auto items = server.openCollectDb();
    auto columns = source.item("列表测试", "gbk", "list.htm", "101");
    columns["ListStr"] = Variant(source.url("/hostile/list.htm"));
    item = test::CollectSourceSite::insertItem(*items, columns);
    items->close();
    db::Pool::instance().drain(server.collectConnStr());
  }

  // A visitor applies for two logo links.
  auto apply = [&](const std::string& name, const std::string& url, const std::string& logo) {
    b.navigate(server.url("/FriendLink/FriendLinkReg.asp"));
    b.type("input[name=SiteName]", name);
    b.type("input[name=WebMaster]", "访客");
    b.type("input[name=PassWord]", "Owner-2026");
    b.type("input[name=ConPassWord]", "Owner-2026");
    b.execute("document.LinkForm.Url.value=''; document.LinkForm.Logo.value='';");
    b.type("input[name=Url]", url);
    b.click("select[name=FolderID] option[value='1']");
    b.click("input[name=LinkType][value='1']");
    b.type("input[name=Logo]", logo);
    b.click("input[name=Submit]");
    auto said = b.waitForAlert();
    if (said) b.acceptAlert();
    EXPECT_EQ(said.value_or(""), "您的申请已成功提交,请等待网站管理员的审核!") << name;
    return server.siteScalar("SELECT LinkID FROM QW_Link WHERE SiteName = '" + name + "'");
  };
  const std::vector<std::string> applications = {apply("删除站", probe("site"), del(1)),
                                                 apply("探测站", del(2), probe("logo"))};

  c.logIn(server.adminUser(), server.adminPassword());
  // Each application opened in LinkView, its site's name clicked.
  c.section(10);
  c.menu("友情链接");
  c.click(kMain, "input[value='审核申请']");
  for (const std::string& id : applications) {
    ASSERT_FALSE(id.empty());
    const std::string view = c.intoWindow(c.doubleClick(kMain, "span[LinkID='" + id + "']"));
    ASSERT_TRUE(b.waitUntil("document.readyState==='complete' && document.images.length===1")) << b.pageSource();
    Console::Outcome visit = c.clickIn(view, {}, "a");
    c.closeWindows(visit);
    c.closeWindow(view);
  }

  // Each picture group's edit form.
  for (const char* group : {"g1", "g2"}) {
    c.section(3);
    channel.open(kPictures);
    c.click(kMain, std::string("[PictureID='") + group + "']");
    ASSERT_EQ(c.toolbarButton(2).dialogs, std::vector<std::string>{});
    ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/picture/picture_add.asp");
    c.in(kMain);
    ASSERT_TRUE(b.waitUntil("document.images.length>0 && Array.prototype.every.call(document.images, "
                            "function(i){return i.complete;})"));
  }

  // The item's edit wizard: its list test, then its link test and both links.
  c.section(7);
  c.menu("项目管理");
  c.doubleClick(kMain, "span[ItemID='" + std::to_string(item) + "']");
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/collect/collect_itemmodify.asp");
  c.click(kMain, "input[name=Submit]");
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/collect/collect_itemmodify2.asp");
  c.click(kMain, "input[name=Submit]");
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/collect/collect_itemmodify3.asp");
  c.click(kMain, "input[name=Submit]");
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/collect/collect_itemmodify4.asp");
  for (const std::string& link : {del(5), probe("link")}) {
    Console::Outcome opened = c.click(kMain, "a[href='" + link + "']");
    c.closeWindows(opened);
  }

  // Every address was asked for; none ran as the console's request.
  for (const char* mark : {"probe=site", "probe=logo", "probe=cover", "probe=list", "probe=link", "AnnounceID=1",
                           "AnnounceID=2", "AnnounceID=3", "AnnounceID=4", "AnnounceID=5"}) {
    std::vector<int> answers;
    for (int i = 0; i < 50 && (answers = answersHolding(server.log(), mark)).empty(); ++i)
      std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(answers.empty()) << mark << " was never asked for";
    for (int status : answers) EXPECT_NE(status, 200) << mark << " ran as a console request";
  }
  EXPECT_EQ(server.siteScalar("SELECT COUNT(*) FROM QW_Announce"), "5");
}

}  // namespace
