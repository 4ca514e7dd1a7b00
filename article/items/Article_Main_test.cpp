/*
 * Requests the article browser page with different queries and sessions and checks the status and
 * the markup it returns. The tests add articles and folders to those of the shared fixture, with
 * direct SQL for columns the helpers do not take, and then look for attributes, icon names and
 * script variables in the text. A change of rights lasts for the rest of a test, so checks as a
 * limited editor come after those that need full rights.
 */
#include "article/items/ArticlePageTest.h"

namespace qw::article::test {
namespace {

class BrowserTest : public ArticlePageTest {
 protected:
  PageResult list(Fields query) { return get("Article_Main", std::move(query)); }
  // How many article entries the page shows.
  static size_t entries(const PageResult& r, const std::string& attr = "ArticleID=\"") {
    // The attribute is matched with its opening quote, so script text such as
    // ViewArticle(this.ArticleID) is not counted as an entry.
    size_t n = 0;
    for (size_t at = r.text.find(attr); at != std::string::npos; at = r.text.find(attr, at + 1)) ++n;
    return n;
  }
};

TEST_F(BrowserTest, OnlyAnAdministratorHoldingTheChannelSeesIt) {
  f.session().set("ArticlePower", Variant("0"));
  f.session().set("SuperTF", Variant("0"));
  PageResult r = list({});
  EXPECT_TRUE(r.contains(kRefused));
  // Finding the refusal is not enough: a page that wrote it and then went on would pass the check
  // above, so the absence of the html tag matters too.
  EXPECT_FALSE(r.contains("<html>"));
}

TEST_F(BrowserTest, TheRootListsTopFoldersWithTheFolderButtonsOnly) {
  PageResult r = list({});
  EXPECT_TRUE(r.contains("FolderID=\"A\"")) << r.text;
  EXPECT_TRUE(r.contains("FolderID=\"B\""));
  // A1 lies under A and P belongs to the picture channel, so neither is a top folder of this list.
  EXPECT_FALSE(r.contains("FolderID=\"A1\""));
  EXPECT_FALSE(r.contains("FolderID=\"P\""));
  EXPECT_TRUE(r.contains("value=\"添加频道\""));
  // The root has nothing above it: the up button is disabled and ParentID is empty. Inside the top
  // folder A, ParentID is '0' instead.
  EXPECT_TRUE(r.contains("value=\"回上一级\" onClick=\"ChangeUp();event.cancelBubble=true;\" disabled"));
  EXPECT_TRUE(r.contains(" var ParentID='';"));
  EXPECT_TRUE(r.contains("bigdomain.gif") || r.contains("domain.gif"));
}

TEST_F(BrowserTest, AFolderListsItsFoldersFirstThenItsArticlesNewestFirstAPageAtATime) {
  // Two articles a day, at 00:00 and 01:00, give 40 distinct dates that rise with i: k00 is
  // 2024-03-01 00:00 and k39 is 2024-03-20 01:00. Newest first therefore puts k00 last. The
  // verification flag alternates, and without VerificTF both kinds are listed.
  for (int i = 0; i < 40; ++i) {
    char key[8], date[32];
    std::snprintf(key, sizeof key, "k%02d", i);
    std::snprintf(date, sizeof date, "2024-03-%02d %02d:00:00", i / 2 + 1, i % 2);
    article(key, "A", std::string("t") + key, std::string(date), i % 2);
  }
  PageResult first = list({{"ID", "A"}, {"DisplayMode", "4"}});
  EXPECT_TRUE(first.contains("FolderID=\"A1\""));
  // A page holds 20 rows and sub-folders count among them: A1 plus 19 articles here, then 20, then
  // the one article left for page 3.
  EXPECT_EQ(entries(first), 19u);  // the sub-folder takes the first place
  EXPECT_LT(first.text.find("FolderID=\"A1\""), first.text.find("ArticleID="));
  EXPECT_TRUE(first.contains(" var ParentID='0';"));
  EXPECT_TRUE(first.contains("value=\"添加栏目\""));
  // 41 rows: page 3 is the last.
  for (auto [asked, shown] : {std::pair{"0", "1"}, {"-3", "1"}, {"3", "3"}, {"4", "3"}, {"99", "3"}}) {
    SCOPED_TRACE(asked);
    PageResult r = list({{"ID", "A"}, {"DisplayMode", "4"}, {"page", asked}});
    EXPECT_TRUE(r.contains(std::string("页次：<font color=red>") + shown + "</font>")) << r.text;
    // The script variable keeps the number that was asked for, while the paging bar shows the one
    // brought into range: page=99 gives Page='99' beside a displayed 3.
    EXPECT_TRUE(r.contains(std::string(" var Page='") + std::to_string(std::stol(asked)) + "';"));
  }
  PageResult last = list({{"ID", "A"}, {"DisplayMode", "3"}, {"page", "3"}});
  EXPECT_EQ(entries(last), 1u);
  EXPECT_TRUE(last.contains("ArticleID=\"k00\""));  // the oldest date
}

TEST_F(BrowserTest, BadRequestValuesEndTheRequest) {
  // 99999 is a number and is still refused, whereas 99 in the test above falls back to the last
  // page. In the dated query the end date is valid, so StartDate is the bad date.
  for (Fields q : std::vector<Fields>{{{"page", "abc"}}, {{"page", "99999"}}, {{"DisplayMode", "x"}},
                                      {{"ID", "nope"}}, {{"KeyWord", "a"}, {"SearchType", "x"}},
                                      {{"KeyWord", "a"}, {"StartDate", "x"}, {"EndDate", "2024-1-1"}},
                                      {{"ID", "A"}, {"VerificTF", "y"}}}) {
    PageResult r = list(q);
    EXPECT_EQ(r.status, 400) << q[0].first << "=" << q[0].second << "\n" << r.text;
  }
}

TEST_F(BrowserTest, TheFourModesAndAnUnknownModeWhichIsTheIconMode) {
  article("pic", "A", "picture", "2024-02-02 10:00:00", 0);
  // The digit in an article's icon name follows its verification flag: pic is added with 0 and
  // must show the 0 icons, while word shows the 1 icons.
  f.exec("UPDATE QW_Article SET PicNews = 1, Recommend = 1, Rolls = 1, Slide = 1 WHERE NewsID = 'pic'");
  article("word", "A", "words");
  const struct {
    const char* mode;
    const char* icon;
    const char* folderIcon;
    const char* selected;
  } modes[] = {{"1", "ThePicNews0.gif", "folder.gif", "value=\"Article_Main.asp?DisplayMode=1&amp;ID=A&amp;"},
               {"2", "TheSuperPicNews0.gif", "TheSuperFolder.gif", "value=\"Article_Main.asp?DisplayMode=2&amp;ID=A"},
               {"3", "TheSmallPicNews0.gif", "SmallFolder.gif", "value=\"Article_Main.asp?DisplayMode=3&amp;ID=A"},
               {"4", "TheSmallPicNews0.gif", "SmallFolder.gif", "value=\"Article_Main.asp?DisplayMode=4&amp;ID=A"},
               {"5", "ThePicNews0.gif", "folder.gif", nullptr}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.mode);
    PageResult r = list({{"ID", "A"}, {"DisplayMode", m.mode}});
    EXPECT_TRUE(r.contains(m.icon)) << r.text;
    EXPECT_TRUE(r.contains(m.folderIcon));
    EXPECT_TRUE(r.contains("TheWordNews1.gif") || r.contains("TheSuperWordNews1.gif") ||
                r.contains("TheSmallWordNews1.gif"));
    EXPECT_TRUE(r.contains("OnDblClick=\"ViewArticle(this.ArticleID)\""));
    // Mode 5 has no entry in the chooser, so its row holds nullptr and no option may be marked as
    // selected, although the page draws the icons of mode 1.
    if (m.selected) EXPECT_NE(r.text.find(m.selected), std::string::npos);
    else EXPECT_EQ(r.text.find("\" selected>"), std::string::npos);
  }
  PageResult detail = list({{"ID", "A"}, {"DisplayMode", "4"}});
  EXPECT_TRUE(detail.contains(">荐</font>")) << detail.text;
  EXPECT_TRUE(detail.contains(">滚</font>"));
  EXPECT_TRUE(detail.contains(">幻</font>"));
  EXPECT_TRUE(detail.contains("<font color=red>未审核</font>"));
  EXPECT_TRUE(detail.contains("---"));
  PageResult icons = list({{"ID", "A"}, {"DisplayMode", "1"}});
  EXPECT_EQ(icons.text.find("<td width=70>&nbsp;</td><td width=70>&nbsp;</td><td width=70>&nbsp;</td><td "
                            "width=70>&nbsp;</td><td width=70>&nbsp;</td><td width=70>&nbsp;</td><td "
                            "width=70>&nbsp;</td><td width=70>&nbsp;</td>"),
            std::string::npos);  // three items: six fillers, not eight
  // A1, pic and word fill three cells, and the closing row tag after the fillers shows that they
  // end the row: 3 + 6 makes nine cells.
  EXPECT_NE(icons.text.find("<td width=70>&nbsp;</td><td width=70>&nbsp;</td><td width=70>&nbsp;</td><td "
                            "width=70>&nbsp;</td><td width=70>&nbsp;</td><td width=70>&nbsp;</td></tr>"),
            std::string::npos);

