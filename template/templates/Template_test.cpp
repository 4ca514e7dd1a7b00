/*
 * Tests the template list, its frame page, and the actions that set a default or delete templates.
 * Each test starts from an empty table, inserts its own rows, requests a page and then checks both
 * the returned text and the rows left in the database.
 */
#include <gtest/gtest.h>

#include <string>

#include "template/templates/TemplatePageTest.h"

namespace qw::tmpl::test {

namespace {

class TemplateListTest : public TemplatePageTest {
 protected:
  // The base set-up runs first because the delete needs its database; emptying the table lets the
  // tests compare absolute counts.
  void SetUp() override {
    TemplatePageTest::SetUp();
    f.exec("DELETE FROM QW_Template");
  }
  // Returns a single id, so it would not show a second default in the same scope; tests that care
  // add a count.
  long defaultOf(int type, int channel) {
    return f.scalar("SELECT TemplateID FROM QW_Template WHERE IsDefault = 1 AND TemplateType = ? AND ChannelID = ?",
                    {Variant(type), Variant(channel)})
        .lng();
  }
  // The quote after the equals sign keeps out the handlers that merely read this.SelectObjID.
  // Moving on by one character is enough to get past a hit.
  static int rows(const std::string& page) {
    int n = 0;
    for (size_t at = 0; (at = page.find("SelectObjID=\"", at)) != std::string::npos; ++at) ++n;
    return n;
  }
};

TEST_F(TemplateListTest, ListsEighteenAPageByTypeThenDefaultFirst) {
  // Odd numbers become type 3 in channel 1 and even numbers type 0 in channel 0, 18 of each, so
  // each type fills exactly one page. Number 36 is the only default.
  for (int i = 1; i <= 36; ++i) insert("模板" + std::to_string(i), i % 2 ? 3 : 0, i % 2 ? 1 : 0, i == 36 ? 1 : 0);
  auto first = get("Template", {{"page", "1"}});
  EXPECT_EQ(rows(first.text), 18);
  // Type 0 first, its default at the head.
  EXPECT_LT(first.text.find(" 模板36</span>"), first.text.find(" 模板2</span>"));
  EXPECT_TRUE(first.contains("页次：")) << first.text;
  struct Case {
    const char* page;
    const char* firstName;
  } cases[] = {{"2", " 模板1</span>"},
               {"3", " 模板36</span>"},  // past the rows: page 1 again
               {"5", " 模板1</span>"},   // beyond the last page: the last page
               {"0", " 模板36</span>"},
               {"", " 模板36</span>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    auto r = get("Template", {{"page", c.page}});
    EXPECT_EQ(rows(r.text), 18);
    // A name that is missing gives npos, the largest value, so the comparison fails in that case
    // too.
    EXPECT_LT(r.text.find(c.firstName), r.text.find("</table>")) << r.text;
  }
  // The filter of one type and channel.
  auto filtered = get("Template", {{"TemplateType", "3"}, {"ChannelID", "1"}});
  EXPECT_EQ(rows(filtered.text), 18);
  // The filter leaves 18 rows, just one page, so the pager is not shown.
  EXPECT_FALSE(filtered.contains("页次："));
  EXPECT_TRUE(filtered.contains("var ChannelID='1';\r\nvar TemplateType='3 ';"));
  // Text that is no number makes the request fail, whereas the empty value above falls back to
  // page 1.
  EXPECT_TRUE(get("Template", {{"page", "x"}}).failed());
}

TEST_F(TemplateListTest, RowsShowTheirMarksAndShortNames) {
  // The name has 30 characters and the list is expected to show the first 28.
  insert("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十", 0, 0, 1);
  // Type 9 is stored as a default, yet its mark cell is expected to be empty.
  insert("<b>通用</b>", 9, 0, 1);
  insert("栏目", 2, 1, 0);
  auto r = get("Template");
  EXPECT_TRUE(r.contains(" 一二三四五六七八九十一二三四五六七八九十一二三四五六七八</span>"));
  EXPECT_TRUE(r.contains("<td align=\"center\"><font color=\"red\"><b>√</b></font></td>\n<td align=\"center\">网站首页模板"));
  EXPECT_TRUE(r.contains("<td align=\"center\"><b>×</b></td>\n<td align=\"center\">栏目模板"));
  EXPECT_TRUE(r.contains("&lt;b&gt;通用&lt;/b&gt;</span></td>\n<td align=\"center\"></td>\n<td align=\"center\">通用网页模板"));
  EXPECT_TRUE(r.contains("ondblclick=\"EditTemplate('',this.SelectObjID);\""));
}

TEST_F(TemplateListTest, FramePageCarriesItsFilterEscaped) {
  auto r = get("Template_Main", {{"ChannelID", "1"}, {"TemplateType", "3"}, {"Page", "2"}});
  // Inside the attribute the ampersands appear as &amp;, which the browser turns back before it
  // loads the frame.
  EXPECT_TRUE(r.contains("src=\"Template.asp?Page=2&amp;ChannelID=1&amp;TemplateType=3\""));
  EXPECT_TRUE(r.contains(">导入模板</td>"));
  auto edit = get("Template_Main", {{"Action", "Modify"}, {"TemplateID", "7"}, {"EL", "TemplateAdd"}});
  EXPECT_TRUE(edit.contains(">修改模板</td>"));
  EXPECT_TRUE(edit.contains("Action='Modify', TemplateID='7', EL='TemplateAdd';"));
  // Two ways out of the script are tried: a quote that would end the string, and a closing script
  // tag that would end the whole block.
  auto hostile = get("Template_Main", {{"ChannelID", "1';alert(1);//"}, {"EL", "</script><script>alert(1)"}});
  EXPECT_TRUE(hostile.contains("var ChannelID='1%27%3Balert%281%29%3B%2F%2F'")) << hostile.text;
  EXPECT_FALSE(hostile.contains("</script><script>alert(1)"));
}

// The scope of a default is the stored row's: a type 3 template of channel
// 2 moves only channel 2's default, whatever the request says.
TEST_F(TemplateListTest, SetDefaultMovesTheDefaultWithinTheRowsScope) {
  // Type 3 has a default in each of two channels, so a change that ignored the channel would show
  // up in a1.
  const long a1 = insert("a1", 3, 1, 1);
  insert("a2", 3, 2, 1);
  const long b2 = insert("b2", 3, 2, 0);
  insert("h1", 0, 0, 1);
  const long h2 = insert("h2", 0, 1, 0);
  // No ChannelID is sent, which is why it is empty in the return address while the change still
  // lands in channel 2.
  auto r = get("TemplateSetDefault", {{"TemplateID", std::to_string(b2)}, {"TemplateType", "3"}, {"Page", "2"}});
  EXPECT_TRUE(r.contains("<script>alert('成功将[b2]设置为默认模板!');window.parent.location.href='Template_Main.asp?"
                         "Page=2&ChannelID=&TemplateType=3&EL=TemplateList'</script>"))
      << r.text;
  EXPECT_EQ(defaultOf(3, 2), b2);
  EXPECT_EQ(defaultOf(3, 1), a1);
  // Exactly one default shows that a2 lost its mark when b2 gained it.
  EXPECT_EQ(count("IsDefault = 1 AND TemplateType = 3 AND ChannelID = 2"), 1);
  // Type 0 has one scope across channels; a wrong posted scope changes nothing else.
  get("TemplateSetDefault", {{"TemplateID", std::to_string(h2)}, {"TemplateType", "2"}, {"ChannelID", "3"}});
  // h1 was the default under channel 0 and h2 belongs to channel 1, so a single remaining default
  // proves that the channel is ignored for type 0.
  EXPECT_EQ(count("IsDefault = 1 AND TemplateType = 0"), 1);
  EXPECT_EQ(defaultOf(0, 1), h2);
  EXPECT_EQ(defaultOf(3, 1), a1);

  // A folder template asked for under the home page's type: its own scope moves.
  insert("f1", 2, 1, 1);
  const long f2 = insert("f2", 2, 1, 0);
  get("TemplateSetDefault", {{"TemplateID", std::to_string(f2)}, {"TemplateType", "0"}});
  EXPECT_EQ(defaultOf(2, 1), f2);
  EXPECT_EQ(count("IsDefault = 1 AND TemplateType = 2 AND ChannelID = 1"), 1);
  EXPECT_EQ(defaultOf(0, 1), h2);

  // An unknown id must not clear the old default before the error is noticed, so the total is
  // compared before and after.
  const long before = count("IsDefault = 1");
  auto missing = get("TemplateSetDefault", {{"TemplateID", "99999"}, {"TemplateType", "0"}});
  EXPECT_TRUE(missing.contains("模板参数传递出错!")) << missing.text;
  EXPECT_EQ(count("IsDefault = 1"), before);
  // A name is escaped in its alert.
  const long q = insert("it's", 2, 1, 0);
  // The doubled backslash is C++ spelling; the page itself contains it\'s.
  EXPECT_TRUE(get("TemplateSetDefault", {{"TemplateID", std::to_string(q)}}).contains("成功将[it\\'s]"));
}

TEST_F(TemplateListTest, DeleteRefusesDefaultsAndGoesOn) {
  const long one = insert("1", 0, 0, 0), two = insert("2", 0, 0, 1), three = insert("3", 2, 1, 0);
  const long general = insert("g", 9, 0, 1);
  // The refused key stands second, so the deletion of the third and fourth shows that the loop
  // carries on. The type 9 row goes although it is marked as default, leaving only the second row.
  auto r = get("TemplateDel", {{"Templateid", std::to_string(one) + "," + std::to_string(two) + "," +
                                                 std::to_string(three) + "," + std::to_string(general)},
                               {"Page", "1"}, {"TemplateType", "0"}});
  EXPECT_TRUE(r.contains("<script>alert('对不起,默认模板不能删除!');window.parent.location.href='Template_Main.asp?"
                         "Page=1&ChannelID=&TemplateType=0&EL=TemplateList'</script>"))
      << r.text;
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(count("TemplateID = ?", {Variant(two)}), 1);

  EXPECT_FALSE(get("TemplateDel", {{"Templateid", ""}}).contains("alert"));
  // A key that is no number stops the list; the keys before it are gone.
  const long four = insert("4", 2, 1, 0);
  // Keys are handled one at a time: the first is deleted before the bad one makes the request
  // fail.
  EXPECT_TRUE(get("TemplateDel", {{"Templateid", std::to_string(four) + ",x"}}).failed());
  EXPECT_EQ(count("TemplateID = ?", {Variant(four)}), 0);
}

TEST_F(TemplateListTest, EveryPageNeedsTheTemplateRight) {
  const long t = insert("t", 2, 1, 0);
  asEditor("QWTL10005");  // the code without the module key
  for (const char* page : {"Template_Main", "Template", "TemplateSetDefault", "TemplateDel"}) {
    SCOPED_TRACE(page);
    // Both spellings are sent because these tests use TemplateID for setting a default and
    // Templateid for deleting.
    auto r = get(page, {{"TemplateID", std::to_string(t)}, {"Templateid", std::to_string(t)}});
    EXPECT_TRUE(r.contains("你没有此项操作的权限")) << r.text;
  }
  // The row still exists and is still no default, so neither action took effect despite the valid
  // key.
  EXPECT_EQ(count("TemplateID = ? AND IsDefault = 0", {Variant(t)}), 1);
  asEditor("QWTL10005,QWTemplatePower");
  EXPECT_TRUE(get("Template").contains(" t</span>"));
}

}  // namespace

}  // namespace qw::tmpl::test
