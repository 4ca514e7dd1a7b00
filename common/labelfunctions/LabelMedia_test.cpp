// Every row of the dispatch table reaches its member; the picture grids,
// scrollers and slideshows; special topics; word lists.
#include "cms/LabelDispatch.h"
#include "common/labelfunctions/LabelTestSite.h"
#include "tests/support/ScriptAddresses.h"

using namespace std::string_literals;

namespace qw::common::test {
namespace {

using LabelMediaTest = LabelSite;

TEST_F(LabelMediaTest, EveryDispatchRowReachesAMemberOfItsCount) {
  for (const auto& row : cms::labelFunctions()) {
    const Member* m = r.members().find(row.name, MemberKind::Method);
    ASSERT_NE(m, nullptr) << row.name;
    EXPECT_EQ(m->params, static_cast<int>(row.paramCount())) << row.name;
    // Empty values everywhere: every member answers text (or raises a type
    // mismatch for a flag that is no truth value), never crashes.
    std::vector<Variant> v(row.paramCount(), Variant(""));
    try {
      invoke(row.name, v);
    } catch (const qw::Error& e) {
      EXPECT_EQ(e.number(), err::TypeMismatch) << row.name;
    }
  }
}

void photo(qw::test::SiteFixture& f, const std::string& id, const std::string& tid, const std::string& title,
           const std::string& url, int flags = 0) {
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, Fname, Verific, DelTF, Rolls, Slide, Strip) "
         "VALUES (?, ?, ?, ?, ?, 1, 0, ?, ?, ?)",
         {id, tid, title, url, id + ".html", flags & 1, (flags & 2) / 2, (flags & 4) / 4});
}

TEST_F(LabelMediaTest, SlideshowsWriteTheirValuesAsScriptText) {
  folder("p1", "图库", "gallery/", "0", "p1,", "", 0, 1, 9);
  f.exec("UPDATE QW_Class SET ChannelID = 2 WHERE ID = 'p1'");
  photo(f, "g1", "p1", "它's \\ \n</script>", "/UpFiles/a'.jpg", 2);
  // FolderID, IncludeSubClass, PicWidth, PicHeight, PictureListNumber,
  // OpenType, ShowTitle, TitleLen, TitleCss, ChangeTime
  std::string show = label("GetSlidePicture", "0,false,200,150,5,_blank,true,abc,t,3000");
  EXPECT_NE(show.find("var SlidePic1 = new SlidePic1(\"SlidePic1\");"), std::string::npos);
  EXPECT_NE(show.find("NewItem.ImgUrl = 'http://localhost/UpFiles/a\\'.jpg';"), std::string::npos) << show;
  EXPECT_NE(show.find("NewItem.LinkUrl= 'http://localhost/Picture/gallery/g1.html';"), std::string::npos);
  EXPECT_NE(show.find("NewItem.Title = '<span class=\"t\">它&#39;s \\\\ \\n&lt;/script&gt;<\\/span>';"),
            std::string::npos)
      << show;
  EXPECT_EQ(count(show, "</script>"), 0u);
  EXPECT_NE(show.find("SlidePic1.TitleLen = 1;"), std::string::npos);
  EXPECT_EQ(label("GetSlidePicture", "p1,false,200,150,5,,false,abc,t,3000").find("SlidePic1.TitleLen = 0;") !=
                std::string::npos,
            true);
  // Articles with pictures: their own names.
  f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, PicUrl, Fname, Verific, PicNews, Slide) "
         "VALUES ('s', '11', 'x', 'http://img.example/p.jpg', 's.html', 1, 1, 1)");
  std::string articles = label("GetSlideArticle", "-1,false,200,150,5,,true,false,20,,3000");
  EXPECT_NE(articles.find("var SlidePic = new SlidePic(\"SlidePic\");"), std::string::npos);
  EXPECT_NE(articles.find("NewItem.ImgUrl = 'http://img.example/p.jpg';"), std::string::npos);
  EXPECT_EQ(label("GetSlideArticle", "21,false,200,150,5,,true,false,20,,3000"), "");
}

