/*
 * Posts the administrator form to the save page and opens the form page, each time as a logged-in
 * manager unless a test switches to the super administrator. The tests check both the script sent
 * back and the rows of QW_Admin, since a refusal must also store nothing. Forms are built complete
 * and valid by two helpers, and a test then spoils a single entry, so the expected message can
 * come from that entry alone.
 */
#include "common/console/AdminAdd_Save.h"

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

// A new fixture is made for each test, so accounts added in one are not seen by another.
struct AdminFormTest : AdminPagesTest {
  // Members are initialised after the base class and before the constructor body, so the group
  // exists by the time the manager logs in.
  long group = addGroup("编辑组");
  AdminFormTest() { loginManager(); }

  // Tests change entries by position: 2 is GroupID and 4 is ConPassWord. Keep the order, or they
  // will spoil a different field.
  Fields addForm(const std::string& name, const std::string& password = "secret1") {
    return {{"Action", "AddAdmin"}, {"UserName", name},       {"GroupID", std::to_string(group)},
            {"PassWord", password}, {"ConPassWord", password}, {"Locked", "0"},
            {"RealName", "张三"},   {"Sex", "男"},             {"TelPhone", "123"},
            {"Email", "a@b.cn"},    {"Description", "说明"}};
  }
  // Position 1 is AdminID, which a test overwrites. The passwords are left out as in the real edit
  // form, so they reach the page empty and count as alike.
  Fields editForm(long id, const std::string& name, long groupID, const std::string& locked = "0") {
    return {{"Action", "EditAdmin"}, {"AdminID", std::to_string(id)}, {"UserName", name},
            {"GroupID", std::to_string(groupID)}, {"Locked", locked}, {"RealName", "李四"},
            {"Sex", "女"}, {"Description", "新说明"}};
  }
  PageResult save(Fields form) { return post("QW_Common.AdminAdd_Save", std::move(form)); }
  long idOf(const std::string& name) {
    return f.scalar("SELECT AdminID FROM QW_Admin WHERE UserName = ?", {name}).lng();
  }
};

TEST_F(AdminFormTest, AddStoresTheAccount) {
  auto form = addForm(" 新<b>管理员</b> ", " pass(word) ");
  form.push_back({"X-Ignored", ""});
  auto r = f.harness().run("QW_Common.AdminAdd_Save",
                           PageRequest{.method = "POST",
                                       .form = form,
                                       .headers = {{"X-Forwarded-For", "192.0.2.1"}},
                                       .remoteAddr = "10.0.0.9"});
  EXPECT_TRUE(r.contains("if (confirm('添加管理员成功,继续添加吗?')) {location.href='AdminAdd.asp?GroupID=" +
                         std::to_string(group) + "';} else { window.close();}"));
  // The angle brackets and the slash are gone, while the letters between them and the outer blanks
  // stay.
  const long id = idOf(" 新b管理员b ");  // cleaned, not trimmed
  ASSERT_GT(id, 0);
  EXPECT_TRUE(holds(id, " pass(word) ")) << "the password as posted";
  EXPECT_EQ(adminField(id, "LastLoginIP").text(), "10.0.0.9");
  EXPECT_EQ(adminField(id, "LoginTimes").lng(), 0);
  EXPECT_EQ(adminField(id, "SuperTF").lng(), 0);
  EXPECT_EQ(adminField(id, "GroupID").lng(), group);
  EXPECT_FALSE(adminField(id, "LastLoginTime").isNull());
  // Equal because add() binds a single Now() value to both columns.
  EXPECT_EQ(adminField(id, "LastLoginTime").text(), adminField(id, "AddDate").text());
  // The visitor's address (REMOTE_ADDR), never the client's own header.
  save(addForm("second"));
  EXPECT_EQ(adminField(idOf("second"), "LastLoginIP").text(), "127.0.0.1");
}

