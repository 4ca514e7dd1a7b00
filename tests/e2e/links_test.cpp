// The common operations in a real browser, by clicks: a friend-link folder
// and a logo link with a picked logo; a visitor's application refused for
// a script address and a logo with an attribute, then made; its review and
// its click-through to a loopback site; its owner's edit and the password
// throttle; an announcement with an inner-link word; the login log showing
// a crafted login name as text; the public index and the announcement page,
// which the page generator renders.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::LoopbackHttpServer;
using qw::test::ServerProcess;
using Dialogs = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCraftedName = "<img src=x onerror=alert(1)>";

// The first value of a statement on the site's database, as a number.
long number(ServerProcess& server, const std::string& sql) { return std::atol(server.siteScalar(sql).c_str()); }

// Submits a public form with its 确定 button; the alert its save answers.
std::string submitPublic(Browser& b) {
  b.click("input[name=Submit]");
  auto text = b.waitForAlert();
  if (text) b.acceptAlert();
  return text.value_or("");
}

void fillApplication(Browser& b, const std::string& url, const std::string& logo) {
  b.type("input[name=SiteName]", "来访站点");
  b.type("input[name=WebMaster]", "访客");
  b.type("input[name=PassWord]", "Owner-2026");
  b.type("input[name=ConPassWord]", "Owner-2026");
  b.execute("document.LinkForm.Url.value='';");
  b.type("input[name=Url]", url);
  b.click("input[name=LinkType][value='1']");
  b.execute("document.LinkForm.Logo.value='';");
  b.type("input[name=Logo]", logo);
}

