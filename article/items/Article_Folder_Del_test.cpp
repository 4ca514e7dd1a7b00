/*
 * Checks what deleting folders removes from the database and the disk, and what it must leave
 * alone. Each test seeds folders, articles or files, calls remove() with a list of ids, then
 * counts rows and looks for directories. The cases cover a whole tree, directories outside the
 * channel, lists with unusable ids, and the separate rights for top folders and subfolders.
 */
#include "article/items/ArticlePageTest.h"

namespace qw::article::test {
namespace {

class FolderDeleteTest : public ArticlePageTest {
 protected:
  // DisplayMode 2 and Page 3 are fixed here so that the tests can find them again in the address
  // the reply goes back to.
  PageResult remove(const std::string& ids) {
    return get("Article_Folder_Del", {{"FolderID", ids}, {"DisplayMode", "2"}, {"Page", "3"}});
  }
};

TEST_F(FolderDeleteTest, ATopFolderGoesWithItsTreeArticlesCommentsTopicsAndDirectory) {
  // A2 lies two levels below A, so the test fails if only direct children are deleted.
  folder("A2", "A1", "a2", 1);
  article("n1", "A1", "one");
  article("n2", "A2", "two");
  article("n3", "B", "kept");
  // Only the first comment is in channel 1 and inside the deleted tree, so two of the three must
  // remain.
  f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID) VALUES (1, 'A2', 'n2'), (2, 'A2', 'x'), (1, 'B', 'n3')");
  f.exec("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID) VALUES ('s1', 'topic', 1, 'A'), "
         "('s2', 'other', 1, 'B')");
  putFile("/Article/A/A1/n1.html");
  putFile("/Article/B/n3.html");
  PageResult r = remove("A");
  EXPECT_TRUE(r.contains("location.href='Article_Main.asp?DisplayMode=2&Page=3&id=0'")) << r.text;
  EXPECT_TRUE(r.contains("Article_Left.asp?Type=-1&ID=0"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID IN ('A', 'A1', 'A2')"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Comment"), 2);  // the picture channel's and folder B's stay
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), 1);
  EXPECT_FALSE(std::filesystem::exists(disk("/Article/A")));
  EXPECT_TRUE(std::filesystem::exists(disk("/Article/B/n3.html")));
}

TEST_F(FolderDeleteTest, AFolderWhoseDirectoryIsNotBelowTheChannelDirectoryIsRefusedWithNothingDeleted) {
  // An empty directory would mean the channel directory itself, "../x/" climbs out at once,
  // "/etc/" is absolute, and "A/../../" goes down one level and up two.
  for (const char* dir : {"", "../x/", "/etc/", "A/../../"}) {
    SCOPED_TRACE(dir);
    f.exec("UPDATE QW_Class SET Folder = ? WHERE ID = 'B'", {Variant(dir)});
    article("n", "B", "t");
    PageResult r = remove("B");
    EXPECT_TRUE(r.contains("Delete Folder Error!")) << r.text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'B'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = 'B'"), 1);
    // Each round adds one article to B, so the table is emptied to keep the expected count at 1.
    f.exec("DELETE FROM QW_Article");
  }
  EXPECT_TRUE(std::filesystem::exists(f.siteRoot()));
}

TEST_F(FolderDeleteTest, TheChannelDirectorySettingAndTheListOfIds) {
  // The setting is written with a slash at both ends; the deletion must still find /Article/B and
  // must leave /Article itself in place.
  f.exec("UPDATE QW_Config SET ArticleDir = '/Article/'");
  putFile("/Article/B/x.html");
  PageResult r = remove("A1, B");  // " B" is no folder
  // The reply returns to A, the parent of the one folder that was deleted.
  EXPECT_TRUE(r.contains("&id=A'")) << r.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'A1'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'B'"), 1);
  remove("B");
  EXPECT_FALSE(std::filesystem::exists(disk("/Article/B")));
  EXPECT_TRUE(std::filesystem::exists(disk("/Article")));
  // No folder was found, so there is no parent to return to and the id stays empty.
  EXPECT_TRUE(remove("P").contains("&id='"));  // a picture folder is no folder of this channel
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'P'"), 1);
}

TEST_F(FolderDeleteTest, EachLevelHasItsRight) {
  // QWA10006 covers the subfolder A1 but not the top folder B. A1 is deleted before B is refused,
  // and that deletion stands.
  asEditor("QWA10006");
  PageResult top = remove("A1,B");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'A1'"), 0);
  EXPECT_TRUE(top.contains(kRefused)) << top.text;
  EXPECT_TRUE(top.contains("Article_Main.asp?DisplayMode=2&Page=3&id=0"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Class WHERE ID = 'B'"), 1);
}

}  // namespace
}  // namespace qw::article::test
