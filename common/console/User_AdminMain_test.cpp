/*
 * Drives the administrators' list page and the deletion page through page requests and checks the
 * markup and script they return, together with the rows left in the database. The fixture signs in
 * a manager who is not the super administrator, and a test that needs the stronger session calls
 * loginSuper part-way, so the checks before and after that call cover different rights. Groups and
 * administrators are added with the inherited helpers on top of the default group and the super
 * administrator, which is why the expected counts include those two.
 */
#include "common/console/User_AdminMain.h"

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

// The constructor signs in the manager, so a test body starts with an ordinary session and need
// not log in itself.
struct AdminListTest : AdminPagesTest {
  AdminListTest() { loginManager(); }
  static size_t occurrences(const std::string& text, const std::string& piece) {
    size_t n = 0;
    // The search resumes one character after the last match, not after its end, so overlapping
    // matches would be counted too.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
  }
};

TEST_F(AdminListTest, GridHoldsEightGroupsARow) {
  // Seven groups plus the default one make eight, a row that is exactly full: eight clickable
  // cells, no filler cell and one full-width cell.
  for (int i = 1; i <= 7; ++i) addGroup("组" + std::to_string(i));
  auto eight = get("QW_Common.User_AdminMain");
  EXPECT_EQ(occurrences(eight.text, "onmousedown=\"mousedown(this);\""), 8u);
  EXPECT_EQ(occurrences(eight.text, "<td width=\"70\">&nbsp;</td>"), 0u);
  EXPECT_EQ(occurrences(eight.text, "<td colspan=\"8\""), 1u);
  addGroup("组9");
  auto nine = get("QW_Common.User_AdminMain");
  // The ninth group opens a second row: one group cell plus 7 fillers make 8, and the full-width
  // cell appears once for each row, so twice.
  EXPECT_EQ(occurrences(nine.text, "<td width=\"70\">&nbsp;</td>"), 7u);
  EXPECT_EQ(occurrences(nine.text, "<td colspan=\"8\""), 2u);
  // The default group first, then the newest.
  EXPECT_LT(nine.text.find("TitleStr=\"系统管理员组\""), nine.text.find("TitleStr=\"组9\""));
  EXPECT_TRUE(nine.contains("../Images/Folder/AdminGroup1.gif"));
  EXPECT_TRUE(nine.contains("<td width=\"12%\""));
}

TEST_F(AdminListTest, NamesAreEncodedInCaptionsAndTooltips) {
  // The name holds markup, an ampersand and enough characters to be cut in the caption, so one row
  // tests both the encoding and the order of cutting and encoding.
  const long id = addGroup("<b>&组</b>很长很长很长的名字");
  f.exec("UPDATE QW_AdminGroup SET Description = ? WHERE GroupID = ?", {"\"说明\"", Variant(id)});
  auto r = get("QW_Common.User_AdminMain");
  EXPECT_FALSE(r.contains("<b>&"));
  EXPECT_TRUE(r.contains("TitleStr=\"&lt;b&gt;&amp;组&lt;/b&gt;很长很长很长的名字\""));
  // The tooltip parts are joined by the character references for carriage return and line feed,
  // which keeps the line breaks inside the attribute value. The name stands here in full, whatever
  // the caption cuts off.
  EXPECT_TRUE(r.contains("title=\"组 名 称:&lt;b&gt;&amp;组&lt;/b&gt;很长很长很长的名字&#13;&#10;创建日期:"));
  EXPECT_TRUE(r.contains("&#13;&#10;简要描述:&quot;说明&quot;\""));
  // The caption is cut to two short lines.
  EXPECT_TRUE(r.contains("<br>&lt;b&gt;&amp;组&lt;/b"));
}