TEST_F(AdminFormTest, AddRefusals) {
  // This account is what the two duplicate cases below run into.
  addAdmin("taken", group);
  const std::string fifty(50, 'n');
  struct Case {
    Fields form;
    std::string want;
  } cases[] = {
      {addForm("x", ""), "alert('请输入初始密码!');history.back(-1);"},
      {addForm("x", "12345"), "alert('初始密码不能少于6位!');history.back(-1);"},
      {addForm("x", "中文密码五"), "alert('初始密码不能少于6位!');history.back(-1);"},
      {addForm("", "secret1"), "alert('请输入管理员名称!');history.back(-1);"},
      {addForm("<>'\"", "secret1"), "alert('请输入管理员名称!');history.back(-1);"},
      {addForm(fifty + "n"), "alert('管理员名称不能超过50个字符!');history.back(-1);"},
      {addForm("taken"), "alert('数据库中已存在该管理员名称!');location.href='AdminAdd.asp';"},
      {addForm("TAK(EN)"), "alert('数据库中已存在该管理员名称!');location.href='AdminAdd.asp';"},
  };
  // Some posts fail only after cleaning: the name made of brackets and quotes becomes empty, and
  // TAK(EN) becomes TAKEN, which matches taken regardless of case. The name x can be used again
  // and again because no refused post stores it.
  for (auto& k : cases) EXPECT_TRUE(save(k.form).contains(k.want)) << k.want;

  auto repeatMissing = addForm("x");
  // The first password is still valid here, so the check moves on to the repeat and its own
  // message appears.
  repeatMissing[4].second = "";
  EXPECT_TRUE(save(repeatMissing).contains("alert('请输入确定密码!');history.back(-1);"));
  auto repeatShort = addForm("x");
  repeatShort[4].second = "12345";
  EXPECT_TRUE(save(repeatShort).contains("alert('确定密码不能少于6位!');history.back(-1);"));
  auto differ = addForm("x");
  differ[4].second = "secret2";
  EXPECT_TRUE(save(differ).contains("alert('密码不一致!!!');history.back(-1);"));
  // Blanks around the repeat do not matter; the stored password keeps them.
  auto blanks = addForm("blanks", "secret1 ");
  blanks[4].second = " secret1";
  EXPECT_TRUE(save(blanks).contains("添加管理员成功"));
  EXPECT_TRUE(holds(idOf("blanks"), "secret1 "));
  EXPECT_FALSE(holds(idOf("blanks"), "secret1"));

  // taken, blanks and the one account that was there before: the refused posts added none.
  EXPECT_EQ(count("QW_Admin"), 3);
  // Exactly fifty characters pass; the case above with fifty-one is refused.
  EXPECT_TRUE(save(addForm(fifty)).contains("添加管理员成功"));
}

TEST_F(AdminFormTest, EditKeepsPasswordAndLoginColumns) {
  const long id = addAdmin("editor", group);
  const long other = addGroup("别的组");
  addAdmin("someone", other);
  // A count other than the 0 of a new account, so a reset by the edit would show.
  f.exec("UPDATE QW_Admin SET LoginTimes = 7 WHERE AdminID = ?", {Variant(id)});
  // The name belongs to another account, so the edit is refused, and the link leads back to the
  // form of the account being edited.
  EXPECT_TRUE(save(editForm(id, "someone", other))
                  .contains("alert('数据库中已存在该管理员名称!');location.href='AdminAdd.asp?AdminID=" +
                            std::to_string(id) + "&Action=EditAdmin';"));
  // The account keeps its own name here, which must not count as a duplicate.
  EXPECT_TRUE(save(editForm(id, "editor", other, "1")).contains("alert('修改管理员成功!');window.close();"));
  EXPECT_EQ(adminField(id, "GroupID").lng(), other);
  EXPECT_EQ(adminField(id, "Locked").lng(), 1);
  EXPECT_EQ(adminField(id, "RealName").text(), "李四");
  EXPECT_EQ(adminField(id, "Sex").text(), "女");
  // The digest that addAdmin stored is unchanged, though the edit posted no password.
  EXPECT_EQ(adminField(id, "PassWord").text(), legacyDigest("secret1"));
  EXPECT_EQ(adminField(id, "LoginTimes").lng(), 7);
  // An account that is gone, or an ID that is no number, fails.
  EXPECT_TRUE(save(editForm(999, "ghost", group)).failed());
  auto bad = editForm(id, "editor", group);
  // The text starts with a digit, yet it must fail as a whole and not be read as 1.
  bad[1].second = "1 or 1=1";
  EXPECT_TRUE(save(bad).failed());
  // Any other action writes the head alone.
  auto other_action = save({{"Action", "Other"}, {"UserName", "zz"}});
  // The post needs a user name even so, because an empty one is refused before the action is
  // chosen.
  EXPECT_TRUE(other_action.contains("<title>管理员添加</title>"));
  EXPECT_FALSE(other_action.contains("<script>"));
}

