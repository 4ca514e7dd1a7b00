/*
 * Sends cut (type 1) and copy (type 2) requests to the paste page and reads the folder and article
 * tables afterwards. A folder's place is stored several times over: the parent in TN, the chain of
 * IDs in TS, the depth in TJ and the directory path in Folder. A paste must keep these in step for
 * the folder and its descendants, which is what most checks compare. The last two tests make the
 * database refuse a write, to see what a failed paste leaves behind.
 */
#include "article/items/ArticlePageTest.h"

namespace qw::article::test {
namespace {

class PasteTest : public ArticlePageTest {
 protected:
  // DisplayMode and Page go along because a successful paste redirects to the browser with both
  // values. A "0" as folders or items stands for an empty selection.
  PageResult paste(const std::string& type, const std::string& dest, const std::string& folders,
                   const std::string& items, const std::string& source = "A") {
    return get("Article_Paste", {{"PasteTypeID", type}, {"DestFolderID", dest}, {"SourceFolderID", source},
                                 {"FolderID", folders}, {"ContentID", items}, {"DisplayMode", "1"}, {"Page", "1"}});
  }
  // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
  // literal from the test; the ID is bound.
  std::string col(const std::string& column, const std::string& id) {
    return f.scalar("SELECT " + column + " FROM QW_Class WHERE ID = ?", {Variant(id)}).text();
  }
  // Folders marked as deleted are counted too, as there is no filter on DelTF.
  long long rows() { return count("SELECT COUNT(*) FROM QW_Class") + count("SELECT COUNT(*) FROM QW_Article"); }
};

TEST_F(PasteTest, RefusalsChangeNothing) {
  folder("A2", "A1", "a2", 1);
  folder("B1", "B", "A1", 1);  // B holds a folder with A1's directory name
  // The display name is changed so that B1 and A1 share nothing but the directory name, which must
  // be enough for the refusal.
  f.exec("UPDATE QW_Class SET FolderName = 'other' WHERE ID = 'B1'");
  article("n1", "A", "t");
  const long long before = rows();
  const struct {
    const char* type;
    const char* dest;
    const char* folders;
    const char* message;
  } cases[] = {
      {"0", "B", "A1", "参数传递出错!"},
      {"1", "0", "A1", "参数传递出错!"},
      {"1", "", "A1", "参数传递出错!"},
      {"3", "B", "A1", "非法操作!"},
      {"x", "B", "A1", "非法操作!"},
      {"1", "P", "A1", "参数传递出错!"},   // a folder of the picture channel
      {"2", "B", "P", "参数传递出错!"},
      {"1", "gone", "A1", "参数传递出错!"},
      {"1", "A1", "A1", "无法剪切:目标目录和源目录相同!"},
      {"1", "A2", "A", "无法剪切:目标目录是源目录的子目录!"},
      {"2", "A2", "A1", "无法复制:目标目录是源目录的子目录!"},
      {"1", "B", "A1", "操作失败,存在相同目录名称!"},  // the same directory in B
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.dest + " " + c.folders);
    PageResult r = paste(c.type, c.dest, c.folders, "'n1'");
    EXPECT_TRUE(r.contains(c.message)) << r.text;
    EXPECT_EQ(rows(), before);
    // A cut leaves the row count as it was, so the parent of A1 and the folder of n1 are compared
    // as well.
    EXPECT_EQ(col("TN", "A1"), "A");
    EXPECT_EQ(f.scalar("SELECT Tid FROM QW_Article WHERE NewsID = 'n1'").text(), "A");
  }
  // This comes last because the cases above need the rights of the first login to get as far as
  // their own messages.
  asEditor("QWA10014");
  EXPECT_TRUE(paste("1", "B", "A1", "0").contains(kRefused));
}

TEST_F(PasteTest, ACutMovesTheSubtreeAndTheItems) {
  folder("A2", "A1", "a2", 1);
  folder("E", "B", "e", 1);
  article("n1", "A", "t1");
  article("n2", "A", "t2");
  f.exec("UPDATE QW_Class SET DelTF = 1 WHERE ID = 'A2'");
  // The item list holds two real articles, an unknown ID and a stray quote; the two real ones must
  // still move.
  PageResult r = paste("1", "E", "A1", "n1,n2,nothing','x");
  EXPECT_TRUE(r.contains("location.href='Article_main.asp?ID=E&DisplayMode=1&Page=1'")) << r.text;
  EXPECT_EQ(col("TN", "A1"), "E");
  // The part of the chain above A1 is replaced: "A,A1," becomes "B,E,A1," and the depth goes from
  // 2 to 3. A2 below it gets the same new beginning and goes from 3 to 4, but its parent stays A1.
  EXPECT_EQ(col("TS", "A1"), "B,E,A1,");
  EXPECT_EQ(col("TJ", "A1"), "3");
  EXPECT_EQ(col("Folder", "A1"), "B/e/A1/");
  EXPECT_EQ(col("TS", "A2"), "B,E,A1,A2,");  // a deleted folder moves along
  EXPECT_EQ(col("TJ", "A2"), "4");
  EXPECT_EQ(col("Folder", "A2"), "B/e/A1/a2/");
  EXPECT_EQ(col("TN", "A2"), "A1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = 'E'"), 2);
  // Into the folder the items came from: nothing moves.
  paste("1", "A", "0", "n1", "A");
  // n1 lies in E by now, so a cut that went ahead would bring this count down to 1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = 'E'"), 2);
}

