// The pages of picture groups and download items: what the files hold.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "common/generator/GeneratorTestSite.h"
#include "host/fs/FileIO.h"

using namespace std::string_literals;

namespace qw::common::test {
namespace {

// Counts matches that do not overlap, because each search resumes after the whole previous match:
// "aa" occurs once in "aaa". `what` must not be empty, or the search would stop advancing and the
// loop would not end.
size_t count(std::string_view s, std::string_view what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string_view::npos; p = s.find(what, p + what.size())) ++n;
  return n;
}

// The tests work from the outside: they insert template and item rows, run a generator member by
// name, then read back the files it left below the site root. The expectations are therefore on
// final bytes, after label expansion, escaping and file naming have all taken part.
struct MediaPagesTest : GeneratorEngineTest {
  void SetUp() override {
    GeneratorEngineTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check the
    // inserts below would still run on a fixture that was not set up.
    if (IsSkipped()) return;
    // One top folder for each channel: 2 for pictures, 3 for downloads. `Folder` ends in "/"
    // because the build joins it directly to the file name, as in "scenery/" + "g1.html".
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES "
           "('p1', 2, '风景', 'scenery/', '0', 'p1,'), ('d1', 3, '工具', 'tools/', '0', 'd1,')");
  }
  // Adds a row and does not replace one, so within a test each template text takes an id of its
  // own.
  void templateText(int id, const std::string& text) {
    f.exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateFileName, TemplateContent, TemplateType) "
           "VALUES (?, ?, '', ?, 2)",
           {id, "t" + std::to_string(id), text});
  }
  // A missing file is recorded as a failure but the test goes on with empty text. Checks that
  // something is absent would then hold by themselves, so the failure to look at first is the one
  // naming the path.
  std::string file(const std::string& sitePath) {
    std::string text;
    EXPECT_TRUE(fs::readTextFile((f.siteRoot() / sitePath).string(), text)) << sitePath;
    return text;
  }
  bool exists(const std::string& sitePath) { return std::filesystem::exists(f.siteRoot() / sitePath); }
  // Takes a page of its own for each call, so a test can change rows between builds as separate
  // requests would see them. `table` and `key` are joined into the SQL and must be plain
  // identifiers; only `id` is bound.
  void build(const char* member, const std::string& table, const std::string& key, const std::string& id) {
    auto page = f.page();
    Variant rs = f.query("SELECT * FROM " + table + " WHERE " + key + " = ?", {id});
    refresh(page).call(member, rs);
  }
};

