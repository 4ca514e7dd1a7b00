// The special-topic record pages: add, edit, delete and taking articles out.
#include <filesystem>
#include <fstream>

#include "host/core/Error.h"
#include "special/TopicPageTest.h"

namespace qw::special::test {
namespace {

// Saves once with the fixture's usual fields and checks the row column by column, then saves again
// with an unusable date.
TEST_F(TopicPageTest, AddStoresTheTopic) {
  PageResult r = add();
  ASSERT_TRUE(r.contains("添加专题成功,继续添加吗?")) << r.text;
  EXPECT_TRUE(r.contains("<option value=\"A\" selected>folder A</option>")) << "the folder used stays chosen";
  auto rs = f.db().query("SELECT ID, ChannelID, FolderID, SpecialName, SpecialEName, TemplateID, FsoSpecialIndex, "
                         "SpecialAddDate, SpecialNote, Creater FROM QW_Special");
  ASSERT_FALSE(rs->eof());
  const std::string id = rs->field(0).text();
  // The key is the year, the month and day without leading zeros, and five digits: 2026-1-5 gives
  // 4+1+1+5 = 11 characters, 2026-12-31 gives 4+2+2+5 = 13.
  EXPECT_TRUE(id.size() >= 11 && id.size() <= 13) << id;
  EXPECT_EQ(rs->field(1).lng(), 1) << "ChannelID is 1 whatever is posted";
  EXPECT_EQ(rs->field(3).text(), "春节特辑");
  EXPECT_EQ(rs->field(4).text(), "spring2026");
  EXPECT_EQ(rs->field(5).lng(), 1);
  EXPECT_NE(rs->field(7).text().find("2026"), std::string::npos);
  EXPECT_EQ(rs->field(8).text(), "note");
  EXPECT_EQ(rs->field(9).text(), "admin");

  // A posted date that is no date stores the time of the save.
  add({{"SpecialName", "b"}, {"SpecialEName", "b"}, {"SpecialAddDate", "abc"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special WHERE SpecialName = 'b' AND SpecialAddDate IS NOT NULL"), 1);
}

// Runs a table of posts, each changing a few fields of a valid one, and checks both the answer and
// the number of rows.
TEST_F(TopicPageTest, AddRefusesBadInput) {
  topic("1", "taken", "takenE");
  // With "/" as SpecialDir the topic folders lie directly in the site directory. Only then does
  // clashesWithSite look at the folders there, which the "Skin" and "article" cases need.
  f.exec("UPDATE QW_Config SET SpecialDir = '/'");
  mkdir("Skin");
  mkdir("Article");
  const std::string q = "'\"";
  struct Case {
    Fields changes;
    const char* message;  // "" when the save goes through
  };
  // The length cases sit on the limits: 99 passes and 100 fails for the name, 49 passes and 50
  // fails for the English name, with the added quotes not counted. "TAKENE" expects the name
  // message because clashMessage finds the row but compares the English name exactly.
  const Case cases[] = {
      {{{"SpecialName", std::string(100, 'n')}}, "专题名称不能超过50个字符!"},
      {{{"SpecialName", q + std::string(99, 'n') + q}}, ""},
      {{{"SpecialName", ""}}, "请输入专题名称!"},
      {{{"SpecialEName", std::string(50, 'e')}}, "专题英文名称不能超过50个字符!"},
      {{{"SpecialName", "x49"}, {"SpecialEName", std::string(49, 'e') + q}}, ""},
      {{{"SpecialEName", "a/b"}}, "请输入专题英文名称!"},
      {{{"SpecialEName", ".."}}, "请输入专题英文名称!"},
      {{{"SpecialEName", "Skin"}}, "专题英文名称与网站目录重名!"},
      {{{"SpecialEName", "article"}}, "专题英文名称与网站目录重名!"},
      {{{"SpecialName", "TAKEN"}}, "数据库中已存在该专题名称!"},
      {{{"SpecialEName", "takenE"}}, "数据库中已存在该专题英文名称!"},
      {{{"SpecialEName", "TAKENE"}}, "数据库中已存在该专题名称!"},
      {{{"TemplateID", "x"}}, "请选择专题模板"},
      {{{"TemplateID", ""}}, "请选择专题模板"},
      {{{"FsoSpecialIndex", "../../index.html"}}, "请选择生成专题页的文件名!"},
      {{{"FsoSpecialIndex", "Index.php"}}, "请选择生成专题页的文件名!"},
  };
  for (const Case& c : cases) {
    const long long before = count("SELECT COUNT(*) FROM QW_Special");
    PageResult r = add(c.changes);
    if (*c.message) {
      EXPECT_TRUE(r.contains(c.message)) << c.message << "\n" << r.text;
      EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), before) << c.message;
    } else {
      EXPECT_TRUE(r.contains("添加专题成功")) << r.text;
      EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), before + 1);
      // An accepted topic is removed at once so that its names cannot clash with a later case;
      // topic 1 stays for the "taken" cases.
      f.exec("DELETE FROM QW_Special WHERE ID <> '1'");
    }
  }
}

// Writes rows past the page's own checks to show that the table refuses names differing only in
// case. The pages count on this error when two saves race.
TEST_F(TopicPageTest, NamesAreUniqueInTheTable) {
  topic("1", "a", "spring");
  EXPECT_THROW(topic("2", "b", "SPRING"), qw::Error);
  EXPECT_THROW(topic("3", "A", "other"), qw::Error);
}

// Gives an editor one right at a time: with QWSPPower alone add, edit and delete are refused, and
// with QWSP10001 added the add goes through.
TEST_F(TopicPageTest, RightsAreTestedFirst) {
  topic("1", "a", "a");
  asEditor("QWSPPower");
  EXPECT_TRUE(add().contains(kRefused));
  EXPECT_TRUE(run("Special_Edit", {{"SpecialID", "1"}}).contains(kRefused));
  PageResult del = run("Special_Del", {{"SpecialID", "1"}});
  // The delete refusal names folder A, which shows that the topic was read before the right was
  // tested.
  EXPECT_TRUE(del.contains(kRefused) && del.contains("Special_Main.asp?Page=1&FolderID=A'")) << del.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), 1);
  asEditor("QWSPPower,QWSP10001");
  EXPECT_TRUE(add().contains("添加专题成功"));
}

