#include "common/console/AdminPasswordPage.h"

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

struct PasswordPagesTest : AdminPagesTest {
  long group = addGroup("编辑组");
  long editor = addAdmin("editor", group, "oldpass1");
  PasswordPagesTest() { loginManager(); }

  PageResult setPass(long id, const std::string& password, const std::string& repeat) {
    return post("QW_Common.SetAdminPass",
                {{"Action", "SetOK"}, {"AdminID", std::to_string(id)}, {"PassWord", password}, {"ConPassWord", repeat}});
  }
  PageResult ownPass(const std::string& password, const std::string& repeat) {
    return post("QW_Common.EditAdminPass", {{"Action", "SetOK"}, {"PassWord", password}, {"ConPassWord", repeat}});
  }
};

TEST_F(PasswordPagesTest, SetAnotherAdministratorsPassword) {
  auto form = get("QW_Common.SetAdminPass", {{"AdminID", std::to_string(editor)}});
  for (const char* piece : {"<title>设置管理员密码</title>", "action=\"SetAdminPass.asp\"", "<legend>设置密码</legend>",
                            "name=\"Action\" id=\"Action\" value=\"SetOK\"", "readonly value=\"editor\"",
                            "id=\"idSM3\"", ".cssPWT {width:132px;}", "alert('请输入新密码!')"})
    EXPECT_TRUE(form.contains(piece)) << piece;
  EXPECT_TRUE(form.contains("name=\"AdminID\" value=\"" + std::to_string(editor) + "\""));

  auto r = setPass(editor, "  new(pass)1 ", "new(pass)1");
  EXPECT_TRUE(r.contains("<Script>alert('密码设置成功!!!');window.close();</script>"));
  EXPECT_EQ(adminField(editor, "PassWord").text(), digest("newpass1"));
}

TEST_F(PasswordPagesTest, RefusedPasswordsStoreNothing) {
  struct Case {
    std::string password, repeat, want;
  } cases[] = {
      {"", "", "请输入新密码!"},
      {"      ", "      ", "请输入新密码!"},
      {"12345", "12345", "初始密码不能少于6位!"},
      {"<12345>", "<12345>", "初始密码不能少于6位!"},
      {"123456", "", "请输入确定密码!"},
      {"123456", "12345", "确定密码不能少于6位!"},
      {"123456", "1234567", "确认密码有误!"},
  };
  for (auto& k : cases) {
    for (bool own : {false, true}) {
      if (own) login("editor", 0, "0");
      auto r = own ? ownPass(k.password, k.repeat) : setPass(editor, k.password, k.repeat);
      EXPECT_TRUE(r.contains("<Script>alert('" + k.want + "');history.back(-1);</script>")) << k.password << own;
      EXPECT_FALSE(r.contains("<form")) << k.want;
      if (own) loginManager();
    }
  }
  EXPECT_EQ(adminField(editor, "PassWord").text(), digest("oldpass1"));
}

TEST_F(PasswordPagesTest, OwnPasswordByTheSessionName) {
  login("editor", 0, "0");
  auto form = get("QW_Common.EditAdminPass", {{"AdminID", std::to_string(superAdmin())}});
  EXPECT_TRUE(form.contains("<legend>修改后台登录密码</legend>"));
  EXPECT_TRUE(form.contains("action=\"EditAdminPass.asp\""));
  EXPECT_FALSE(form.contains("name=\"AdminID\""));
  auto r = post("QW_Common.EditAdminPass", {{"Action", "SetOK"}, {"AdminID", std::to_string(superAdmin())},
                                            {"PassWord", "mine123"}, {"ConPassWord", " mine123 "}});
  EXPECT_TRUE(r.contains("<Script>alert('后台登录密码修改成功!!!');window.close();</script>"));
  EXPECT_EQ(adminField(editor, "PassWord").text(), digest("mine123"));
  EXPECT_EQ(adminField(superAdmin(), "PassWord").text(), "!");
  // The three writers agree on the stored form.
  loginManager();
  setPass(editor, "same-pass", "same-pass");
  const std::string viaSet = adminField(editor, "PassWord").text();
  post("QW_Common.AdminAdd_Save", {{"Action", "AddAdmin"}, {"UserName", "third"}, {"GroupID", std::to_string(group)},
                                   {"PassWord", "same-pass"}, {"ConPassWord", "same-pass"}, {"RealName", "x"}});
  EXPECT_EQ(f.scalar("SELECT PassWord FROM QW_Admin WHERE UserName = 'third'").text(), viaSet);
}

TEST_F(PasswordPagesTest, AccountsThatHoldAllRightsNeedTheSuperAdministrator) {
  const long member = addAdmin("member", superGroup());
  for (long id : {superAdmin(), member}) {
    auto r = setPass(id, "hijack1", "hijack1");
    EXPECT_TRUE(r.contains("alert('只有系统默认管理员才能设置系统默认管理员的密码!');window.close();"));
    EXPECT_TRUE(get("QW_Common.SetAdminPass", {{"AdminID", std::to_string(id)}}).contains("只有系统默认管理员"));
  }
  EXPECT_EQ(adminField(superAdmin(), "PassWord").text(), "!");
  loginSuper();
  EXPECT_TRUE(setPass(superAdmin(), "bosspass", "bosspass").contains("密码设置成功!!!"));
  EXPECT_EQ(adminField(superAdmin(), "PassWord").text(), digest("bosspass"));
}

TEST_F(PasswordPagesTest, MissingOrBadAccount) {
  auto none = setPass(4242, "newpass1", "newpass1");
  EXPECT_TRUE(none.contains("readonly value=\"\""));
  EXPECT_FALSE(none.contains("密码设置成功"));
  EXPECT_TRUE(get("QW_Common.SetAdminPass").contains("readonly value=\"\""));
  EXPECT_TRUE(setPass(0, "x", "x").contains("<form"));
  EXPECT_TRUE(post("QW_Common.SetAdminPass", {{"AdminID", "1;DROP"}}).failed());
  EXPECT_EQ(count("QW_Admin"), 2);
}

}  // namespace
}  // namespace qw::common::test
