/*
 * Posts label forms to the page and checks both the script in the answer and what QW_Label holds
 * afterwards. Each test starts from a form that would be accepted and overrides only the fields it
 * is about, so a refusal can be traced to those fields. Refusal tests also look at the table,
 * since a correct message alone would not show that nothing was written.
 */
#include "template/templates/AddLabelSave.h"

#include <gtest/gtest.h>

#include "host/core/DateFunctions.h"
#include "template/templates/LabelPageTest.h"

using qw::Variant;
using qw::test::Fields;
using qw::tmpl::test::has;

namespace {

// Adds a default form and a row count to the shared label page fixture.
struct AddLabelSaveTest : qw::tmpl::test::LabelPageTest {

  // Fields named in overrides replace the defaults below; an override with an empty value tests an
  // empty field.
  qw::test::PageResult save(Fields overrides) {
    Fields form = {{"Action", "Add"},    {"LabelID", ""},  {"LabelContent", "{$GetLocation(1,2,3,4,5,6)}"},
                   {"LabelFlag", ""},    {"LabelName", "位置"}, {"ParentID", "0"},
                   {"Descript", "导航"}, {"FileUrl", "GetLocation.asp"}};
    return post("AddLabelSave", qw::tmpl::test::merged(form, overrides));
  }
  long long labels() { return rows("SELECT COUNT(*) FROM QW_Label"); }
};

// The posted name loses its outer blanks and both quote marks and is wrapped, so it is stored as
// {LB_abc}.
TEST_F(AddLabelSaveTest, AddStoresACleanedFunctionLabelAndOffersTheWizardAgain) {
  const std::string folder = addFolder("列表", 0);
  auto r = save({{"LabelName", "  a'b\"c  "}, {"Descript", " it's "}, {"ParentID", folder}});
  EXPECT_TRUE(r.text.starts_with("<body bgcolor=#EAF0F5 scroll=no>")) << r.text;
  EXPECT_TRUE(has(r, "if (confirm('成功提示:\\n\\n添加标签成功,继续添加标签吗?')){location.href='GetLocation.asp?"
                     "Action=Add&FolderID=" + folder + "';}else{top.close();}"))
      << r.text;
  auto row = f.query("SELECT * FROM QW_Label");
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field("LabelName").text(), "{LB_abc}");
  EXPECT_EQ(row->field("Description").text(), "its");
  EXPECT_EQ(row->field("LabelType").lng(), 0);
  EXPECT_EQ(row->field("OrderID").lng(), 1);
  EXPECT_EQ(row->field("LabelFlag").lng(), 0) << "an empty code stores 0";
  EXPECT_EQ(row->field("FolderID").text(), folder);
  // The key is 14 characters long and begins with the current year.
  const std::string id = row->field("ID").text();
  EXPECT_EQ(id.size(), 14u);
  EXPECT_EQ(id.substr(0, 4), qw::Year(qw::Now()).text());
}

TEST_F(AddLabelSaveTest, RefusesAFaultyLabelAndStoresNothing) {
  addLabel("已有", 1);  // a free label's name is taken for function labels too
  const std::string freeFolder = addFolder("自由", 1);
  // In the third case the folder does not exist either, so its answer also shows that the name is
  // tested before the folder.
  struct Case {
    Fields form;
    const char* answer;
  } cases[] = {
      {{{"LabelName", " '\" "}}, "alert('标签名称不能为空!');history.back(-1);"},
      {{{"LabelContent", "   "}}, "alert('标签内容不能为空!');history.back(-1);"},
      {{{"LabelName", "已有"}, {"ParentID", "a'b&c"}},
       "alert('标签名称已经存在!');location.href='GetLocation.asp?Action=Add&FolderID=a%27b%26c';"},
      {{{"ParentID", freeFolder}}, "alert('所选标签目录不存在!');history.back(-1);"},
      {{{"ParentID", "2020999999999999"}}, "alert('所选标签目录不存在!');history.back(-1);"},
  };
  for (const Case& c : cases) {
    auto r = save(c.form);
    EXPECT_TRUE(has(r, c.answer)) << r.text;
  }
  // The one row is the free label added at the start, so none of the five posts stored anything.
  EXPECT_EQ(labels(), 1);
}

