// The picture channel's browser, left panel, dialog frame, upload form,
// delete, verify, preview, folder pages and paste.
#include "host/core/DateFunctions.h"
#include "picture/items/PicturePageTest.h"

namespace qw::picture::test {
namespace {

using PagesTest = PicturePageTest;

// Counts the groups listed, as each entry carries its key in a PictureID attribute. Folders carry
// FolderID instead and are not counted.
size_t entries(const PageResult& r) {
  size_t n = 0;
  for (size_t at = r.text.find("PictureID=\""); at != std::string::npos; at = r.text.find("PictureID=\"", at + 1)) ++n;
  return n;
}

// Calls each page once logged out and once as an editor without the channel, then checks that the
// writing pages changed nothing.
TEST_F(PagesTest, EveryPageNeedsALoginAndTheChannel) {
  group("g1", "S", "one");
  const struct {
    const char* page;
    Fields query;
  } pages[] = {
      {"Picture_Main", {}},
      {"Picture_Left", {{"Type", "1"}, {"ID", "g1"}}},
      {"Picture_Add", {{"Action", "Add"}, {"FolderID", "S"}}},
      {"Picture_UpForm", {}},
      {"Picture_Del", {{"PicID", "g1"}}},
      {"Picture_Verific", {{"Value", "0"}, {"PicID", "g1"}}},
      {"Picture_View", {{"PictureID", "g1"}}},
      {"Picture_Paste", {{"PasteTypeID", "1"}, {"DestFolderID", "T"}, {"ContentID", "g1"}}},
      {"Picture_CreateFolder", {{"FolderID", "S"}}},
      {"Picture_FolderDel", {{"FolderID", "S"}}},
  };
  // The empty string stands for no login, "0" for an editor whose channel power is 0.
  for (const char* power : {"", "0"}) {
    for (const auto& p : pages) {
      SCOPED_TRACE(std::string(p.page) + " power '" + power + "'");
      // The editor gets a long list of rights, so that a refusal can only come from the missing
      // channel.
      if (*power) asEditor("QWP10001,QWP10003,QWP10004,QWP10006,QWP10009,QWP10010,QWP10012,QWP10014,QWP10015,"
                           "QWP10016,QWP10017", power);
      else loggedOut();
      PageResult r = get(p.page, p.query);
      EXPECT_TRUE(r.contains(kRefused)) << r.text;
      // "one" is the title of g1: a refusal must not show anything of the group.
      EXPECT_FALSE(r.contains("one")) << r.text;
    }
  }
  // Verify, paste and delete were all asked for g1; it must still be verified and in folder S.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Tid = 'S' AND Verific = 1"), 1);
  // The four folders are the fixture's S, S1, T and A.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class"), 4);
  // The dialog frame reads nothing: it frames only the channel's own pages.
  EXPECT_TRUE(get("PictureFrame", {{"Url", "Picture_Del.asp"}}).contains("src=\"Picture_Del.asp?CommentID="));
  EXPECT_EQ(get("PictureFrame", {{"Url", "http://x.example/a.asp"}}).text, "参数传递错误!");
}

// The window title names origins while the heading names authors; both texts are held as they
// stand.
TEST_F(PagesTest, TheAuthorFormCarriesTheOriginPagesTitle) {
  PageResult r = get("Picture_AuthorAdd");
  EXPECT_TRUE(r.contains("<title>来源管理</title>")) << r.text;
  EXPECT_TRUE(r.contains("<b>新增作者</b>")) << r.text;
}

TEST_F(PagesTest, TheBrowserListsFoldersThenGroupsWithTheirTipsAndReadsBadValuesAsAbsent) {
  // Two groups share a day: i / 2 + 1 runs from 1 to 20, so g38 and g39 carry the latest date.
  for (int i = 0; i < 40; ++i) {
    char key[8], date[32];
    std::snprintf(key, sizeof key, "g%02d", i);
    std::snprintf(date, sizeof date, "2024-03-%02d 10:00:00", i / 2 + 1);
    group(key, "S", std::string("t") + key, "a|/p/a.jpg", date);
  }
  // The doubled quote is SQL for a single one. Cover address and title now both hold characters
  // that could end the attribute or the script string around them.
  f.exec("UPDATE QW_Photo SET PhotoUrl = 'x''</script>.jpg', Title = '<b>\"q\"</b>' WHERE PicID = 'g39'");
  PageResult root = get("Picture_Main");
  EXPECT_TRUE(root.contains("FolderID=\"S\"")) << root.text;
  EXPECT_FALSE(root.contains("FolderID=\"A\""));
  EXPECT_TRUE(root.contains("value=\"添加频道\""));
  EXPECT_TRUE(root.contains("src=\"../Common/PictureFunction.JS\""));

  // S holds one subfolder and 40 groups, 41 entries at 20 a page: the first page shows the folder
  // and 19 groups, the second 20 groups, the third the last one. A page value that is no number or
  // 0 reads as 1, and 99999 as the last page.
  const struct {
    Fields query;
    const char* shown;  // the page the paging bar shows
    size_t groups;
  } pages[] = {
      {{{"ID", "S"}, {"page", "abc"}}, "1", 19},
      {{{"ID", "S"}, {"page", "0"}}, "1", 19},
      {{{"ID", "S"}, {"page", "99999"}}, "3", 1},
      {{{"ID", "S"}, {"page", "3"}}, "3", 1},
      {{{"ID", "S"}, {"page", "2"}, {"DisplayMode", "7"}}, "2", 20},
      {{{"ID", "S"}, {"VerificTF", "2"}}, "1", 19},
  };
  for (const auto& p : pages) {
    // The last query value is the one that tells the rows of the table apart.
    SCOPED_TRACE(p.query.back().second);
    PageResult r = get("Picture_Main", p.query);
    EXPECT_TRUE(r.contains(std::string("页次：<font color=red>") + p.shown + "</font>")) << r.text;
    EXPECT_EQ(entries(r), p.groups);
  }
  // 7 is no display mode: the links on the page must carry mode 1 again, and no option may be
  // marked as selected.
  PageResult top = get("Picture_Main", {{"ID", "S"}, {"DisplayMode", "7"}});
  EXPECT_EQ(top.text.find("\" selected>"), std::string::npos);
  EXPECT_TRUE(top.contains("DisplayMode=1&ID=S"));
  EXPECT_TRUE(top.contains("OnDblClick=\"ViewPicture(this.PictureID)\""));
  EXPECT_TRUE(top.contains("id=\"mytips\""));
  EXPECT_FALSE(top.contains("<b>\"q\"</b>"));
  // g39 has the latest date and must be on the first page.
  const size_t tips = top.text.find("PictureID=\"g39\"");
  ASSERT_NE(tips, std::string::npos);
  const std::string entry = top.text.substr(tips, top.text.find('>', tips) - tips);
  EXPECT_EQ(entry.find("</script>"), std::string::npos) << entry;
  // The apostrophe is escaped twice: first with a backslash for the script string, then as an
  // entity for the attribute that holds the script. One layer alone would not be enough.
  EXPECT_NE(entry.find("show(this.tips,1,&#39;x\\&#39;"), std::string::npos) << entry;

  PageResult detail = get("Picture_Main", {{"ID", "S"}, {"DisplayMode", "4"}});
  EXPECT_TRUE(detail.contains(">名 称</td>")) << detail.text;
  EXPECT_TRUE(detail.contains("图片组"));
  // An unknown folder leaves ParentID empty instead of passing the id on.
  EXPECT_TRUE(get("Picture_Main", {{"ID", "nothing"}}).contains(" var ParentID='';"));
}

TEST_F(PagesTest, SearchesTakeTheKeywordLiterallyAndEscapeIt) {
  // The titles are chosen so that a wildcard would show: an unescaped % or _ would match all four,
  // taken literally each matches just one.
  group("p1", "S", "100% hills");
  group("p2", "S1", "1000 hills");
  group("p3", "T", "a_b");
  group("p4", "T", "axb");
  EXPECT_EQ(entries(get("Picture_Main", {{"KeyWord", "%"}})), 1u);
  EXPECT_EQ(entries(get("Picture_Main", {{"KeyWord", "_"}})), 1u);
  EXPECT_EQ(entries(get("Picture_Main", {{"KeyWord", "hills"}, {"SearchType", "x"}})), 4u);  // no text condition
  PageResult quoted = get("Picture_Main", {{"KeyWord", "</script><b>"}});
  EXPECT_FALSE(quoted.contains("</script><b>")) << quoted.text;
  // The keyword is repeated in the heading and must be encoded there.
  EXPECT_TRUE(quoted.contains("标题中含有 <font color=red>&lt;/script&gt;&lt;b&gt;</font> 的图片"));
  PageResult dated = get("Picture_Main", {{"KeyWord", "hills"}, {"StartDate", "x"}, {"EndDate", "2024-1-1"}});
  EXPECT_EQ(entries(dated), 2u);  // a date that is no date: no range
}

// Asks for the three kinds of details in turn, then for the menu of an editor with a single
// dictionary right.
TEST_F(PagesTest, TheLeftPanelShowsTheChannelAFolderAndAGroup) {
  group("g1", "S", "<i>one</i>");
  // The last argument makes g2 unverified; it is the one group counted as waiting.
  group("g2", "S", "two", "a|/a.jpg", "2024-02-01", 0);
  f.exec("UPDATE QW_Photo SET Recommend = 1, Strip = 1, Slide = 1, Rank = '★★' WHERE PicID = 'g1'");
  PageResult channel = get("Picture_Left");
  // S and T are the two top folders. S1 lies below S and A belongs to the article channel, so
  // neither counts.
  EXPECT_TRUE(channel.contains("频道总数：<font color=blue>2</font>个")) << channel.text;
  EXPECT_TRUE(channel.contains("图片总数：<font color=blue>2</font>组"));
  EXPECT_TRUE(channel.contains("待审图片：<font color=red>1</font>组"));
  EXPECT_TRUE(channel.contains("添加一个新频道"));
  EXPECT_TRUE(channel.contains("添加一组新图片"));
  PageResult folder = get("Picture_Left", {{"Type", "0"}, {"ID", "S"}, {"StatusFlag", "1"}});
  EXPECT_TRUE(folder.contains("图片频道")) << folder.text;
  EXPECT_TRUE(folder.contains("图片总数：<font color=red>2</font>组"));
  EXPECT_TRUE(folder.contains("栏目下的评论"));
  // For the article folder the details cell must be there but empty.
  EXPECT_TRUE(get("Picture_Left", {{"Type", "0"}, {"ID", "A"}}).contains("id=\"DetailArea\"></td>"));
  PageResult item = get("Picture_Left", {{"Type", "1"}, {"ID", "g1"}});
  EXPECT_TRUE(item.contains("&lt;i&gt;one&lt;/i&gt;")) << item.text;
  // The badges follow the page's own table: recommended, slide, headline. The UPDATE named the
  // headline before the slide, so the order cannot come from there.
  EXPECT_LT(item.text.find(">荐</font>"), item.text.find(">幻</font>"));
  EXPECT_LT(item.text.find(">幻</font>"), item.text.find(">头</font>"));
  EXPECT_TRUE(item.contains("星 级：★★"));
  EXPECT_TRUE(item.contains("编辑这组图片"));
  asEditor("QWP20002");
  // The origin entry is active with QWP20002, while the call for the keyword page must be missing
  // altogether.
  PageResult limited = get("Picture_Left");
  EXPECT_TRUE(limited.contains("'PictureOriginPage','Picture_OriginList.asp'")) << limited.text;
  EXPECT_FALSE(limited.contains("'PictureKeyWordPage'"));
}

TEST_F(PagesTest, TheUploadFormPostsToTheReceiverForThisMonthsFolder) {
  PageResult r = get("Picture_UpForm");
  EXPECT_TRUE(r.contains("action=\"../Dialog/UpFileSave.asp\"")) << r.text;
  EXPECT_TRUE(r.contains("name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"21\""));
  EXPECT_TRUE(r.contains("name=\"AutoReName\" value=\"4\" checked"));
  char month[8];
  // The month has two digits, so March 2026 gives a folder ending in 202603/.
  std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(Now()).lng()));
  EXPECT_TRUE(r.contains(std::to_string(Year(Now()).lng()) + month + "/\"")) << r.text;
}