TEST_F(PasteTest, CopiesOfAnArticleIntoItsFolderAreNumbered) {
  article("n1", "A1", "T");
  // Twelve copies run from the plain prefix through (1) to (11). Going past 9 shows that the
  // numbering also works with two digits.
  for (int i = 0; i < 12; ++i) paste("2", "A1", "0", "n1", "A1");
  for (const char* title : {"复制 T", "复制(1) T", "复制(2) T", "复制(10) T", "复制(11) T"})
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Title = ?", {Variant(title)}), 1) << title;
  auto copy = f.query("SELECT NewsID, Fname, Verific, RefreshTF FROM QW_Article WHERE Title = '复制 T'");
  EXPECT_NE(copy->field(0).text(), "n1");
  EXPECT_EQ(copy->field(1).text().size(), 20u);  // 15 digits and ".html"
  EXPECT_EQ(copy->field(2).lng(), 1);
}

TEST_F(PasteTest, ACopiedFolderGetsANewNameADirectoryOfItsOwnAndItsLiveSubtree) {
  folder("A2", "A1", "a2", 1);
  folder("A3", "A1", "a3", 1);
  f.exec("UPDATE QW_Class SET DelTF = 1 WHERE ID = 'A3'");
  article("n1", "A1", "one");
  article("n2", "A2", "two");
  // Copying twice into the folder that already holds A1 forces a new name and directory each time:
  // A1_1, then A1_2. Ordering by Folder below reads them in that sequence.
  paste("2", "A", "A1", "0");
  paste("2", "A", "A1", "0");
  auto copies = f.query("SELECT ID, FolderName, Folder, TS, TJ FROM QW_Class WHERE TN = 'A' AND ID <> 'A1' "
                        "ORDER BY Folder");
  ASSERT_FALSE(copies->eof());
  EXPECT_EQ(copies->field(1).text(), "复制 folder A1");
  EXPECT_EQ(copies->field(2).text(), "A/A1_1/");
  const std::string firstId = copies->field(0).text();
  EXPECT_EQ(copies->field(3).text(), "A," + firstId + ",");
  EXPECT_EQ(copies->field(4).lng(), 2);
  copies->moveNext();
  ASSERT_FALSE(copies->eof());
  EXPECT_EQ(copies->field(1).text(), "复制(1) folder A1");
  EXPECT_EQ(copies->field(2).text(), "A/A1_2/");
  auto sub = f.query("SELECT ID, FolderName, Folder, TJ FROM QW_Class WHERE TN = ?", {Variant(firstId)});
  ASSERT_FALSE(sub->eof());
  // The sub-folder keeps its name and directory, since nothing in the new parent clashes with
  // them. Its path and depth are rebuilt under the copy.
  EXPECT_EQ(sub->field(1).text(), "folder a2");  // the deleted A3 stays behind
  EXPECT_EQ(sub->field(2).text(), "A/A1_1/a2/");
  EXPECT_EQ(sub->field(3).lng(), 3);
  sub->moveNext();
  EXPECT_TRUE(sub->eof());
  // An article that comes along inside a copied folder keeps its title, unlike one copied into its
  // own folder.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = ? AND Title = 'one'", {Variant(firstId)}), 1);
}

}  // namespace
}  // namespace qw::article::test

namespace qw::article::test {
namespace {

TEST_F(PasteTest, ACopyListsWhatFailedAndCopiesNothingBelowAFolderWithoutARow) {
  folder("X", "A", "x", 1);
  folder("X1", "X", "x1", 1);
  article("n1", "X", "in x");
  article("n2", "X1", "in x1");
  f.exec("UPDATE QW_Class SET FolderName = 'boom' WHERE ID = 'X'");
  // The rule matches the exact name: B has no folder called 'boom', so the copy is inserted
  // without a prefix and is refused.
  f.refuseWrites("refuse_folder", "INSERT", "QW_Class", "NEW.FolderName = 'boom'", "no");
  const long long before = rows();
  PageResult r = paste("2", "B", "X", "0");
  EXPECT_TRUE(r.contains("以下项目复制失败:")) << r.text;
  EXPECT_TRUE(r.contains("boom"));
  EXPECT_TRUE(r.contains("Article_main.asp?ID=B"));
  // X1, n1 and n2 would have no copied parent to belong to, so the number of rows must not change
  // at all.
  EXPECT_EQ(rows(), before);
}

TEST_F(PasteTest, ACutThatFailsHalfWayLeavesTheSubtreeAsItWas) {
  folder("A2", "A1", "a2", 1);
  // The refusal strikes at the child, when the row of A1 may already have been changed. A1 keeping
  // its old chain, parent and directory shows that the move is undone as a whole. Unlike a copy,
  // which lists its failures, a cut ends with status 500.
  f.refuseWrites("refuse_move", "UPDATE", "QW_Class", "OLD.ID = 'A2'", "no");
  PageResult r = paste("1", "B", "A1", "0");
  EXPECT_EQ(r.status, 500);
  EXPECT_EQ(col("TS", "A1"), "A,A1,");
  EXPECT_EQ(col("TN", "A1"), "A");
  EXPECT_EQ(col("Folder", "A1"), "A/A1/");
}

}  // namespace
}  // namespace qw::article::test