// Covers the form's choice of template, the columns a save leaves alone, and the answers to a name
// clash, a missing topic and a bad template.
TEST_F(TopicPageTest, EditKeepsTheStoredTemplateAndTheKeys) {
  topic("1", "a", "aE", "A", 1);
  PageResult form = run("Special_Edit", {{"SpecialID", "1"}});
  EXPECT_TRUE(form.contains("<option value=\"1\" selected>topic</option>")) << form.text;
  EXPECT_TRUE(form.contains("<option value=\"2\">default</option>")) << "the default is not marked over the stored";
  EXPECT_TRUE(form.contains("value=\"aE\" disabled"));

  topic("2", "b", "bE", "A", 0);  // a template that no longer exists: the default shows
  EXPECT_TRUE(run("Special_Edit", {{"SpecialID", "2"}}).contains("<option value=\"2\" selected>default</option>"));

  // The later steps change this list by position: entry 2 is SpecialName and entry 3 is
  // TemplateID, so the order must stay. SpecialEName and channelID are posted to show that they
  // are ignored.
  Fields save{{"Action", "EditSpecial"}, {"FolderID", "P"}, {"SpecialName", "renamed"}, {"TemplateID", "1"},
              {"FsoSpecialIndex", "Index.shtml"}, {"SpecialNote", " n "}, {"SpecialEName", "changed"},
              {"channelID", "3"}};
  EXPECT_TRUE(run("Special_Edit", {{"SpecialID", "1"}}, save).contains("专题修改成功!"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special WHERE ID = '1' AND SpecialName = 'renamed' AND FolderID = 'P' "
                  "AND SpecialEName = 'aE' AND ChannelID = 1 AND FsoSpecialIndex = 'Index.shtml' AND Creater = 'admin'"),
            1);

  save[2].second = "b";
  PageResult clash = run("Special_Edit", {{"SpecialID", "1"}}, save);
  EXPECT_TRUE(clash.contains("对不起,专题名称已存在!"));
  EXPECT_TRUE(clash.contains("Special_Edit.asp?SpecialID=1"));
  // A free name is needed here, since with "b" the name clash would answer before the missing
  // topic is noticed.
  save[2].second = "new";
  PageResult missing = run("Special_Edit", {{"SpecialID", "9"}}, save);
  EXPECT_TRUE(missing.contains("参数传递出错!") && missing.contains("top.close()")) << missing.text;
  save[3].second = "x";
  EXPECT_TRUE(run("Special_Edit", {{"SpecialID", "1"}}, save).contains("请选择专题模板"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special WHERE SpecialName = 'new'"), 0);
}

// Walks through a request without login, a list of two, a list with a missing ID and an empty list
// from a search.
TEST_F(TopicPageTest, DeleteRemovesFolderRowAndMembership) {
  topic("1", "a", "aE", "A");
  topic("2", "b", "bE", "P");
  topic("3", "c", "cE", "A");
  article("N1", "1");
  article("N2", "2", 1);
  article("N3", "3");
  mkdir("Special/aE");
  std::ofstream(f.siteRoot() / "Special/aE/Index.html") << "x";

  // Without a login nothing is read or changed, and no folder shows.
  f.session().set("Name", Variant(""));
  PageResult anon = run("Special_Del", {{"SpecialID", "1"}});
  EXPECT_TRUE(anon.contains(kRefused));
  EXPECT_TRUE(anon.contains("Special_Main.asp?Page=1&FolderID='")) << anon.text;
  asSuper();

  // The blanks around the IDs are trimmed and the unusable page becomes 1. The address ends in P
  // because topic 2, the last deleted, was in that folder. Topic 2 has no folder on disk, which
  // does not stop its delete.
  PageResult r = run("Special_Del", {{"SpecialID", " 1 , 2 "}, {"Page", "1';alert(1)//"}});
  EXPECT_TRUE(r.contains("location.href='Special_Main.asp?Page=1&FolderID=P'")) << r.text;
  EXPECT_FALSE(std::filesystem::exists(f.siteRoot() / "Special/aE"));
  EXPECT_EQ(specialOf("N1"), "0");
  EXPECT_EQ(specialOf("N2"), "0") << "deleted-marked articles are freed too";
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), 1);

  // A missing second ID: the first stays deleted, the alert answers.
  PageResult missing = run("Special_Del", {{"SpecialID", "3,9"}});
  EXPECT_TRUE(missing.contains("参数传递出错!"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), 0);
  EXPECT_EQ(specialOf("N3"), "0");

  // A search's address keeps the search, each value escaped.
  PageResult search = run("Special_Del", {{"SpecialID", ""}, {"KeyWord", "';alert(1);//"}, {"SearchType", "0"}});
  EXPECT_FALSE(search.contains("';alert(1)")) << search.text;
  EXPECT_TRUE(search.contains("KeyWord=%27%3Balert%281%29%3B%2F%2F")) << search.text;
}

