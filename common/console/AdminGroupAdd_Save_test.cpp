/*
 * Drives the add, save and delete pages of groups through get and post, then compares both the
 * returned text and the stored rows. The database starts with one group, the default one with
 * SuperTF 1, so the row counts below start from 1. Groups and administrators that a test needs are
 * added by the test itself.
 */
#include "common/console/AdminGroupAdd_Save.h"

#include "common/console/AdminPagesTest.h"

namespace qw::common::test {
namespace {

// The login happens in the constructor, and the framework builds a new fixture for each test, so a
// test body starts with a manager's session.
struct AdminGroupPagesTest : AdminPagesTest {
  AdminGroupPagesTest() { loginManager(); }
  // Posts the same four fields as the form. The empty default for groupID matches what the form
  // sends for a new group.
  PageResult save(const std::string& action, const std::string& name, const std::string& groupID = "",
                  const std::string& description = "") {
    return post("QW_Common.AdminGroupAdd_Save",
                {{"Action", action}, {"GroupID", groupID}, {"GroupName", name}, {"Description", description}});
  }
};

TEST_F(AdminGroupPagesTest, AddStartsWithoutRightsAndCleansQuotes) {
  auto r = save("AddAdmin", "编\"辑'组<b>", "", "说'明\"<i>x</i>");
  EXPECT_TRUE(r.contains("if (confirm('添加管理员组成功,继续添加吗?')) {location.href='AdminGroupAdd.asp';}"));
  // The default group has SuperTF 1, so this condition finds the row just added without knowing
  // its ID.
  const long id = f.scalar("SELECT GroupID FROM QW_AdminGroup WHERE SuperTF = 0").lng();
  EXPECT_EQ(groupField(id, "GroupName").text(), "编辑组<b>");
  EXPECT_EQ(groupField(id, "Description").text(), "说明<i>x</i>");
  // The form posts no rights; these values come from the constants in the INSERT.
  EXPECT_EQ(groupField(id, "PowerList").text(), "0");
  for (const char* col : {"ArticlePower", "PicturePower", "DownLoadPower", "SuperTF"})
    EXPECT_EQ(groupField(id, col).lng(), 0) << col;

  // The form shows the stored markup encoded.
  auto form = get("QW_Common.AdminGroupAdd", {{"GroupID", std::to_string(id)}, {"Action", "EditGroup"}});
  // The quotes were lost on saving but the tags were kept, so the encoding has to happen on
  // output, in the attribute here and in the textarea below.
  EXPECT_TRUE(form.contains("value=\"编辑组&lt;b&gt;\""));
  EXPECT_TRUE(form.contains(">说明&lt;i&gt;x&lt;/i&gt;</textarea>"));
  EXPECT_TRUE(form.contains("<legend>修改管理员组</legend>"));
}

TEST_F(AdminGroupPagesTest, NamesAreCheckedBeforeStoring) {
  // Exactly at the limit of 50: accepted near the end of the test, while the same text with one
  // more letter is refused.
  const std::string fifty(50, 'g');
  // Pairs a name with the alert it must cause. A lone pair of quotes is empty after stripping, and
  // the last name equals the default group's only once its apostrophe is gone, so both show that
  // the checks see the stripped text.
  struct Case {
    std::string name, want;
  } cases[] = {
      {"", "alert('请输入管理员组名称!');history.back(-1);"},
      {"\"'", "alert('请输入管理员组名称!');history.back(-1);"},
      {fifty + "h", "alert('管理员组名称不能超过50个字符!');history.back(-1);"},
      {std::string(26, 'x') + std::string("组").append("组组组组组组组组组组组组组组组组组组组组组组组组"),
       "alert('管理员组名称不能超过50个字符!');history.back(-1);"},
      {"系统管理员组", "alert('数据库中已存在该管理员组名称!');location.href='AdminGroupAdd.asp';"},
      {"系统管理员组'", "alert('数据库中已存在该管理员组名称!');location.href='AdminGroupAdd.asp';"},
  };
  for (auto& k : cases) {
    auto r = save("AddAdmin", k.name);
    EXPECT_TRUE(r.contains(k.want)) << k.name << "\n" << r.text;
  }
  // None of the refused names reached the INSERT; the default group is still the single row.
  EXPECT_EQ(count("QW_AdminGroup"), 1);
  EXPECT_TRUE(save("AddAdmin", fifty).contains("添加管理员组成功"));
  EXPECT_EQ(count("QW_AdminGroup"), 2);
}

TEST_F(AdminGroupPagesTest, EditChangesNameAndDescriptionOnly) {
  const long a = addGroup("甲组", "QWUserAdminPower,QWUA10004");
  addGroup("乙组");
  // A right other than 0 is set directly, so an edit that reset the rights to those of a new group
  // would be noticed.
  f.exec("UPDATE QW_AdminGroup SET ArticlePower = 2 WHERE GroupID = ?", {Variant(a)});
  // The name is unchanged here, which passes because the duplicate check skips the group's own ID.
  EXPECT_TRUE(save("EditGroup", "甲组", std::to_string(a), "新说明").contains("alert('修改管理员组成功!');window.close();"));
  EXPECT_EQ(groupField(a, "Description").text(), "新说明");
  // The name belongs to the other group. The address in the alert carries the ID and the action,
  // so the dialog opens again as an edit of the same group.
  EXPECT_TRUE(save("EditGroup", "乙组", std::to_string(a))
                  .contains("alert('数据库中已存在该管理员组名称!');location.href='AdminGroupAdd.asp?GroupID=" +
                            std::to_string(a) + "&Action=EditGroup';"));
  EXPECT_EQ(groupField(a, "GroupName").text(), "甲组");
  EXPECT_EQ(groupField(a, "PowerList").text(), "QWUserAdminPower,QWUA10004");
  EXPECT_EQ(groupField(a, "ArticlePower").lng(), 2);
}

TEST_F(AdminGroupPagesTest, DefaultGroupCannotBeEdited) {
  const std::string id = std::to_string(superGroup());
  EXPECT_TRUE(get("QW_Common.AdminGroupAdd", {{"GroupID", id}, {"Action", "EditGroup"}})
                  .contains("<script>alert('系统默认管理员组不能修改!');window.close();</script>"));
  // Nor by a post that bypasses the form.
  auto r = save("EditGroup", "改名", id);
  // The save page reads SuperTF itself and ends before its UPDATE, so the name checked next is
  // still the old one.
  EXPECT_TRUE(r.contains("<script>alert('系统默认管理员组不能修改!');window.close();</script>"));
  EXPECT_EQ(groupField(superGroup(), "GroupName").text(), "系统管理员组");
}

TEST_F(AdminGroupPagesTest, BadOrMissingGroupIDs) {
  // The form of a group that is gone shows empty fields; saving it fails.
  auto form = get("QW_Common.AdminGroupAdd", {{"GroupID", "999"}, {"Action", "EditGroup"}});
  EXPECT_TRUE(form.contains("<legend>修改管理员组</legend>"));
  EXPECT_TRUE(form.contains("id=\"GroupName\" size=\"30\" value=\"\""));
  // The ID is a valid number without a row, so the save raises its row-not-found error.
  EXPECT_TRUE(save("EditGroup", "某组", "999").failed());
  // None of these is a whole number; the conversion fails in all three pages before the value can
  // take part in a query.
  for (const char* bad : {"abc", "1 OR 1=1", "1'"}) {
    EXPECT_TRUE(get("QW_Common.AdminGroupAdd", {{"GroupID", bad}}).failed()) << bad;
    EXPECT_TRUE(save("EditGroup", "某组", bad).failed()) << bad;
    EXPECT_TRUE(get("QW_Common.AdminGroup_Del", {{"GroupID", bad}}).failed()) << bad;
  }
  // A GroupID without "EditGroup" adds a new group.
  EXPECT_TRUE(get("QW_Common.AdminGroupAdd", {{"GroupID", "999"}}).contains("name=\"Action\" id=\"Action\" value=\"AddAdmin\""));
  // The add branch ignores the posted GroupID, so 999 neither fails nor becomes the new row's ID.
  EXPECT_TRUE(save("AddAdmin", "新组", "999").contains("添加管理员组成功"));
  EXPECT_EQ(count("QW_AdminGroup"), 2);
  // Any other action stores nothing and writes the head alone.
  auto other = save("Other", "别的组");
  EXPECT_TRUE(other.contains("<title>管理员组添加</title>"));
  EXPECT_FALSE(other.contains("<script>"));
  EXPECT_EQ(count("QW_AdminGroup"), 2);
}

TEST_F(AdminGroupPagesTest, DeleteTakesAdministratorsAlongAndSparesTheDefaults) {
  const long a = addGroup("甲组"), b = addGroup("乙组"), c = addGroup("丙组");
  addAdmin("a1", a);
  addAdmin("b1", b);
  const long keep = addAdmin("c1", c);
  // The super administrator moved into group b by an edit.
  f.exec("UPDATE QW_Admin SET GroupID = ? WHERE SuperTF = 1", {Variant(b)});
  // The spaces around the IDs and commas check that the list is trimmed. Its order, an ordinary
  // group, the default group, then the group holding the super administrator, decides the order of
  // the alerts below.
  auto r = get("QW_Common.AdminGroup_Del",
               {{"GroupID", " " + std::to_string(a) + ", " + std::to_string(superGroup()) + " ," + std::to_string(b)}});
  // Two refusals appear, followed by the redirect: a refused group does not stop the work on the
  // rest of the list.
  EXPECT_EQ(r.text,
            "<script>alert('系统默认管理员组不能删除!');location.href='User_AdminMain.asp';</script>"
            "<script>alert('系统默认管理员所在的管理员组不能删除!');location.href='User_AdminMain.asp';</script>"
            "<script>location.href='User_AdminMain.asp';</script>");
  EXPECT_TRUE(groupField(a, "GroupID").isEmpty());
  EXPECT_EQ(groupField(b, "GroupID").lng(), b);
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Admin WHERE GroupID = ?", {Variant(a)}).lng(), 0);
  // Of the administrators added, a1 alone went with its group; b1 stays because group b was
  // refused.
  EXPECT_EQ(count("QW_Admin"), 3);  // the super administrator, b1, c1
  EXPECT_EQ(adminField(keep, "GroupID").lng(), c);
  // Nothing to delete: straight back to the list.
  EXPECT_EQ(get("QW_Common.AdminGroup_Del").text, "<script>location.href='User_AdminMain.asp';</script>");
}

}  // namespace
}  // namespace qw::common::test