TEST_F(AddLabelSaveTest, FileUrlMustBeAWizardPageOfTheTemplateArea) {
  // Covers script text, a scheme, a full address, a parent path, a sub-path, a query and an empty
  // value.
  for (const char* url : {"');alert(1);//", "javascript:alert(1)", "http://evil.example/x.asp", "../Admin.asp",
                          "a/b.asp", "x.asp?y=1", ""}) {
    auto r = save({{"FileUrl", url}});
    EXPECT_TRUE(has(r, "alert('参数传递出错!');top.close();")) << url << r.text;
    EXPECT_FALSE(has(r, "location.href")) << url;
  }
  EXPECT_EQ(labels(), 0);
  // Digits, an underscore and an upper-case extension are accepted, and the name comes back as
  // posted.
  EXPECT_TRUE(has(save({{"FileUrl", "Get_Article2.ASP"}}), "location.href='Get_Article2.ASP?Action=Add"));
}

TEST_F(AddLabelSaveTest, EditRewritesOnlyAFunctionLabel) {
  const std::string own = addLabel("旧名", 0);
  addLabel("别的", 0);
  const std::string free = addLabel("自由", 1, "0", "<b>x</b>");
  // A free label's key, an unknown key and an empty key must all be refused alike.
  for (const std::string& id : {free, std::string("2020000000000"), std::string()}) {
    auto r = save({{"Action", "Edit"}, {"LabelID", id}, {"LabelName", "新名"}});
    EXPECT_TRUE(has(r, "alert('参数传递出错!');top.close();")) << r.text;
  }
  // The free label still has its old name, so the refusal came before the update.
  EXPECT_EQ(f.scalar("SELECT LabelName FROM QW_Label WHERE ID = ?", {Variant(free)}).text(), "{LB_自由}");

  // The blanks around the key are trimmed, so the address in the answer holds the bare key.
  auto taken = save({{"Action", "Edit"}, {"LabelID", " " + own + " "}, {"LabelName", "别的"}});
  EXPECT_TRUE(has(taken, "alert('标签名称已经存在!');location.href='GetLocation.asp?LabelID=" + own + "';"))
      << taken.text;

  auto r = save({{"Action", "Edit"}, {"LabelID", own}, {"LabelName", "旧名"}, {"LabelFlag", "2"}});
  EXPECT_TRUE(has(r, "alert('成功提示:\\n\\n标签修改成功!');top.close();")) << r.text;
  auto row = f.query("SELECT * FROM QW_Label WHERE ID = ?", {Variant(own)});
  EXPECT_EQ(row->field("LabelName").text(), "{LB_旧名}") << "keeping its own name passes";
  EXPECT_EQ(row->field("LabelFlag").lng(), 2);
  EXPECT_EQ(row->field("LabelType").lng(), 0);
  EXPECT_NE(row->field("AddDate").text().substr(0, 4), "2020") << "an edit sets AddDate";
}

// The first editor has a different label right and must not even see the body tag; the second has
// the right needed.
TEST_F(AddLabelSaveTest, RightFirstAndOtherActionsWriteOnlyTheBodyTag) {
  asEditor("QWTemplatePower,QWTL10002");
  auto refused = save({});
  EXPECT_TRUE(has(refused, "你没有此项操作的权限")) << refused.text;
  EXPECT_FALSE(has(refused, "<body"));
  asEditor("QWTemplatePower,QWTL10001");
  EXPECT_EQ(save({{"Action", "add"}}).text, "<body bgcolor=#EAF0F5 scroll=no>");
  EXPECT_TRUE(has(save({}), "添加标签成功"));
  // Only the last post was a valid add, hence one row.
  EXPECT_EQ(labels(), 1);
}

}  // namespace