TEST_P(MediaPagesTest, PlayerShowsThePicturesAsScriptValues) {
  // The total and by-day hit labels are left out on purpose, so the weekly label is the first one
  // the counter step finds.
  templateText(901, "<h1>{$GetPictureTitle}</h1>{$GetPictureByPlayer}|{$GetPictureAuthor}|{$GetPictureHitsByWeek}"
                    "{$GetPictureHitsByMonth}|{$getpicturetitle}");
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, Fname, TemplateID, Author, Verific) VALUES "
         "('g1', 'p1', '<i>湖</i>', ?, 'g1.html', 901, '  ', 1)",
         {"a'</script>|/UpFiles/a.jpg|||b\\|/UpFiles/b.jpg|||c"});
  build("RefreshPictureContent", "QW_Photo", "PicID", "g1");
  std::string page = file("Picture/scenery/g1.html");
  EXPECT_NE(page.find("<h1>&lt;i&gt;湖&lt;/i&gt;</h1>"), std::string::npos);
  // The names land inside a script's string literals: the quote and the backslash are escaped, and
  // the angle brackets become \x3C and \x3E so that a name holding "</script>" cannot end the
  // script element early.
  EXPECT_NE(page.find("var imageIDsArray = new Array('a\\'\\x3C/script\\x3E','b\\\\');"), std::string::npos) << page;
  EXPECT_NE(page.find("var ImageSrcArray = new Array('/UpFiles/a.jpg','/UpFiles/b.jpg');"), std::string::npos);
  EXPECT_NE(page.find("  var numImgs = 2;"), std::string::npos);  // "c" has no "|": no picture
  EXPECT_NE(page.find("|佚名|"), std::string::npos);
  // GetFlag is the label's index in the kind's `hits`: 2 for week, 3 for month. Only the first
  // label found carries Action=Count, so a page with several counters counts a visit once.
  EXPECT_NE(page.find("GetPictureHits.asp?Action=Count&GetFlag=2&PictureID=g1"), std::string::npos);
  EXPECT_NE(page.find("GetPictureHits.asp?GetFlag=3&PictureID=g1"), std::string::npos);
  EXPECT_NE(page.find("{$getpicturetitle}"), std::string::npos);  // labels match exactly

  // Neither an empty list nor an entry without "|" yields a picture, and the script must still
  // hold valid empty arrays. The changed row also changes the hash of what the page shows, so an
  // earlier record of the page does not hold the build back.
  for (const char* none : {"", "a"}) {
    f.exec("UPDATE QW_Photo SET PicUrls = ?", {none});
    build("RefreshPictureContent", "QW_Photo", "PicID", "g1");
    std::string empty = file("Picture/scenery/g1.html");
    EXPECT_NE(empty.find("new Array();"), std::string::npos) << none;
    EXPECT_NE(empty.find("  var numImgs = 0;"), std::string::npos) << none;
  }
  // NULL is written into the statement itself, since the loop above can only bind strings; it must
  // give the same result as an empty list.
  f.exec("UPDATE QW_Photo SET PicUrls = NULL");
  build("RefreshPictureContent", "QW_Photo", "PicID", "g1");
  EXPECT_NE(file("Picture/scenery/g1.html").find("  var numImgs = 0;"), std::string::npos);
}

TEST_P(MediaPagesTest, PageModeWritesOnePagePerPicture) {
  // The page label switches the build to one file per picture, so the three entries give g2.html,
  // g2_2.html and g2_3.html.
  templateText(902, "{$GetPictureByPage}{$GetPictureByPlayer}");
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, Fname, TemplateID, Verific) VALUES "
         "('g2', 'p1', 't', 'a|1.jpg|||b|2.jpg|||c|3.jpg', 'g2.html', 902, 1)");
  build("RefreshPictureContent", "QW_Photo", "PicID", "g2");
  // The middle page is the one with links both ways. Its link back goes to g2.html, as the first
  // page keeps the item's own file name and has no number.
  std::string second = file("Picture/scenery/g2_2.html");
  EXPECT_NE(second.find("<div align=\"center\"><Img src=\"2.jpg\" border=\"0\"></div><p><div align=center>"
                        "<a href=\"/Picture/scenery/g2.html\">上一张</a>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                        "&nbsp;<a href=\"/Picture/scenery/g2_3.html\">下一张</a><br>本图片组共<font "
                        "color=red> 3 </font>张,第&nbsp;&nbsp;<a href=\"/Picture/scenery/g2.html\">[1]"
                        "</a>&nbsp;&nbsp;[2]&nbsp;&nbsp;"),
            std::string::npos)
      << second;
  EXPECT_TRUE(exists("Picture/scenery/g2.html") && exists("Picture/scenery/g2_3.html"));
  EXPECT_FALSE(exists("Picture/scenery/g2_4.html"));
}

