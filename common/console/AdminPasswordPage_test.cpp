/*
 * Runs both password pages through the site harness and checks the reply together with the stored
 * row. The fixture adds an ordinary group with one administrator, editor, whose password starts as
 * the legacy digest of oldpass1, and logs in as a manager. Tests of the own-password page log in
 * again as editor, because that page finds its account by the session name.
 */
#include "common/console/AdminPasswordPage.h"

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

// The members are initialized in declaration order, so group has to stay above editor, which uses
// its ID.
struct PasswordPagesTest : AdminPagesTest {
  long group = addGroup("编辑组");
  long editor = addAdmin("editor", group, "oldpass1");
  PasswordPagesTest() { loginManager(); }

  PageResult setPass(long id, const std::string& password, const std::string& repeat) {
    return post("QW_Common.SetAdminPass",
                {{"Action", "SetOK"}, {"AdminID", std::to_string(id)}, {"PassWord", password}, {"ConPassWord", repeat}});
  }
  // The default current password is right only until a test changes it; after that, the new one
  // has to be passed.
  PageResult ownPass(const std::string& password, const std::string& repeat, const std::string& current = "oldpass1") {
    return post("QW_Common.EditAdminPass",
                {{"Action", "SetOK"}, {"OldPassWord", current}, {"PassWord", password}, {"ConPassWord", repeat}});
  }
};

TEST_F(PasswordPagesTest, SetAnotherAdministratorsPassword) {
  auto form = get("QW_Common.SetAdminPass", {{"AdminID", std::to_string(editor)}});
  for (const char* piece : {"<title>设置管理员密码</title>", "action=\"SetAdminPass.asp\"", "<legend>设置密码</legend>",
                            "name=\"Action\" id=\"Action\" value=\"SetOK\"", "readonly value=\"editor\"",
                            "id=\"idSM3\"", ".cssPWT {width:132px;}", "alert('请输入新密码!')"})
    EXPECT_TRUE(form.contains(piece)) << piece;
  EXPECT_TRUE(form.contains("name=\"AdminID\" value=\"" + std::to_string(editor) + "\""));

  // The script is covered too: its check of OldPassWord is left out along with the input field.
  EXPECT_FALSE(form.contains("OldPassWord")) << "no current password asked of another's account";

  // The first entry has blanks around it and the repeat has none, so success shows that both are
  // trimmed before they are compared.
  auto r = setPass(editor, "  new(pass)1 ", "new(pass)1");
  EXPECT_TRUE(r.contains("<Script>alert('密码设置成功!!!');window.close();</script>"));
  EXPECT_TRUE(holds(editor, "new(pass)1")) << "trimmed, every other character kept";
  // newpass1 is what would remain if the parentheses were dropped, so a match here would mean that
  // characters had been removed before hashing.
  EXPECT_FALSE(holds(editor, "newpass1"));
}

// Each pair goes through both pages and must give the same alert. The last pair is long enough on
// both sides, so only the comparison can refuse it. The Chinese entry has five characters but more
// than six bytes, which shows that the length is counted in characters.
TEST_F(PasswordPagesTest, RefusedPasswordsStoreNothing) {
  struct Case {
    std::string password, repeat, want;
  } cases[] = {
      {"", "", "请输入新密码!"},
      {"      ", "      ", "请输入新密码!"},
      {"12345", "12345", "初始密码不能少于6位!"},
      {"中文密码五", "中文密码五", "初始密码不能少于6位!"},
      {"123456", "", "请输入确定密码!"},
      {"123456", "12345", "确定密码不能少于6位!"},
      {"123456", "1234567", "确认密码有误!"},
  };
  for (auto& k : cases) {
    for (bool own : {false, true}) {
      // The own-password page gets the right current password by default, so the refusal has to
      // come from the new one. The manager is logged in again afterwards for the next pair.
      if (own) login("editor", 0, "0");
      auto r = own ? ownPass(k.password, k.repeat) : setPass(editor, k.password, k.repeat);
      EXPECT_TRUE(r.contains("<Script>alert('" + k.want + "');history.back(-1);</script>")) << k.password << own;
      EXPECT_FALSE(r.contains("<form")) << k.want;
      if (own) loginManager();
    }
  }
  // Checked once after all the cases: a single accepted pair would have replaced the digest.
  EXPECT_EQ(adminField(editor, "PassWord").text(), legacyDigest("oldpass1"));
}

