/*
 * Tests the rights editor from both ends: what it stores and shows, and what the rights test then
 * grants to a member of the group. The fixture supplies an ordinary group, a folder in each of two
 * channels and the super administrator's session. Tests save through one helper and ask for a
 * right through another, which puts the stored columns into a member's session first. The rest
 * covers who may save, for which groups and by which request method.
 */
#include "common/console/AdminGroupPower.h"

#include "common/console/AdminPagesTest.h"
#include "common/console/PermissionCaptions.h"

namespace qw::common::test {
namespace {

// The group is a member initializer, so it exists before the constructor body logs in and adds the
// folders.
struct GroupPowerTest : AdminPagesTest {
  long group = addGroup("编辑组");
  GroupPowerTest() {
    loginSuper();
    // The markup in this folder's name lets a test check that the form encodes it.
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, TN, TS, TJ) VALUES ('2005081200001', 1, '新闻<b>', '0', "
           "'2005081200001', 1)");
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, TN, TS, TJ) VALUES ('2005081200002', 2, '图库', '0', "
           "'2005081200002', 1)");
  }
  // Takes the fields by value and adds the action and group, so a test names just the rights it
  // sets. A right left out is not kept: the save stores it as 0.
  PageResult save(Fields form) {
    form.push_back({"Action", "SetOK"});
    form.push_back({"GroupID", std::to_string(group)});
    return post("QW_Common.AdminGroupPower", form);
  }
  // What the rights test says for a member of the group after a login
  // (the session is the super administrator's again afterwards).
  bool may(int channel, const std::string& code) {
    // A page of its own stands in for the member. SuperTF is 0, so the answer has to come from the
    // four columns copied from the group.
    auto page = f.page();
    page.session("Name", "member").session("SuperTF", 0);
    for (const char* col : {"PowerList", "ArticlePower", "PicturePower", "DownLoadPower"})
      page.session(col, groupField(group, col));
    const bool granted =
        f.common(page).call("ReturnPowerResult", Variant(static_cast<int16_t>(channel)), code).boolean();
    // Needed because later saves in the same test require the super administrator.
    loginSuper();
    return granted;
  }
};

TEST_F(GroupPowerTest, StoresWhatTheRightsTestReads) {
  // Mixes the three kinds of entry, module keys, codes and a folder ID, with three channel rights
  // that all differ, then adds entries that must vanish.
  auto r = save({{"ArticlePower", "2"}, {"PicturePower", "1"}, {"DownLoadPower", "0"},
                 {"PowerList", "QWUserAdminPower"}, {"PowerList", "QWUA10004"}, {"PowerList", "QWRF10002"},
                 {"PowerList", "QWA10012"}, {"PowerList", "2005081200001"},
                 // Not offered by the editor: dropped.
                 {"PowerList", "QWSystemPower'"}, {"PowerList", "2005081200002x"}, {"PowerList", "Anything"}});
  EXPECT_TRUE(r.contains("alert('设置管理组权限成功!');location.href='User_AdminMain.asp';"));
  // Sorted as text, not in posted order: digits come before letters, and QWUA10004 before
  // QWUserAdminPower because a capital A sorts before a small s.
  EXPECT_EQ(groupField(group, "PowerList").text(), "2005081200001,QWA10012,QWRF10002,QWUA10004,QWUserAdminPower");
  EXPECT_EQ(groupField(group, "ArticlePower").lng(), 2);
  EXPECT_EQ(groupField(group, "PicturePower").lng(), 1);
  EXPECT_EQ(groupField(group, "DownLoadPower").lng(), 0);
  EXPECT_TRUE(may(0, "QWUA10004"));
  EXPECT_TRUE(may(0, "QWUserAdminPower"));
  EXPECT_FALSE(may(0, "QWRF10002"));  // without QWRefreshPower
  EXPECT_FALSE(may(0, "QWUA10001"));
  // Channel 1 has right 2, so the list decides: QWA10012 is in it and QWA10013 is not.
  EXPECT_TRUE(may(1, "QWA10012"));
  EXPECT_FALSE(may(1, "QWA10013"));
  EXPECT_TRUE(may(1, "2005081200001"));
  // No QWP code was stored, but right 1 grants the whole channel. Channel 3 has right 0 and
  // refuses.
  EXPECT_TRUE(may(2, "QWP10001"));
  EXPECT_FALSE(may(3, "QWD10001"));

  // The form shows the stored choice.
  auto form = get("QW_Common.AdminGroupPower", {{"GroupID", std::to_string(group)}});
  EXPECT_TRUE(form.contains("name=\"PowerList\" value=\"QWUA10004\" checked>"));
  // The closing bracket directly after the value shows that this box is not checked.
  EXPECT_TRUE(form.contains("name=\"PowerList\" value=\"QWUA10001\">"));
  EXPECT_TRUE(form.contains("name=\"ArticlePower\" value=\"2\" checked>"));
  EXPECT_TRUE(form.contains("value=\"2005081200001\" checked>栏目: 新闻&lt;b&gt;"));
  EXPECT_TRUE(form.contains("function CheckForm()"));
  EXPECT_TRUE(form.contains("value=\"QWTL10005\""));
  EXPECT_TRUE(form.contains("value=\"QWSTM10003\""));

  // Nothing checked and rights out of range: the rights of a new group.
  save({{"ArticlePower", "7"}, {"PicturePower", "-1"}});
  // No PowerList was posted at all, which gives the same "0" as an empty choice.
  EXPECT_EQ(groupField(group, "PowerList").text(), "0");
  EXPECT_EQ(groupField(group, "ArticlePower").lng(), 0);
  EXPECT_EQ(groupField(group, "PicturePower").lng(), 0);
  EXPECT_FALSE(may(0, "QWUA10004"));
}

