/*
 * Drives the keyword, origin and author pages with rows of several channels in the same tables,
 * and checks that lists, counts and deletes keep to the download channel. The helpers insert rows
 * directly, the pages then run on them, and the results are read from the page text or by counting
 * rows. Origins and authors share QW_Origin and differ by OriginType, so several checks turn on
 * that column.
 */
#include "download/items/DownPageTest.h"

namespace qw::download::test {
namespace {

class DownDictionaryTest : public DownPageTest {
 protected:
  // The counter gives both the ID and the day: the first keyword is k1 of 2020-01-01, the second
  // k2 of 2020-01-02. The day has a fixed leading zero, so a test must stay within nine rows for
  // the date to remain well formed.
  std::string addKeyword(const std::string& text, int channel) {
    const std::string id = "k" + std::to_string(++keys_);
    f.exec("INSERT INTO QW_KeyWords (ID, KeyText, ChannelID, AddDate) VALUES (?, ?, ?, ?)",
           {Variant(id), Variant(text), Variant(channel), Variant("2020-01-0" + std::to_string(keys_) + " 00:00:00")});
    return id;
  }
  // Type 0 is an origin and type 1 an author or developer. The counter is shared with addKeyword,
  // so numbers run on across both helpers.
  std::string addOrigin(const std::string& name, int type, int channel) {
    const std::string id = "o" + std::to_string(++keys_);
    f.exec("INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType, AddDate) VALUES (?, ?, ?, ?, "
           "'2020-01-01 00:00:00')",
           {Variant(id), Variant(name), Variant(channel), Variant(type)});
    return id;
  }
  int keys_ = 0;
};

TEST_F(DownDictionaryTest, KeywordListCountsDownloadsByPartOfTheirKeywords) {
  addKeyword("Win", 3);
  addKeyword("Windows", 3);
  addKeyword("新闻", 1);
  download("d1", "T", "a", "Windows|工具");
  download("d2", "T", "b", "Win");
  PageResult r = get("Down_KeyWordList");
  EXPECT_TRUE(r.contains("../Common/DownKeyWordFunction.JS")) << r.text;
  // "Win" is part of "Windows|工具" and equals the other download's keyword, so it counts 2;
  // "Windows" is found in d1 alone and counts 1.
  EXPECT_TRUE(r.contains("> Win</span></td><td align=\"center\">2</td>")) << r.text;
  EXPECT_TRUE(r.contains("> Windows</span></td><td align=\"center\">1</td>")) << r.text;
  EXPECT_FALSE(r.contains("新闻")) << "another channel's keyword";
}

TEST_F(DownDictionaryTest, DeletesReachOnlyTheChannelsOwnRows) {
  const std::string mine = addKeyword("工具", 3), article = addKeyword("新闻", 1);
  get("Down_KeyWordDel", {{"ID", mine + "," + article}, {"Page", "1"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_KeyWords"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_KeyWords WHERE ID = ?", {Variant(article)}), 1);

  const std::string origin = addOrigin("下载来源", 0, 3), author = addOrigin("开发商", 1, 3);
  const std::string articleOrigin = addOrigin("文章来源", 0, 1), articleEditor = addOrigin("编辑", 2, 1);
  const std::string all = origin + "," + author + "," + articleOrigin + "," + articleEditor;
  // The four rows cover both channels and three types. Url decides the type deleted as well as the
  // page returned to: the author list takes one row (4 to 3), then the origin list takes one more
  // (3 to 2).
  PageResult r = get("Down_OriginDel", {{"ID", all}, {"Url", "Down_AuthorList.asp"}, {"Page", "2"}});
  EXPECT_EQ(r.header("Location").value_or(""), "Down_AuthorList.asp?Page=2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Origin"), 3) << "only the download author";
  get("Down_OriginDel", {{"ID", all}, {"Url", "Down_OriginList.asp"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Origin"), 2) << "the article's rows stay";
}

TEST_F(DownDictionaryTest, ListsShowTheChannelsRowsAndFormsSaveThem) {
  addOrigin("文章来源", 0, 1);
  addOrigin("图片作者", 1, 2);
  // No type is posted, so the author page has to set it itself for the row to turn up in the
  // author list.
  PageResult r = post("Down_AuthorAdd", {{"Action", "AddSave"}, {"OriginName", "某公司"}, {"ChannelID", "3"}});
  EXPECT_TRUE(r.contains("增加成功")) << r.text;
  r = get("Down_AuthorList");
  EXPECT_TRUE(r.contains("某公司")) << r.text;
  EXPECT_TRUE(r.contains("作者姓名/开发商")) << r.text;
  EXPECT_FALSE(r.contains("图片作者")) << r.text;
  r = get("Down_OriginList");
  EXPECT_FALSE(r.contains("文章来源")) << r.text;
}

TEST_F(DownDictionaryTest, TheAuthorFormsNameDevelopersUnderTheOriginPagesTitle) {
  const std::string id = addOrigin("某公司", 1, 3);
  for (const auto& [query, caption] : std::vector<std::pair<Fields, std::string>>{
           {{}, "新增作者/开发商"}, {{{"Action", "Edit"}, {"ID", id}}, "编辑作者/开发商"}}) {
    PageResult r = get("Down_AuthorAdd", query);
    SCOPED_TRACE(caption);
    EXPECT_TRUE(r.contains("<title>来源管理</title>")) << r.text;
    EXPECT_TRUE(r.contains("class=\"ButtonListLeft\" align=\"center\"><b>" + caption + "</b>")) << r.text;
    EXPECT_TRUE(r.contains("align=\"right\">作者姓名/开发商：</td>")) << r.text;
  }
}

TEST_F(DownDictionaryTest, EachListNeedsItsRight) {
  const struct {
    const char* page;
    const char* code;
  } pages[] = {{"Down_KeyWordList", "QWD20001"}, {"Down_KeyWordAdd", "QWD20001"}, {"Down_KeyWordDel", "QWD20001"},
               {"Down_OriginList", "QWD20002"},  {"Down_OriginAdd", "QWD20002"},  {"Down_AuthorList", "QWD20003"},
               {"Down_AuthorAdd", "QWD20003"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    // Each page is tried with no login, with other rights, with its own code but "0" as second
    // argument, and last with the code alone, which must be the only one let in.
    loggedOut();
    EXPECT_TRUE(get(p.page).contains(kRefused));
    asEditor("QWD20000 QWD20004");
    EXPECT_TRUE(get(p.page).contains(kRefused));
    asEditor(p.code, "0");
    EXPECT_TRUE(get(p.page).contains(kRefused));
    asEditor(p.code);
    EXPECT_FALSE(get(p.page).contains(kRefused));
  }
}

}  // namespace
}  // namespace qw::download::test
