// The administrators' section in a real browser, by clicks: a group through
// the list's dialog, its rights, an account in it through the toolbar, what
// that account may and may not do, his own password, and his deletion.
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
using Dialogs = std::vector<std::string>;

namespace {


struct Site {
  ServerProcess& server;
  Variant scalar(const std::string& sql, const std::vector<Variant>& params = {}) {
    auto conn = server.openSiteDb();
    auto rs = conn->query(sql, params);
    Variant v = rs->eof() ? Variant() : rs->field(size_t{0});
    rs->close();
    conn->close();
    db::Pool::instance().drain(server.siteConnStr());
    return v;
  }
};

// Opens a page that answers with an alert only; the alert's text.
std::string refusalOf(Browser& b, const std::string& url) {
  try {
    b.navigateFromPage(url);
  } catch (const std::runtime_error&) {
  }
  auto text = b.waitForAlert();
  if (text) b.acceptAlert();
  return text.value_or("");
}

TEST(ConsoleAdministrators, GroupRightsAccountPasswordAndDeletion) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Site site{server};
  Browser& b = *browser;
  Console c(b, server);

  c.logIn(server.adminUser(), server.adminPassword());

  // A group, from the list's 添管理组; the list shows it once its dialog closes.
  auto saved = c.addGroup("编辑组", "管理管理员账号", [&] { b.screenshot(test::screenshotPath("admin_group_form")); });
  EXPECT_EQ(saved.dialogs, Dialogs{"添加管理员组成功,继续添加吗?"});
  const long group = site.scalar("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = ?", {"编辑组"}).lng();
  ASSERT_GT(group, 0);
  c.in({"MainFrame"});
  EXPECT_TRUE(b.exists(Console::groupCell("编辑组")));

  // Its rights: the administrators section and the administrators' pages only.
  saved = c.setGroupRights("编辑组", {"QWUserAdminPower", "QWUA10004"}, [&] {
    // Each box reads as its operation, the code beside it; a section's codes share one grid.
    EXPECT_EQ(b.execute("return document.querySelector('input[value=QWUA10004]').parentNode.textContent;")
                  .get<std::string>(),
              "管理员账号管理QWUA10004");
    EXPECT_TRUE(b.execute("var xs=Array.from(document.querySelectorAll('input[section=QWA]'),"
                          "function(e){return Math.round(e.getBoundingClientRect().left);});"
                          "var n=new Set(xs).size;"
                          "return n>1 && n<xs.length && xs.every(function(x,i){return x===xs[i%n];});")
                    .get<bool>());
    b.switchToTop();
    b.screenshot(test::screenshotPath("admin_group_rights"));
  });
  EXPECT_EQ(saved.dialogs, Dialogs{"设置管理组权限成功!"});
  EXPECT_EQ(site.scalar("SELECT PowerList FROM QW_AdminGroup WHERE GroupID = ?", {Variant(group)}).text(),
            "QWUA10004,QWUserAdminPower");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/user/user_adminmain.asp") << "back to the list";

  // An administrator in it, from the group's toolbar (添管理员 opens the
  // form of the section's folder).
  saved = c.addAdministrator("编辑组", "editor", "Editor-2024", "王编辑", [&] { b.screenshot(test::screenshotPath("admin_account_form")); });
  EXPECT_EQ(saved.dialogs, Dialogs{"添加管理员成功,继续添加吗?"});
  const long editor = site.scalar("SELECT AdminID FROM QW_Admin WHERE UserName = 'editor'").lng();
  ASSERT_GT(editor, 0);
  c.in({"MainFrame"});
  EXPECT_EQ(b.execute("return location.search;"), "?GroupID=" + std::to_string(group));
  ASSERT_TRUE(b.exists(Console::administratorCell(editor))) << "the group's list shows him once the form closes";
  EXPECT_NE(b.pageSource().find("王编辑"), std::string::npos);
  b.switchToTop();
  b.screenshot(test::screenshotPath("admin_group_list"));

  // His own password, from the welcome page's button.
  c.logOut();
  c.logIn("editor", "Editor-2024");
  const std::string dialog = c.intoWindow(c.click({"MainFrame"}, "input[name=button12]"));
  b.switchToFrame(b.find("iframe"));
  EXPECT_EQ(b.property("#UserName", "value"), "editor");
  b.type("input[name=OldPassWord]", "Editor-2024");
  b.type("input[name=PassWord]", "Changed-2025");
  b.type("input[name=ConPassWord]", "Changed-2025");
  b.screenshot(test::screenshotPath("admin_own_password"));
  saved = c.act([&] {
    c.enter(dialog, {});
    b.switchToFrame(b.find("iframe"));
    b.click("input[name=Submit]");
  });
  EXPECT_EQ(saved.dialogs, Dialogs{"后台登录密码修改成功!!!"});
  c.closeWindow(dialog);
  c.logOut();
  c.logIn("editor", "Changed-2025");

  // The administrator sees what the group allows and no more: his
  // section's button opens the welcome page and the section's menu, whose
  // entry opens the list.
  c.section(8);
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/main.asp");
  c.menu("所有管理员组");
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/user/user_adminmain.asp");
  c.in({"MainFrame"});
  EXPECT_TRUE(b.exists("input[name=CreateFolder]"));
  EXPECT_EQ(b.attribute("input[value='设置权限']", "disabled").has_value(), true);
  b.screenshot(test::screenshotPath("admin_list_as_editor"));
  // Addresses typed in for what the group does not allow.
  const std::string refused = "错误提示:\n\n你没有此项操作的权限,请与系统管理员联系!";
  EXPECT_EQ(refusalOf(b, server.url("/admin/User/AdminGroupAdd.asp")), refused);
  EXPECT_EQ(refusalOf(b, server.url("/admin/User/SetAdminPass.asp?AdminID=" + std::to_string(editor))), refused);
  EXPECT_EQ(refusalOf(b, server.url("/admin/User/AdminAdd.asp?Action=EditAdmin&AdminID=1")),
            "只有系统默认管理员才能修改系统默认管理员!");

  // The super administrator deletes him: the group, his cell, 删管理员, OK.
  c.logIn(server.adminUser(), server.adminPassword());
  c.openAdministrators();
  c.doubleClick({"MainFrame"}, Console::groupCell("编辑组"));
  c.click({"MainFrame"}, Console::administratorCell(editor));
  saved = c.toolbarButton(3, Console::Confirm::Ok);
  EXPECT_EQ(saved.dialogs, Dialogs{"确定删除选中的管理员吗?"});
  EXPECT_TRUE(site.scalar("SELECT AdminID FROM QW_Admin WHERE AdminID = ?", {Variant(editor)}).isEmpty());
  EXPECT_EQ(c.top("return frames['MainFrame'].location.search;"), "?GroupID=" + std::to_string(group));
  b.switchToTop();
  b.screenshot(test::screenshotPath("admin_after_delete"));
}

}  // namespace