TEST_F(PagesTest, DeleteRemovesEveryPictureAndPageButLeavesComments) {
  // Three pictures make three pages: the first has the plain file name, the others get _2 and _3
  // before the extension. The number of files to remove follows from the picture list.
  group("g1", "S1", "one", "a|/1.jpg|||b|/2.jpg|||c|/3.jpg");
  f.exec("UPDATE QW_Photo SET Fname = '2026/abc.html' WHERE PicID = 'g1'");
  group("g3", "T", "three");
  f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID) VALUES (2, 'S1', 'g1')");
  for (const char* page : {"abc.html", "abc_2.html", "abc_3.html"}) putFile(std::string(kChannelDir) + "S/S1/2026/" + page);
  // The list is worked through in order: g1 goes, the empty key between the commas stops the run
  // with the parameter alert, and g3 is not reached.
  PageResult r = get("Picture_Del", {{"PicID", "g1,,g3"}, {"DisplayMode", "1"}, {"Page", "2"}});
  EXPECT_TRUE(r.contains("参数传递出错!")) << r.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo"), 1);  // g3 stays
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Comment"), 1);
  for (const char* page : {"abc.html", "abc_2.html", "abc_3.html"})
    EXPECT_FALSE(std::filesystem::exists(disk(std::string(kChannelDir) + "S/S1/2026/" + page))) << page;
  r = get("Picture_Del", {{"PicID", "g3"}, {"DisplayMode", "1"}, {"Page", "2"}});
  // The way back leads to T, the folder of the deleted group, which the request did not name.
  EXPECT_TRUE(r.contains("location.href='Picture_Main.asp?ID=T&DisplayMode=1&Page=2';")) << r.text;

  // A group filed under an article folder keeps the article's pages.
  group("g4", "A", "four");
  // A file of the same name is put below both channels. The one below the picture channel must
  // outlive the deletion, though the row itself goes.
  putFile("/Article/A/g4.html");
  putFile(std::string(kChannelDir) + "A/g4.html");
  get("Picture_Del", {{"PicID", "g4"}});
  EXPECT_TRUE(std::filesystem::exists(disk(std::string(kChannelDir) + "A/g4.html")));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE PicID = 'g4'"), 0);

  group("g5", "S1", "five");
  // QWP10015 does not cover deleting. The refusal still leads back to the group's folder S1, with
  // an empty Page because none was sent.
  asEditor("QWP10015");
  r = get("Picture_Del", {{"PicID", "g5"}, {"DisplayMode", "1"}});
  EXPECT_TRUE(r.contains(kRefused)) << r.text;
  EXPECT_TRUE(r.contains("Picture_Main.asp?DisplayMode=1&Page=&ID=S1"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE PicID = 'g5'"), 1);
}

TEST_F(PagesTest, VerifyAndPreview) {
  // The last argument 0 leaves the group unverified, so the preview must refuse without calling
  // the generator.
  group("g1", "S1", "one", "a|/1.jpg", "2024-01-01", 0);
  PageResult r = get("Picture_View", {{"PictureID", "g1"}});
  EXPECT_TRUE(r.contains("对不起该图片还没有审核,所以不能浏览!")) << r.text;
  EXPECT_TRUE(PictureRefresh::calls.empty());
  r = get("Picture_Verific", {{"Value", "1"}, {"PicID", "g1"}, {"DisplayMode", "3"}, {"Page", "1"}});
  EXPECT_TRUE(r.contains("location.href='Picture_Main.asp?DisplayMode=3&ID=S1&Page=1';")) << r.text;
  r = get("Picture_View", {{"PictureID", "g1"}});
  // The verified group is previewed by a redirect to its real page. RefreshTF becomes 1 on the
  // way, so the preview has published the page first.
  EXPECT_EQ(r.status, 302) << r.text;
  EXPECT_EQ(r.header("Location").value_or(""), "http://localhost/Picture/S/S1/g1.html");
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_Photo WHERE PicID = 'g1'"), 1);
  EXPECT_TRUE(get("Picture_View", {{"PictureID", "x"}}).contains("参数传递错误!"));
  // The same editor may preview but not change the verification.
  asEditor("QWP10015");
  EXPECT_TRUE(get("Picture_Verific", {{"Value", "0"}, {"PicID", "g1"}}).contains(kRefused));
  EXPECT_EQ(get("Picture_View", {{"PictureID", "g1"}}).status, 302);
}

TEST_F(PagesTest, TheFolderDialogIsThisModulesAndTestsTheRightOfItsLevel) {
  // QWP10004 is enough below an existing folder. Without a FolderID the dialog is for a top
  // folder, which needs another right. The blanks around S must be trimmed for the first request
  // to count as the former.
  asEditor("QWP10004");
  PageResult sub = get("Picture_CreateFolder", {{"FolderID", " S "}});
  EXPECT_TRUE(sub.contains("创建新目录")) << sub.text;
  EXPECT_TRUE(sub.contains("action=\"Picture_CreateFolderSave.asp\""));
  EXPECT_TRUE(get("Picture_CreateFolder").contains(kRefused));
}

class FolderDeleteTest : public PicturePageTest {
 protected:
  // Fixed display mode and page, which the answer's address must carry back.
  PageResult remove(const std::string& ids) {
    return get("Picture_FolderDel", {{"FolderID", ids}, {"DisplayMode", "2"}, {"Page", "3"}});
  }
};

// Deleting S takes S1 and its group along, while the group in T, the comment and the channel's own
// directory stay.
TEST_F(FolderDeleteTest, ATopFolderGoesWithItsTreeGroupsAndDirectoryAndLeavesComments) {
  group("g1", "S1", "one");
  group("g2", "T", "kept");
  f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID) VALUES (2, 'S1', 'g1')");
  putFile(std::string(kChannelDir) + "S/S1/g1.html");
  PageResult r = remove("S");
  // A top folder has no folder above it, so the way back goes to id 0.
  EXPECT_TRUE(r.contains("location.href='Picture_Main.asp?DisplayMode=2&Page=3&id=0'")) << r.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID IN ('S', 'S1')"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Comment"), 1);
  EXPECT_FALSE(std::filesystem::exists(disk(std::string(kChannelDir) + "S")));
  EXPECT_TRUE(std::filesystem::exists(disk(kChannelDir)));
}

