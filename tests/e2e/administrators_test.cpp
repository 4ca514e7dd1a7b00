#include <gtest/gtest.h>

#include <string>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/Browser.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::ServerProcess;

namespace {

std::filesystem::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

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

void login(Browser& b, ServerProcess& server, const std::string& user, const std::string& password) {
  b.navigate(server.url("/admin/login.asp"));
  b.type("#UserName", user);
  b.type("#PassWord", password);
  b.click("#LoginSubmit");
  ASSERT_TRUE(b.waitUntil("location.pathname.toLowerCase() === '/admin/index.asp'")) << user << " " << b.currentUrl();
}

// Opens a page that answers with an alert only; the alert's text.
std::string refusalOf(Browser& b, const std::string& url) {
  try {
    b.navigate(url);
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

  login(b, server, server.adminUser(), server.adminPassword());

  // A group.
  b.navigate(server.url("/admin/User/AdminGroupAdd.asp"));
  b.type("#GroupName", "编辑组");
  b.type("#Description", "管理管理员账号");
  b.screenshot(shot("admin_group_form"));
  b.click("input[name=Submit]");
  ASSERT_EQ(b.waitForAlert().value_or(""), "添加管理员组成功,继续添加吗?");
  b.dismissAlert();
  const long group = site.scalar("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = ?", {"编辑组"}).lng();
  ASSERT_GT(group, 0);

  // Its rights: the administrators section and the administrators' pages only.
  b.navigate(server.url("/admin/User/AdminGroupPower.asp?GroupID=" + std::to_string(group)));
  b.click("input[value=QWUserAdminPower]");
  b.click("input[value=QWUA10004]");
  // Each box reads as its operation, the code beside it; a section's codes share one grid.
  EXPECT_EQ(b.execute("return document.querySelector('input[value=QWUA10004]').parentNode.textContent;").get<std::string>(),
            "管理员账号管理QWUA10004");
  EXPECT_TRUE(b.execute("var xs=Array.from(document.querySelectorAll('input[section=QWA]'),"
                        "function(e){return Math.round(e.getBoundingClientRect().left);});"
                        "var n=new Set(xs).size;"
                        "return n>1 && n<xs.length && xs.every(function(x,i){return x===xs[i%n];});")
                  .get<bool>());
  b.screenshot(shot("admin_group_rights"));
  b.click("input[name=Submit]");
  ASSERT_EQ(b.waitForAlert().value_or(""), "设置管理组权限成功!");
  b.acceptAlert();
  EXPECT_EQ(site.scalar("SELECT PowerList FROM QW_AdminGroup WHERE GroupID = ?", {Variant(group)}).text(),
            "QWUA10004,QWUserAdminPower");

  // An administrator in it.
  b.navigate(server.url("/admin/User/AdminAdd.asp?GroupID=" + std::to_string(group)));
  b.type("#UserName", "editor");
  b.type("input[name=PassWord]", "Editor-2024");
  b.type("input[name=ConPassWord]", "Editor-2024");
  b.type("#RealName", "王编辑");
  b.screenshot(shot("admin_account_form"));
  b.click("input[name=Submit]");
  ASSERT_EQ(b.waitForAlert().value_or(""), "添加管理员成功,继续添加吗?");
  b.dismissAlert();
  const long editor = site.scalar("SELECT AdminID FROM QW_Admin WHERE UserName = 'editor'").lng();
  ASSERT_GT(editor, 0);
  b.navigate(server.url("/admin/User/User_AdminMain.asp?GroupID=" + std::to_string(group)));
  EXPECT_NE(b.pageSource().find("王编辑"), std::string::npos);
  b.screenshot(shot("admin_group_list"));

  // The administrator sees what the group allows and no more.
  b.navigate(server.url("/admin/LoginOut.asp"));
  login(b, server, "editor", "Editor-2024");
  b.navigate(server.url("/admin/User/User_AdminMain.asp"));
  EXPECT_TRUE(b.exists("input[name=CreateFolder]"));
  EXPECT_EQ(b.attribute("input[value='设置权限']", "disabled").has_value(), true);
  b.screenshot(shot("admin_list_as_editor"));
  const std::string refused = "错误提示:\n\n你没有此项操作的权限,请与系统管理员联系!";
  EXPECT_EQ(refusalOf(b, server.url("/admin/User/AdminGroupAdd.asp")), refused);
  EXPECT_EQ(refusalOf(b, server.url("/admin/User/SetAdminPass.asp?AdminID=" + std::to_string(editor))), refused);
  EXPECT_EQ(refusalOf(b, server.url("/admin/User/AdminAdd.asp?Action=EditAdmin&AdminID=1")),
            "只有系统默认管理员才能修改系统默认管理员!");

  // His own password, the current one first.
  b.navigate(server.url("/admin/User/EditAdminPass.asp"));
  EXPECT_EQ(b.property("#UserName", "value"), "editor");
  b.type("input[name=OldPassWord]", "Editor-2024");
  b.type("input[name=PassWord]", "Changed-2025");
  b.type("input[name=ConPassWord]", "Changed-2025");
  b.screenshot(shot("admin_own_password"));
  b.click("input[name=Submit]");
  ASSERT_EQ(b.waitForAlert().value_or(""), "后台登录密码修改成功!!!");
  b.acceptAlert();
  b.navigate(server.url("/admin/LoginOut.asp"));
  login(b, server, "editor", "Changed-2025");

  // The super administrator deletes him.
  b.navigate(server.url("/admin/LoginOut.asp"));
  login(b, server, server.adminUser(), server.adminPassword());
  b.navigate(server.url("/admin/User/Admin_Del.asp?AdminID=" + std::to_string(editor)));
  ASSERT_TRUE(b.waitUntil("location.search === '?GroupID=" + std::to_string(group) + "'")) << b.currentUrl();
  EXPECT_TRUE(site.scalar("SELECT AdminID FROM QW_Admin WHERE AdminID = ?", {Variant(editor)}).isEmpty());
  b.screenshot(shot("admin_after_delete"));
}

}  // namespace
