/*
 * Checks the form fragments that Common returns for label folders, label and snippet blocks, date
 * rules, picture styles, page extensions and link targets. A test that needs folders first writes
 * rows to QW_LabelFolder, then calls the member by name through Common and compares the returned
 * text, as a whole or by searching for a piece of it. Expected markup is spelled out as literals,
 * so even a moved blank or a changed letter case in a compared piece fails the test.
 */
#include "common/services/LabelPickers.h"

#include <gtest/gtest.h>

#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::Common;
using qw::test::SiteFixture;

namespace {

// The tree prefixes are written out again here rather than taken from the code under test, so a
// change to the drawing there shows up as a failure.
const std::string kBar = "&nbsp;&nbsp;│";
const std::string kBranch = "&nbsp;&nbsp;├ ";
const std::string kLast = "&nbsp;&nbsp;└ ";
// The root option carries its own fixed Selected, whichever folder is chosen; a chosen folder
// therefore makes a second mark in the same list.
const std::string kSelect =
    "<select class='textbox' style='width:200;border-style: solid; border-width: 1' name='ParentID'>"
    "<option value='0' Selected>根目录</option>";

// Counts case-sensitively, so "Selected" and "selected" are separate searches. The search moves on
// by one character, so overlapping matches count too: "aa" is found twice in "aaa".
size_t count(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

// Members are initialised in the order they are declared: the page comes from the fixture and
// Common from both, so f, page and c must stay in this order.
struct LabelPickersTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);

  // Writes the row exactly as given. Nothing ties ts to parent, so a caller has to keep the two in
  // step, or change one alone on purpose as the cycle test does.
  void folder(const char* id, const char* name, const char* parent, const char* ts, int type, const char* added) {
    f.exec("INSERT INTO QW_LabelFolder (ID, FolderName, ParentID, TS, FolderType, AddDate) VALUES (?, ?, ?, ?, ?, ?)",
           {id, name, parent, ts, type, added});
  }
  // Function-label folders: Old and New at the top (New the newer); New has
  // N1 and N2 (N2 the newer); N1 has N1a.
  void sampleTree() {
    folder("Old", "旧", "0", "Old,", 0, "2020-01-01 08:00:00");
    folder("New", "新", "0", "New,", 0, "2021-01-01 08:00:00");
    folder("N1", "新一", "New", "New,N1,", 0, "2021-02-01 08:00:00");
    folder("N2", "新二", "New", "New,N2,", 0, "2021-03-01 08:00:00");
    folder("N1a", "新一甲", "N1", "New,N1,N1a,", 0, "2021-04-01 08:00:00");
    // J has type 3, so it shows whether a list of type 0 lets other types in.
    folder("J", "脚本", "0", "J,", 3, "2021-01-01 08:00:00");
  }
  std::string call(std::string_view member, Variant a) { return c.call(member, a).str(); }
};

TEST_F(LabelPickersTest, FolderTreeOfOneTypeNewestFirst) {
  sampleTree();
  // An empty type gives the type 0 folders, so J is missing. N2 is newer than N1 and comes first,
  // which makes N1 the last sibling; N1a below it still gets a bar for that level.
  EXPECT_EQ(c.call("ReturnLabelFolderTree", "0", "").str(),
            kSelect + "<option   value='New'>新 </option>"
                      "<option value='N2'>" + kBranch + "新二</option>"
                      "<option value='N1'>" + kLast + "新一</option>"
                      "<option value='N1a'>" + kBar + kLast + "新一甲</option>"
                      "<option   value='Old'>旧 </option></select>");
  // Type 3 lists J alone, type 1 has no folder and leaves a closed list with just the root option,
  // and a type that is not a number throws.
  EXPECT_EQ(c.call("ReturnLabelFolderTree", "", 3).str(), kSelect + "<option   value='J'>脚本 </option></select>");
  EXPECT_EQ(c.call("ReturnLabelFolderTree", "", 1).str(), kSelect + "</select>");
  EXPECT_THROW(c.call("ReturnLabelFolderTree", "", "free"), qw::Error);
}

TEST_F(LabelPickersTest, AChosenFolderIsASecondMarkedOption) {
  sampleTree();
  // The blanks around N1a are trimmed before the comparison, so the folder is still found.
  std::string tree = c.call("ReturnLabelFolderTree", " N1a ", 0).str();
  // One mark is the root's fixed one, the other is N1a. Both spellings are counted because a
  // nested folder is marked "selected" and a top folder "Selected".
  EXPECT_EQ(count(tree, "Selected") + count(tree, "selected"), 2u);
  EXPECT_NE(tree.find("<option selected value='N1a'>"), std::string::npos);
  tree = c.call("ReturnLabelFolderTree", "New", 0).str();
  EXPECT_NE(tree.find("<option   Selected value='New'>新 </option>"), std::string::npos);
  // The sub-tree alone, as other forms ask for it.
  EXPECT_EQ(c.call("ReturnSubLabelFolderTree", "N1", 0).str(),
            "<option value='N1a'>" + kBar + kLast + "新一甲</option>");
}