TEST_F(FolderDeleteTest, ADirectoryNotBelowTheChannelsOrAnArticleFolderDeletesNothing) {
  // The values name the channel directory itself, a place beside it, an absolute path, and a path
  // that climbs out after a harmless start. Deleting any of them recursively would take foreign
  // files along, so row and groups must stay too.
  for (const char* dir : {"", "../x/", "/etc/", "S/../../"}) {
    SCOPED_TRACE(dir);
    f.exec("UPDATE QW_Class SET Folder = ? WHERE ID = 'T'", {Variant(dir)});
    group("g", "T", "t");
    PageResult r = remove("T");
    EXPECT_TRUE(r.contains("Delete Folder Error!")) << r.text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'T'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Tid = 'T'"), 1);
    // The next round files a group under the same key g again.
    f.exec("DELETE FROM QW_Photo");
  }
  putFile("/Article/A/x.html");
  // The id of an article folder is passed to the picture page: neither its row nor its files may
  // go.
  remove("A");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'A'"), 1);
  EXPECT_TRUE(std::filesystem::exists(disk("/Article/A/x.html")));
  // A channel folder setting with its leading "/" names the same directory.
  f.exec("UPDATE QW_Config SET PicDir = '/Pic/'");
  putFile("/Pic/S/x.html");
  remove("S");
  EXPECT_FALSE(std::filesystem::exists(disk("/Pic/S")));
  EXPECT_TRUE(std::filesystem::exists(disk("/Pic")));
}

