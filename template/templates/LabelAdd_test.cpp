/*
 * Tests the label editor and the deleting page against a test database, looking at both the answer
 * and the rows left behind. The editor tests open the form with get() and send it with submit(),
 * which fills in the fields a test does not mention. Most of them then read QW_Label again,
 * because an alert or redirect alone does not prove what was stored. The deletion tests use the
 * same fixture under another suite name.
 */
#include "template/templates/LabelAdd.h"

#include <gtest/gtest.h>

#include "template/templates/LabelPageTest.h"

using qw::Variant;
using qw::test::Fields;
using qw::tmpl::test::has;

namespace {

struct LabelAddTest : qw::tmpl::test::LabelPageTest {

  // Fields given by the test replace the defaults of the same name, so a case names just what it
  // is about. The query is separate because the page reads its own Action from the address as well
  // as the one in the form.
  qw::test::PageResult submit(Fields form, Fields query = {{"Action", "AddNew"}, {"FolderID", "0"}}) {
    return post("LabelAdd",
                     qw::tmpl::test::merged(
                         {{"LabelFlag", "3"}, {"ParentID", "0"}, {"Description", ""}, {"LabelContent", "<b>页脚</b>"}},
                         form),
                     query);
  }
  // The column is joined into the statement, since a column name cannot be a bound parameter. Pass
  // literals only.
  std::string stored(const std::string& id, const char* column) {
    return f.scalar(std::string("SELECT ") + column + " FROM QW_Label WHERE ID = ?", {Variant(id)}).text();
  }
};

TEST_F(LabelAddTest, TheEmptyEditorCarriesItsFolderAndSavesAFreeLabel) {
  const std::string folder = addFolder("页面片段", 1);
  auto form = get("LabelAdd", {{"Action", "AddNew"}, {"LabelType", "1"}, {"FolderID", folder}});
  EXPECT_TRUE(has(form, "<title>新建标签</title>"));
  EXPECT_TRUE(has(form, "新建自由标签"));
  EXPECT_TRUE(has(form, "<input type=\"hidden\" name=\"Action\" value=\"AddNewSubmit\">"));
  EXPECT_TRUE(has(form, "<input type=\"hidden\" name=\"FolderID\" value=\"" + folder + "\">"));
  EXPECT_TRUE(has(form, "<option   Selected value='" + folder + "'>页面片段 </option>")) << form.text;
  EXPECT_TRUE(has(form, "src=\"../Editor.asp?ID=LabelContent&amp;style=2\""));
  EXPECT_TRUE(has(form, "function CheckForm()"));

  // The posted name has blanks around it and the flag is 0; the row must still hold the trimmed,
  // wrapped name and the flag 3.
  auto r = submit({{"Action", "AddNewSubmit"}, {"LabelName", " 页脚 "}, {"ParentID", folder}, {"LabelFlag", "0"}},
                  {{"Action", "AddNew"}, {"FolderID", folder}});
  EXPECT_TRUE(has(r, "location.href='LabelAdd.asp?Action=AddNew&LabelType=1&FolderID=" + folder + "';}else{"
                     "parent.frames['BottomFrame'].location.href='../Split.asp?LabelFolderID=" + folder +
                     "&OpStr=标签管理 >> 自由标签&ButtonSymbol=FreeLabel';parent.frames['MainFrame'].location.href="
                     "'Label_Main.asp?LabelType=1&FolderID=" + folder + "';}"))
      << r.text;
  // The table was empty before, so its first row is the label just added.
  auto row = f.query("SELECT * FROM QW_Label");
  // Stops the test here if nothing was stored, before fields are read from an empty result.
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field("LabelName").text(), "{LB_页脚}");
  EXPECT_EQ(row->field("LabelContent").text(), "<b>页脚</b>");
  EXPECT_EQ(row->field("LabelType").lng(), 1);
  EXPECT_EQ(row->field("LabelFlag").lng(), 3) << "a free label always stores 3";
  EXPECT_EQ(row->field("FolderID").text(), folder);
}

