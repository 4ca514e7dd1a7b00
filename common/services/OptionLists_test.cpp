/*
 * Checks the channel, folder and topic lists by writing rows through the fixture, calling the
 * members by name through Common and comparing the returned markup. The fixture already holds the
 * channels; folders and topics are added by each test that needs them. Prefix drawing is also
 * tested directly, without the database. Several cases pin down the edges between an empty text,
 * an empty Variant and a thrown error, which a calling page can tell apart.
 */
#include "common/services/OptionLists.h"

#include <gtest/gtest.h>

#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::Common;
using qw::common::OptionLists;
using qw::test::SiteFixture;

namespace {

// Repeated here as literals so that the expected text does not follow a change in the code under
// test.
const std::string kBar = "&nbsp;&nbsp;│";
const std::string kBranch = "&nbsp;&nbsp;├ ";
const std::string kLast = "&nbsp;&nbsp;└ ";

// The page is made from the fixture and Common from both, and members are initialised in the order
// they are declared, so that order matters.
struct OptionListsTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);

  // Parent link and depth are stored as separate values and not checked against each other, which
  // lets the cycle test build a top folder that also has a parent.
  void folder(const char* id, const char* name, const char* parent, int depth, int order, int channel = 1) {
    f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, TN, TJ, FolderOrder) VALUES (?, ?, ?, ?, ?, ?)",
           {id, channel, name, parent, depth, order});
  }
  void special(const char* id, const char* name, int channel, const char* folderId) {
    f.exec("INSERT INTO QW_Special (ID, ChannelID, SpecialName, FolderID) VALUES (?, ?, ?, ?)",
           {id, channel, name, folderId});
  }
  // Top folder A with children A1 and A2; A2 has the child B. Top folder C
  // comes after A by its order although it is inserted first.
  void sampleTree() {
    folder("C", "丙", "0", 1, 2);
    folder("A", "甲", "0", 1, 1);
    folder("A2", "甲二", "A", 2, 2);
    folder("A1", "甲一", "A", 2, 1);
    folder("B", "乙", "A2", 3, 1);
    // P belongs to channel 2 and must stay out of the lists for channel 1.
    folder("P", "图", "0", 1, 1, 2);
  }
};

TEST_F(OptionListsTest, ChannelListOffersTheOpenChannels) {
  // The choice is passed as the text "2" and still marks the channel stored as a number.
  std::string list = c.call("ReturnChannelList", "2", false).str();
  EXPECT_EQ(list,
            "<select name='ChannelID' style='width:200;border-style: solid; border-width: 1'>"
            "<option value=1>文章中心</option><option selected value=2>图片中心</option>"
            "<option value=3>下载中心</option></Select>");
  // Nothing matches: no option is marked; only the boolean true disables.
  for (Variant disabled : {Variant(false), Variant("true"), Variant(1), Variant()}) {
    // 9 is no channel, so whatever counts as not disabled must still give the full list without a
    // mark.
    list = c.call("ReturnChannelList", 9, disabled).str();
    EXPECT_EQ(list.find("selected"), std::string::npos) << disabled.text();
    EXPECT_NE(list.find("<option value=3>"), std::string::npos) << disabled.text();
  }
}

TEST_F(OptionListsTest, DisabledChannelListShowsOnlyTheChosenChannel) {
  EXPECT_EQ(c.call("ReturnChannelList", 3, true).str(),
            "<input type='text' name='ChannelValue' value='下载中心' disabled=true "
            "style='width:200;border-style: solid; border-width: 1'><input type='hidden' name='ChannelID' value='3'>");
  // The shop channel is closed: never shown, even when asked for.
  EXPECT_EQ(c.call("ReturnChannelList", 4, true).str(), "");
  EXPECT_EQ(c.call("ReturnChannelList", 4, false).str().find("商城"), std::string::npos);
  // With every channel closed the result is an empty Variant, whereas the closed channel above
  // gave an empty text.
  f.exec("UPDATE QW_Channel SET ChannelStatus = 0");
  EXPECT_TRUE(c.call("ReturnChannelList", 1, false).isEmpty());
}