// "../Article" fails isFolderName, so the folder step is skipped while the row is still deleted.
// Without that test the path would lead out of the topics' directory.
TEST_F(TopicPageTest, DeleteOfAStoredPathRemovesNoFolder) {
  topic("1", "a", "../Article");
  mkdir("Article");
  run("Special_Del", {{"SpecialID", "1"}});
  EXPECT_TRUE(std::filesystem::exists(f.siteRoot() / "Article"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Special"), 0);
}

// One found and one missing key: N1 is freed, N2 stays, and the redirect keeps topic 1 because a
// missing key does not change the remembered topic.
TEST_F(TopicPageTest, MoveOutFreesArticlesAndReturnsToTheTopic) {
  topic("1", "a", "aE");
  article("N1", "1");
  article("N2", "1");
  PageResult r = run("Special_ArticleMoveOut", {{"NewsID", "N1,missing"}, {"Page", "1';alert(1)//"}});
  EXPECT_EQ(r.header("Location").value_or(""), "Special_Main.asp?SpecialID=1&Page=1");
  EXPECT_EQ(specialOf("N1"), "0");
  EXPECT_EQ(specialOf("N2"), "1");
  // The right to add is not enough for moving articles out; QWSP10002 is needed.
  asEditor("QWSPPower,QWSP10001");
  EXPECT_TRUE(run("Special_ArticleMoveOut", {{"NewsID", "N2"}}).contains(kRefused));
  EXPECT_EQ(specialOf("N2"), "1");
}

}  // namespace
}  // namespace qw::special::test
