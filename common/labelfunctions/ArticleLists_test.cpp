// The article title lists: the renderer's markup, the folder argument, the
// parameter readings that must not break a list, and the lists that depend
// on the page being generated.
#include "common/labelfunctions/LabelTestSite.h"

using namespace std::string_literals;

namespace qw::common::test {
namespace {

using ArticleListsTest = LabelSite;

// FolderID, IncludeSubClass, ShowClassName, OpenType, ArticleProperty,
// ArticleListNumber, RowHeight, TitleLen, ArticleSort, ColNumber, ShowPicFlag,
// NavType, Nav, MoreLinkType, MoreLink, SplitPic, DateRule, DateAlign, TitleCss,
// DateCss.
std::string listArgs(std::string_view folder, std::string_view sub, std::string_view columns = "1",
                     std::string_view sort = "ID Desc", std::string_view more = "更多") {
  // Joins the twenty parameters by position, so a value with a comma in it would shift all that
  // follow. Fixed here are ten articles, row height 22, title length 20, an empty SplitPic, date
  // rule 1 aligned right, and the classes t and d.
  return std::string(folder) + "," + std::string(sub) + ",false,_blank,0,10,22,20," + std::string(sort) + "," +
         std::string(columns) + ",false,0,·,0," + std::string(more) + ",,1,right,t,d";
}

// Compares the whole markup character by character, including line breaks and odd spacing such as
// "colspan= ". The time of day is dropped from the date, and the "more" row links to the folder's
// index page.
TEST_F(ArticleListsTest, ListOfOneFolderWithDateAndMoreRow) {
  article("a1", "11", "赛事", "2006-03-05 09:07:02");
  EXPECT_EQ(label("GetArticleList", listArgs("11", "false")),
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\" align=\"center\">\r\n"
            "<tr>\r\n"
            "<td WIDTH=\"100%\" height=\"22\">\r\n"
            "<table width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n"
            "<tr><td> ·<a class=\"t\" href=\"http://localhost/Article/news/sport/a1.html\" target=\"_blank\" "
            "title=\"赛事\">赛事</a></td><td width=\"20%\" nowrap align=right><span class=\"d\">2006-03-05</span></td>"
            "</tr>\r\n"
            "</table>\r\n"
            "</td>\r\n"
            "</tr>\r\n"
            "<tr><td colspan= \"1\" height=\"22\" align=\"right\"><a href=\"http://localhost/Article/news/sport/"
            "index.html\" target=\"_blank\" > 更多</a></td></tr></table>\r\n");
}

// Seven articles in three columns make rows of 3, 3 and 1. Column values that are below 1, not
// numeric or not whole must give the same layout as 1.
TEST_F(ArticleListsTest, ColumnsPerRowAndBadColumnValuesReadAsOne) {
  for (int i = 0; i < 7; ++i) article("c" + std::to_string(i), "11", "T" + std::to_string(i));
  std::string three = label("GetArticleList", listArgs("11", "false", "3"));
  // Only the list's own rows have a line break right after "<tr>". The inner tables and the "more"
  // row go straight on with a cell, so they are not counted.
  EXPECT_EQ(count(three, "<tr>\r\n"), 3u);
  // The width is 100 / 3 cut to a whole number, and the short last row is not padded with empty
  // cells.
  EXPECT_EQ(count(three, "WIDTH=\"33%\""), 7u);
  // "1.5" must read as 1 and not be rounded up to 2.
  for (const char* bad : {"0", "-2", "abc", "1.5"}) {
    std::string one = label("GetArticleList", listArgs("11", "false", bad));
    EXPECT_EQ(count(one, "<tr>\r\n"), 7u) << bad;
    EXPECT_EQ(count(one, "WIDTH=\"100%\""), 7u) << bad;
    EXPECT_EQ(count(one, "colspan= \"1\""), 1u) << bad;
  }
  // 100 / 8 is 12.5, which is cut to 12.
  EXPECT_EQ(count(label("GetArticleList", listArgs("11", "false", "8")), "WIDTH=\"12%\""), 7u);
}

// Places one article each in folder 1, its sub-folder 11, the deleted folder 12 and an unrelated
// folder 111, then checks which of them each folder argument finds.
TEST_F(ArticleListsTest, FolderArgument) {
  article("top", "1", "顶层");
  article("sub", "11", "子栏目");
  article("gone", "12", "已删栏目");
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('111', 1, 'x', 'x/', '0', '111,')");
  article("other", "111", "另一栏目");  // its TS holds "11" only inside "111"
  auto has = [](const std::string& s, const char* title) { return s.find(title) != std::string::npos; };

  std::string withSubs = label("GetArticleList", listArgs("1", "true"));
  EXPECT_TRUE(has(withSubs, "顶层") && has(withSubs, "子栏目"));
  EXPECT_FALSE(has(withSubs, "已删栏目"));  // a deleted sub-folder's articles stay out
  // The flag is written in capitals here to show that its case does not matter.
  std::string justOne = label("GetArticleList", listArgs("11", "TRUE"));
  EXPECT_TRUE(has(justOne, "子栏目"));
  EXPECT_FALSE(has(justOne, "另一栏目"));  // whole tokens of TS
  // Without sub-folders, folder 1 lists its own article but not the one in 11.
  EXPECT_FALSE(has(label("GetArticleList", listArgs("1", "false")), "子栏目"));
  EXPECT_EQ(label("GetArticleList", listArgs("12", "true")), "");  // a deleted folder lists nothing
  EXPECT_EQ(label("GetArticleList", listArgs("nosuch", "false")), "");

  // "-1" is the folder being generated, without a "more" row; "0" and ""
  // the whole channel.
  generating(gen::kPageIndex, "0");
  std::string current = label("GetArticleList", listArgs("-1", "false"));
  // All four articles are counted, the deleted folder's included: the whole channel is not
  // filtered by folder. "<td WIDTH" in capitals matches list cells only.
  EXPECT_EQ(count(current, "<td WIDTH"), 4u);
  EXPECT_EQ(current.find("更多"), std::string::npos);
  generating(gen::kPageArticleFolder, "11");
  // While folder 11 is being generated, "-1" narrows the list to its single article.
  EXPECT_EQ(count(label("GetArticleList", listArgs("-1", "false")), "<td WIDTH"), 1u);
  generating("", "");
  // With no page being generated, "-1" falls back to the whole channel.
  EXPECT_EQ(count(label("GetArticleList", listArgs("-1", "false")), "<td WIDTH"), 4u);
  EXPECT_EQ(label("GetArticleList", listArgs("", "true")).find("更多"), std::string::npos);
}

TEST_F(ArticleListsTest, SortValuesOutsideTheSixReadAsNewestFirst) {
  article("old", "11", "旧");
  article("new", "11", "新");
  std::string newest = label("GetArticleList", listArgs("11", "false", "1", "ID Desc"));
  // The position of each title in the markup stands for the order of the list.
  EXPECT_LT(newest.find("新"), newest.find("旧"));
  std::string oldest = label("GetArticleList", listArgs("11", "false", "1", "ID Asc"));
  EXPECT_LT(oldest.find("旧"), oldest.find("新"));
  // An unknown sort must give exactly the newest-first markup. One value carries a second SQL
  // statement, so the row count of QW_Admin is checked afterwards to show that it did not run.
  for (const char* bad : {"ID Desc;DELETE FROM QW_Admin--", "Title", ""})
    EXPECT_EQ(label("GetArticleList", listArgs("11", "false", "1", bad)), newest) << bad;
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Admin").lng(), 1);
}

TEST_F(ArticleListsTest, TitlesAreTextAndTodayIsRed) {
  // This title has markup and quotes in it, and its empty date makes it an article of today; the
  // next one is dated 2001.
  article("x", "11", "<b>\"粗\"</b>", "");
  article("y", "11", "昨天", "2001-01-01 10:00:00");
  std::string shortened = label("GetArticleList", listArgs("11", "false"));
  // The title is escaped twice over in the output, once in the title attribute and once as the
  // visible text.
  EXPECT_NE(shortened.find("title=\"&lt;b&gt;&quot;粗&quot;&lt;/b&gt;\">&lt;b&gt;"), std::string::npos) << shortened;
  // Two articles but one red date: only today's is marked.
  EXPECT_EQ(count(shortened, "<span style=\"color:red\" class=\"d\">"), 1u);
  // A title length that is no number leaves the title uncut, a separate path that must escape it
  // as well.
  std::string uncut = label("GetArticleList", "11,false,false,,0,10,22,abc,ID Desc,1,false,0,,0,,,0,,,");
  EXPECT_EQ(uncut.find("<b>"), std::string::npos);
  EXPECT_EQ(uncut.find("<td width=\"20%\""), std::string::npos);  // DateRule 0: no date cell
}

// Key words are separated by "|" and one shared word is enough. The match is on part of the text,
// so "新闻" finds an article whose key word is "今日新闻".
TEST_F(ArticleListsTest, RelatedArticlesShareAKeyword) {
  article("self", "11", "本文", "", "新闻|体育");
  article("one", "1", "同新闻", "", "今日新闻");
  article("two", "11", "同体育", "", "体育");
  article("none", "11", "无关", "", "天气");
  article("null", "11", "无关键字", "");
  // Set by SQL so that the column holds a real NULL, which differs from the empty text given
  // above.
  f.exec("UPDATE QW_Article SET KeyWords = NULL WHERE NewsID = 'null'");
  // ChannelID, Number, RowHeight, TitleLen, ColNumber, OpenType, NavType, Nav,
  // SplitPic, DateRule, DateAlign, TitleCss
  const char* args = "1,10,20,20,1,,0,,,0,,";
  EXPECT_EQ(label("GetCorrelativeArticle", args), "");  // not on an article's page
  generating(gen::kPageArticleContent, "11", gen::kRefreshArticleID, "self");
  std::string related = label("GetCorrelativeArticle", args);
  EXPECT_NE(related.find("同新闻"), std::string::npos);
  EXPECT_NE(related.find("同体育"), std::string::npos);
  // The article being generated shares its own key words but must not list itself.
  EXPECT_EQ(related.find("本文"), std::string::npos);
  EXPECT_EQ(related.find("无关"), std::string::npos);

  // Splitting at "|" leaves "新闻" and an empty piece, and the empty one matches the three other
  // articles whose key words are not NULL.
  f.exec("UPDATE QW_Article SET KeyWords = '新闻|' WHERE NewsID = 'self'");  // an empty piece matches all
  std::string all = label("GetCorrelativeArticle", args);
  EXPECT_EQ(count(all, "<td WIDTH"), 3u);
  EXPECT_EQ(all.find("无关键字"), std::string::npos);
  f.exec("UPDATE QW_Article SET KeyWords = '%' WHERE NewsID = 'self'");  // a wildcard keeps its meaning
  EXPECT_EQ(count(label("GetCorrelativeArticle", args), "<td WIDTH"), 3u);
  f.exec("UPDATE QW_Article SET KeyWords = '雪' WHERE NewsID = 'self'");
  // Key words that match nothing give a placeholder line, whereas NULL key words, checked below,
  // give no output at all.
  EXPECT_EQ(label("GetCorrelativeArticle", args), "<li>暂无相关链接");
  f.exec("UPDATE QW_Article SET KeyWords = NULL WHERE NewsID = 'self'");
  EXPECT_EQ(label("GetCorrelativeArticle", args), "");
}

TEST_F(ArticleListsTest, HeadlinesAndSubFolderBoxes) {
  // The trailing 1 makes this article a headline, the only kind GetStripArticle lists.
  article("h", "11", "头条", "", "", 1);
  article("n", "11", "普通");
  // FolderID, IncludeSubClass, ColNumber, OpenType, Number, RowHeight,
  // TitleLen, NavType, Nav, SplitPic, TitleCss
  std::string strip = label("GetStripArticle", "1,true,1,,10,20,20,0,,,");
  EXPECT_NE(strip.find("头条"), std::string::npos);
  EXPECT_EQ(strip.find("普通"), std::string::npos);

  // The first value is the number of columns, so two columns give the boxes a width of 50%.
  const char* boxes = "2,fc,0,,false,,10,20,20,ID Desc,0,,0,,,0,,,false";
  generating("articlefolder", "1");  // compared exactly
  // The page type in small letters is not recognised, so no boxes are made.
  EXPECT_EQ(label("GetCirArticleList", boxes), "");
  generating(gen::kPageArticleFolder, "1");
  std::string grid = label("GetCirArticleList", boxes);
  // Folder 1 has two sub-folders, 11 and the deleted 12, so one box is expected.
  EXPECT_EQ(count(grid, "<TD WIDTH=\"50%\" HEIGHT=\"150\" VALIGN=\"top\">"), 1u);  // the deleted one has no box
  EXPECT_NE(grid.find("<strong><a  class=\"fc\" href=\"http://localhost/Article/news/sport/index.html\">体育</a>"),
            std::string::npos)
      << grid;
  generating(gen::kPageArticleFolder, "2");
  // A grid without articles still renders and says so, rather than coming back empty.
  EXPECT_NE(label("GetCirArticleList", boxes).find("<li>此栏目下没有文章</li>"), std::string::npos);
  for (const char* bad : {"0", "-2", "abc"}) {
    std::string b(boxes);
    // Dropping the first character removes the "2", so the bad value takes the place of the column
    // number.
    EXPECT_NE(label("GetCirArticleList", bad + b.substr(1)).find("WIDTH=\"100%\""), std::string::npos) << bad;
  }
}

// This label gives its pages to the generator through the shared context and returns an empty
// string; only the "no articles" message comes back as the label's own text. 23 articles at 10 a
// page make three pages of 10, 10 and 3.
TEST_F(ArticleListsTest, PagedListHandsItsPagesBack) {
  for (int i = 0; i < 23; ++i) article("p" + std::to_string(i), "11", "P" + std::to_string(i));
  // PerPageNumber, RowHeight, ShowClassName, OpenType, TitleLen, ArticleSort,
  // IncludeSubClass, ShowPicFlag, NavType, Nav, SplitPic, DateRule, DateAlign,
  // TitleCss, DateCss
  const char* args = "10,20,true,,20,ID Asc,false,false,0,,,0,,,";
  GenerationContext g(page.context());
  generating(gen::kPageIndex, "0");
  // Outside a folder or topic page the label must still clear what an earlier run left here.
  g.set(gen::kPageArticleList, Variant("stale"));
  EXPECT_EQ(label("GetLastArticleList", args), "");
  EXPECT_EQ(g.text(gen::kPageArticleList), "");

  generating(gen::kPageArticleFolder, "11");
  EXPECT_EQ(label("GetLastArticleList", args), "");
  std::string pages = g.text(gen::kPageArticleList);
  // The separator follows every page, the last one included, so its count equals the number of
  // pages.
  EXPECT_EQ(count(pages, "[NextPage]"), 3u);
  // The footer of the middle page: 23 articles, page 2 of 3, 10 a page.
  EXPECT_NE(pages.find("<tr><td align=\"right\">共 23 篇  页次:<font color=red> 2</font>/3页  10 篇/页 [NextPage]"),
            std::string::npos);
  // ShowClassName is true, so each of the 23 rows carries a link to its folder.
  EXPECT_EQ(count(pages, "[<a  href=\"http://localhost/Article/news/sport/index.html\">体育</a>]"), 23u);
  // Run for its effect on the context, which the next line reads.
  EXPECT_EQ(count(label("GetLastArticleList", "0,20,false,,20,ID Asc,false,false,0,,,0,,,"), "x"), 0u);
  EXPECT_EQ(count(g.text(gen::kPageArticleList), "[NextPage]"), 3u);  // PerPageNumber 0: pages of 10

  generating(gen::kPageArticleFolder, "21");
  EXPECT_EQ(label("GetLastArticleList", args), "<p>此栏目下没有文章</p>");

  // A topic page: "0" and "" are no topic, never a key.
  f.exec("UPDATE QW_Article SET SpecialID = '0'");
  generating(gen::kPageSpecial, "1");
  for (const char* none : {"0", "", "-1"}) {
    g.set(gen::kCurrSpecialID, Variant(std::string(none)));
    EXPECT_EQ(label("GetLastArticleList", args), "<p>此栏目下没有文章</p>") << none;
  }
}

TEST_F(ArticleListsTest, OddValuesStillRender) {
  article("n", "11", "无日期");
  // A NULL date must neither break the row nor count as today.
  f.exec("UPDATE QW_Article SET AddDate = NULL");
  std::string dated = label("GetArticleList", listArgs("11", "false"));
  EXPECT_NE(dated.find("<span class=\"d\"></span>"), std::string::npos) << dated;  // no date, no red

  // Downloads: an empty sort reads as newest first.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('d', 3, 'D', 'd/', '0', 'd,')");
  // The older download goes in first, so insertion order and newest-first order differ.
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, DownVersion, Fname, Verific) VALUES "
         "('x', 'd', '旧', '1', 'x.html', 1), ('y', 'd', '新', '2', 'y.html', 1)");
  // Only the sort varies. The title length "abc" is no number, so titles stay uncut.
  auto downloads = [&](const std::string& sort) {
    return label("GetDownLoadList", "d,false,false,,0,10,20,abc," + sort + ",1,1,0,,0,,,0,,,");
  };
  EXPECT_EQ(downloads(""), downloads("ID Desc"));
  // The version is added to the title in both the attribute and the link text, with a blank
  // between.
  EXPECT_NE(downloads("").find("title=\"新 2\">新 2</a>"), std::string::npos);

  // The article picture grid: a column value below 1 or not whole is one column.
  f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, Fname, Verific, PicNews, PicUrl) VALUES "
         "('p1', '11', 'a', 'p1.html', 1, 1, 'a.jpg'), ('p2', '11', 'b', 'p2.html', 1, 1, 'b.jpg')");
  // Two picture articles in one column need two rows. The article without a picture, added at the
  // start, must not appear.
  for (const char* bad : {"0", "-2", "abc"}) {
    // FolderID, IncludeSubClass, PicWidth, PicHeight, OpenType, ShowTitle,
    // ArticleProperty, PicStyle, ContentLen, TitleLen, PicArticleNumber,
    // ArticleSort, ColNumber, TitleCss
    std::string grid = label("GetPicArticleList", "11,false,100,80,,true,0,1,20,20,10,ID Desc,"s + bad + ",");
    EXPECT_EQ(count(grid, "<td width=\"100%\">"), 2u) << bad;
    // Each picture row is followed by a spacer row, whose colspan follows the corrected column
    // count.
    EXPECT_EQ(count(grid, "colspan=\"1\" height=\"5\""), 2u) << bad;
  }
}

}  // namespace
}  // namespace qw::common::test