TEST_F(LabelMediaTest, PictureGridsAndScrollers) {
  folder("p1", "图库", "gallery/", "0", "p1,", "", 0, 1, 9);
  f.exec("UPDATE QW_Class SET ChannelID = 2 WHERE ID = 'p1'");
  for (int i = 0; i < 7; ++i) photo(f, "g" + std::to_string(i), "p1", "组" + std::to_string(i), "a.jpg", 1 | 4);
  // FolderID, IncludeSubClass, PicWidth, PicHeight, OpenType, PictureProperty,
  // PicStyle, ContentLen, TitleLen, PictureNumber, PictureSort, MoreLinkType,
  // MoreLink, ColNumber, TitleCss, NavType, Nav, SplitPic, DateRule, DateAlign
  std::string grid = label("GetPictureList", "p1,false,120,90,,0,2,20,20,10,Title,0,更多,3,,0,,,0,");
  EXPECT_EQ(count(grid, "<td width=\"33%\">"), 7u);
  EXPECT_EQ(count(grid, "<tr><td colspan=\"3\" height=\"5\"></td></tr>"), 3u);
  EXPECT_NE(grid.find("<Img Src=\"http://localhost/a.jpg\" border=\"0\" width=\"120\" height=\"90\""),
            std::string::npos);
  EXPECT_NE(grid.find("> 更多</a></td></tr></table>\r\n"), std::string::npos);  // the more row closes the table
  std::string one = label("GetPictureList", "p1,false,120,90,,0,2,20,20,10,ID Desc,0,,0,,0,,,0,");
  EXPECT_EQ(count(one, "<td width=\"100%\">"), 7u);
  EXPECT_EQ(count(label("GetPictureList", "p1,false,120,90,,0,6,20,20,10,ID Desc,0,,2,,0,,,0,"),
                  "<td width=\"50%\">\r\n</td>"),
            7u);  // an unknown style leaves the cells empty

  // The scroller with "0" takes every folder; a direction it does not know
  // gives nothing.
  // FolderID, IncludeSubClass, MarqueeDirection, PictureSort, MarqueeWidth,
  // MarqueeHeight, OpenType, ShowTitle, PicWidth, PicHeight, MarqueeSpeed,
  // PicPictureNumber, TitleLen, TitleCss
  std::string up = label("GetMarqueePicture", "0,false,up,ID Desc,300,200,,true,120,90,30,abc,20,");
  EXPECT_EQ(up.find("<div id=demoup style=\"overflow:hidden; width:300px; height:200px;\" > \r\n"), 0u);
  EXPECT_EQ(count(up, " </td></tr>\r\n"), 7u);
  EXPECT_NE(label("GetMarqueePicture", "p1,false,left,ID Desc,300,200,,false,120,90,30,5,20,")
                .find("<div id=demoleft style=\"overflow:hidden;height:200px;width:300px;\">"),
            std::string::npos);
  EXPECT_EQ(label("GetMarqueePicture", "p1,false,Left,ID Desc,300,200,,false,120,90,30,5,20,"), "");

  // One box per sub-folder on the column page.
  folder("p2", "花卉", "gallery/flower/", "p1", "p1,p2,", "", 0, 0, 10);
  f.exec("UPDATE QW_Class SET ChannelID = 2 WHERE ID = 'p2'");
  generating(gen::kPagePictureFolder, "p1");
  std::string boxes = label("GetCirPictureList", "120,90,,0,2,20,20,10,ID Desc,0,,2,,0,,,0,,3,fc,0,");
  EXPECT_EQ(count(boxes, "<TD WIDTH=\"33%\" HEIGHT=\"150\""), 1u);
  EXPECT_NE(boxes.find("<li>此栏目下没有图片</li>"), std::string::npos);

  // The paged list of a picture column.
  GenerationContext g(page.context());
  generating(gen::kPagePictureFolder, "p1");
  // PerPageNumber, IncludeSubClass, PicWidth, PicHeight, OpenType, PicStyle,
  // ContentLen, TitleLen, PictureSort, ColNumber, TitleCss, NavType, Nav,
  // SplitPic, DateRule, DateAlign
  EXPECT_EQ(label("GetLastPictureList", "3,false,120,90,,1,20,20,ID Asc,2,,0,,,0,"), "");
  std::string pages = g.text(gen::kPagePictureList);
  EXPECT_EQ(count(pages, "[NextPage]"), 3u);
  EXPECT_NE(pages.find("共 7 组  页次:<font color=red> 3</font>/3页  3 组/页 [NextPage]"), std::string::npos);
  EXPECT_EQ(count(pages, "<Img Src"), 7u);
}

TEST_F(LabelMediaTest, ArticleScrollers) {
  f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, Fname, Verific, Rolls) VALUES "
         "('m1', '11', '滚动', 'm1.html', 1, 1)");
  // FolderID, IncludeSubClass, MarqueeWidth, MarqueeHeight, MarqueeSpeed,
  // MarqueeDirection, OpenType, ArticleSort, TitleLen, MarqueeStyle,
  // MarqueeArticleNumber, DateRule, MarqueeBgcolor, TitleCss, DateCss
  std::string element = label("GetMarqueeArticle", "1,true,200,100,3,up,,ID Desc,20,0,abc,0,,,");
  EXPECT_EQ(element.find("<Marquee scrollamount=\"3\" direction=\"up\" width=\"200\" Height=\"100\" "
                         "onmouseover=\"this.stop();\" onmouseout=\"this.start();\"><a href="),
            0u)
      << element;
  std::string rolls = label("GetMarqueeArticle", "1,true,200,100,3,up,,ID Desc,20,1,5,0,#fff,,");
  EXPECT_EQ(rolls.find(" <div id=\"Rolls1\">"), 0u);
  EXPECT_NE(rolls.find("<tr><td height=\"20\">&#8226;&nbsp;<a href=\"http://localhost/Article/news/sport/m1.html\""),
            std::string::npos);
  EXPECT_EQ(rolls.substr(rolls.size() - 9), "</script>");
}