TEST_F(OptionListsTest, ChannelNamesAreEncoded) {
  f.exec("UPDATE QW_Channel SET ChannelName = ? WHERE ChannelID = 1", {"<b>'文章'</b>"});
  // The same name is checked in both places it can stand: as the text of an option and inside the
  // quoted value of the disabled box.
  EXPECT_NE(c.call("ReturnChannelList", 1, false).str().find(">&lt;b&gt;&#39;文章&#39;&lt;/b&gt;</option>"),
            std::string::npos);
  std::string box = c.call("ReturnChannelList", 1, true).str();
  EXPECT_NE(box.find("value='&lt;b&gt;&#39;文章&#39;&lt;/b&gt;'"), std::string::npos) << box;
}

TEST_F(OptionListsTest, TreeListsTopFoldersEachFollowedByItsSubTree) {
  sampleTree();
  // A has order 1 and C order 2, so A comes first with its whole sub-tree before C. A2 is the last
  // child of A, and B below it gets a bar for that level and then its own branch.
  EXPECT_EQ(c.call("ReturnTree", "0", 1).str(),
            "<option value='A'>甲 </option>"
            "<option value='A1'>" + kBranch + "甲一</option>"
            "<option value='A2'>" + kLast + "甲二</option>"
            "<option value='B'>" + kBar + kLast + "乙</option>"
            "<option value='C'>丙 </option>");
  // Channel 2 given as text finds P, and channel 3, which has no folders, gives an empty text.
  EXPECT_EQ(c.call("ReturnTree", "", "2").str(), "<option value='P'>图 </option>");
  EXPECT_EQ(c.call("ReturnTree", "0", 3).str(), "");
  // A channel that is not a number reads nothing.
  f.application().values().remove("ConnStr");
  EXPECT_EQ(c.call("ReturnTree", "0", "abc").str(), "");
  // The same call with a valid channel throws, which proves that the database is out of reach and
  // that the call before it never asked for it.
  EXPECT_THROW(c.call("ReturnTree", "0", 1), qw::Error);
}

TEST_F(OptionListsTest, TreeMarksTheChosenFolderWhereverItLies) {
  sampleTree();
  struct Case { const char* mark; std::string want; } cases[] = {
      {" B ", "<option selected value='B'>" + kBar + kLast + "乙</option>"},
      {"A", "<option selected value='A'>甲</option>"},  // a marked top folder has no blank before its end tag
  };
  for (auto& k : cases) {
    std::string tree = c.call("ReturnTree", k.mark, 1).str();
    EXPECT_NE(tree.find(k.want), std::string::npos) << k.mark << "\n" << tree;
    // The first and the last match being the same means that exactly one option is marked, as the
    // check above has already found one.
    EXPECT_EQ(tree.find("selected"), tree.rfind("selected")) << k.mark;
  }
  // Marking compares IDs exactly, so a lower-case b leaves folder B unmarked.
  EXPECT_EQ(c.call("ReturnTree", "b", 1).str().find("selected"), std::string::npos);
}

TEST_F(OptionListsTest, PrefixesDrawAncestorBarsAndTheOwnBranch) {
  // Depths 0 and 1 give no prefix, whether last or not. From depth 2 on there is one branch, with
  // depth - 2 bars before it: none at 2, one at 3, two at 4.
  struct Case { long depth; bool last; std::string want; } cases[] = {
      {0, true, ""}, {1, false, ""}, {2, false, kBranch}, {2, true, kLast},
      {3, false, kBar + kBranch}, {4, true, kBar + kBar + kLast},
  };
  for (auto& k : cases) EXPECT_EQ(OptionLists::treePrefix(k.depth, k.last), k.want) << k.depth;

  folder("T", "顶", "0", 1, 1);
  for (const char* id : {"S1", "S2", "S3"}) folder(id, id, "T", 2, 1);
  // Only the third sibling gets the closing branch, and the chosen one in the middle keeps its
  // normal prefix.
  std::string list = c.call("ReturnSubList", "T", "S2").str();
  EXPECT_EQ(list, "<option value='S1'>" + kBranch + "S1</option><option selected value='S2'>" + kBranch +
                      "S2</option><option value='S3'>" + kLast + "S3</option>");
  // A folder without children gives an empty text.
  EXPECT_EQ(c.call("ReturnSubList", "S1", "0").str(), "");
}