TEST_F(PasswordPagesTest, OwnPasswordByTheSessionName) {
  login("editor", 0, "0");
  // The super administrator's AdminID is sent here and in the post below to show that this page
  // ignores it and keeps to the session's account. The login has no rights codes, so the page must
  // work without them.
  auto form = get("QW_Common.EditAdminPass", {{"AdminID", std::to_string(superAdmin())}});
  EXPECT_TRUE(form.contains("<legend>修改后台登录密码</legend>"));
  EXPECT_TRUE(form.contains("action=\"EditAdminPass.asp\""));
  EXPECT_FALSE(form.contains("name=\"AdminID\""));
  auto r = post("QW_Common.EditAdminPass", {{"Action", "SetOK"}, {"AdminID", std::to_string(superAdmin())},
                                            {"OldPassWord", "oldpass1"}, {"PassWord", "mine123"},
                                            {"ConPassWord", " mine123 "}});
  EXPECT_TRUE(r.contains("<Script>alert('后台登录密码修改成功!!!');window.close();</script>"));
  EXPECT_TRUE(holds(editor, "mine123"));
  // The super administrator's row must still hold its initial value, although its ID was in the
  // post.
  EXPECT_EQ(adminField(superAdmin(), "PassWord").text(), "!");
  // The three writers store the same hashed form.
  loginManager();
  setPass(editor, "same-pass", "same-pass");
  post("QW_Common.AdminAdd_Save", {{"Action", "AddAdmin"}, {"UserName", "third"}, {"GroupID", std::to_string(group)},
                                   {"PassWord", "same-pass"}, {"ConPassWord", "same-pass"}, {"RealName", "x"}});
  EXPECT_TRUE(holds(editor, "same-pass"));
  EXPECT_TRUE(holds(f.scalar("SELECT AdminID FROM QW_Admin WHERE UserName = 'third'").lng(), "same-pass"));
}

TEST_F(PasswordPagesTest, OwnPasswordNeedsTheCurrentOne) {
  login("editor", 0, "0");
  auto form = get("QW_Common.EditAdminPass");
  EXPECT_TRUE(form.contains("<input name=\"OldPassWord\" type=\"password\""));
  EXPECT_TRUE(form.contains("if (f.OldPassWord.value=='') {alert('请输入原密码!');"));
  // Refused whatever the new password; nothing stored. The account still
  // holds the legacy digest, which the check reads.
  for (auto [current, want] : {std::pair{"", "请输入原密码!"}, {"oldpass2", "原密码错误!"}, {"OLDPASS1", "原密码错误!"}}) {
    // OLDPASS1 differs from the stored password only in case, so its refusal shows that the
    // comparison is case-sensitive.
    auto r = ownPass("mine123", "mine123", current);
    EXPECT_TRUE(r.contains(std::string("<Script>alert('") + want + "');history.back(-1);</script>")) << current;
  }
  EXPECT_EQ(adminField(editor, "PassWord").text(), legacyDigest("oldpass1"));
  // Right, then the old one is no longer the current one.
  EXPECT_TRUE(ownPass("mine123", "mine123").contains("后台登录密码修改成功!!!"));
  // Still sends the default oldpass1, which the change just before has made wrong.
  EXPECT_TRUE(ownPass("other12", "other12").contains("原密码错误!"));
  EXPECT_TRUE(ownPass("other12", "other12", "mine123").contains("后台登录密码修改成功!!!"));
  EXPECT_TRUE(holds(editor, "other12"));
}

// The member's own SuperTF is 0 and only its group is the super one, so the refusal has to follow
// from the group as well as from the account's flag. The form is withheld just as the save is.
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
  EXPECT_TRUE(holds(superAdmin(), "bosspass"));
}

// An ID without a row, or no ID, gives the form with an empty name and saves nothing, whereas text
// that is not a number makes the request fail.
TEST_F(PasswordPagesTest, MissingOrBadAccount) {
  auto none = setPass(4242, "newpass1", "newpass1");
  EXPECT_TRUE(none.contains("readonly value=\"\""));
  EXPECT_FALSE(none.contains("密码设置成功"));
  EXPECT_TRUE(get("QW_Common.SetAdminPass").contains("readonly value=\"\""));
  // The password x would be refused as too short, so getting the form back shows that the missing
  // row is noticed before the passwords are checked.
  EXPECT_TRUE(setPass(0, "x", "x").contains("<form"));
  EXPECT_TRUE(post("QW_Common.SetAdminPass", {{"AdminID", "1;DROP"}}).failed());
  // The two rows are the super administrator and editor, so none of the requests added or removed
  // an account.
  EXPECT_EQ(count("QW_Admin"), 2);
}

}  // namespace
}  // namespace qw::common::test