class PasteTest : public PicturePageTest {
 protected:
  // Type 1 cuts and 2 copies; "0" as the folder or item list stands for none.
  PageResult paste(const std::string& type, const std::string& dest, const std::string& folders,
                   const std::string& items, const std::string& source = "S") {
    return get("Picture_Paste", {{"PasteTypeID", type}, {"DestFolderID", dest}, {"SourceFolderID", source},
                                 {"FolderID", folders}, {"ContentID", items}, {"DisplayMode", "1"}, {"Page", "1"}});
  }
  // Folders and groups are added up, so a stray copy of either kind changes the number.
  long long rows() { return count("SELECT COUNT(*) FROM QW_Class") + count("SELECT COUNT(*) FROM QW_Photo"); }
};

TEST_F(PasteTest, RefusalsChangeNothing) {
  group("g1", "S", "t");
  const long long before = rows();
  // Lists with an empty entry, such as "S1,", are refused as a whole: the valid g1 beside it is
  // not pasted either. The last two cases would put S inside its own subfolder.
  const struct {
    const char* type;
    const char* dest;
    const char* folders;
    const char* items;
    const char* message;
  } cases[] = {
      {"3", "T", "S1", "g1", "非法操作!"},
      {"1", "T", "S1,", "g1", "参数传递出错!"},
      {"2", "T", "a,", "0", "参数传递出错!"},
      {"1", "A", "0", "g1", "参数传递出错!"},  // an article folder, groups only
      {"2", "A", "0", "g1", "参数传递出错!"},
      {"1", "S1", "S", "0", "无法剪切:目标目录是源目录的子目录!"},
      {"2", "S1", "S", "0", "无法复制:目标目录是源目录的子目录!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.dest + " " + c.folders);
    PageResult r = paste(c.type, c.dest, c.folders, c.items);
    EXPECT_TRUE(r.contains(c.message)) << r.text;
    EXPECT_EQ(rows(), before);
    // A cut moves a row without changing the count, so the folder of g1 is tested as well.
    EXPECT_EQ(f.scalar("SELECT Tid FROM QW_Photo WHERE PicID = 'g1'").text(), "S");
  }
}

TEST_F(PasteTest, CopiesNumberTheirTitlesAndFoldersTakeAFreeDirectory) {
  group("g1", "S", "T");
  // The file name has a directory and an unusual extension, to show which part a copy takes over.
  f.exec("UPDATE QW_Photo SET Comment = 1, Fname = '2024/x.shtml' WHERE PicID = 'g1'");
  // Twelve copies go beyond one digit: the first title has no number, the next ones run from (1)
  // to (11). A numbering that compared titles as text could stumble at 10.
  for (int i = 0; i < 12; ++i) paste("2", "S", "0", "g1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Tid = 'S'"), 13);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Title = '复制 T'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Title = '复制(1) T'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Title = '复制(10) T'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Title = '复制(11) T'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Comment = 1"), 13);
  // A copy keeps the extension but gets a new name without the directory. The original has a slash
  // in its name, so 12 rows match, not 13.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Photo WHERE Fname LIKE '%.shtml' AND Fname NOT LIKE '%/%'"), 12);

  // A folder copied beside itself gets a directory of its own.
  PageResult r = paste("2", "S", "S1", "0");
  EXPECT_TRUE(r.contains("location.href='Picture_main.asp?ID=S&DisplayMode=1&Page=1'")) << r.text;
  // S/S1/ is taken by the source itself, so the copy moves on to S/S1_1/.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE TN = 'S' AND Folder = 'S/S1_1/'"), 1);
  paste("2", "T", "S", "0");
  // Copying S into T rebuilds the paths below the new place: the folder becomes T/S/ and its child
  // T/S/S1/.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE Folder = 'T/S/S1/'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE Folder = 'T/S/'"), 1);
  // A cut into a folder holding the same directory is refused.
  folder("T2", "T", "S1", 2);
  // Unlike a copy, a cut does not look for a free directory name: the clash with T2's directory
  // refuses it.
  EXPECT_TRUE(paste("1", "T", "S1", "0").contains("操作失败,存在相同目录名称!"));
}

}  // namespace
}  // namespace qw::picture::test