TEST_F(OptionListsTest, ACycleInTheParentLinksEndsAtTheFolderAlreadyOnThePath) {
  // T -> C1 -> C2 -> T, with T still a top folder by its depth.
  folder("T", "顶", "C2", 1, 1);
  folder("C1", "一", "T", 2, 1);
  folder("C2", "二", "C1", 3, 1);
  // T is listed because its depth is 1, although its parent is C2. Below C2 the walk meets T
  // again, finds it on the path and stops, so each folder appears once.
  EXPECT_EQ(c.call("ReturnTree", "0", 1).str(),
            "<option value='T'>顶 </option><option value='C1'>" + kLast + "一</option><option value='C2'>" + kBar +
                kLast + "二</option>");
  // Two folders that name each other, and one that names itself.
  folder("X", "X", "Y", 2, 1);
  folder("Y", "Y", "X", 2, 2);
  folder("S", "S", "S", 2, 1);
  // Y is the child of X and is listed; its own child X is the starting folder and is dropped. S
  // has only itself as a child, so nothing remains.
  EXPECT_EQ(c.call("ReturnSubList", "X", "").str(), "<option value='Y'>" + kLast + "Y</option>");
  EXPECT_EQ(c.call("ReturnSubList", "S", "").str(), "");
}

TEST_F(OptionListsTest, FolderNamesAndIdsAreEncoded) {
  // The apostrophe is encoded only in the written value. The children are looked up by the raw ID,
  // or K would not be found below this folder.
  folder("T'1", "<i>顶</i>", "0", 1, 1);
  folder("K", "a&b", "T'1", 2, 1);
  EXPECT_EQ(c.call("ReturnTree", "", 1).str(),
            "<option value='T&#39;1'>&lt;i&gt;顶&lt;/i&gt; </option><option value='K'>" + kLast + "a&amp;b</option>");
}

TEST_F(OptionListsTest, SpecialsFollowTheChannelAndFolderFilters) {
  special("S1", " 春节 ", 1, "F1");
  special("S2", "国庆", 1, "F2");
  special("S3", "风景", 2, "P1");
  // A channel matches as number or text, a folder of "0" or "" does not filter, and an empty
  // channel lists the topics of all channels. Text that only begins with a number is no number and
  // gives an empty list.
  struct Case { Variant channel; const char* folder; const char* want; } cases[] = {
      {Variant(1), "0", "S1 S2"},   {Variant("1"), "", "S1 S2"}, {Variant(1), "F2", "S2"},
      {Variant(""), "0", "S1 S2 S3"}, {Variant(""), "P1", "S3"}, {Variant(2), "F1", ""},
      {Variant("1 or 1=1"), "", ""},
  };
  for (auto& k : cases) {
    std::string list = c.call("ReturnSpecial", "", k.channel, k.folder).str();
    std::string ids;
    // "value=" is 6 characters long and the next two are taken as the ID, so the topics in this
    // test need IDs of two characters.
    for (size_t at = list.find("value="); at != std::string::npos; at = list.find("value=", at + 1))
      ids += (ids.empty() ? "" : " ") + list.substr(at + 6, 2);
    EXPECT_EQ(ids, k.want) << k.channel.text() << "/" << k.folder;
  }
  // The blank before the mark and those around the stored name are both trimmed.
  EXPECT_EQ(c.call("ReturnSpecial", " S1", 1, "F1").str(), "<Option value=S1 Selected>春节</Option>");
  // S2 exists but lies in folder F2, so it is not listed and nothing is marked.
  EXPECT_EQ(c.call("ReturnSpecial", "S2", 1, "F1").str(), "<Option value=S1>春节</Option>");
}

TEST_F(OptionListsTest, SpecialsAreListedInTheOrderTheyWereAdded) {
  // Neither key nor name order; a topic added after a delete comes last.
  special("S3", "甲", 1, "F");
  special("S1", "乙", 1, "F");
  special("S4", "丙", 1, "F");
  f.exec("DELETE FROM QW_Special WHERE ID = 'S4'");
  special("S2", "丁", 1, "F");
  // Key order would give S1, S2, S3; the expected list keeps the order of the inserts and closes
  // the gap left by S4.
  EXPECT_EQ(c.call("ReturnSpecial", "", 1, "F").str(),
            "<Option value=S3>甲</Option><Option value=S1>乙</Option><Option value=S2>丁</Option>");
}

TEST_F(OptionListsTest, SpecialValuesCannotLeaveTheirUnquotedAttribute) {
  // Written raw without quotes, the value would end after "a" and "b=c" would be read as an
  // attribute of its own.
  special("a b=c", "<x>", 1, "F");
  EXPECT_EQ(c.call("ReturnSpecial", "", 1, "F").str(), "<Option value=a&#32;b&#61;c>&lt;x&gt;</Option>");
}

}  // namespace