TEST_F(LabelPickersTest, ACycleInTheFolderLinksEndsAtTheFolderAlreadyOnThePath) {
  folder("A", "甲", "0", "A,", 0, "2021-01-01 08:00:00");
  folder("B", "乙", "A", "A,B,", 0, "2021-01-02 08:00:00");
  folder("C", "丙", "B", "A,B,C,", 0, "2021-01-03 08:00:00");
  f.exec("UPDATE QW_LabelFolder SET ParentID = 'C' WHERE ID = 'B'");  // B -> C -> B
  // Below B comes C, whose only child is B again; B is on the path from the start, so the list
  // ends after C. The prefixes agree with the IDs in TS, three for C and two for B, although the
  // links now form a ring.
  EXPECT_EQ(c.call("ReturnSubLabelFolderTree", "B", "").str(), "<option value='C'>" + kBar + kLast + "丙</option>");
  EXPECT_EQ(c.call("ReturnSubLabelFolderTree", "C", "").str(), "<option value='B'>" + kLast + "乙</option>");
  // A is now its own parent and B has moved below C, so the only child of A is A itself and
  // nothing is left to list.
  f.exec("UPDATE QW_LabelFolder SET ParentID = 'A' WHERE ID = 'A'");
  EXPECT_EQ(c.call("ReturnSubLabelFolderTree", "A", "").str(), "");
}

TEST_F(LabelPickersTest, NamesAndValuesAreEncoded) {
  folder("X", "<b>&", "0", "X,", 0, "2021-01-01 08:00:00");
  // Each argument holds different special characters, so each can be recognised in its own field:
  // quotes and brackets in the label name, an apostrophe in the field of size 40. The name of
  // folder X tests text that comes from the database.
  std::string info = c.call("ReturnLabelInfo", "a\"b<c>", "X", "d'e").str();
  EXPECT_NE(info.find("<legend>标签基本信息</legend>"), std::string::npos);
  EXPECT_NE(info.find("id=\"LabelName\" value=\"a&quot;b&lt;c&gt;\""), std::string::npos) << info;
  EXPECT_NE(info.find("size=\"40\" value=\"d&#39;e\""), std::string::npos) << info;
  EXPECT_NE(info.find("<option   Selected value='X'>&lt;b&gt;&amp; </option>"), std::string::npos) << info;
  EXPECT_NE(info.find("{LB_推荐文章列表}"), std::string::npos);
}

TEST_F(LabelPickersTest, SnippetBlockLocksTheFileNameOfAnExistingSnippet) {
  folder("J", "脚本", "0", "J,", 2, "2021-01-01 08:00:00");
  // The first argument decides between the two blocks: empty means a new snippet, "5" an existing
  // one. Folder J has type 2 to match the type passed here, otherwise it would not be offered.
  std::string fresh = c.call("ReturnJSInfo", "", "新闻", "News.js", "J", 2, "说明</textarea>").str();
  std::string existing = c.call("ReturnJSInfo", "5", "新闻", "News.js", "J", 2, "").str();
  EXPECT_EQ(fresh.find("disabled"), std::string::npos);
  EXPECT_NE(existing.find("value=\"News.js\" title=\"JS文件名：不能带\\/：*？“ < > | 等特殊符号\" disabled=true>"),
            std::string::npos) << existing;
  EXPECT_NE(fresh.find("<legend>JS基本信息</legend>"), std::string::npos);
  EXPECT_NE(fresh.find("Selected value='J'>脚本 </option>"), std::string::npos);
  // Left as it is, the end tag in the description would close the text area early and spill the
  // rest into the form.
  EXPECT_NE(fresh.find("rows=\"4\">说明&lt;/textarea&gt;</textarea>"), std::string::npos) << fresh;
  // Without a search the hidden fields are empty, in their order.
  EXPECT_NE(fresh.find("<input type=\"hidden\" name=\"KeyWord\" value=\"\"><input type=\"hidden\" name=\"SearchType\" "
                       "value=\"\"><input type=\"hidden\" name=\"StartDate\" value=\"\"><input type=\"hidden\" "
                       "name=\"EndDate\" value=\"\">"),
            std::string::npos);
}