  // Z9 is added only now, because a fourth item in A would change the filler count checked above.
  folder("Z9", "A", "z9", 1);
  asEditor("QWA10017");  // no preview right, no right to folder Z9
  PageResult limited = list({{"ID", "A"}, {"DisplayMode", "3"}});
  EXPECT_FALSE(limited.contains("ViewArticle"));
  EXPECT_FALSE(limited.contains("FolderID=\"Z9\""));
  // Lacking the preview right removes the double-click handler but leaves cutting and copying
  // enabled.
  EXPECT_TRUE(limited.contains(" var CutCopyPower='True';"));
}

TEST_F(BrowserTest, SearchesAndTheVerificationFilter) {
  // x1 and x2 lie one minute apart on either side of midnight, to test the end of a date range. x2
  // is also the unverified one.
  article("x1", "A", "apple pie", "2024-05-10 23:59:00");
  article("x2", "B", "banana", "2024-05-11 00:00:00", 0);
  f.exec("UPDATE QW_Article SET SubTitle = 'with apple' WHERE NewsID = 'x2'");
  article("x3", "A1", "cherry", "2024-06-01 00:00:00");
  PageResult title = list({{"KeyWord", "apple"}, {"SearchType", "0"}, {"DisplayMode", "1"}});
  // x1 matches by its title and x2 by its subtitle, so a title search covers both columns. A
  // search lists articles from several folders and no folder entries.
  EXPECT_EQ(entries(title), 2u) << title.text;
  EXPECT_FALSE(title.contains("FolderID=\""));
  EXPECT_TRUE(title.contains("标题中含有 <font color=red>apple</font> 的文章"));
  EXPECT_TRUE(title.contains("副标题:with apple"));
  EXPECT_TRUE(title.contains("副标题:无"));
  PageResult dated = list({{"KeyWord", "a"}, {"SearchType", "7"}, {"StartDate", "2024-5-1"}, {"EndDate", "2024-5-10"}});
  EXPECT_EQ(entries(dated), 2u) << dated.text;  // midnight after the end date counts
  EXPECT_TRUE(dated.contains("文章更新日期在 <font color=red>2024-5-1</font>"));
  // x2 is the one article in B and is unverified, so the two filter values must give 1 and 0.
  PageResult unverified = list({{"ID", "B"}, {"VerificTF", "0"}});
  EXPECT_EQ(entries(unverified), 1u);
  EXPECT_EQ(entries(list({{"ID", "B"}, {"VerificTF", "1"}})), 0u);
  // The keyword is written back into a script string, where its quote needs a backslash. The last
  // check covers the whole page, so the tag may not appear raw in any other place either.
  PageResult quoted = list({{"KeyWord", "';alert(1);//<b>"}});
  EXPECT_TRUE(quoted.contains("var KeyWord='\\';alert(1);//\\x3cb>'") || quoted.contains("var KeyWord='\\'"))
      << quoted.text.substr(0, 900);
  EXPECT_FALSE(quoted.contains("<b>"));
}

}  // namespace
}  // namespace qw::article::test
