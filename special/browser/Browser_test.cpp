// The special-topic browser, its tree and the dialog frame.
#include "special/TopicPageTest.h"

namespace qw::special::test {
namespace {

TEST_F(TopicPageTest, BrowserShowsTopicsArticlesAndSearches) {
  topic("1", "春节特辑", "spring");
  topic("2", "other", "other", "P");
  article("N1", "1");
  article("N2", "1", 1);
  f.exec("UPDATE QW_Special SET SpecialNote = 'note of 2' WHERE ID = '2'");

  // "abc" is no whole number, so the listing falls back to page 1.
  PageResult folder = run("Special_Main", {{"FolderID", "A"}, {"page", "abc"}});
  EXPECT_TRUE(folder.contains("SpecialID=\"1\" SpecialName=\"春节特辑\"")) << folder.text;
  EXPECT_FALSE(folder.contains("SpecialID=\"2\""));
  EXPECT_TRUE(folder.contains("var Page='1'"));
  EXPECT_TRUE(folder.contains("name=\"CreateFolder\" value=\"添加专题\" title=\"添加专题\" onclick=\"CreateFolder();\">"));

  // With no FolderID the page lists folder "0", which neither topic is in. No topic is open
  // either, so the button that goes up a level is disabled.
  PageResult none = run("Special_Main", {{"page", "0"}});
  EXPECT_FALSE(none.contains("SpecialID=\"")) << "folder 0 holds no topic";
  EXPECT_TRUE(none.contains("value=\"回上一级\" title=\"返回上一级\" onclick=\"ChangeUp();\" disabled"));

  PageResult inTopic = run("Special_Main", {{"SpecialID", "1"}});
  EXPECT_TRUE(inTopic.contains("ArticleID=\"N1\""));
  EXPECT_FALSE(inTopic.contains("ArticleID=\"N2\"")) << "deleted-marked articles are left out";
  // article() sets neither PicNews nor Verific, so the icon is the plain one with suffix 0.
  EXPECT_TRUE(inTopic.contains("../Images/Folder/TheWordNews0.gif"));

  // A search names its keyword, escaped in the script and the header.
  PageResult search = run("Special_Main", {{"KeyWord", "';alert(1);//"}, {"SearchType", "0"}});
  // In the script the quote gets a backslash, so the string literal goes on to the real end of the
  // keyword. In the header it becomes a character reference, and either the decimal or the
  // hexadecimal spelling passes.
  EXPECT_TRUE(search.contains("var KeyWord='\\';alert(1);//';")) << search.text;
  EXPECT_TRUE(search.contains("名称含有 <font color=red>&#39;;alert(1);//</font> 的专题") ||
              search.contains("名称含有 <font color=red>&#x27;;alert(1);//</font> 的专题"))
      << search.text;
  // "of 2" is found inside 'note of 2'. One bad date drops the whole date condition, so the valid
  // EndDate neither filters nor shows in the header.
  PageResult byNote = run("Special_Main", {{"KeyWord", "of 2"}, {"SearchType", "1"}, {"StartDate", "abc"},
                                           {"EndDate", "2030-1-1"}});
  EXPECT_TRUE(byNote.contains("SpecialID=\"2\"")) << byNote.text;
  EXPECT_FALSE(byNote.contains("专题更新日期在")) << "a date that is no date is not given";

  // QWSPPower opens the folder listing, but a keyword makes the page ask for QWSP10004 instead,
  // which this editor lacks.
  asEditor("QWSPPower");
  EXPECT_TRUE(run("Special_Main", {{"FolderID", "A"}}).contains("SpecialID=\"1\""));
  EXPECT_TRUE(run("Special_Main", {{"KeyWord", "x"}}).contains(kRefused));
  asEditor("");
  EXPECT_TRUE(run("Special_Main", {{"FolderID", "A"}}).contains(kRefused));
}

TEST_F(TopicPageTest, BrowserPagesByNinetySix) {
  // One topic more than a page holds: 96 on the first page and 1 on the second. Page 9 is past the
  // end and shows page 2.
  for (int i = 0; i < 97; ++i) topic(std::to_string(1000 + i), "t" + std::to_string(i), "e" + std::to_string(i));
  PageResult first = run("Special_Main", {{"FolderID", "A"}});
  PageResult last = run("Special_Main", {{"FolderID", "A"}, {"page", "9"}});
  // Counts topics by an attribute each cell carries once; the double-click handler names
  // SpecialName too, but without the `="` searched for here.
  auto cells = [](const std::string& t) {
    size_t n = 0;
    for (size_t at = t.find("SpecialName=\""); at != std::string::npos; at = t.find("SpecialName=\"", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(cells(first.text), 96u);
  EXPECT_EQ(cells(last.text), 1u);
  EXPECT_TRUE(last.contains("var Page='2'"));
  EXPECT_TRUE(last.contains("FolderID=A&KeyWord=")) << "the pager keeps the folder";
}

TEST_F(TopicPageTest, TreeAndFrame) {
  // Each row fails one condition of the tree: D is marked deleted, and A1 has A as its parent
  // rather than '0'. Folder P from the fixture fails on its channel.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ, DelTF) VALUES "
         "('D', 1, 'gone', 'D/', '0', 'D,', 1, 1), ('A1', 1, 'sub', 'A/A1/', 'A', 'A,A1,', 2, 0)");
  PageResult tree = run("Special_Left", {});
  EXPECT_TRUE(tree.contains("folder A")) << tree.text;
  EXPECT_FALSE(tree.contains("folder P") || tree.contains("gone") || tree.contains(">sub<"));
  // Folder A is the sole row left, so it is also the last one and gets the closing node image.
  EXPECT_TRUE(tree.contains("lastnode.gif"));
  EXPECT_TRUE(tree.contains("Special_Main.asp?FolderID=A"));

  PageResult frame = run("SpecialFrame", {{"Url", "Special_Add.asp"}, {"FolderID", "A"}, {"PageTitle", "<b>"}});
  EXPECT_TRUE(frame.contains("src=\"Special_Add.asp?FolderID=A&amp;SpecialID=&amp;Action=\"")) << frame.text;
  EXPECT_TRUE(frame.contains("<title>&lt;b&gt;</title>"));
  // The framed page's right, asked by the frame: its refusal closes the dialog window.
  asEditor("QWSPPower,QWSP10002");
  // This editor may edit (QWSP10002) but not add (QWSP10001), so the same frame refuses one
  // address and opens the other.
  PageResult add = run("SpecialFrame", {{"Url", "Special_Add.asp"}, {"FolderID", "A"}});
  EXPECT_TRUE(add.contains(kRefused) && !add.contains("iframe")) << add.text;
  EXPECT_TRUE(run("SpecialFrame", {{"Url", "Special_Edit.asp"}, {"SpecialID", "1"}}).contains("iframe"));
  asSuper();
  // The frame accepts two exact page names; a script address, a path to another page and an empty
  // value all get the alert and no iframe.
  for (const char* url : {"javascript:alert(1)", "../User/AdminAdd.asp", ""}) {
    PageResult bad = run("SpecialFrame", {{"Url", url}});
    EXPECT_TRUE(bad.contains("文件不存在") && bad.contains("window.close()")) << url;
    EXPECT_FALSE(bad.contains("iframe")) << url;
  }
}

}  // namespace
}  // namespace qw::special::test