TEST_P(MediaPagesTest, DownloadPageAddressesAndDetails) {
  templateText(903, "{$GetDownTitle}|{$GetDownAddress}|{$GetDownDecPass}|{$GetDownIntro}|{$GetDownPhoto}|"
                    "{$GetDownLink}|{$GetPrevDown}|{$GetNextDown}");
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, DownVersion, Fname, TemplateID, Verific, FlagUrl, DownUrls, "
         "JYMM, DownContent, BigPhoto, ZCDZ, YSDZ) VALUES "
         "('x1', 'd1', '<b>工具</b>', '1.0', 'x1.html', 903, 1, 0, ?, '<pw>', '<p>说明</p>', '/big.jpg', "
         "'http://reg.example/', 'http://')",
         {"本地|/files/a.zip|||外站|http://mirror.example/a.zip|||坏的"});
  // Gives x1 a next neighbour and no previous one. It has to be approved (Verific 1) to appear in
  // the folder's order, and needs no template because its own page is not built here.
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Fname, Verific) VALUES ('x2', 'd1', '下一个', 'x2.html', 1)");
  f.exec("UPDATE QW_DownParam SET DownShowNum = 1, Height = 90");
  build("RefreshDownLoadContent", "QW_DownLoad", "DownID", "x1");
  std::string page = file("DownLoad/tools/x1.html");
  EXPECT_NE(page.find("&lt;b&gt;工具&lt;/b&gt; 1.0|"), std::string::npos);
  EXPECT_NE(page.find("<td><a href=\"/files/a.zip\">本地</a></td>"), std::string::npos) << page;
  EXPECT_NE(page.find("<td><a href=\"http://mirror.example/a.zip\">外站</a></td>"), std::string::npos);
  EXPECT_EQ(page.find("坏的"), std::string::npos);
  EXPECT_NE(page.find("|&lt;pw&gt;|<p>说明</p>|"), std::string::npos);  // the password is text, the introduction markup
  EXPECT_NE(page.find("<img src=\"/big.jpg\"  height=\"90\" border=\"0\">"), std::string::npos);
  EXPECT_NE(page.find("|&nbsp;&nbsp;<a href=\"http://reg.example/\" target=\"_blank\"><u>注册地址</u></a>|"),
            std::string::npos);
  EXPECT_NE(page.find("|没有了|<a href=\"/DownLoad/tools/x2.html\" title=\"下一个\">下一个</a>"),
            std::string::npos);

  // With FlagUrl 1 DownUrls is a path to be joined to each mirror server's address. No server can
  // be offered yet, so the page shows the notice in place of links.
  f.exec("UPDATE QW_DownLoad SET FlagUrl = 1, DownUrls = 'soft/a.zip' WHERE DownID = 'x1'");
  build("RefreshDownLoadContent", "QW_DownLoad", "DownID", "x1");
  EXPECT_NE(file("DownLoad/tools/x1.html").find("<li>暂不提供镜像下载"), std::string::npos);
  f.exec("INSERT INTO QW_DownServer (ServerName, ServerUrl, ServerLogo, Hidden) VALUES "
         "('电信', 'http://ct.example/', 'logo.gif', 0), ('隐藏', 'http://h.example/', '', 1)");
  f.exec("UPDATE QW_DownParam SET ShowServerFlag = 1");
  // The item's row is unchanged since the last build. The page is still built again because the
  // server and parameter tables are among those a download page shows rows of.
  build("RefreshDownLoadContent", "QW_DownLoad", "DownID", "x1");
  std::string mirrors = file("DownLoad/tools/x1.html");
  EXPECT_NE(mirrors.find("<td><a href=\"http://ct.example/soft/a.zip\"><img src=\"/logo.gif\" "
                         "border=\"0\" title=\"电信\"></a></td>"),
            std::string::npos)
      << mirrors;
  EXPECT_EQ(mirrors.find("h.example"), std::string::npos);
}

