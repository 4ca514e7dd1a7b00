#include "common/console/AdminAccounts.h"

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

using AdminAccountsTest = AdminPagesTest;

// Every page refuses a request without a login, and one without its right,
// with the standard refusal alone, and stores nothing.
TEST_F(AdminAccountsTest, PagesRefuseWithoutLoginOrRight) {
  const long group = addGroup("编辑组");
  const long admin = addAdmin("editor", group);
  struct Page {
    const char* progId;
    const std::string& refusal;
    Fields query, form;
  } pages[] = {
      {"QW_Common.User_AdminMain", kRefusal1, {}, {}},
      {"QW_Common.Admin_Del", kRefusal0, {{"AdminID", std::to_string(admin)}}, {}},
      {"QW_Common.AdminAdd", kRefusal0, {}, {}},
      {"QW_Common.AdminAdd_Save", kRefusal0, {},
       {{"Action", "AddAdmin"}, {"UserName", "intruder"}, {"GroupID", std::to_string(group)},
        {"PassWord", "secret1"}, {"ConPassWord", "secret1"}}},
      {"QW_Common.AdminGroupAdd", kRefusal0, {}, {}},
      {"QW_Common.AdminGroupAdd_Save", kRefusal0, {}, {{"Action", "AddAdmin"}, {"GroupName", "新组"}}},
      {"QW_Common.AdminGroup_Del", kRefusal1, {{"GroupID", std::to_string(group)}}, {}},
      {"QW_Common.AdminGroupPower", kRefusal1, {{"GroupID", std::to_string(group)}},
       {{"Action", "SetOK"}, {"PowerList", "QWUserAdminPower"}, {"ArticlePower", "1"}}},
      {"QW_Common.SetAdminPass", kRefusal0, {{"AdminID", std::to_string(admin)}},
       {{"Action", "SetOK"}, {"PassWord", "changed1"}, {"ConPassWord", "changed1"}}},
  };
  // Nobody logged in; then an administrator without any right (a new
  // group's "0"); then one whose rights lack the module key.
  for (const std::string& powerList : {std::string("-"), std::string("0"), std::string("QWUA10001,QWUA10004,QWUA10005")}) {
    if (powerList == "-")
      logout();
    else
      loginManager(powerList);
    for (auto& p : pages) {
      auto r = post(p.progId, p.form, p.query);
      EXPECT_EQ(r.text, p.refusal) << p.progId << " with " << powerList;
    }
    EXPECT_EQ(count("QW_Admin"), 2);
    EXPECT_EQ(count("QW_AdminGroup"), 2);
    EXPECT_EQ(adminField(admin, "PassWord").text(), legacyDigest("secret1"));
    EXPECT_EQ(groupField(group, "PowerList").text(), "0");
  }
}

// Changing his own password needs no permission code, but a login.
TEST_F(AdminAccountsTest, OwnPasswordNeedsALogin) {
  const long admin = addAdmin("editor", addGroup("编辑组"));
  auto r = post("QW_Common.EditAdminPass", {{"Action", "SetOK"}, {"PassWord", "changed1"}, {"ConPassWord", "changed1"}});
  EXPECT_FALSE(r.failed());
  EXPECT_TRUE(r.contains("name=\"UserName\" type=\"text\" id=\"UserName\" size=\"30\" class=\"textbox\" readonly value=\"\""));
  EXPECT_EQ(adminField(admin, "PassWord").text(), legacyDigest("secret1"));
}

TEST_F(AdminAccountsTest, PasswordProblems) {
  struct Case {
    std::string typed;
    bool repeat;
    std::string want;
  } cases[] = {
      {"", false, "请输入初始密码!"},      {"", true, "请输入确定密码!"},
      {"abc12", false, "初始密码不能少于6位!"}, {"abc12", true, "确定密码不能少于6位!"},
      {"中文密码五", false, "初始密码不能少于6位!"},  // characters, not bytes
      // Every character is part of the password now, the ones names lose too.
      {"ab(c)1", false, ""},
      {"abc123", false, ""},               {"密码密码密码", false, ""},
  };
  for (auto& k : cases) EXPECT_EQ(AdminAccounts::passwordProblem(k.typed, k.repeat), k.want) << k.typed;
  EXPECT_EQ(AdminAccounts::passwordProblem("", false, "请输入新密码!"), "请输入新密码!");
}

TEST_F(AdminAccountsTest, NewPasswordsAreStoredHashedAsTyped) {
  const std::string stored = AdminAccounts::storedForm("Pro'be-Pass");
  EXPECT_TRUE(stored.starts_with(crypto::PasswordHash::kScheme)) << stored;
  EXPECT_TRUE(crypto::PasswordHash::check(stored, "Pro'be-Pass", "").matches);
  EXPECT_FALSE(crypto::PasswordHash::check(stored, "Probe-Pass", "").matches);
}

TEST_F(AdminAccountsTest, LegacyDigestIsTheFormOldRowsHold) {
  // The middle sixteen digits of the MD5 of the cleaned password.
  EXPECT_EQ(legacyDigest("admin888"), "469e80d32c0559f8");
  EXPECT_EQ(legacyDigest("admin'888"), legacyDigest("admin888"));
  EXPECT_EQ(legacyDigest("pass(word)"), legacyDigest("password"));
}

}  // namespace
}  // namespace qw::common::test
