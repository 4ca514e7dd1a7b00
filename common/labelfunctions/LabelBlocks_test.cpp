// Addresses, formatting helpers, breadcrumbs, the navigation bar and the
// announcement and friend-link blocks.
#include "common/labelfunctions/LabelTestSite.h"
#include "common/labelfunctions/LabelValues.h"

using namespace std::string_literals;

namespace qw::common::test {
namespace {

using LabelBlocksTest = LabelSite;

// Table-driven: each row passes its arguments as one comma-separated string, so an argument in
// these rows cannot itself contain a comma.
TEST_F(LabelBlocksTest, FolderAndSpecialAddresses) {
  // Folder 4 belongs to channel 4, and its stored "shop/" is expected back with no site address in
  // front, unlike folder 11 below.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, Folder, TN, TS) VALUES ('4', 4, 'shop/', '0', '4,')");
  f.exec("INSERT INTO QW_Special (ID, SpecialEName, FsoSpecialIndex) VALUES ('s1', 'olympics', 'Index.html')");
  f.exec("UPDATE QW_Config SET SpecialDir = '/Special/'");
  // The second value of GetFolderPath decides whether the index file name is appended. Folder 2
  // has its own domain, and its sub-folder 21 is addressed below that domain rather than below the
  // site. An unknown id must give "" and not a partial address. GetFolderTid returns quoted ids
  // joined by commas, the folder itself first; the deleted folder 12 is missing from the list of
  // folder 1 and gives "" when asked for directly.
  struct Case {
    const char* member;
    const char* values;
    const char* want;
  } cases[] = {
      {"GetFolderPath", "11,false", "http://localhost/Article/news/sport/"},
      {"GetFolderPath", "11,true", "http://localhost/Article/news/sport/index.html"},
      {"GetFolderPath", "2,false", "http://fun.example/"},
      {"GetFolderPath", "2,true", "http://fun.example/index.html"},
      {"GetFolderPath", "21,false", "http://fun.example/film/"},
      {"GetFolderPath", "4,false", "shop/"},
      {"GetFolderPath", "nosuch,true", ""},
      {"GetFolderNameAndLink", "11,,", "<a  href=\"http://localhost/Article/news/sport/index.html\">体育</a>"},
      {"GetFolderNameAndLink", "nosuch,,", ""},
      {"GetSpecialPath", "s1,true", "http://localhost/Special/olympics/Index.html"},
      {"GetSpecialPath", "nosuch,true", ""},
      {"GetFolderSpecialPath", "11,true", "http://localhost/Special/news/sport/index.html"},
      {"GetFolderTid", "1", "'1','11'"},
      {"GetFolderTid", "12", ""},
      {"GetFolderTid", "nosuch", ""},
  };
  // All rows share this one expectation, so the member and its values go into the failure message
  // to tell which row broke.
  for (const auto& c : cases) EXPECT_EQ(label(c.member, c.values), c.want) << c.member << "(" << c.values << ")";
}

TEST_F(LabelBlocksTest, FormattingHelpers) {
  // The home page of the second origin is a bare scheme in upper case. It counts as no address, so
  // that name is expected as plain text without a link.
  f.exec("INSERT INTO QW_Origin (ID, OriginName, HomePage) VALUES ('o1', '新华社', 'http://xinhua.example/'), "
         "('o2', '本站', 'HTTP://')");
  // In GetNavi and GetMenuBg the first value picks text or colour (0) or a picture (1), and an
  // empty picture falls back to one from the skin folder. GetRowHeight reads empty or non-numeric
  // input as 20. GetMoreLink trims its text; the space before it in the link belongs to the
  // template. ListTitle counts characters, not bytes: a limit of 3 keeps three Chinese characters.
  struct Case {
    const char* member;
    const char* values;
    const char* want;
  } cases[] = {
      {"GetCss", "", ""},
      {"GetCss", "c", " class=\"c\""},
      {"GetNavi", "0,", ""},
      {"GetNavi", "0,·", "·"},
      {"GetNavi", "2,·", ""},
      {"GetNavi", "1,", "<img src=\"http://localhost/Skin/Default/Navi.Gif\" border=\"0\">"},
      {"GetNavi", "1,/a.gif", "<img src=\"http://localhost/a.gif\" border=\"0\">"},
      {"GetNavi", "1,http://x/a.gif", "<img src=\"http://x/a.gif\" border=\"0\">"},
      {"GetRowHeight", "", "20"},
      {"GetRowHeight", "abc", "20"},
      {"GetRowHeight", "25", "25"},
      {"GetMoreLink", "2,20,2,更多,u,", ""},
      {"GetMoreLink", "2,20,0,,u,", ""},
      {"GetMoreLink", "2,20,0, 更多 ,u,",
       "<tr><td colspan= \"2\" height=\"20\" align=\"right\"><a href=\"u\" > 更多</a></td></tr>"},
      {"GetMenuBg", "0,,2", ""},
      {"GetMenuBg", "0,#eee,2", " bgcolor=\"#eee\""},
      {"GetMenuBg", "1,,2", " background=\"http://localhost/Skin/Default/MenuBg2.Gif\""},
      {"GetMenuBg", "1,http://x/b.gif,2", " background=\"http://localhost/http://x/b.gif\""},
      {"GetOrigin", "新华社", "<a href=\"http://xinhua.example/\" target=\"_blank\">新华社</a>"},
      {"GetOrigin", "本站", "本站"},
      {"GetOrigin", " 别处 ", " 别处 "},
      {"LoseHtml", "a<b>粗</b>c < d", "a粗c < d"},
      {"ListTitle", "一二三四,3", "一<br>二<br>三"},
      {"ListTitle", "一二,0", ""},
      {"DateFormat", "abc,1", ""},
      {"DateFormat", "2006-3-5 9:07:02,17", "2006-3-5 9:07:02"},
      {"DateFormat", "2006-3-5 9:07:02,06", "2006-3-5 9:07:02"},
  };
  for (const auto& c : cases) EXPECT_EQ(label(c.member, c.values), c.want) << c.member << "(" << c.values << ")";

  // The length "abc" is not a number, so the title is expected uncut. The tag stands outside the
  // coloured part, and the final "1" wraps both in Strong.
  std::vector<Variant> title = {Variant("标题很长很长"), Variant("abc"), Variant("true"), Variant("[推荐]"),
                                Variant("#f00"), Variant("1")};
  EXPECT_EQ(invoke("GetArticleTitle", title).text(),
            "<Strong><Font color=\"#990000\">[推荐]</Font><font color=\"#f00\">标题很长很长</font></Strong>");
  std::vector<Variant> shortened = {Variant("一二三 四"), Variant("4"), Variant("false"), Variant("[推荐]"),
                                    Variant(""), Variant("0")};
  // The result is stored before shortened[0] is read, because the call itself writes to that
  // element. Inside one expression the order of the two would not be guaranteed.
  std::string cut = invoke("GetArticleTitle", shortened).text();
  EXPECT_EQ(cut, shortened[0].text());  // the caller's title holds the shortened one
  // The third value is "false", so the tag must stay out although its text is passed.
  EXPECT_EQ(cut.find("推荐"), std::string::npos);
}

TEST(LabelPictureAddresses, CompletedBelowTheSiteAddressOnceWhateverTheInstallationFolder) {
  struct Case {
    const char* domain;
    const char* address;
    const char* want;
  } cases[] = {
      {"http://h/", "/UpFiles/a.jpg", "http://h/UpFiles/a.jpg"},
      {"http://h/", "UpFiles/a.jpg", "http://h/UpFiles/a.jpg"},
      {"http://h/sub/", "/UpFiles/a.jpg", "http://h/sub/UpFiles/a.jpg"},
      {"http://h/sub/", " /sub/UpFiles/a.jpg ", "http://h/sub/UpFiles/a.jpg"},
      {"http://h/sub/", "/SUB/UpFiles/a.jpg", "http://h/SUB/UpFiles/a.jpg"},
      {"http://h/sub/", "/subway/a.jpg", "http://h/sub/subway/a.jpg"},
      {"http://h/sub/", "/sub/", "http://h/sub/sub/"},
      {"http://h/sub/", "http://x/sub/a.jpg", "http://x/sub/a.jpg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qw::common::LabelValues::pictureAddress(c.domain, qw::Variant(c.address)), c.want)
        << c.domain << " " << c.address;
}

TEST_F(LabelBlocksTest, Breadcrumbs) {
  // The values are, in order: bold lead text, the lead text, separator type, separator, new window
  // and link class. Type 0 with an empty separator gives " >> ".
  const char* args = "false,当前位置：,0,,,";
  generating("articlecontent", "11");  // the breadcrumb reads the kind in upper case
  const std::string home = "当前位置：<a  href=\"http://localhost/\">我的网站</a>";
  // The chain runs from the top folder down to the page's own folder, here 1 and then 11.
  const std::string chain = " >> <a  href=\"http://localhost/Article/news/index.html\">新闻</a>"
                            " >> <a  href=\"http://localhost/Article/news/sport/index.html\">体育</a>";
  EXPECT_EQ(label("GetLocation", args), home + chain + " >> 正文");
  // On a folder page the trail ends in 首页 once the channel-home flag is set; the folder itself
  // stays a link.
  generating(gen::kPageArticleFolder, "1");
  GenerationContext(page.context()).set(gen::kRefreshChannelHomeFlag, Variant(true));
  EXPECT_EQ(label("GetLocation", args),
            home + " >> <a  href=\"http://localhost/Article/news/index.html\">新闻</a> >> 首页");
  generating(gen::kPageArticleContent, "12");  // a deleted folder: no chain
  EXPECT_EQ(label("GetLocation", args), home + " >> 正文");
  generating(gen::kPageIndex, "0");
  // With each option filled in, the Strong pair is written even around an empty lead text, and the
  // picture separator replaces " >> ".
  EXPECT_EQ(label("GetLocation", "true,,1,/sep.gif,true,c"),
            "<strong></strong><a  class=\"c\" href=\"http://localhost/\" target=\"_blank\">我的网站</a>"
            "<img src=\"http://localhost/sep.gif\" border=\"0\" align=\"absmiddle\">网站首页");
  // The special-topic home is written under the site's index file name.
  f.exec("UPDATE QW_Config SET FsoIndex = 'Index.htm'");
  // Only the link to the special-topic home follows the changed FsoIndex; the folder's summary
  // page keeps "index.html".
  generating(gen::kPageSpecial, "1");
  EXPECT_EQ(label("GetLocation", args), home + " >> <a href=\"http://localhost/Special/Index.htm\">专题首页</a> >> "
                                               "<a  href=\"http://localhost/Special/news/index.html\">新闻专题汇总</a>"
                                               " >> 浏览专题");
  // An unknown page kind drops the whole trail, including the lead text and the home link.
  generating("NoSuchKind", "1");
  EXPECT_EQ(label("GetLocation", args), "");
}

TEST_F(LabelBlocksTest, NavigationBar) {
  // ChannelID, TypeFlag, NavType, Nav, SplitPic, ColNumber, OpenType, TitleCss
  EXPECT_EQ(label("GetArticleNavigation", "1,0,0,·,,2,,"),
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\r\n"
            "<tr><td height=\"22\">\r\n"
            "·<a  href=\"http://localhost/Article/news/index.html\">新闻</a>\r\n"
            "·<a  href=\"http://fun.example/index.html\">娱乐</a>\r\n"
            "</td></tr>\r\n\r\n</table>\r\n");
  // A column count below 1 or not a number reads as one column, so the two top folders take a row
  // each.
  for (const char* bad : {"0", "-2", "abc"})
    EXPECT_EQ(count(label("GetArticleNavigation", "1,0,0,,,"s + bad + ",,"), "<tr>"), 2u) << bad;
  generating(gen::kPageArticleFolder, "1");
  EXPECT_EQ(count(label("GetArticleNavigation", "1,1,0,,,5,,"), "<a "), 1u);  // the live sub-folder
  // With nothing to list the result is "", not an empty table.
  EXPECT_EQ(label("GetArticleNavigation", "1,2,0,,,5,,"), "");
}

TEST_F(LabelBlocksTest, FriendLinksAreText) {
  // The first name would end an attribute and its description would end the table cell if written
  // raw. The second row tests markup in a name and a logo address without a scheme. The third is
  // the ordinary case, and the last two must be left out, being locked and not yet approved.
  f.exec("INSERT INTO QW_Link (SiteName, Description, Logo, LinkType, Verific, Locked) VALUES "
         "(?, ?, 'javascript:alert(1)', 1, 1, 0), ('<b>\"x\"</b>', '', '//evil.example/x.gif', 1, 1, 0), "
         "('好站', '', '/UpFiles/logo.gif', 1, 1, 0), ('锁定', '', '', 1, 1, 1), ('待审', '', '', 1, 0, 0)",
         {"\" onmouseover=\"alert(1)", "</td><script>"});
  // FolderID, LinkType, ShowStyle, LogoWidth, LogoHeight, ListNumber, TitleLen, ColNumber
  std::string grid = label("GetLinkList", "0,1,2,88,31,0,20,2");
  EXPECT_EQ(grid.find("<script>"), std::string::npos);
  EXPECT_EQ(grid.find("\" onmouseover"), std::string::npos);
  EXPECT_EQ(grid.find("javascript:"), std::string::npos);
  EXPECT_EQ(grid.find("//evil.example"), std::string::npos);
  EXPECT_EQ(grid.find("锁定"), std::string::npos);
  EXPECT_EQ(grid.find("待审"), std::string::npos);
  // A logo stored with a leading slash is written as it stands, without the site address in front.
  EXPECT_NE(grid.find("src=\"/UpFiles/logo.gif\""), std::string::npos);
  // The two unsafe logos and the invitation.
  EXPECT_EQ(count(grid, "src=\"http://localhost/Skin/Default/nologo.gif\""), 3u);
  EXPECT_NE(grid.find("alt=\"&lt;b&gt;&quot;x&quot;&lt;/b&gt;\""), std::string::npos);
  // Three links in two columns: the second row is filled with an invitation.
  EXPECT_EQ(count(grid, "<tr>\r\n"), 2u);
  EXPECT_EQ(count(grid, "title=\"点击申请\""), 1u);
  // In a single column three links fill three rows exactly, so no invitation cell is added to the
  // widths counted here.
  for (const char* bad : {"0", "-2", "abc"}) {
    std::string one = label("GetLinkList", "0,1,2,88,31,0,20,"s + bad);
    EXPECT_EQ(count(one, "<tr align=\"center\">\r\n"), 3u) << bad;
    EXPECT_EQ(count(one, "width=\"100%\""), 4u) << bad;  // the table and three cells
  }
  // Style 3 writes the links as options of a drop-down, where the name has to be escaped just as
  // in the grid.
  std::string text = label("GetLinkList", "0,1,3,88,31,0,20,1");
  EXPECT_NE(text.find("'>&lt;b&gt;&quot;x&quot;&lt;/b&gt;</option>"), std::string::npos) << text;

  // A scrolling list fills up to ListNumber rows with invitations.
  f.exec("DELETE FROM QW_Link");
  // No links are left after the delete, so all five rows asked for are invitations.
  std::string empty = label("GetLinkList", "0,0,1,88,31,5,20,1");
  EXPECT_EQ(count(empty, "您的位置"), 5u);
  EXPECT_NE(empty.find("<div id=rolllinkArea1>"), std::string::npos);
  // A style the block does not know gives "" instead of an empty frame.
  EXPECT_EQ(label("GetLinkList", "0,0,4,88,31,5,20,1"), "");
}

TEST_F(LabelBlocksTest, Announcements) {
  // The flagged announcement is the older one, so sorting by date alone would put the two the
  // other way round. The insert sets no ids; the addresses below rely on the first row receiving
  // 1.
  f.exec("INSERT INTO QW_Announce (Title, Author, AddDate, Content, NewestTF) VALUES "
         "('旧公告', '甲', '2006-03-05 09:00:00', '<p>内容</p>', 1), ('<i>新</i>', '乙', '2007-01-02 10:00:00', '', 0)");
  // AnnounceType, OWidth, OHeight, Width, Height, Speed, ShowStyle, OpenType,
  // ListNumber, TitleLen, ShowAuthor, ContentLen, NavType, Nav, TitleCss
  std::string list = label("GetAnnounceList", "0,300,200,,,,1,1,0,20,1,10,0,,");
  EXPECT_LT(list.find("旧公告"), list.find("&lt;i&gt;新"));  // the newest flag first
  // Tags are stripped from the content before it is shown, and the ellipsis follows even though
  // two characters are within the limit of 10.
  EXPECT_NE(list.find("<tr><td>&nbsp;&nbsp;&nbsp;&nbsp;内容…</td></tr>"), std::string::npos);
  EXPECT_NE(list.find("<tr><td align=right>2006年3月5日</td></tr>"), std::string::npos);
  EXPECT_NE(list.find("<a href=\"http://localhost/Announce.asp?AnnounceID=1\" title=\"旧公告\" target=\"_blank\"> "),
            std::string::npos);
  // Type 1 opens a window for a single announcement and ignores the unknown style 9. OWidth 300
  // and OHeight 200 become the window's size, height written first.
  EXPECT_EQ(label("GetAnnounceList", "1,300,200,,,,9,1,0,20,1,10,0,,"),
            "<Script Language=\"Javascript\">\r\n<!--\r\nwindow.open('http://localhost/Announce.asp?AnnounceID=1',"
            "'NewWin','height=200, width=300,  toolbar=no, menubar=no, scrollbars=auto, resizable=no, location=no, "
            "status=no');\r\n-->\r\n</Script>\r\n");
  // Type 2 takes Width, Height and Speed for the scrolling area, while OWidth and OHeight remain
  // the size of the opened window.
  std::string marquee = label("GetAnnounceList", "2,300,200,150,100,3,2,0,1,20,0,0,0,,");
  EXPECT_EQ(marquee.find("<Marquee onmouseover=this.stop() onmouseout=this.start() scrollamount=3 scrollDelay=4 "
                         "width=150 Height=100 align=\"left\">"),
            0u);
  // Two announcements are stored, but ListNumber 1 lets only one through; OpenType 0 makes its
  // link open a window by script.
  EXPECT_EQ(count(marquee, "onclick=\"javascript:window.open("), 1u);
  // For type 0, unlike type 1, the style matters: an unknown one gives "".
  EXPECT_EQ(label("GetAnnounceList", "0,300,200,,,,3,1,0,20,1,10,0,,"), "");
}

}  // namespace
}  // namespace qw::common::test