// A site in a sub-folder: the player's script and skin pictures, the
// placeholder picture of a download and its own addresses (site paths, or
// paths below the folder as older rows hold them) all lie below the folder.
TEST_P(MediaPagesTest, AtASubFolderTheProgramFilesAndUploadsStayBelowIt) {
  // Has to come before the builds: the page directory starts with InstallDir, which is why the
  // files are read from below "sub/".
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/', FsoWay = 0");
  templateText(904, "{$GetPictureByPlayer}");
  templateText(905, "{$GetPictureByPage}");
  templateText(906, "{$GetDownAddress}|{$GetDownPhoto}");
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, Fname, TemplateID, Verific) VALUES "
         "('g1', 'p1', 't', 'a|/sub/UpFiles/Picture/a.jpg', 'g1.html', 904, 1), "
         "('g2', 'p1', 't', 'a|/sub/UpFiles/Picture/a.jpg|||b|/sub/UpFiles/Picture/b.jpg', 'g2.html', 905, 1)");
  // The two addresses cover both stored forms, one with the sub-folder already in it and one
  // without. Both must come out with "/sub" exactly once.
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Fname, TemplateID, Verific, FlagUrl, DownUrls) VALUES "
         "('x1', 'd1', 't', 'x1.html', 906, 1, 0, '新|/sub/UpFiles/DownLoad/a.zip|||旧|/UpFiles/DownLoad/b.zip')");
  build("RefreshPictureContent", "QW_Photo", "PicID", "g1");
  build("RefreshPictureContent", "QW_Photo", "PicID", "g2");
  build("RefreshDownLoadContent", "QW_DownLoad", "DownID", "x1");
  const std::string player = file("sub/Picture/scenery/g1.html");
  for (const char* address : {"src=\"/sub/Inc/ImagePlayer.JS\"", "background=\"/sub/Skin/Default/img_tool1.jpg\"",
                              "src=\"/sub/Skin/Default/bt_d_play.jpg\"", "buttonImgPfx = \"/sub/skin/default/\""})
    EXPECT_NE(player.find(address), std::string::npos) << address << "\n" << player;
  // The opening quote is part of the search text, so "/sub/Skin/ does not match and only addresses
  // starting at the site root are counted.
  EXPECT_EQ(count(player, "\"/Skin/") + count(player, "\"/Inc/"), 0u) << player;
  EXPECT_NE(file("sub/Picture/scenery/g2_2.html").find("<Img src=\"/sub/UpFiles/Picture/b.jpg\""), std::string::npos);
  const std::string download = file("sub/DownLoad/tools/x1.html");
  EXPECT_NE(download.find("<a href=\"/sub/UpFiles/DownLoad/a.zip\">新</a>"), std::string::npos) << download;
  EXPECT_NE(download.find("<a href=\"/sub/UpFiles/DownLoad/b.zip\">旧</a>"), std::string::npos) << download;
  EXPECT_NE(download.find("<Img src=\"/sub/Skin/Default/nopic.gif\""), std::string::npos) << download;
}

TEST_P(MediaPagesTest, ColumnPagesArePagedByTheirList) {
  templateText(904, "<div>{$GetLocation(false,,0,,,)}</div>"
                    "{$GetLastPictureList(10,false,120,90,,2,20,30,ID Asc,5,,0,,,0,)}");
  templateText(905, "{$GetLastDownLoadList(10,20,false,,30,ID Desc,false,1,0,,,0,,,)}{PageListStr}");
  f.exec("UPDATE QW_Class SET FolderTemplateID = 904 WHERE ID = 'p1'");
  f.exec("UPDATE QW_Class SET FolderTemplateID = 905 WHERE ID = 'd1'");
  // 25 groups at ten a page make pages of 10, 10 and 5, hence index.html, index_2.html and
  // index_3.html, with five pictures on the last.
  for (int i = 0; i < 25; ++i)
    f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, Fname, Verific) VALUES (?, 'p1', ?, 'a.jpg', ?, 1)",
           {"g" + std::to_string(i), "组" + std::to_string(i), "g" + std::to_string(i) + ".html"});
  build("RefreshPictureFolder", "QW_Class", "ID", "p1");
  for (const char* name : {"index.html", "index_2.html", "index_3.html"})
    EXPECT_TRUE(exists("Picture/scenery/"s + name)) << name;
  EXPECT_FALSE(exists("Picture/scenery/index_4.html"));
  std::string third = file("Picture/scenery/index_3.html");
  EXPECT_NE(third.find("共 25 组  页次:<font color=red> 3</font>/3页  10 组/页 "), std::string::npos);
  EXPECT_EQ(count(third, "<Img Src"), 5u);
  EXPECT_NE(third.find("风景</a> >> 首页"), std::string::npos);  // a top folder's page
  EXPECT_EQ(third.find("{PageListStr}"), std::string::npos);

  // The download folder has no items, yet its index page must be written, with the notice and
  // without the paging mark left in the text.
  build("RefreshDownLoadFolder", "QW_Class", "ID", "d1");
  std::string empty = file("DownLoad/tools/index.html");
  EXPECT_NE(empty.find("<p>此栏目下没有下载</p>"), std::string::npos);
  EXPECT_EQ(empty.find("{PageListStr}"), std::string::npos);
}