// Only the super administrator's session may change an account that holds
// all rights, or give an account the default group.
TEST_F(AdminFormTest, AllPowerfulAccountsNeedTheSuperAdministrator) {
  // Two ways of holding all rights are covered: the super administrator's own row and an ordinary
  // login in the default group.
  const long boss = superAdmin();
  const long member = addAdmin("member", superGroup());
  const long plain = addAdmin("plain", group);
  const std::string refusedEdit = "alert('只有系统默认管理员才能修改系统默认管理员!');history.back(-1);";
  const std::string refusedGroup = "alert('只有系统默认管理员才能把管理员加入系统默认管理员组!');history.back(-1);";

  EXPECT_TRUE(save(editForm(boss, "admin2", superGroup())).contains(refusedEdit));
  // The post would move the member to an ordinary group, and is refused because the stored group
  // decides.
  EXPECT_TRUE(save(editForm(member, "member", group)).contains(refusedEdit));
  // This account may be edited, so the request gets as far as checkGroup and fails on the new
  // group.
  EXPECT_TRUE(save(editForm(plain, "plain", superGroup())).contains(refusedGroup));
  auto add = addForm("climber");
  add[2].second = std::to_string(superGroup());
  EXPECT_TRUE(save(add).contains(refusedGroup));
  EXPECT_EQ(adminField(boss, "UserName").text(), "admin");
  EXPECT_EQ(adminField(plain, "GroupID").lng(), group);
  // boss, member and plain; climber was not stored.
  EXPECT_EQ(count("QW_Admin"), 3);
  // The form neither shows such an account nor offers the default group.
  EXPECT_TRUE(get("QW_Common.AdminAdd", {{"AdminID", std::to_string(boss)}, {"Action", "EditAdmin"}})
                  .contains("<script>alert('只有系统默认管理员才能修改系统默认管理员!');window.close();</script>"));
  EXPECT_FALSE(get("QW_Common.AdminAdd").contains("系统管理员组"));

  // Only the session changes from here on: the very form refused above is now accepted.
  loginSuper();
  EXPECT_TRUE(get("QW_Common.AdminAdd").contains("系统管理员组"));
  EXPECT_TRUE(save(add).contains("添加管理员成功"));
  // The super administrator stays unlocked whatever is posted.
  EXPECT_TRUE(save(editForm(boss, "admin", superGroup(), "1")).contains("修改管理员成功"));
  // 1 was posted, and edit() replaced it with 0 before the update.
  EXPECT_EQ(adminField(boss, "Locked").lng(), 0);
  EXPECT_EQ(adminField(boss, "SuperTF").lng(), 1);
}

TEST_F(AdminFormTest, FormShowsStoredValuesEncoded) {
  const long id = addAdmin("editor", group);
  // The values hold quotes, an ampersand and a closing textarea tag, so that a missing encoding in
  // an attribute or in the text area would break the page and the test.
  f.exec("UPDATE QW_Admin SET RealName = ?, Description = ?, Sex = '女', Locked = 1 WHERE AdminID = ?",
         {"\"王&五\"", "</textarea><script>x()</script>", Variant(id)});
  auto r = get("QW_Common.AdminAdd", {{"AdminID", std::to_string(id)}, {"Action", "EditAdmin"}});
  EXPECT_TRUE(r.contains("<legend>修改管理员</legend>"));
  EXPECT_TRUE(r.contains("value=\"editor\" readonly"));
  EXPECT_TRUE(r.contains("value=\"&quot;王&amp;五&quot;\""));
  EXPECT_TRUE(r.contains("&lt;/textarea&gt;&lt;script&gt;x()&lt;/script&gt;</textarea>"));
  EXPECT_TRUE(r.contains("value=\"女\" checked"));
  EXPECT_TRUE(r.contains("value=\"1\" checked>锁定"));
  EXPECT_FALSE(r.contains("name=\"PassWord\""));
  // The stored group is preselected although the query names none.
  EXPECT_TRUE(r.contains("<option value=\"" + std::to_string(group) + "\" selected>"));

  // A new account: the password rows, the meter and the query's group.
  auto add = get("QW_Common.AdminAdd", {{"GroupID", std::to_string(group)}});
  EXPECT_TRUE(add.contains("<legend>添加管理员</legend>"));
  for (const char* piece : {"name=\"PassWord\"", "name=\"ConPassWord\"", "id=\"idSM1\"", "id=\"idSMT0\"", ".cssStrong",
                            "../JS/CheckPassWord.js", "EvalPwdStrength(document.forms[0],this.value);"})
    EXPECT_TRUE(add.contains(piece)) << piece;
  EXPECT_TRUE(add.contains("<option value=\"" + std::to_string(group) + "\" selected>"));
  // With no GroupID in the query the selected ID is empty and matches no option.
  EXPECT_FALSE(get("QW_Common.AdminAdd").contains(" selected>"));
  // The row is looked up whenever an AdminID is given, whatever the action, so a bad one fails
  // here without EditAdmin.
  EXPECT_TRUE(get("QW_Common.AdminAdd", {{"AdminID", "x"}}).failed());

  // Needed because a manager's session gets the refusal script instead of this form.
  loginSuper();
  auto boss = get("QW_Common.AdminAdd", {{"AdminID", std::to_string(superAdmin())}, {"Action", "EditAdmin"}});
  EXPECT_TRUE(boss.contains("<input type=\"hidden\" name=\"locked\" value=\"0\">(否)正常"));
  EXPECT_FALSE(boss.contains("name=\"Locked\""));
}

}  // namespace
}  // namespace qw::common::test
