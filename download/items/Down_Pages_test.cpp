// The download channel's browser, left panel, dialog frame, delete, verify,
// preview, folder pages and paste: rows of the shared channel engines.
#include "download/items/DownPageTest.h"

namespace qw::download::test {
namespace {

// The channel's directory on the site. Folder paths such as "soft/tools/" are relative to it, so
// item d1 has its page at /DownLoad/soft/tools/d1.html.
constexpr const char* kChannelDir = "/DownLoad/";

using DownPagesTest = DownPageTest;

// Requests each page twice, once logged out and once as an editor with a long list of rights but
// power "0". Both must be refused without showing the title "one" or changing a row.
TEST_F(DownPagesTest, EveryPageNeedsALoginAndTheChannel) {
  download("d1", "T", "one");
  // The requests name rows that exist, so a page that skipped its check would have something to
  // show, change or delete.
  const struct {
    const char* page;
    Fields query;
  } pages[] = {
      {"Down_Main", {}},
      {"Down_Left", {{"Type", "1"}, {"ID", "d1"}}},
      {"Down_Del", {{"DownID", "d1"}}},
      {"Down_Verific", {{"Value", "0"}, {"DownID", "d1"}}},
      {"Down_View", {{"DownID", "d1"}}},
      {"Down_Paste", {{"PasteTypeID", "1"}, {"DestFolderID", "S"}, {"ContentID", "d1"}}},
      {"Down_CreateFolder", {{"FolderID", "S"}}},
      {"Down_FolderDel", {{"FolderID", "T"}}},
  };
  // The empty string stands for no login at all; it never reaches asEditor.
  for (const char* power : {"", "0"}) {
    for (const auto& p : pages) {
      SCOPED_TRACE(std::string(p.page) + " power '" + power + "'");
      if (*power) asEditor("QWD10001,QWD10003,QWD10004,QWD10006,QWD10009,QWD10010,QWD10011,QWD10014,QWD10015,"
                           "QWD10017", power);
      else loggedOut();
      PageResult r = get(p.page, p.query);
      EXPECT_TRUE(r.contains(kRefused)) << r.text;
      EXPECT_FALSE(r.contains("one")) << r.text;
    }
  }
  // One query covers several pages: a delete would remove the row, a verify with Value 0 would
  // clear Verific, and a paste could move it out of T.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad WHERE Tid = 'T' AND Verific = 1"), 1);
  // Four is the number of folders the fixture sets up, so this catches both a created and a
  // deleted one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class"), 4);
}

TEST_F(DownPagesTest, TheBrowserListsTheChannelsRowsAndReadsBadValuesAsAbsent) {
  // The keys run from d100 to d124, so they have equal length and sort alike as text and as
  // numbers.
  for (int i = 0; i < 25; ++i) download("d" + std::to_string(100 + i), "T", "item" + std::to_string(100 + i));
  f.exec("UPDATE QW_DownLoad SET Title = '<b>\"q\"</b>', Recommend = 1 WHERE DownID = 'd124'");
  PageResult root = get("Down_Main");
  EXPECT_TRUE(root.contains("FolderID=\"S\"")) << root.text;
  EXPECT_FALSE(root.contains("FolderID=\"P\""));
  EXPECT_TRUE(root.contains("src=\"../Common/DownFunction.JS\"")) << root.text;
  // The page number "abc" must be treated as if none were given, and the list still appears.
  PageResult r = get("Down_Main", {{"ID", "T"}, {"page", "abc"}, {"DisplayMode", "4"}});
  EXPECT_TRUE(r.contains("DownID=\"d124\"")) << r.text;
  EXPECT_TRUE(r.contains("ViewDown(this.DownID)")) << r.text;
  EXPECT_TRUE(r.contains("&lt;b&gt;")) << r.text;
  EXPECT_FALSE(r.contains("<b>\"q\"</b>")) << r.text;
  EXPECT_TRUE(r.contains("推荐下载")) << r.text;
  // An unknown folder and one of another channel both give a normal page with no items, not an
  // error.
  for (const Fields& q : {Fields{{"ID", "nope"}}, Fields{{"ID", "P"}}}) {
    PageResult none = get("Down_Main", q);
    EXPECT_EQ(none.status, 200) << none.text;
    EXPECT_EQ(none.text.find("DownID=\""), std::string::npos) << none.text;
  }
  // Browsing and searching have separate rights; holding the first does not open the second.
  asEditor("QWD10001");
  EXPECT_TRUE(get("Down_Main", {{"KeyWord", "item"}}).contains(kRefused)) << "a search needs QWD10011";
  asEditor("QWD10011");
  // The closing quote is left out on purpose, so any key that begins with d1 satisfies the check.
  EXPECT_TRUE(get("Down_Main", {{"KeyWord", "item"}}).contains("DownID=\"d1"));
}

TEST_F(DownPagesTest, TheLeftPanelShowsTheChannelAFolderAndAnItem) {
  download("d1", "T", "<i>one</i>");
  // Verific 0 makes this the one download waiting in the channel totals, and Popular 1 brings out
  // its badge in the item details.
  f.exec("UPDATE QW_DownLoad SET Popular = 1, Verific = 0 WHERE DownID = 'd1'");
  PageResult r = get("Down_Left");
  EXPECT_TRUE(r.contains("待审下载：<font color=red>1</font>")) << r.text;
  EXPECT_TRUE(r.contains("镜像服务器管理")) << r.text;
  EXPECT_TRUE(r.contains("Down_Param.asp")) << r.text;
  r = get("Down_Left", {{"Type", "0"}, {"ID", "T"}});
  EXPECT_TRUE(r.contains("下载栏目")) << r.text;
  r = get("Down_Left", {{"Type", "1"}, {"ID", "d1"}});
  EXPECT_TRUE(r.contains("&lt;i&gt;one&lt;/i&gt;")) << r.text;
  EXPECT_TRUE(r.contains("12.5MB")) << r.text;
  EXPECT_TRUE(r.contains("热门下载")) << r.text;
  EXPECT_TRUE(r.contains("删除这个下载")) << r.text;
  // The editor holds the right for the mirror servers but not the one for the settings, so the
  // settings address must be missing from the menu.
  asEditor("QWD20004");
  r = get("Down_Left");
  EXPECT_FALSE(r.contains("Down_Param.asp")) << "without its right the entry has no click";
}

TEST_F(DownPagesTest, TheDialogFrameFramesOnlyPagesOfTheFolder) {
  // The comment id contains "&Action=Del". It has to arrive encoded as one value, or the framed
  // page would receive an extra Action parameter. The real separator appears as "&amp;" because
  // the address stands in an attribute.
  PageResult r = get("DownFrame", {{"Url", "Down_CreateFolder.asp"}, {"FolderID", "S"}, {"CommentID", "1&Action=Del"}});
  EXPECT_TRUE(r.contains("src=\"Down_CreateFolder.asp?CommentID=1%26Action%3DDel&amp;FolderID=S")) << r.text;
  // A script address, one without a scheme, one that climbs a folder and a full address: none may
  // be framed, nor repeated anywhere in the answer.
  for (const char* url : {"javascript:alert(1)", "//evil.example/", "../x.asp", "http://x.example/a.asp"}) {
    SCOPED_TRACE(url);
    PageResult bad = get("DownFrame", {{"Url", url}});
    EXPECT_EQ(bad.text.find("<iframe"), std::string::npos) << bad.text;
    EXPECT_EQ(bad.text.find(url), std::string::npos) << bad.text;
  }
}

TEST_F(DownPagesTest, DeleteRemovesThePageButLeavesComments) {
  download("d1", "T", "one");
  download("d2", "T", "two");
  // A comment on d1 is added so that the test can show it outlives the download.
  f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID) VALUES (3, 'T', 'd1')");
  putFile(std::string(kChannelDir) + "soft/tools/d1.html");
  PageResult r = get("Down_Del", {{"DownID", "d1"}, {"DisplayMode", "1"}, {"Page", "2"}});
  // The request sends no folder, so the T in the answer has to come from the row, which must be
  // read before it is deleted.
  EXPECT_TRUE(r.contains("location.href='Down_Main.asp?ID=T&DisplayMode=1&Page=2';")) << r.text;
  EXPECT_FALSE(std::filesystem::exists(disk(std::string(kChannelDir) + "soft/tools/d1.html")));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Comment"), 1);
  // A list with one bad entry is refused as a whole, although d2 exists.
  EXPECT_TRUE(get("Down_Del", {{"DownID", "d2, x"}}).contains("参数传递出错!"));
}

TEST_F(DownPagesTest, VerifyAndPreviewByTheDownloadKey) {
  download("d1", "T", "one");
  f.exec("UPDATE QW_DownLoad SET Verific = 0 WHERE DownID = 'd1'");
  // An unverified download is turned away before the generator is called, as the empty call list
  // confirms.
  EXPECT_TRUE(get("Down_View", {{"DownID", "d1"}}).contains("对不起该下载还没有审核,所以不能浏览!"));
  EXPECT_TRUE(FakeRefresh::calls.empty());
  // The spaces around the key are dropped, so " d1 " still finds the row. The folder in the answer
  // again comes from the row.
  PageResult r = get("Down_Verific", {{"Value", "1"}, {"DownID", " d1 "}, {"DisplayMode", "3"}, {"Page", "1"}});
  EXPECT_TRUE(r.contains("location.href='Down_Main.asp?DisplayMode=3&ID=T&Page=1';")) << r.text;
  r = get("Down_View", {{"DownID", "d1"}});
  // The preview shows nothing itself: it sends the browser on to the item's static page, and the
  // row is marked as published on the way.
  EXPECT_EQ(r.status, 302) << r.text;
  EXPECT_EQ(r.header("Location").value_or(""), "http://localhost/DownLoad/soft/tools/d1.html");
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_DownLoad WHERE DownID = 'd1'"), 1);
  EXPECT_TRUE(get("Down_View", {{"DownID", "x"}}).contains("参数传递错误!"));
}

TEST_F(DownPagesTest, FolderPagesKeepToTheChannelAndBelowItsDirectory) {
  PageResult dialog = get("Down_CreateFolder", {{"FolderID", "S"}});
  EXPECT_TRUE(dialog.contains("action=\"Down_CreateFolderSave.asp\"")) << dialog.text;
  // Deleting a folder also removes its directory, so a stored path must lead below the channel's
  // own. An empty path would mean the whole channel directory, and the others start at the root or
  // climb out; "soft/../../" does so only after a harmless start.
  for (const char* dir : {"", "../x/", "/etc/", "soft/../../"}) {
    SCOPED_TRACE(dir);
    f.exec("UPDATE QW_Class SET Folder = ? WHERE ID = 'T'", {Variant(dir)});
    download("d", "T", "t");
    PageResult r = get("Down_FolderDel", {{"FolderID", "T"}});
    EXPECT_TRUE(r.contains("Delete Folder Error!")) << r.text;
    // The rows must survive as well as the files, so the path has to be checked before anything is
    // deleted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'T'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad WHERE Tid = 'T'"), 1);
    // Each pass adds the key "d" again, and DownID is unique, so the row has to go first.
    f.exec("DELETE FROM QW_DownLoad");
  }
  // Puts back a proper path, since the loop left T with the last bad one and the delete of S below
  // takes in T.
  f.exec("UPDATE QW_Class SET Folder = 'soft/tools/' WHERE ID = 'T'");
  // A file of another channel serves as a witness that the deletes below stay in their own
  // directory.
  putFile("/Picture/pics/x.html");
  get("Down_FolderDel", {{"FolderID", "P"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'P'"), 1) << "a picture folder is no folder here";
  download("d1", "T", "one");
  putFile(std::string(kChannelDir) + "soft/tools/d1.html");
  get("Down_FolderDel", {{"FolderID", "S"}});
  // Only S was named, yet T lies below it and must go too, together with its downloads and the
  // directory on disk.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID IN ('S', 'T')"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 0);
  EXPECT_FALSE(std::filesystem::exists(disk(std::string(kChannelDir) + "soft")));
  EXPECT_TRUE(std::filesystem::exists(disk("/Picture/pics/x.html")));
}

TEST_F(DownPagesTest, PasteCopiesIntoTheChannelsFoldersOnly) {
  download("d1", "T", "T1");
  // In the two lists "0" stands for nothing: paste("2", "T", "0", "d1") pastes one download and no
  // folder.
  auto paste = [&](const char* type, const char* dest, const char* folders, const char* items) {
    return get("Down_Paste", {{"PasteTypeID", type}, {"DestFolderID", dest}, {"SourceFolderID", "T"},
                              {"FolderID", folders}, {"ContentID", items}, {"DisplayMode", "1"}, {"Page", "1"}});
  };
  for (const char* dest : {"P", "A", "nope"})
    EXPECT_TRUE(paste("2", dest, "0", "d1").contains("参数传递出错!")) << dest;
  // Type 3 is no known kind of paste and is refused even with a good destination and item.
  EXPECT_TRUE(paste("3", "T", "0", "d1").contains("非法操作!"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad"), 1);
  // The same paste is run twice to meet a taken title: the first copy gets the plain prefix, the
  // second a number in it.
  paste("2", "T", "0", "d1");
  paste("2", "T", "0", "d1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad WHERE Title = '复制 T1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad WHERE Title = '复制(1) T1'"), 1);
  // The original and its two copies make three, which also shows that the size column is copied.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_DownLoad WHERE DownSize = '12.5MB'"), 3);
  // T already lies in S, so its copy meets an existing directory name and becomes "soft/tools_1/".
  paste("2", "S", "T", "0");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE TN = 'S' AND Folder = 'soft/tools_1/'"), 1);
}

}  // namespace
}  // namespace qw::download::test
