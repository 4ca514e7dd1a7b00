/*
 * Runs the two listing pages Label_Main and JS_Main against a test database and checks the HTML
 * they answer. A test stores folders, labels or snippets with the helpers of LabelPageTest,
 * requests a page through labels() or snippets(), and then compares the IDs that keys() reads out
 * of the grid, counts repeated markup, or searches for exact fragments. Because the IDs come back
 * in page order, one comparison covers both which entries appear and how they are sorted. The
 * fragments are matched byte for byte, so a change to the pages' markup or blanks has to be made
 * here too.
 */
#include "template/templates/ItemBrowser.h"

#include <gtest/gtest.h>

#include <regex>

#include "template/templates/LabelPageTest.h"

using qw::Variant;
using qw::test::Fields;
using qw::tmpl::test::has;

namespace {

struct ItemBrowserTest : qw::tmpl::test::LabelPageTest {

  qw::test::PageResult labels(Fields query) { return get("Label_Main", std::move(query)); }
  qw::test::PageResult snippets(Fields query) { return get("JS_Main", std::move(query)); }
  // Counts occurrences that don't overlap, since the search resumes behind the whole match. The
  // part must not be empty, or the position would stand still.
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
  }
  // The keys of the grid's spans, in order.
  static std::vector<std::string> keys(const std::string& text) {
    std::vector<std::string> out;
    // A folder, a label and a snippet differ in the attribute that holds their ID, so the first
    // group accepts the three names and the second takes the value. The pattern has a name of its
    // own because the iterators keep a pointer to it.
    std::regex span("<span (FolderID|LabelID|JSID)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), span); it != std::sregex_iterator(); ++it)
      out.push_back((*it)[2]);
    return out;
  }
};

// An empty type counts as 0. The right depends on page and type: QWTL10001 and QWTL10002 for
// labels of type 0 and 1, QWTL10003 and QWTL10004 for snippets. Holding one without
// QWTemplatePower is not enough, and types "2" and "a" are refused even with the four rights
// together.
TEST_F(ItemBrowserTest, EachTypeNeedsItsRightAndOnlyZeroAndOneAreTypes) {
  struct Case {
    const char* page;
    const char* type;
    const char* powers;
    bool allowed;
  } cases[] = {
      {"Label_Main", "", "QWTemplatePower,QWTL10001", true},
      {"Label_Main", "", "QWTemplatePower,QWTL10002", false},
      {"Label_Main", "1", "QWTemplatePower,QWTL10002", true},
      {"Label_Main", "1", "QWTL10002", false},
      {"JS_Main", "1", "QWTemplatePower,QWTL10003", false},
      {"JS_Main", "1", "QWTemplatePower,QWTL10004", true},
      {"JS_Main", "0", "QWTemplatePower,QWTL10003", true},
      {"Label_Main", "2", "QWTemplatePower,QWTL10001,QWTL10002,QWTL10003,QWTL10004", false},
      {"JS_Main", "a", "QWTemplatePower,QWTL10001,QWTL10002,QWTL10003,QWTL10004", false},
  };
  for (const Case& c : cases) {
    asEditor(c.powers);
    // The two pages read their type from different fields. The page name is compared as a string
    // because comparing two char pointers would compare addresses.
    const char* key = std::string(c.page) == "JS_Main" ? "JSType" : "LabelType";
    auto r = get(c.page, {{key, c.type}});
    // Exactly one of the two texts may appear: a refused request must not contain the start of the
    // page.
    EXPECT_EQ(has(r, "你没有此项操作的权限"), !c.allowed) << c.page << " " << c.type << " " << c.powers;
    EXPECT_EQ(has(r, "<html>"), c.allowed);
  }
}

TEST_F(ItemBrowserTest, AFolderShowsItsSubFoldersFirstThenItsLabels) {
  const std::string top = addFolder("上级", 0);
  std::vector<std::string> expected;
  // The labels are stored before the folders, so the expected order cannot come from the order of
  // insertion.
  for (int i = 0; i < 5; ++i) expected.push_back(addLabel("L" + std::to_string(i), 0, top));
  std::vector<std::string> folders;
  for (int i = 0; i < 3; ++i) folders.push_back(addFolder("F" + std::to_string(i), 0, top));
  // A folder and a label of type 1 share the parent but must stay out of a type 0 listing.
  addFolder("other kind", 1, top);
  addLabel("other kind", 1, top);
  // The expected order is now F0, F1, F2, L0 to L4: eight entries, one full row of the grid.
  expected.insert(expected.begin(), folders.begin(), folders.end());

  auto r = labels({{"FolderID", top}});
  EXPECT_EQ(keys(r.text), expected);
  EXPECT_EQ(count(r.text, "<td width=\"70\">&nbsp;</td>"), 0) << "eight entries fill the row";
  // The script variables carry the request on to the page's buttons. Inside SearchParam the
  // ampersands are written as \x26, the escape for a JavaScript string.
  EXPECT_TRUE(has(r, "var FolderID='" + top + "';\nvar ParentID='0';\nvar Page='1';\nvar KeyWord='';\n"
                     "var SearchParam='KeyWord=\\x26SearchType=\\x26StartDate=\\x26EndDate=';\nvar LabelType=0;"))
      << r.text;
  EXPECT_TRUE(has(r, "onClick=\"ChangeUp();\">")) << "a sub-folder can go up";
  // The tooltip separates its lines with the character references for carriage return and line
  // feed, which keep the break inside the attribute.
  EXPECT_TRUE(has(r, "<td width=\"12%\" align=\"center\" valign=\"top\" style=\"cursor:default\" title=\"名 称:F0&#13;"
                     "&#10;类 型:标签目录\"><span FolderID=\"" + folders[0] + "\" ondblclick=\"OpenLabelFolder(this."
                     "FolderID)\" onmousedown=\"mousedown(this);\""))
      << r.text;
  EXPECT_TRUE(has(r, "<img src=\"../Images/Label/Label0.gif\""));
  EXPECT_TRUE(has(r, "onClick=\"parent.frames['LeftFrame'].initializeSearch('SysLabel');\""));

  // Labels are stored with the {LB_} wrapper, so the names are compared with it. L0 to L2 remain,
  // and the next statement removes F2: two folders and three labels make five entries, and 8 - 5 =
  // 3 blank cells fill the row.
  f.exec("DELETE FROM QW_Label WHERE FolderID = ? AND LabelType = 0 AND LabelName <> '{LB_L0}' AND "
              "LabelName <> '{LB_L1}' AND LabelName <> '{LB_L2}'", {Variant(top)});
  f.exec("DELETE FROM QW_LabelFolder WHERE ID = ?", {Variant(folders[2])});
  auto shorter = labels({{"FolderID", top}});
  EXPECT_EQ(keys(shorter.text).size(), 5u);
  EXPECT_EQ(count(shorter.text, "<td width=\"70\">&nbsp;</td>"), 3);

  // Without a FolderID the page shows the top level, which has no parent: ParentID is empty and
  // the button for going up is disabled.
  auto root = labels({});
  EXPECT_TRUE(has(root, "onClick=\"ChangeUp();\" disabled>")) << "the top cannot go up";
  EXPECT_TRUE(has(root, "var ParentID='';"));
  // An unknown folder is no error. The page comes without entries and without the grid's table.
  auto nowhere = labels({{"FolderID", "nope"}});
  EXPECT_TRUE(keys(nowhere.text).empty());
  EXPECT_FALSE(has(nowhere, "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr>\n<td"));
}

// A page is 12 rows of 8 cells. The label counts 96, 97 and 150 try the page limit from both
// sides.
TEST_F(ItemBrowserTest, PagesHoldNinetySixEntries) {
  const std::string fid = addFolder("多", 1);
  for (int i = 0; i < 96; ++i) addLabel("n" + std::to_string(i), 1, fid);
  auto one = labels({{"LabelType", "1"}, {"FolderID", fid}});
  EXPECT_EQ(keys(one.text).size(), 96u);
  // One spacer row belongs to a row of entries, so 96 / 8 = 12 of them.
  EXPECT_EQ(count(one.text, "<tr><td colspan=\"8\" height=\"10\"></td></tr>"), 12);
  EXPECT_FALSE(has(one, "page=2")) << "one page has no page links";
  EXPECT_EQ(keys(labels({{"LabelType", "1"}, {"FolderID", fid}, {"Page", "2"}}).text).size(), 96u)
      << "page 2 of exactly 96 shows page 1";

  // The 97th label opens a second page with one entry and 7 blank cells. The link back to page 1
  // must repeat type, folder and search fields, or the listing would change on the way.
  addLabel("n96", 1, fid);
  auto second = labels({{"LabelType", "1"}, {"FolderID", fid}, {"page", "2"}});
  EXPECT_EQ(keys(second.text).size(), 1u);
  EXPECT_EQ(count(second.text, "<td width=\"70\">&nbsp;</td>"), 7);
  EXPECT_TRUE(has(second, "Label_Main.asp?page=1&LabelType=1&FolderID=" + fid + "&KeyWord=&SearchType=")) << second.text;
  // Page numbers below 1 show the first page.
  for (const char* p : {"0", "-3"}) EXPECT_EQ(keys(labels({{"LabelType", "1"}, {"FolderID", fid}, {"page", p}}).text).size(), 96u);
  // Labels 97 to 149 bring the total to 150, so the second and last page holds 150 - 96 = 54. The
  // script variable still repeats the requested 9, not the page shown.
  for (int i = 97; i < 150; ++i) addLabel("n" + std::to_string(i), 1, fid);
  auto last = labels({{"LabelType", "1"}, {"FolderID", fid}, {"page", "9"}});
  EXPECT_EQ(keys(last.text).size(), 54u) << "a page beyond the end shows the last";
  EXPECT_TRUE(has(last, "var Page='9';"));

  // Text in a numeric field makes the request fail; it is not replaced by a default.
  EXPECT_TRUE(labels({{"LabelType", "1"}, {"page", "abc"}}).failed());
  EXPECT_TRUE(labels({{"LabelType", "1"}, {"KeyWord", "n"}, {"SearchType", "x"}}).failed());
}

TEST_F(ItemBrowserTest, SearchListsMatchingLabelsOfTheKindAndNoFolders) {
  // This folder and the type 0 label below also have 页脚 in their names, so a search for it finds
  // exactly one entry only if both are left out.
  const std::string fid = addFolder("页脚目录", 1);
  addLabel("页脚", 1, fid, "<b>版权所有</b>", "2024-03-10 12:00:00");
  addLabel("页头", 1, "0", "<i>欢迎</i>", "2024-03-12 08:00:00");
  addLabel("页脚函数", 0, "0", "{$GetLocation()}");
  f.exec("UPDATE QW_Label SET Description = '底部' WHERE LabelName = '{LB_页头}'");
  // The search type picks the column: none means the name, 1 the description, 2 the content. An
  // unknown number such as 7 still lists both labels, under a heading without a phrase. The end
  // date includes its day: the label of 12 March, 08:00, is missing with an end of 2024-3-11 and
  // found with 2024-3-12.
  struct Case {
    Fields query;
    size_t found;
    const char* phrase;
  } cases[] = {
      {{{"KeyWord", "页脚"}}, 1, "名称含有 <font color=red>页脚</font> 的标签"},
      {{{"KeyWord", "版权"}, {"SearchType", "2"}}, 1, "内容中含有 <font color=red>版权</font> 的标签"},
      {{{"KeyWord", "底部"}, {"SearchType", "1"}}, 1, "描述中含有 <font color=red>底部</font> 的标签"},
      {{{"KeyWord", "页"}, {"StartDate", "2024-3-10"}, {"EndDate", "2024-3-11"}}, 1,
       "标签更新日期在 <font color=red>2024-3-10</font> 至 <font color=red> 2024-3-11</font>"},
      {{{"KeyWord", "页"}, {"StartDate", "2024-3-10"}, {"EndDate", "2024-3-12"}}, 2, "名称含有"},
      {{{"KeyWord", "页"}, {"StartDate", "2024-3-10"}}, 2, "名称含有"},
      {{{"KeyWord", "页"}, {"SearchType", "7"}}, 2, "搜索结果: </td>"},
  };
  for (const Case& c : cases) {
    Fields q = c.query;
    q.emplace_back("LabelType", "1");
    auto r = labels(q);
    EXPECT_EQ(keys(r.text).size(), c.found) << r.text;
    EXPECT_TRUE(has(r, c.phrase)) << r.text;
    EXPECT_FALSE(has(r, "FolderID=\"")) << "no folders in a search";
    EXPECT_FALSE(has(r, "添加目录"));
  }
  // A date range needs both ends. With one of them the heading does not mention dates.
  auto onlyOneDate = labels({{"LabelType", "1"}, {"KeyWord", "页"}, {"EndDate", "2000-1-1"}});
  EXPECT_FALSE(has(onlyOneDate, "更新日期在"));
  // The two entries here are the folder 页脚目录 and the label 页头; the label 页脚 lies inside the folder
  // and is not shown.
  EXPECT_EQ(keys(labels({{"LabelType", "1"}, {"StartDate", "2024-3-10"}, {"EndDate", "2024-3-12"}}).text).size(), 2u)
      << "dates alone do not search: the top level shows";
  EXPECT_TRUE(labels({{"LabelType", "1"}, {"KeyWord", "页"}, {"StartDate", "x"}, {"EndDate", "y"}}).failed());

  auto heading = labels({{"LabelType", "1"}, {"KeyWord", "<b>'&"}});
  EXPECT_TRUE(has(heading, "名称含有 <font color=red>&lt;b&gt;&#39;&amp;</font>")) << heading.text;
  EXPECT_TRUE(has(heading, "var KeyWord='\\x3Cb\\x3E\\'\\x26';") || has(heading, "var KeyWord='\\u003cb\\u003e\\'\\u0026';"))
      << heading.text.substr(0, 800);
  // This call stands in an HTML attribute, so its quotes appear as &#39;.
  EXPECT_TRUE(has(heading, "SendFrameInfo(&#39;Label_Main.asp?LabelType=1&#39;,&#39;Template_Left.asp&#39;"));
}

// The tooltip shows the stored name with its {LB_} wrapper, the caption the bare name, shortened.
// Thirty letters become two lines of twelve and the last six are dropped; thirteen Chinese
// characters are cut to twelve on one line.
TEST_F(ItemBrowserTest, CaptionsAndTooltipsShowTheNames) {
  addLabel("News", 0);
  addLabel(std::string(30, 'a'), 0);
  std::string zh13;
  for (int i = 0; i < 13; ++i) zh13 += "字";
  addLabel(zh13, 0);
  addLabel("<x\"&>", 0);
  auto r = labels({});
  EXPECT_TRUE(has(r, "title=\"名 称:{LB_News}&#13;&#10;类 型:系统函数标签\"")) << r.text;
  EXPECT_TRUE(has(r, ">News</div>"));
  EXPECT_TRUE(has(r, ">aaaaaaaaaaaa<br>aaaaaaaaaaaa</div>"));
  // Each of these characters takes three bytes in UTF-8, so twelve of them are the first 36 bytes.
  EXPECT_TRUE(has(r, ">" + zh13.substr(0, 12 * 3) + "</div>"));
  EXPECT_TRUE(has(r, ">&lt;x&quot;&amp;&gt;")) << r.text;
  EXPECT_TRUE(has(r, "title=\"名 称:{LB_&lt;x&quot;&amp;&gt;}"));
}

// Snippet folders share the table of the label folders under other type numbers: JSType 1 lists
// folders of type 3. The snippet of type 0 and the folder of type 2 in the same parent must not
// show up.
TEST_F(ItemBrowserTest, TheSnippetBrowserListsSnippetFoldersAndSnippets) {
  const std::string fid = addFolder("公告", 3, "0");
  f.exec("UPDATE QW_LabelFolder SET Description = '说明' WHERE ID = ?", {Variant(fid)});
  const std::string js = addSnippet("公告条", 1, fid, "gg.js");
  addSnippet("系统", 0, fid, "s.js");
  addFolder("系统目录", 2, fid);
  auto top = snippets({{"JSType", "1"}, {"FolderID", " 0 "}});
  EXPECT_EQ(keys(top.text), std::vector<std::string>{fid}) << "the snippet browser trims FolderID";
  EXPECT_TRUE(has(top, "title=\"名 称:公告&#13;&#10;类 型:自由JS&#13;&#10;描 述:说明\""));
  EXPECT_TRUE(has(top, "ondblclick=\"OpenFolder(this.FolderID);\""));
  EXPECT_TRUE(has(top, "<title>JS列表</title>"));
  EXPECT_TRUE(has(top, "src=\"../Common/JSFunction.JS\""));
  EXPECT_TRUE(has(top, "onClick=\"CreateFolder();\""));

  auto inside = snippets({{"JSType", "1"}, {"FolderID", fid}, {"Action", "x'"}});
  EXPECT_EQ(keys(inside.text), std::vector<std::string>{js});
  EXPECT_TRUE(has(inside, "<span JSID=\"" + js + "\" ondblclick=\"Edit('');\""));
  EXPECT_TRUE(has(inside, "<img src=\"../Images/Label/JS1.gif\""));
  EXPECT_TRUE(has(inside, ">公告条</div>"));
  EXPECT_TRUE(has(inside, "var Action='x\\'';\nvar JSID='';\nvar JSType=1;"));

  // Search type 2 means the file name here, not the content as for labels: gg matches gg.js. No
  // FolderID is given, yet the snippet is found inside its folder, so a search is not bound to one
  // level.
  auto search = snippets({{"JSType", "1"}, {"KeyWord", "gg"}, {"SearchType", "2"}});
  EXPECT_EQ(keys(search.text), std::vector<std::string>{js});
  EXPECT_TRUE(has(search, "文件名中含有 <font color=red>gg</font> 的JS"));
  EXPECT_TRUE(has(search, "自由JS首页"));
}

}  // namespace