// The first case shows that names are unique across both kinds: a function label already holds 系统.
// In the second, cleaning leaves nothing of the two quotes. The last one offers a folder of type
// 0, which does not exist as far as free labels are concerned.
TEST_F(LabelAddTest, RefusalsStoreNothing) {
  addLabel("系统", 0);
  const std::string functionFolder = addFolder("函数", 0);
  struct Case {
    Fields form;
    const char* answer;
  } cases[] = {
      {{{"LabelName", "系统"}}, "alert('标签名称已经存在!');history.back(-1);"},
      {{{"LabelName", "''"}}, "alert('标签名称不能为空!');history.back(-1);"},
      {{{"LabelName", "x"}, {"LabelContent", " "}}, "alert('标签内容不能为空!');history.back(-1);"},
      {{{"LabelName", "x"}, {"ParentID", functionFolder}}, "alert('所选标签目录不存在!');history.back(-1);"},
  };
  for (const Case& c : cases) {
    Fields form = c.form;
    form.emplace_back("Action", "AddNewSubmit");
    auto r = submit(form);
    EXPECT_TRUE(has(r, c.answer)) << r.text;
  }
  // The one row is the function label stored at the start.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_Label"), 1);
  // QWTL10001 covers function labels and does not open this page. The answer holds no form, so the
  // refusal ended the request.
  asEditor("QWTemplatePower,QWTL10001");
  auto refused = submit({{"Action", "AddNewSubmit"}, {"LabelName", "x"}});
  EXPECT_TRUE(has(refused, "你没有此项操作的权限"));
  EXPECT_FALSE(has(refused, "<form"));
}

TEST_F(LabelAddTest, EditingReachesOnlyFreeLabels) {
  const std::string function = addLabel("系统", 0, "0", "{$GetLocation(1)}");
  auto open = get("LabelAdd", {{"Action", "EditLabel"}, {"LabelId", function}});
  // Comparing the whole text proves that no editor follows the script.
  EXPECT_EQ(open.text, "<Script>alert('参数传递出错!');history.back();</Script>");
  // The query action is not EditLabel here, so the lookup in render() is skipped and the one in
  // save() has to reject the ID.
  auto save = submit({{"Action", "EditSubmit"}, {"LabelID", function}, {"LabelName", "改名"}},
                     {{"Action", "EditSubmit"}});
  EXPECT_EQ(save.text, "<Script>alert('参数传递出错!');history.back();</Script>");
  EXPECT_EQ(stored(function, "LabelName"), "{LB_系统}");
  EXPECT_EQ(stored(function, "LabelContent"), "{$GetLocation(1)}");
}