// The installation's default templates of the two channels build their pages
// whole: every label is known and has its count.
TEST_P(MediaPagesTest, TheInstallationsDefaultTemplatesBuildEveryPage) {
  auto defaultOf = [&](int type, int channel) {
    return f.scalar("SELECT TemplateID FROM QW_Template WHERE TemplateType = ? AND ChannelID = ? AND IsDefault = 1",
                    {type, channel})
        .lng();
  };
  // Sub-folders: TN names the parent, TS lists the ids from the top folder down to the folder
  // itself, and Folder holds the whole path below the channel's directory.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES "
         "('p2', 2, '山水', 'scenery/hills/', 'p1', 'p1,p2,'), ('d2', 3, '网络', 'tools/net/', 'd1', 'd1,d2,')");
  for (auto [folder, type, channel] : {std::tuple{"p1", 1, 2}, {"p2", 2, 2}, {"d1", 1, 3}, {"d2", 2, 3}})
    f.exec("UPDATE QW_Class SET FolderTemplateID = ? WHERE ID = ?", {defaultOf(type, channel), folder});
  // Two pictures, because the default template is expected to page them, which gives g1_2.html
  // besides g1.html.
  f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, PicUrls, Fname, TemplateID, Verific) VALUES "
         "('g1', 'p2', '湖光', '/a.jpg', '一|/a.jpg|||二|/b.jpg', 'g1.html', ?, 1)",
         {defaultOf(3, 2)});
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Fname, TemplateID, Verific, FlagUrl, DownUrls) VALUES "
         "('x1', 'd2', '抓包工具', 'x1.html', ?, 1, 0, '本地|/files/a.zip')",
         {defaultOf(3, 3)});
  build("RefreshPictureContent", "QW_Photo", "PicID", "g1");
  build("RefreshDownLoadContent", "QW_DownLoad", "DownID", "x1");
  for (auto [folder, member] : {std::pair{"p1", "RefreshPictureFolder"}, {"p2", "RefreshPictureFolder"},
                                {"d1", "RefreshDownLoadFolder"}, {"d2", "RefreshDownLoadFolder"}})
    build(member, "QW_Class", "ID", folder);
  // The items lie in the sub-folders p2 and d2, but the index pages of the parents p1 and d1 must
  // show them as well.
  const std::pair<const char*, const char*> pages[] = {
      {"Picture/scenery/hills/g1.html", "湖光"},   {"Picture/scenery/hills/g1_2.html", "湖光"},
      {"Picture/scenery/index.html", "湖光"},      {"Picture/scenery/hills/index.html", "湖光"},
      {"DownLoad/tools/net/x1.html", "/files/a.zip"}, {"DownLoad/tools/index.html", "抓包工具"},
      {"DownLoad/tools/net/index.html", "抓包工具"}};
  for (auto [path, shows] : pages) {
    SCOPED_TRACE(path);
    const std::string page = file(path);
    EXPECT_NE(page.find(shows), std::string::npos) << page;
    // The first text is the message for a label with the wrong number of arguments; a remaining
    // "{$" means a label was left unexpanded.
    EXPECT_EQ(page.find("标签参数溢出"), std::string::npos) << page;
    EXPECT_EQ(page.find("{$"), std::string::npos) << page;
  }
}

// Supplies the parameter values for the TEST_P cases above, which do not run without an
// instantiation.
QW_GENERATOR_ENGINES(MediaPagesTest);

}  // namespace
}  // namespace qw::common::test