// The buttons depend on two things: the view decides whether group or administrator actions are
// live, and the session decides about the permission button. A button that does not apply is still
// written, but disabled.
TEST_F(AdminListTest, ButtonsFollowTheViewAndTheSession) {
  auto overview = get("QW_Common.User_AdminMain");
  EXPECT_TRUE(overview.contains("value=\"添管理组\" title=\"添加管理组\" class=\"button\" onClick=\"CreateGroup();\""));
  EXPECT_TRUE(overview.contains("value=\"设置权限\" title=\"设置管理组权限\" class=\"button\" disabled"));
  EXPECT_TRUE(overview.contains("value=\"设置密码\" title=\"设置密码\" class=\"button\" disabled"));
  EXPECT_TRUE(overview.contains("var GroupID=0;"));
  loginSuper();
  EXPECT_TRUE(get("QW_Common.User_AdminMain").contains("class=\"button\" onClick=\"SetGroupPower('');\""));
  // From here the session is the super administrator's, and the view is one group: creating a
  // group is now disabled, while setting a password and going up become live.
  auto group = get("QW_Common.User_AdminMain", {{"GroupID", std::to_string(superGroup())}});
  EXPECT_TRUE(group.contains("value=\"添管理组\" title=\"添加管理组\" class=\"button\" disabled"));
  EXPECT_TRUE(group.contains("onClick=\"SetAdminPassWord();\""));
  EXPECT_TRUE(group.contains("onClick=\"ChangeUp();\""));
  EXPECT_TRUE(group.contains("var GroupID=" + std::to_string(superGroup()) + ";"));
}

TEST_F(AdminListTest, GroupViewAndSearch) {
  const long a = addGroup("甲组"), empty = addGroup("空组");
  const long one = addAdmin("alice", a);
  addAdmin("bob<i>", a);
  // The percent sign in the description is there for the later description search; the lock gives
  // the group view one locked row beside bob's normal one.
  f.exec("UPDATE QW_Admin SET Locked = 1, Description = 'x%y' WHERE AdminID = ?", {Variant(one)});
  // No group has the ID 999, so this administrator shows how a row whose group is missing is
  // listed.
  const long orphan = addAdmin("orphan", 999);

  // The blanks around the number are deliberate: the group ID must still be read as a number.
  auto group = get("QW_Common.User_AdminMain", {{"GroupID", " " + std::to_string(a) + " "}});
  EXPECT_TRUE(group.contains(">alice</span></td><td>甲组</td>"));
  EXPECT_TRUE(group.contains(">bob&lt;i&gt;</span>"));
  EXPECT_TRUE(group.contains("<font color=red>已锁定</font>"));
  EXPECT_TRUE(group.contains("<font color=green>正常</font>"));
  EXPECT_FALSE(group.contains("orphan"));
  auto none = get("QW_Common.User_AdminMain", {{"GroupID", std::to_string(empty)}});
  // An empty group still gets the table's heading row, just without an administrator row below it.
  EXPECT_TRUE(none.contains("<td>管 理 员</td>"));
  EXPECT_FALSE(none.contains("AdminID=\""));

  // A search ignores the group and covers every group.
  auto byName = get("QW_Common.User_AdminMain", {{"KeyWord", "o"}, {"GroupID", std::to_string(empty)}});
  EXPECT_TRUE(byName.contains(">bob&lt;i&gt;</span>"));
  // The missing group leaves an empty cell but does not drop the row, so such an administrator can
  // still be found by a search.
  EXPECT_TRUE(byName.contains(">orphan</span></td><td></td>"));
  EXPECT_FALSE(byName.contains(">alice<"));
  EXPECT_TRUE(byName.contains("用户名含有 <font color=red>o</font> 的管理员"));
  EXPECT_FALSE(byName.contains("CreateGroup();"));
  // With search type 1 the keyword is compared with descriptions: the percent sign finds alice,
  // whose description is x%y, and not orphan.
  auto byDescription = get("QW_Common.User_AdminMain", {{"KeyWord", "%"}, {"SearchType", "1"}});
  EXPECT_TRUE(byDescription.contains(">alice<"));
  EXPECT_FALSE(byDescription.contains(">orphan<"));
  // Search type 5 is neither name nor description: the list is then unfiltered and the heading
  // names no criterion, though the keyword still reaches the client script.
  auto all = get("QW_Common.User_AdminMain", {{"KeyWord", "<'x'>"}, {"SearchType", "5"}});
  EXPECT_TRUE(all.contains(">orphan<") && all.contains(">alice<") && all.contains(">admin<"));
  EXPECT_TRUE(all.contains("&gt;&gt;&gt; 搜索结果: </td>"));
  // Quotes get a backslash and angle brackets become hex escapes, so the keyword stays inside its
  // string and cannot close the script element.
  EXPECT_TRUE(all.contains("var KeyWord='\\x3C\\'x\\'\\x3E';"));
  (void)orphan;
  // Text that is not a number makes the request fail instead of falling back to the overview or to
  // a default search type.
  for (Fields bad : {Fields{{"GroupID", "x"}}, Fields{{"KeyWord", "a"}, {"SearchType", "y"}}})
    EXPECT_TRUE(get("QW_Common.User_AdminMain", bad).failed());
}