TEST(ConsoleLinks, FriendLinksAnnouncementsInnerLinksAndTheLog) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  std::atomic<int> visits{0};
  LoopbackHttpServer friendSite;
  friendSite.on("/*", [&](const test::HttpRequest& r) {
    if (r.path == "/") ++visits;  // not the browser's icon request
    return test::HttpResponse::text("<html><body>friend site</body></html>");
  });
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  fs::create_directories(server.siteDir() / "UpFiles");
  fs::copy_file(server.siteDir() / "Skin" / "Default" / "NoLinkLogo.gif", server.siteDir() / "UpFiles" / "logo.gif");
  Browser& b = *browser;
  Console c(b, server);

  // A failed login under a crafted name, for the log.
  b.navigate(server.url("/admin/login.asp"));
  b.type("#UserName", kCraftedName);
  b.type("#PassWord", "wrong");
  b.click("#LoginSubmit");
  if (b.waitForAlert()) b.acceptAlert();
  c.logIn(server.adminUser(), server.adminPassword());

  // 1. 常规管理, 友情链接: the folder, then a logo link whose logo comes from the picker.
  c.section(10);
  c.menu("友情链接");
  EXPECT_EQ(c.top("return frames['MainFrame'].document.title;"), "友情链接管理");
  Console::Outcome saved;
  {
    const std::string form = c.intoWindow(c.click({"MainFrame"}, "input[name=CreateFolder]"));
    b.type("input[name=FolderName]", "合作伙伴");
    b.screenshot(test::screenshotPath("links_1_folder_form"));
    saved = c.clickIn(form, {}, "input[name=Submit]");
    EXPECT_EQ(saved.dialogs, Dialogs{"添加友情链接类别成功,继续添加吗?"});
  }
  const long partners = number(server, "SELECT FolderID FROM QW_LinkFolder WHERE FolderName = '合作伙伴'");
  ASSERT_GT(partners, 0);
  c.in({"MainFrame"});
  ASSERT_TRUE(b.waitUntil("!!document.querySelector('[TitleStr=\"合作伙伴\"]')")) << "the grid shows it once its window closes";
  c.doubleClick({"MainFrame"}, Console::groupCell("合作伙伴"));
  EXPECT_EQ(c.toolbar(), (std::vector<std::string>{"添加链接", "编辑链接", "删除链接"}));
  {
    const std::string form = c.intoWindow(c.toolbarButton(1));
    b.type("input[name=SiteName]", "伙伴网");
    b.type("input[name=PassWord]", "Admin-2026");
    b.type("input[name=ConPassWord]", "Admin-2026");
    b.execute("document.LinkForm.Url.value='';");
    b.type("input[name=Url]", friendSite.url("/partner"));
    b.click("input[name=LinkType][value='1']");
    const std::string picker = c.intoWindow(c.clickIn(form, {}, "input[name=SelectPic]"));
    b.switchToFrame("FolderList");
    ASSERT_TRUE(b.waitUntil("!!document.querySelector(\"span[File='logo.gif']\")")) << b.pageSource();
    ASSERT_EQ(c.doubleClickIn(picker, {"FolderList"}, "span[File='logo.gif']").closed, Dialogs{picker});
    c.enter(form, {});
    ASSERT_TRUE(b.waitUntil("document.LinkForm.Logo.value.indexOf('logo.gif')>=0"));
    b.screenshot(test::screenshotPath("links_1_link_form"));
    saved = c.clickIn(form, {}, "input[name=Submit]");
    EXPECT_EQ(saved.dialogs, Dialogs{"添加友情链接成功,继续添加吗?"});
  }
  EXPECT_EQ(server.siteScalar("SELECT Logo FROM QW_Link WHERE SiteName = '伙伴网'"), "/UpFiles/logo.gif");
  EXPECT_EQ(number(server, "SELECT Verific FROM QW_Link WHERE SiteName = '伙伴网'"), 1);
  c.in({"MainFrame"});
  ASSERT_TRUE(b.waitUntil("document.body.innerText.indexOf('伙伴网')>=0"));
  b.switchToTop();
  b.screenshot(test::screenshotPath("links_1_folder_list"));

  // 2. Logged out, the application: a script address and a logo with an attribute are refused.
  c.logOut();
  b.navigate(server.url("/FriendLink/FriendLinkReg.asp"));
  fillApplication(b, "javascript:alert(1)", "http://a.example/l.gif");
  EXPECT_EQ(submitPublic(b), "非法网站地址!");
  ASSERT_TRUE(b.waitUntil("!!document.LinkForm"));
  fillApplication(b, friendSite.url("/"), "x onerror=alert(1)");
  EXPECT_EQ(submitPublic(b), "非法LOGO地址!");
  ASSERT_TRUE(b.waitUntil("!!document.LinkForm"));
  fillApplication(b, friendSite.url("/"), "/UpFiles/logo.gif");
  b.screenshot(test::screenshotPath("links_2_application"));
  EXPECT_EQ(submitPublic(b), "您的申请已成功提交,请等待网站管理员的审核!");
  const long applied = number(server, "SELECT LinkID FROM QW_Link WHERE SiteName = '来访站点'");
  ASSERT_GT(applied, 0);
  EXPECT_EQ(number(server, "SELECT COUNT(*) FROM QW_Link"), 2) << "the refused ones stored nothing";
  const std::string toLink = server.url("/FriendLink/ToLink.asp?LinkID=" + std::to_string(applied));
  b.navigate(toLink);
  EXPECT_NE(b.pageSource().find("参数传递有误!"), std::string::npos) << "a waiting link is not followed";
  b.navigate(server.url("/FriendLink/"));
  EXPECT_EQ(b.pageSource().find("来访站点"), std::string::npos) << "the index leaves a waiting link out";

  // 3. Approved in 审核申请: the index lists it, the click-through reaches the site once.
  c.logIn(server.adminUser(), server.adminPassword());
  c.section(10);
  c.menu("友情链接");
  c.click({"MainFrame"}, "input[value='审核申请']");
  EXPECT_EQ(c.top("return frames['MainFrame'].document.title;"), "友情链接审核");
  c.click({"MainFrame"}, "span[LinkID='" + std::to_string(applied) + "']");
  b.switchToTop();
  b.screenshot(test::screenshotPath("links_3_review"));
  c.click({"MainFrame"}, "input[value='批量审核']");
  EXPECT_EQ(number(server, "SELECT Verific FROM QW_Link WHERE LinkID = " + std::to_string(applied)), 1);
  c.logOut();
  b.navigate(server.url("/FriendLink/"));
  EXPECT_NE(b.pageSource().find("来访站点"), std::string::npos);
  b.screenshot(test::screenshotPath("links_3_index"));
  b.navigate(toLink);
  ASSERT_TRUE(b.waitUntil("document.body.innerText.indexOf('friend site')>=0")) << b.currentUrl();
  EXPECT_EQ(visits.load(), 1);
  EXPECT_EQ(number(server, "SELECT Hits FROM QW_Link WHERE LinkID = " + std::to_string(applied)), 1);

  // 4. Its owner: 修改 with the password, then five wrong ones and the throttle.
  const std::string modify = server.url("/FriendLink/FriendLinkModify.asp?LinkID=" + std::to_string(applied));
  b.navigate(modify);
  b.type("input[name=OriPassWord]", "Owner-2026");
  b.type("textarea[name=Description]", "站长自己改的简介");
  b.screenshot(test::screenshotPath("links_4_owner_form"));
  EXPECT_EQ(submitPublic(b), "修改友情链接成功!");
  EXPECT_EQ(server.siteScalar("SELECT Description FROM QW_Link WHERE LinkID = " + std::to_string(applied)),
            "站长自己改的简介");
  for (int i = 0; i < 5; ++i) {
    b.navigate(modify);
    b.type("input[name=OriPassWord]", "Guess-" + std::to_string(i));
    EXPECT_EQ(submitPublic(b), "对不起,你输入的原设密码有误!") << i;
  }
  b.navigate(modify);
  b.type("input[name=OriPassWord]", "Owner-2026");
  EXPECT_EQ(submitPublic(b), "密码错误次数过多,请15分钟后再试!");

  // 5. 站内链接 and 站点公告: a word, then an announcement that links it.
  c.logIn(server.adminUser(), server.adminPassword());
  c.section(10);
  c.menu("站内链接");
  c.toolbarButton(1);
  c.in({"MainFrame"});
  b.type("input[name=Title]", "合作伙伴");
  b.execute("document.InnerForm.Url.value='';");
  b.type("input[name=Url]", "http://partners.example/");
  saved = c.toolbarButton(1);
  EXPECT_EQ(saved.dialogs, Dialogs{"站内链接添加成功!继续添加吗?"});
  c.menu("站点公告");
  c.toolbarButton(1);
  c.in({"MainFrame"});
  b.type("input[name=Title]", "新的合作");
  b.switchToFrame("Editor");
  ASSERT_TRUE(b.waitUntil("typeof CurrMode!=='undefined'"));
  b.switchToFrame("QW_EditArea");
  b.click("body");
  b.type("body", "欢迎合作伙伴加入");
  b.switchToTop();
  b.screenshot(test::screenshotPath("links_5_announcement_form"));
  saved = c.toolbarButton(1);
  EXPECT_EQ(saved.dialogs, Dialogs{"公告添加成功!继续添加吗?"});
  const long announcement = number(server, "SELECT ID FROM QW_Announce WHERE Title = '新的合作'");
  ASSERT_GT(announcement, 0);
  EXPECT_EQ(number(server, "SELECT NewestTF FROM QW_Announce WHERE ID = " + std::to_string(announcement)), 1);
  EXPECT_NE(server.siteScalar("SELECT Content FROM QW_Announce WHERE ID = " + std::to_string(announcement))
                .find("<a href=\"http://partners.example/\">合作伙伴</a>"),
            std::string::npos);
  // The list shows it; 编辑公告 opens it in the form with the edit buttons.
  c.click({"MainFrame"}, "span[AnnounceID='" + std::to_string(announcement) + "']");
  c.toolbarButton(2);
  c.in({"MainFrame"});
  EXPECT_EQ(b.property("input[name=Title]", "value"), "新的合作");
  EXPECT_EQ(c.toolbar()[0], "确定修改");
  b.navigate(server.url("/Announce.asp?AnnounceID=" + std::to_string(announcement)));
  EXPECT_TRUE(b.exists("a[href='http://partners.example/']"));
  b.screenshot(test::screenshotPath("links_5_announcement_page"));
  c.logIn(server.adminUser(), server.adminPassword());
  c.section(10);

  // 6. 后台日志: the crafted name as text; 全部清除 keeps today's rows.
  c.menu("后台日志");
  c.in({"MainFrame"});
  EXPECT_NE(b.text("body").find(kCraftedName), std::string::npos);
  EXPECT_FALSE(b.exists("img[src='x']"));
  b.switchToTop();
  b.screenshot(test::screenshotPath("links_6_log"));
  const long rows = number(server, "SELECT COUNT(*) FROM QW_Log");
  saved = c.toolbarButton(2, Console::Confirm::Ok);
  EXPECT_EQ(saved.dialogs.size(), 1u);
  EXPECT_EQ(number(server, "SELECT COUNT(*) FROM QW_Log"), rows);
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/convention/log_main.asp");
}

}  // namespace