TEST_F(LabelPickersTest, SnippetBlockCarriesTheSearchBack) {
  // The query spells searchtype in lower case and leaves EndDate out: the value must still reach
  // the SearchType field, and the missing one must give an empty field instead of an error.
  auto search = f.page({.query = {{"KeyWord", "a\"b<c>"}, {"searchtype", "2"}, {"StartDate", "2021-1-1"}}});
  std::string block = f.common(search).call("ReturnJSInfo", "", "", "", "0", 3, "").str();
  EXPECT_NE(block.find("name=\"KeyWord\" value=\"a&quot;b&lt;c&gt;\""), std::string::npos) << block;
  EXPECT_NE(block.find("name=\"SearchType\" value=\"2\""), std::string::npos);
  EXPECT_NE(block.find("name=\"StartDate\" value=\"2021-1-1\""), std::string::npos);
  EXPECT_NE(block.find("name=\"EndDate\" value=\"\""), std::string::npos);
}

TEST_F(LabelPickersTest, DateRuleOptionsMarkTheExactCode) {
  std::string all = call("ReturnDateFormat", "");
  // The codes run from 0 to 16, which makes 17 options and 17 the first code outside the list.
  EXPECT_EQ(count(all, "<option value="), 17u);
  EXPECT_EQ(all.substr(0, all.find("2005.10.1")),
            "<option value=\"0\">-不显示日期-</option> <option value=\"1\" >2005-10-1</option><option value=\"2\">");
  EXPECT_NE(all.find("<option value=\"16\">10-1</option>"), std::string::npos);
  // A number and its text form mark the same option.
  for (Variant code : {Variant(12), Variant("12")}) {
    std::string list = call("ReturnDateFormat", code);
    EXPECT_EQ(count(list, "Selected"), 1u);
    EXPECT_NE(list.find("<option value=\"12\" Selected>1日12时</option>"), std::string::npos);
  }
  EXPECT_NE(call("ReturnDateFormat", 1).find("<option value=\"1\" Selected >2005-10-1</option>"), std::string::npos);
  // The code is compared as exact text: "01" and " 1" equal 1 only as numbers, and an empty value
  // does not count as 0.
  for (Variant code : {Variant("01"), Variant(), Variant(17), Variant(" 1")})
    EXPECT_EQ(call("ReturnDateFormat", code).find("Selected"), std::string::npos) << code.text();
}

TEST_F(LabelPickersTest, PictureStylesAndPageExtensions) {
  // There are five styles, so 6 marks none of them.
  EXPECT_EQ(count(call("ReturnPictureStyle", 6), "selected"), 0u);
  std::string styles = call("ReturnPictureStyle", "3");
  EXPECT_EQ(count(styles, "<option value="), 5u);
  EXPECT_NE(styles.find("<option value=\"3\" selected>③:缩略图+(名称+简介:上下):左右</option>"), std::string::npos);

  // A null marked means that no option may be selected. The upper-case .SHTML is such a case,
  // since extensions are compared with regard to case.
  struct Case { const char* ext; const char* marked; } cases[] = {
      {".shtml", ".shtml"}, {".html", ".html"}, {".asp", ".asp"}, {".SHTML", nullptr}, {"", nullptr},
  };
  for (auto& k : cases) {
    std::string select = call("GetFsoTypeStr", k.ext);
    // The opening tag is exactly 40 characters long, so this compares the whole tag.
    EXPECT_EQ(select.substr(0, 40), "<select name='fnametype' id='fnametype'>") << k.ext;
    EXPECT_EQ(count(select, "<option"), 5u);
    EXPECT_EQ(count(select, "selected"), k.marked ? 1u : 0u) << k.ext;
    if (k.marked) {
      EXPECT_NE(select.find(std::string("<option value='") + k.marked + "' selected>" + k.marked + "</option>"),
                std::string::npos);
    }
  }
}

TEST_F(LabelPickersTest, LinkTargetChooserTakesAnyTarget) {
  std::string chooser = call("ReturnOpenTypeStr", "main\"frame");
  // The script reaches the text field as the next sibling of the span. A blank or line break
  // between the two tags would become that sibling instead, which is why the text is compared
  // whole.
  EXPECT_EQ(chooser,
            "<div style=\"position:relative;\">链接目标<span style=\"margin-left:175px;width:18px;overflow:hidden;\">"
            "<select style=\"width:185px;margin-left:-167px\" onchange=\"this.parentNode.nextSibling.value=this.value\">"
            "<option value=\"\"></option><option value=\"_blank\"> _blank </option>"
            "<option value=\"_parent\"> _parent </option><option value=\"_self\"> _self </option>"
            "<option value=\"_top\"> _top </option></select></span><input name=\"OpenType\" type=\"text\" "
            "style=\"width:175px;position:absolute;left:55px;\" value=\"main&quot;frame\"></div>");
  // Even a target that the list offers is not marked there; the current value stands only in the
  // text field.
  EXPECT_EQ(call("ReturnOpenTypeStr", "_top").find("selected"), std::string::npos);
}

}  // namespace
