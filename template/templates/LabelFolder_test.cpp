/*
 * Exercises the folder form for creating and editing, both as displayed and as posted. The
 * fixture's create and edit helpers post a complete valid form in which a test overrides only the
 * fields it is about, then the stored row is read back by column. The checks cover the chains, the
 * name and parent rules, and which folder type decides the right. Several tests also confirm that
 * a refused post leaves the rows as they were.
 */
#include "template/templates/LabelFolder.h"

#include <gtest/gtest.h>

#include "template/templates/LabelPageTest.h"

using qw::Variant;
using qw::test::Fields;
using qw::tmpl::test::has;
using qw::tmpl::test::merged;

namespace {

struct LabelFolderTest : qw::tmpl::test::LabelPageTest {

  qw::test::PageResult create(Fields form) {
    return post("LabelFolder",
                     merged({{"Action", "Submit"}, {"LabelType", "1"}, {"FolderID", "0"}, {"FolderName", "新目录"},
                             {"Descript", ""}, {"ParentID", "0"}},
                            form));
  }
  // The defaults for name and parent are read from the stored row, so an edit without overrides
  // asks for neither a rename nor a move. They reflect the state at the time of the call,
  // including earlier edits in the same test.
  qw::test::PageResult edit(const std::string& id, Fields form) {
    return post("LabelFolder", merged({{"Action", "EditOk"}, {"LabelType", "1"}, {"FolderID", id},
                                            {"FolderName", name(id)}, {"Descript", ""}, {"ParentID", parent(id)}},
                                           form));
  }
  std::string column(const std::string& id, const char* c) {
    return f.scalar(std::string("SELECT ") + c + " FROM QW_LabelFolder WHERE ID = ?", {Variant(id)}).text();
  }
  std::string name(const std::string& id) { return column(id, "FolderName"); }
  std::string parent(const std::string& id) { return column(id, "ParentID"); }
  std::string ts(const std::string& id) { return column(id, "TS"); }
  // The ID of a created folder is chosen by the page, so tests find it again through its name,
  // which works because names are unique.
  std::string idOf(const std::string& folderName) {
    return f.scalar("SELECT ID FROM QW_LabelFolder WHERE FolderName = ?", {Variant(folderName)}).text();
  }
};

TEST_F(LabelFolderTest, NewFoldersGetTheirChainsUnderTheChosenParent) {
  // An empty FolderID is accepted, and the root is then the preselected parent.
  auto form = get("LabelFolder", {{"LabelType", "1"}, {"FolderID", ""}});
  EXPECT_TRUE(has(form, "<legend>创建新目录</legend>"));
  EXPECT_TRUE(has(form, "<input type=\"hidden\" name=\"Action\" value=\"Submit\">"));
  EXPECT_TRUE(has(form, "<input type=\"hidden\" name=\"LabelType\" value=\"1\">"));
  EXPECT_TRUE(has(form, "<option value='0' Selected>根目录</option>"));

  auto top = create({{"FolderName", "页面片段"}, {"Descript", "共用"}});
  EXPECT_TRUE(has(top, "if (confirm('成功提示:\\n\\n添加目录分类成功,继续添加目录分类吗?')){location.href='LabelFolder."
                       "asp?LabelType=1&Folderid=0';}else{top.close();}"))
      << top.text;
  const std::string a = idOf("页面片段");
  ASSERT_EQ(a.size(), 16u);
  // A top folder's chain is its own ID followed by a comma; the parent "0" is not part of it.
  EXPECT_EQ(ts(a), a + ",");
  EXPECT_EQ(parent(a), "0");
  EXPECT_EQ(column(a, "FolderType"), "1");
  EXPECT_EQ(column(a, "OrderID"), "0");

  create({{"FolderName", " 页脚 "}, {"ParentID", a}, {"FolderID", a}});
  const std::string b = idOf(" 页脚 ");
  ASSERT_FALSE(b.empty()) << "the name is stored as posted";
  // A child's chain is the parent's chain with its own ID and a comma added.
  EXPECT_EQ(ts(b), a + "," + b + ",");
}

TEST_F(LabelFolderTest, RefusesFaultyFormsAndStoresNothing) {
  const std::string function = addFolder("函数目录", 0);
  const std::string latin50(50, 'a');
  // Each of these characters counts as two display columns, so 25 of them fill the limit of 50
  // exactly, just as 50 Latin letters do.
  std::string zh25;
  for (int i = 0; i < 25; ++i) zh25 += "字";
  struct Case {
    Fields form;
    const char* message;
  } cases[] = {
      {{{"FolderName", ""}}, "错误提示:\\n\\n请填写目录名称"},
      {{{"FolderName", zh25 + "字"}}, "目录名称不能超过25个汉字(50个英文字符)!"},
      {{{"FolderName", latin50 + "a"}}, "目录名称不能超过25个汉字(50个英文字符)!"},
      {{{"Descript", std::string(256, 'd')}}, "目录描述不能超过个125汉字(255个英文字符)!"},
      {{{"FolderName", "函数目录"}}, "错误提示:\\n\\n该目录已存在!"},
      {{{"ParentID", function}}, "错误提示:\\n\\n所选父目录不存在!"},
      {{{"ParentID", "2020999999999999"}}, "错误提示:\\n\\n所选父目录不存在!"},
  };
  for (const Case& c : cases) {
    auto r = create(c.form);
    EXPECT_TRUE(has(r, std::string("alert('") + c.message + "');location.href='LabelFolder.asp?LabelType=1&FolderID=0';"))
        << r.text;
  }
  // The one row is the folder arranged at the start; none of the faulty posts added another.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_LabelFolder"), 1);
  // Both values sit exactly on the limit, the counterpart of the two cases above that exceed it by
  // one character.
  EXPECT_TRUE(has(create({{"FolderName", zh25}}), "添加目录分类成功"));
  EXPECT_TRUE(has(create({{"FolderName", latin50}}), "添加目录分类成功"));
  EXPECT_TRUE(has(create({{"FolderName", "   "}}), "添加目录分类成功")) << "blanks are a name";
}

TEST_F(LabelFolderTest, TheFolderTypeMustBeOneOfTheFourAndItsRightHeld) {
  // The type is matched as text, so "01" is refused although its number would be 1.
  for (const char* type : {"4", "-1", "x", "", "01"}) {
    auto r = create({{"LabelType", type}});
    EXPECT_TRUE(has(r, "你没有此项操作的权限")) << type;
    EXPECT_TRUE(has(get("LabelFolder", {{"LabelType", type}}), "你没有此项操作的权限")) << type;
  }
  // This editor's right covers type 3 only among the two snippet types, so the same form passes
  // for 3 and is refused for 2.
  asEditor("QWTemplatePower,QWTL10004");
  EXPECT_TRUE(has(create({{"LabelType", "3"}, {"FolderName", "JS"}}), "添加目录分类成功"));
  EXPECT_TRUE(has(create({{"LabelType", "2"}, {"FolderName", "JS2"}}), "你没有此项操作的权限"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_LabelFolder"), 1);
}

TEST_F(LabelFolderTest, AnEditMovesAFolderWithItsSubtreeButNeverBelowItself) {
  const std::string a = addFolder("A", 1), b = addFolder("B", 1, a), c = addFolder("C", 1, b);
  const std::string other = addFolder("O", 1), function = addFolder("F", 0);
  // The query claims type 3 for a folder stored as type 1; the form must carry the stored one.
  auto form = get("LabelFolder", {{"Action", "EditFolder"}, {"FolderID", b}, {"LabelType", "3"}});
  EXPECT_TRUE(has(form, "<legend>修改目录</legend>"));
  EXPECT_TRUE(has(form, "value=\"B\""));
  EXPECT_TRUE(has(form, "<input type=\"hidden\" name=\"LabelType\" value=\"1\">")) << "the stored type holds";
  EXPECT_TRUE(has(form, "<option   Selected value='" + a + "'>A </option>")) << form.text;

  // The chain is A, B, C. Moving B under itself or under C would close a loop, while the other two
  // parents fail because one has another type and one does not exist.
  for (const std::string& bad : {b, c, function, std::string("2020999999999999")}) {
    auto r = edit(b, {{"ParentID", bad}});
    EXPECT_TRUE(has(r, "location.href='LabelFolder.asp?Action=EditFolder&LabelType=1&FolderID=" + b + "';"))
        << r.text;
    EXPECT_TRUE(has(r, bad == b || bad == c ? "不能把目录移到它本身或它的下级目录中!" : "所选父目录不存在!")) << r.text;
  }
  // The name belongs to A, so the edit fails, and the two checks after it confirm that neither
  // parent nor name changed.
  EXPECT_TRUE(has(edit(b, {{"FolderName", "A"}}), "错误提示:\\n\\n目录名称已存在"));
  EXPECT_EQ(parent(b), a);
  EXPECT_EQ(name(b), "B");

  // Only A is posted, yet the chains of B and C must gain O in front as well. The posted type 0 is
  // ignored.
  auto moved = edit(a, {{"ParentID", other}, {"FolderName", "A2"}, {"LabelType", "0"}});
  EXPECT_TRUE(has(moved, "alert('成功提示:\\n\\n标签目录修改成功!');top.close();")) << moved.text;
  EXPECT_EQ(ts(a), other + "," + a + ",");
  EXPECT_EQ(ts(b), other + "," + a + "," + b + ",");
  EXPECT_EQ(ts(c), other + "," + a + "," + b + "," + c + ",");
  EXPECT_EQ(column(a, "FolderType"), "1");
  // The helper stores a date in 2020, so another year shows that the save renewed it.
  EXPECT_NE(column(a, "AddDate").substr(0, 4), "2020");

  // An empty parent is taken as the root and stored as "0"; C's chain then starts at B.
  EXPECT_TRUE(has(edit(b, {{"ParentID", ""}}), "标签目录修改成功"));
  EXPECT_EQ(parent(b), "0");
  EXPECT_EQ(ts(b), b + ",");
  EXPECT_EQ(ts(c), b + "," + c + ",");
  // The uniqueness test has to leave out the folder being edited, or no folder could be saved
  // under its present name.
  EXPECT_TRUE(has(edit(b, {}), "标签目录修改成功")) << "keeping its own name passes";
}

TEST_F(LabelFolderTest, AnEditTestsTheStoredFoldersRight) {
  const std::string function = addFolder("F", 0);
  asEditor("QWTemplatePower,QWTL10002");
  // The post claims type 1, which the editor may change, but the stored type 0 decides and the row
  // stays untouched.
  auto r = edit(function, {{"LabelType", "1"}, {"FolderName", "改"}});
  EXPECT_TRUE(has(r, "你没有此项操作的权限")) << r.text;
  EXPECT_EQ(name(function), "F");
  EXPECT_TRUE(has(get("LabelFolder", {{"Action", "EditFolder"}, {"FolderID", function}, {"LabelType", "1"}}),
                  "你没有此项操作的权限"));
  // With every right held, the answer can only come from the folder not being found.
  asSuper();
  EXPECT_TRUE(has(edit("2020999999999999", {}), "alert('参数传递出错!');top.close();"));
  EXPECT_TRUE(has(get("LabelFolder", {{"Action", "EditFolder"}, {"FolderID", "x"}, {"LabelType", "1"}}),
                  "参数传递出错!"));
}

}  // namespace