TEST_F(AdminListTest, DeletionSparesTheSuperAdministrator) {
  const long a = addGroup("甲组"), b = addGroup("乙组");
  const long x = addAdmin("x", a), y = addAdmin("y", b);
  const std::string boss = std::to_string(superAdmin()), sg = std::to_string(superGroup());
  // The list mixes a refused, a deletable and an unknown ID. The refusal does not stop the loop, y
  // is still deleted, and the closing redirect goes to y's group b, which the unknown 424242 does
  // not change.
  auto r = get("QW_Common.Admin_Del", {{"AdminID", boss + ", " + std::to_string(y) + ",424242"}});
  EXPECT_EQ(r.text, "<script>alert('系统默认管理员不能删除!');location.href='User_AdminMain.asp?GroupID=" + sg +
                        "';</script><script>location.href='User_AdminMain.asp?GroupID=" + std::to_string(b) +
                        "';</script>");
  EXPECT_TRUE(adminField(y, "AdminID").isEmpty());
  EXPECT_EQ(adminField(x, "AdminID").lng(), x);
  // With nothing deleted the closing redirect falls back to group 0; the refused administrator's
  // own group appears only in the refusal's script.
  EXPECT_EQ(get("QW_Common.Admin_Del", {{"AdminID", boss}}).text,
            "<script>alert('系统默认管理员不能删除!');location.href='User_AdminMain.asp?GroupID=" + sg +
                "';</script><script>location.href='User_AdminMain.asp?GroupID=0';</script>");
  EXPECT_EQ(get("QW_Common.Admin_Del").text, "<script>location.href='User_AdminMain.asp?GroupID=0';</script>");
  // The first item is the ID held in x, the second the letter x. Items are handled in order
  // without a rollback, so the failure comes after the first deletion.
  EXPECT_TRUE(get("QW_Common.Admin_Del", {{"AdminID", std::to_string(x) + ",x"}}).failed());
  EXPECT_TRUE(adminField(x, "AdminID").isEmpty());  // the items before the bad one are gone
  // A member of the default group is deleted only by the super administrator.
  const long member = addAdmin("member", superGroup());
  EXPECT_TRUE(get("QW_Common.Admin_Del", {{"AdminID", std::to_string(member)}}).contains("只有系统默认管理员"));
  EXPECT_EQ(adminField(member, "AdminID").lng(), member);
  loginSuper();
  get("QW_Common.Admin_Del", {{"AdminID", std::to_string(member)}});
  EXPECT_TRUE(adminField(member, "AdminID").isEmpty());
  // The administrators x, y and member are gone by now, so the one row left is the super
  // administrator.
  EXPECT_EQ(count("QW_Admin"), 1);
}

TEST_F(AdminListTest, DeletionRefusalKeepsAStoredGroupInsideItsScriptString) {
  // A column that takes text as well as numbers: the refusal's address must not end early.
  if (f.onPostgres()) GTEST_SKIP() << "the server database keeps only numbers in GroupID";
  // The super administrator is the row to change because deleting it is refused, and that refusal
  // writes the stored group into its address.
  f.exec("UPDATE QW_Admin SET GroupID = ? WHERE SuperTF = 1", {Variant("1';alert(1);'")});
  auto r = get("QW_Common.Admin_Del", {{"AdminID", std::to_string(superAdmin())}});
  EXPECT_FALSE(r.contains("GroupID=1';")) << r.text;
  // Both stored quotes must come out with a backslash, so the whole value stays one string literal
  // and the address ends at the last quote.
  EXPECT_TRUE(r.contains("location.href='User_AdminMain.asp?GroupID=1\\';alert(1);\\'';")) << r.text;
}

}  // namespace
}  // namespace qw::common::test