TEST_F(LabelAddTest, EditShowsTheLabelInItsOwnFolderAndSavesBackToTheBrowser) {
  const std::string a = addFolder("A", 1), b = addFolder("B", 1);
  const std::string id = addLabel("页脚", 1, a, "<p title=\"x\">&amp;</p>");
  f.exec("UPDATE QW_Label SET Description = '<说明>' WHERE ID = ?", {Variant(id)});
  // Opened from a search: the query's folder is the root, the label lives in A.
  const Fields query = {{"Action", "EditLabel"}, {"LabelId", id}, {"FolderID", "0"}, {"Page", "2"},
                        {"KeyWord", "页&脚"},     {"SearchType", "0"}, {"StartDate", ""}, {"EndDate", ""}};
  auto form = get("LabelAdd", query);
  EXPECT_TRUE(has(form, "修改自由标签"));
  EXPECT_TRUE(has(form, "name=\"LabelName\" id=\"LabelName\" style=\"width:200px\" value=\"页脚\""));
  // The stored &amp; must arrive as &amp;amp;. With a single encoding the browser would hand the
  // editor a bare ampersand.
  EXPECT_TRUE(has(form, "name=\"LabelContent\" value=\"&lt;p title=&quot;x&quot;&gt;&amp;amp;&lt;/p&gt;\""));
  EXPECT_TRUE(has(form, "&lt;说明&gt;</textarea>"));
  // Folder A is selected although the query names the root. Were the root selected, an edit from a
  // search would move the label there.
  EXPECT_TRUE(has(form, "<option   Selected value='" + a + "'>A </option>")) << form.text;
  EXPECT_TRUE(has(form, "value=\"EditSubmit\""));

  // The keyword leads back to the search. Its two characters appear as two GBK bytes each, D2 B3
  // and BD C5, and the ampersand between them as %26, so it stays part of the keyword.
  auto searched = submit({{"Action", "EditSubmit"}, {"LabelID", id}, {"LabelName", "页脚"}, {"ParentID", a}}, query);
  EXPECT_TRUE(has(searched, "ButtonSymbol=FreeLabelSearch';location.href='Label_main.asp?Page=2&LabelType=1&"
                            "KeyWord=%D2%B3%26%BD%C5&SearchType=0&StartDate=&EndDate=';"))
      << searched.text;
  EXPECT_EQ(stored(id, "FolderID"), a);

  // No keyword this time, so the answer returns to a folder: B, where the label now lies, not A
  // from the query.
  Fields browse = {{"Action", "EditLabel"}, {"LabelId", id}, {"FolderID", a}, {"Page", "1"}};
  auto moved = submit({{"Action", "EditSubmit"}, {"LabelID", id}, {"LabelName", "新页脚"}, {"ParentID", b}}, browse);
  EXPECT_TRUE(has(moved, "alert('成功提示:\\n\\n标签修改成功!');parent.frames['BottomFrame'].location.href='../Split.asp?"
                         "LabelFolderID=" + b + "&OpStr=标签管理  >> 自由标签&ButtonSymbol=FreeLabel';location.href="
                         "'Label_main.asp?Page=1&LabelType=1&FolderID=" + b + "';"))
      << moved.text;
  EXPECT_EQ(stored(id, "FolderID"), b);
  EXPECT_EQ(stored(id, "LabelName"), "{LB_新页脚}");
  EXPECT_NE(stored(id, "AddDate").substr(0, 4), "2020");
}

// Gives the deletion tests a suite name of their own with the same helpers.
struct LabelDelTest : LabelAddTest {};

TEST_F(LabelDelTest, DeletesEachFoundLabelByTheRightOfItsKind) {
  const std::string folder = addFolder("F", 1);
  const std::string free1 = addLabel("f1", 1, folder), free2 = addLabel("f2", 1, folder);
  const std::string function = addLabel("s", 0);
  // The list splits into "nope", the first ID, and the second ID with a blank in front. One label
  // is deleted, and its folder goes into the redirect. The page number is trimmed, unlike the IDs.
  auto r = get("LabelDel", {{"id", "nope," + free1 + ", " + free2}, {"Page", " 3 "}});
  EXPECT_EQ(r.text, "<script>location.href='Label_Main.asp?Page=3&LabelType=1&Folderid=" + folder + "';</script>");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_Label WHERE ID = ?", {Variant(free1)}), 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_Label WHERE ID = ?", {Variant(free2)}), 1)
      << "a part is not trimmed: \" id\" names no label";

  // This editor may delete free labels only. The first ID is deleted, the second refused, and the
  // remaining row is the function label.
  asEditor("QWTemplatePower,QWTL10002");
  auto refused = get("LabelDel", {{"id", free2 + "," + function}});
  EXPECT_TRUE(has(refused, "你没有此项操作的权限")) << refused.text;
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_Label"), 1) << "the free label went before the refusal";
  // No row was found, so kind and folder stay empty in the redirect.
  EXPECT_EQ(get("LabelDel", {{"id", "x"}}).text,
            "<script>location.href='Label_Main.asp?Page=&LabelType=&Folderid=';</script>");
  // Without either label right the request is refused before the ID is looked up.
  asEditor("QWTemplatePower");
  EXPECT_TRUE(has(get("LabelDel", {{"id", function}}), "你没有此项操作的权限"));
}

}  // namespace