TEST_F(GroupPowerTest, EveryCodeShowsTheOperationItGuards) {
  // Checks one module key and one channel code, so that both a checked and an unchecked box occur
  // in the form below.
  save({{"PowerList", "QWUserAdminPower"}, {"PowerList", "QWA10014"}});
  auto form = get("QW_Common.AdminGroupPower", {{"GroupID", std::to_string(group)}});
  // Compares the form with the caption table itself, so a caption whose code no section offers
  // makes this fail.
  for (const auto& e : PermissionCaptions::all()) {
    const std::string code(e.code);
    const std::string label = std::string(e.caption) + "<span class=\"PowerCode\">" + code + "</span></label>";
    EXPECT_TRUE(form.contains("value=\"" + code + "\">" + label) || form.contains("value=\"" + code + "\" checked>" + label))
        << code;
  }
  EXPECT_TRUE(form.contains("value=\"QWA10014\" checked>删除文章<span class=\"PowerCode\">QWA10014</span>"));
  EXPECT_TRUE(form.contains("value=\"QWUserAdminPower\" checked>使用本模块<span class=\"PowerCode\">QWUserAdminPower"));
  // No offered code falls back to the section's catch-all caption.
  EXPECT_FALSE(form.contains("其他操作"));
  // The select-all box of a section still reaches its codes.
  EXPECT_TRUE(form.contains("onclick=\"CheckSection(this,'QWSTM');\""));
  EXPECT_TRUE(form.contains("<input type=\"checkbox\" section=\"QWSTM\" name=\"PowerList\" value=\"QWSTM10001\">"));
}

TEST_F(GroupPowerTest, OnlyTheSuperAdministratorOnOrdinaryGroups) {
  // This manager holds the module key and the code the page asks for, so the refusal must come
  // from the super administrator check.
  loginManager("QWUserAdminPower,QWUA10001");
  EXPECT_EQ(save({{"PowerList", "QWUA10004"}}).text, kRefusal1);
  EXPECT_EQ(groupField(group, "PowerList").text(), "0");
  loginSuper();
  auto r = post("QW_Common.AdminGroupPower", {{"GroupID", std::to_string(superGroup())}, {"Action", "SetOK"}});
  EXPECT_TRUE(r.contains("alert('系统默认管理员组的权限不能修改!')"));
  // The post carried no PowerList and would have cut the list to "0"; its length shows that
  // nothing was written.
  EXPECT_TRUE(groupField(superGroup(), "PowerList").text().size() > 100);
  // No such group, or no number: an alert back to the group list, nothing stored.
  for (const char* id : {"999", "a", "", "1 OR 1=1", "99999999999"}) {
    // Covers an unknown ID, text, an empty value, text after a number and a number beyond 32 bits.
    // All must end in the alert, not in a failed page, although the request asks for a save.
    auto missing = post("QW_Common.AdminGroupPower", {{"GroupID", id}, {"Action", "SetOK"}, {"ArticlePower", "1"}});
    EXPECT_FALSE(missing.failed()) << id;
    EXPECT_TRUE(missing.contains("alert('该管理员组不存在或已被删除!')")) << id;
  }
  EXPECT_TRUE(get("QW_Common.AdminGroupPower").contains("该管理员组不存在或已被删除!"));
  // The right 1 posted with those IDs did not land on the ordinary group either.
  EXPECT_EQ(groupField(group, "ArticlePower").text(), "0");
}

TEST_F(GroupPowerTest, ALinkCannotRewriteTheRights) {
  save({{"ArticlePower", "1"}, {"PowerList", "QWUA10004"}});
  // The save's address opened as a link (an image, a frame): the form, nothing stored.
  auto r = get("QW_Common.AdminGroupPower", {{"GroupID", std::to_string(group)}, {"Action", "SetOK"}});
  // The action is SetOK but the method is GET, so the request falls through to the form.
  EXPECT_TRUE(r.contains("function CheckForm()"));
  EXPECT_FALSE(r.contains("设置管理组权限成功"));
  EXPECT_EQ(groupField(group, "PowerList").text(), "QWUA10004");
  EXPECT_EQ(groupField(group, "ArticlePower").lng(), 1);
}

}  // namespace
}  // namespace qw::common::test