TEST_F(LabelMediaTest, SpecialTopics) {
  f.exec("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName) VALUES "
         "('t1', 1, '1', '奥运', 'olympics'), ('t2', 1, '1', '世博', 'expo')");
  article("in", "11", "专题文章");
  article("zero", "11", "无专题");
  f.exec("UPDATE QW_Article SET SpecialID = 't1' WHERE NewsID = 'in'");
  f.exec("UPDATE QW_Article SET SpecialID = '0' WHERE NewsID = 'zero'");
  // SpecialID, ShowClassName, OpenType, ArticleListNumber, RowHeight, TitleLen,
  // ArticleSort, ColNumber, ShowPicFlag, NavType, Nav, MoreLinkType, MoreLink,
  // SplitPic, DateRule, DateAlign, TitleCss, DateCss
  auto list = [&](const std::string& id) {
    return label("GetSpecialArticleList", id + ",false,,10,20,20,ID Desc,1,false,0,,0,更多,,0,,,");
  };
  generating(gen::kPageIndex, "0");
  for (const char* any : {"-1", "0", ""}) {
    std::string s = list(any);
    EXPECT_NE(s.find("专题文章"), std::string::npos) << any;
    EXPECT_EQ(s.find("无专题"), std::string::npos) << any;  // "0" is no topic
    EXPECT_EQ(s.find("更多"), std::string::npos) << any;
  }
  EXPECT_NE(list("t1").find("href=\"http://localhost/Special/olympics/Index.html\""), std::string::npos);
  generating(gen::kPageSpecial, "1");
  GenerationContext(page.context()).set(gen::kCurrSpecialID, Variant("t1"));
  EXPECT_NE(list("-1").find("专题文章"), std::string::npos);
  for (const char* none : {"0", ""}) EXPECT_EQ(list(none), "") << none;

  // FolderID, OpenType, SpecialListNumber, RowHeight, TitleLen, ColNumber,
  // NavType, Nav, MoreLinkType, MoreLink, SplitPic, DateRule, DateAlign,
  // TitleCss, DateCss
  std::string topics = label("GetArticleTotalSpecialList", "1,,10,20,20,2,0,,0,,,0,,,");
  EXPECT_EQ(count(topics, "<td WIDTH=\"50%\""), 2u);
  EXPECT_EQ(label("GetArticleTotalSpecialList", "-1,,10,20,20,2,0,,0,,,0,,,"), "");

  // One box per top folder, on the special-topic home only.
  // ColNumber, FolderCss, MenuBgType, MenuBg, SpecialListNumber, RowHeight,
  // TitleLen, OpenType, NavType, Nav, MoreLinkType, MoreLink, SplitPic,
  // DateRule, DateAlign, TitleCss, DateCss
  const char* boxes = "2,fc,0,,10,20,20,,0,,0,,,0,,,";
  EXPECT_EQ(label("GetCirChannelSpecialList", boxes), "");
  generating(gen::kPageSpecialIndex, "0");
  std::string grid = label("GetCirChannelSpecialList", boxes);
  EXPECT_EQ(count(grid, "<TD WIDTH=\"50%\" HEIGHT=\"150\""), 2u);
  EXPECT_NE(grid.find("<strong><span class=\"fc\">新闻专题</span></strong>"), std::string::npos);
  EXPECT_NE(grid.find("<li>此频道下没有专题</li>"), std::string::npos);  // 娱乐 has none
  EXPECT_EQ(count(grid, "title=\"奥运\""), 1u);
}

