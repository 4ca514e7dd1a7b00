/*
 * Runs the delete page against a test site and checks the script it returns, the rows left and the
 * files on disk. Each test arranges folders, labels or snippets through the fixture's helpers,
 * calls the page with an ID list and counts what remains. Folders meant to survive are set beside
 * the doomed ones, so a deletion that reaches too far shows up as a wrong count.
 */
#include "template/templates/LabelFolderDel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "template/templates/LabelPageTest.h"

using qw::Variant;
using qw::tmpl::test::has;
namespace fs = std::filesystem;

namespace {

struct LabelFolderDelTest : qw::tmpl::test::LabelPageTest {
  qw::test::PageResult del(const std::string& ids) { return get("LabelFolderDel", {{"ID", ids}}); }
  long long folders() { return rows("SELECT COUNT(*) FROM QW_LabelFolder"); }
  long long labels() { return rows("SELECT COUNT(*) FROM QW_Label"); }
  // Puts a real file under the site root, creating its directory first, and returns the path so a
  // test can look for it after the deletion.
  fs::path file(const std::string& sitePath) {
    fs::path p = f.siteRoot() / sitePath;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "document.write('x');";
    return p;
  }
};

// Three levels are used so that a deletion stopping at direct children would fail.
TEST_F(LabelFolderDelTest, ALabelFolderGoesWithItsSubtreeAndEveryLabelFiledInIt) {
  for (int type : {0, 1}) {
    const std::string top = addFolder("T" + std::to_string(type), type);
    const std::string sub = addFolder("S" + std::to_string(type), type, top);
    const std::string deep = addFolder("D" + std::to_string(type), type, sub);
    const std::string keep = addFolder("K" + std::to_string(type), type);
    addLabel("a" + std::to_string(type), type, top);
    addLabel("b" + std::to_string(type), type, sub);
    addLabel("c" + std::to_string(type), type, deep);
    addLabel("k" + std::to_string(type), type, keep);
    auto r = del(top);
    EXPECT_EQ(r.text, "<script>location.href='Label_Main.asp?LabelType=" + std::to_string(type) + "&Folderid=0'</script>");
    // Only the "K" folder of this type is left. The count is filtered by type because the first
    // pass leaves its own "K" folder behind for the second.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_LabelFolder WHERE FolderType = ?", {Variant(type)}), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_Label WHERE LabelType = ?", {Variant(type)}), 1)
        << "the labels of the sub-folders go too";
  }
}

TEST_F(LabelFolderDelTest, ASnippetFolderTakesItsRecordsAndTheirFilesButNothingOutsideTheSnippetFolder) {
  const std::string top = addFolder("JS", 3), sub = addFolder("JS子", 3, top);
  const std::string ggId = addSnippet("gg", 1, top, "gg.js");
  // Article a1 lists the snippet between two others, while a2 holds a token that merely ends in
  // the same digits; a plain text replacement would damage a2.
  f.exec("INSERT INTO QW_Article (NewsID, JSID) VALUES ('a1', ?), ('a2', ?)",
         {Variant("1," + ggId + ",2,"), Variant("9" + ggId + ",")});
  addSnippet("sub", 1, sub, "sub.js");
  addSnippet("esc", 1, sub, "../escape.js");
  // The third file lies at the place "../escape.js" would reach from the snippet folder, so its
  // survival proves that the stored name was not followed.
  const fs::path gg = file("JSFiles/gg.js"), subFile = file("JSFiles/sub.js"), outside = file("escape.js");
  const std::string keep = addFolder("JS保留", 2);
  addSnippet("k", 0, keep, "k.js");
  const fs::path kept = file("JSFiles/k.js");

  auto r = del(top);
  // The folder type is 3, which the page reports as JSType 1, and the parent of a top folder is
  // "0".
  EXPECT_EQ(r.text, "<script>location.href='JS_Main.asp?JSType=1&Folderid=0'</script>");
  EXPECT_FALSE(fs::exists(gg));
  EXPECT_FALSE(fs::exists(subFile)) << "a sub-folder's snippet file goes too";
  EXPECT_TRUE(fs::exists(outside)) << "a stored name with a parent step deletes no file";
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_JSFile"), 1);
  EXPECT_EQ(folders(), 1);
  EXPECT_EQ(f.scalar("SELECT JSID FROM QW_Article WHERE NewsID = 'a1'").text(), "1,2,")
      << "the articles no longer list the deleted snippet";
  EXPECT_EQ(f.scalar("SELECT JSID FROM QW_Article WHERE NewsID = 'a2'").text(), "9" + ggId + ",")
      << "a longer token is another snippet's";
}

TEST_F(LabelFolderDelTest, EachFoldersRightIsTestedAndTheAnswerFollowsTheLastFound) {
  const std::string free = addFolder("自由", 1), function = addFolder("函数", 0), js = addFolder("JS", 2);
  const std::string freeSub = addFolder("自由子", 1, free);
  addLabel("f", 1, free);
  // Four parts: "nope" finds nothing, the next two are deleted, and the last keeps its leading
  // blank and finds nothing. The answer therefore follows the snippet folder of type 2, giving
  // JSType=0, and two folders remain.
  EXPECT_EQ(del("nope," + freeSub + "," + js + ", " + free).text,
            "<script>location.href='JS_Main.asp?JSType=0&Folderid=0'</script>")
      << "parts are not trimmed: \" " + free + "\" names no folder";
  EXPECT_EQ(folders(), 2);

  // This editor may delete type 1 but not type 0, so the list succeeds at its first ID and is
  // refused at the second.
  asEditor("QWTemplatePower,QWTL10002");
  EXPECT_TRUE(has(del(free + "," + function), "你没有此项操作的权限"));
  EXPECT_EQ(folders(), 1) << "the free folder went before the refusal";
  EXPECT_EQ(labels(), 0);
  // Holding one folder right is enough to pass the first test, so an unknown ID leads back instead
  // of to a refusal.
  EXPECT_EQ(del("nope").text, "<script>history.back();</script>");
  asEditor("QWTemplatePower");
  EXPECT_TRUE(has(del(function), "你没有此项操作的权限"));
  EXPECT_EQ(folders(), 1);
}

TEST_F(LabelFolderDelTest, AFolderMovedAwayStaysWhenItsFormerParentGoes) {
  const std::string a = addFolder("A", 1), b = addFolder("B", 1, a), c = addFolder("C", 1, b);
  const std::string other = addFolder("O", 1);
  // The move goes through the edit page rather than a direct update, so the deletion works on the
  // chains that page really writes.
  post("LabelFolder", {{"Action", "EditOk"}, {"FolderID", b}, {"FolderName", "B"}, {"Descript", ""},
                            {"ParentID", other}});
  auto r = del(a);
  EXPECT_EQ(r.text, "<script>location.href='Label_Main.asp?LabelType=1&Folderid=0'</script>");
  // B and C now hang below O, and deleting A must no longer reach them.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM QW_LabelFolder WHERE ID IN (?, ?, ?)", {Variant(b), Variant(c), Variant(other)}), 3);
  // C goes along with B, and the redirect names O, the parent B was given by the move.
  EXPECT_EQ(del(b).text, "<script>location.href='Label_Main.asp?LabelType=1&Folderid=" + other + "'</script>");
  EXPECT_EQ(folders(), 1);
}

}  // namespace