TEST_F(LabelMediaTest, WordListsListWholeTokens) {
  article("w1", "11", "词'一");
  article("w11", "11", "词十一");
  f.exec("UPDATE QW_Article SET JSID = 'J1,' WHERE NewsID = 'w1'");
  f.exec("UPDATE QW_Article SET JSID = 'J11,' WHERE NewsID = 'w11'");
  // JSID, WordCss, ColNumber, OpenType, ArticleListNumber, RowHeight, TitleLen,
  // ContentLen, NavType, Nav, MoreLinkType, MoreLink, SplitPic, DateRule,
  // DateAlign, TitleCss, DateCss, ContentCss, BGCss
  std::string a = label("RefreshCss", "J1,A,0,,0,20,20,40,0,,0,,,0,,,,,");
  EXPECT_NE(a.find("词&#39;一"), std::string::npos);
  EXPECT_EQ(a.find("词十一"), std::string::npos);
  EXPECT_EQ(a.find('\n'), std::string::npos);
  EXPECT_NE(a.find("<td width=\"100%\">"), std::string::npos);  // ColNumber 0 reads as 1
  std::string d = label("RefreshCss", "J1,D,1,,0,20,2,40,0,,0,,,0,,,,,");
  EXPECT_NE(d.find("<span >词<br>&#39;</span>"), std::string::npos) << d;
  EXPECT_EQ(label("RefreshCss", ",A,1,,0,20,20,40,0,,0,,,0,,,,,"), "");
}

// Every address a label writes (items, pictures, folders, topics, friend
// links, announcements) begins with a stored value: the site's address, a
// picture's address, a logo. Stored as a script address, each links
// nowhere, whether it goes into markup or into a script.
TEST_F(LabelMediaTest, StoredScriptAddressesLinkNowhere) {
  const std::string script = "javascript:alert(38)//";
  f.exec("UPDATE QW_Config SET WebUrl = ?, WebLogo = ?", {script, script});
  folder("p1", "图库", "gallery/", "0", "p1,", "", 0, 1, 9);
  f.exec("UPDATE QW_Class SET ChannelID = 2 WHERE ID = 'p1'");
  photo(f, "g1", "p1", "组", script, 1 | 2 | 4);
  article("a1", "11", "文章");
  f.exec("UPDATE QW_Article SET PicUrl = ?, PicNews = 1, Slide = 1, Rolls = 1, Strip = 1", {script});
  f.exec("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName) VALUES ('t1', 1, '1', '专题', 't')");
  f.exec("UPDATE QW_Article SET SpecialID = 't1'");
  f.exec("INSERT INTO QW_Link (SiteName, Description, Logo, LinkType, Verific, Locked) VALUES ('站', '', ?, 1, 1, 0)",
         {script});
  f.exec("INSERT INTO QW_Announce (Title, Author, AddDate, Content, NewestTF) VALUES ('公告', '甲', "
         "'2006-03-05 09:00:00', '', 1)");
  generating(gen::kPageIndex, "0");
  struct Case {
    const char* label;
    const char* values;
  } cases[] = {
      {"GetArticleList", "11,false,false,,0,10,22,abc,ID Desc,1,false,0,,0,,,0,,,"},
      {"GetMarqueeArticle", "1,true,200,100,3,up,,ID Desc,20,1,5,0,#fff,,"},
      {"GetStripArticle", "1,true,1,,10,20,20,0,,,"},
      {"GetSlideArticle", "-1,false,200,150,5,,true,false,20,,3000"},
      {"GetPictureList", "p1,false,120,90,,0,2,20,20,10,Title,0,更多,3,,0,,,0,"},
      {"GetMarqueePicture", "0,false,up,ID Desc,300,200,,true,120,90,30,abc,20,"},
      {"GetSlidePicture", "0,false,200,150,5,_blank,true,abc,t,3000"},
      {"GetSpecialArticleList", "t1,false,,10,20,20,ID Desc,1,false,0,,0,更多,,0,,,"},
      {"GetArticleTotalSpecialList", "1,,10,20,20,2,0,,0,,,0,,,"},
      {"GetArticleNavigation", "1,0,0,·,,2,,"},
      {"GetLocation", "true,,1,/sep.gif,true,c"},
      {"GetLinkList", "0,1,2,88,31,0,20,2"},
      {"GetLinkList", "0,1,1,88,31,3,20,1"},
      {"GetAnnounceList", "0,300,200,,,,1,1,0,20,1,10,0,,"},
      {"GetAnnounceList", "0,300,200,,,,1,0,0,20,1,10,0,,"},
      {"GetAnnounceList", "1,300,200,,,,1,0,0,20,1,10,0,,"},
  };
  for (const auto& c : cases) {
    const std::string out = label(c.label, c.values);
    SCOPED_TRACE(std::string(c.label) + "(" + c.values + ")");
    EXPECT_NE(out, "");
    for (const std::string& address : qw::test::scriptAddresses(out))
      EXPECT_EQ(address.find("38"), std::string::npos) << address;
    // In a script (window.open, a slide's addresses) the address is a string.
    for (const char* start : {"window.open('javascript", "Url = 'javascript", "Url= 'javascript"})
      EXPECT_EQ(out.find(start), std::string::npos) << start << "\n" << out;
  }
}

}  // namespace
}  // namespace qw::common::test
