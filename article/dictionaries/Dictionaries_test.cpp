// The article channel's keyword, origin, author and editor pages.
#include <gtest/gtest.h>

#include "article/dictionaries/DictionaryPageTest.h"
#include "host/core/DateFunctions.h"

namespace {

using qw::Variant;
using qw::article::test::Fields;
using qw::article::test::kRefused;

// Adds rows with known keys and dates to the shared fixture, so tests can foresee both the order
// of a list and the entry a request will hit.
struct DictionariesTest : qw::article::test::DictionaryPageTest {
  // OriginType tells the three kinds of entry in the one table apart: 0 is an origin, 1 an author
  // and 2 an editor. The date decides the place in a list, as newer entries come first.
  std::string addOrigin(const std::string& name, int type, int channel = 1, const std::string& date = "2020-01-01 00:00:00") {
    // Adding 10000 keeps the running part at five digits: the first key is 2020110001, the next
    // 2020110002.
    std::string id = "20201" + std::to_string(10000 + ++keys_);
    f.exec("INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType, AddDate, Birthday) VALUES (?, ?, ?, ?, ?, "
           "'1980-05-06')",
           {Variant(id), Variant(name), Variant(channel), Variant(type), Variant(date)});
    return id;
  }
  std::string addKeyword(const std::string& text, int channel = 1, const std::string& date = "2020-01-01 00:00:00") {
    // Shares the counter with addOrigin, so keys differ across both tables within a test.
    std::string id = "20201" + std::to_string(10000 + ++keys_);
    f.exec("INSERT INTO QW_KeyWords (ID, KeyText, ChannelID, AddDate) VALUES (?, ?, ?, ?)",
           {Variant(id), Variant(text), Variant(channel), Variant(date)});
    return id;
  }
  // The condition is pasted into the statement as it stands, so a quote inside a value must be
  // doubled by the caller. Without an argument it counts the whole table, whatever the channel or
  // type.
  long long origins(const std::string& where = "1 = 1") { return count("SELECT COUNT(*) FROM QW_Origin WHERE " + where); }
  int keys_ = 0;
};

TEST_F(DictionariesTest, KeywordIsAddedExactlyCountedEditedAndDeleted) {
  // The leading blank in the keyword is deliberate input: it must survive the save, and the second
  // save below must meet it as a duplicate.
  auto r = post("Article_KeyWordAdd", {{"Action", "AddSave"}, {"KeyWordText", " 新闻"}, {"ChannelID", "1"}});
  EXPECT_TRUE(r.contains("关键字增加成功,继续添加吗?")) << r.text;
  EXPECT_TRUE(r.contains("location.href='Article_KeyWordList.asp'")) << r.text;
  EXPECT_TRUE(r.contains("ButtonSymbol=KeyWordPAGE")) << r.text;
  auto row = f.query("SELECT ID, KeyText FROM QW_KeyWords");
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field("KeyText").text(), " 新闻") << "stored exactly as sent";
  const std::string id = row->field("ID").text();
  const Variant now = qw::Now();
  // Month and day are joined without leading zeros: 5 March 2024 gives 202435, so the expected key
  // is 6 + 5 = 11 characters long. That is why the length is worked out from the day text instead
  // of being fixed.
  const std::string day = qw::Year(now).text() + qw::Month(now).text() + qw::Day(now).text();
  EXPECT_EQ(id.substr(0, day.size()), day);
  EXPECT_EQ(id.size(), day.size() + 5);

  // The duplicate test works within one channel: the same text is turned down in channel 1 and
  // accepted in channel 2.
  EXPECT_TRUE(post("Article_KeyWordAdd", {{"Action", "AddSave"}, {"KeyWordText", " 新闻"}, {"ChannelID", "1"}})
                  .contains("数据库中已存在该关键字!"));
  EXPECT_TRUE(post("Article_KeyWordAdd", {{"Action", "AddSave"}, {"KeyWordText", " 新闻"}, {"ChannelID", "2"}})
                  .contains("关键字增加成功")) << "the same text in another channel";

  // Nothing uses it yet: 0 and "---".
  auto list = get("Article_KeyWordList");
  EXPECT_TRUE(list.contains(">0</td><td align=\"center\"><font color=\"red\">---</font>")) << list.text;
  // Use figures: the trimmed keyword as a substring (wildcards act), newest use.
  addArticle("a1", "体育|新闻联播", "2021-03-04 05:06:07");
  // Articles a1 and a2 contain 新闻 and a3 does not, so the list must show 2 uses and the date of a2
  // as the latest. The stored keyword begins with a blank, which would match neither article if it
  // were not trimmed for the search.
  addArticle("a2", "新闻", "2022-01-02 03:04:05");
  addArticle("a3", "其他", "2023-01-01 00:00:00");
  // The underscore stands for one character of any kind. The 2019 date places this row below the
  // keyword saved above, which the order test relies on.
  addKeyword("新_", 1, "2019-01-01 00:00:00");
  list = get("Article_KeyWordList");
  EXPECT_TRUE(list.contains(">2</td><td align=\"center\"><font color=\"red\">2022-1-2 3:04:05</font>")) << list.text;
  // The first KeyWordID in the page must be the one of this entry, so both searches have to end at
  // the same position.
  EXPECT_EQ(list.text.find("KeyWordID=\"" + id + "\""), list.text.find("KeyWordID=")) << "newest first";

  // A page value that is not a number becomes 1 before it reaches the hidden field.
  auto edit = get("Article_KeyWordAdd", {{"Action", "Edit"}, {"ID", id}, {"Page", "1';alert(1);//"}});
  EXPECT_TRUE(edit.contains("编辑关键字")) << edit.text;
  EXPECT_TRUE(edit.contains("name=\"Page\" value=\"1\"")) << edit.text;
  // An edit is saved through the field Action1, while an addition uses Action.
  auto saved = post("Article_KeyWordAdd", {{"Action1", "EditSave"}, {"ID", id}, {"KeyWordText", "财经"}, {"ChannelID", "1"},
                                           {"Page", "2"}});
  EXPECT_TRUE(saved.contains("Article_KeyWordList.asp?Page=2")) << saved.text;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_KeyWords WHERE KeyText = '财经'"), 1);

  const std::string other = addKeyword("图", 2);
  // The list mixes a key of channel 1 with one of channel 2. The request still succeeds and
  // redirects, but just the first row goes; the page x becomes 1 in the address.
  auto del = get("Article_KeyWordDel", {{"ID", id + "," + other}, {"Page", "x"}});
  EXPECT_EQ(del.header("Location").value_or(""), "Article_KeyWordList.asp?Page=1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_KeyWords WHERE ID = ?", {Variant(id)}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_KeyWords WHERE ID = ?", {Variant(other)}), 1) << "another channel's";
}

TEST_F(DictionariesTest, ListsPageByTheirOwnSizeAndRule) {
  // The seconds run from 10 to 49, so 来源39 is the newest and heads page 1, and 来源19 heads page 2.
  for (int i = 0; i < 40; ++i) addOrigin("来源" + std::to_string(i), 0, 1, "2020-01-01 00:00:" + std::to_string(10 + i));
  // These 23 authors share one date, so their order is not fixed and the case for them names no
  // first row.
  for (int i = 0; i < 23; ++i) addOrigin("作者" + std::to_string(i), 1);
  // Counts the rows by counting an attribute that each row carries once; stepping one character
  // past a hit lets the next search find the following one.
  auto rows = [](const qw::test::PageResult& r, const char* attr) {
    size_t n = 0;
    for (size_t at = 0; (at = r.text.find(attr, at)) != std::string::npos; ++at) ++n;
    return n;
  };
  // pageVar is the page number the script receives, which can differ from the page whose rows are
  // shown: a request for page 9 keeps 9 but lists the last page.
  struct Case {
    const char* page;
    const char* query;
    const char* pageVar;
    size_t shown;
    const char* first;  // the first row's name
  } cases[] = {
      {"Article_OriginList", "", "0", 20, "来源39"},    // no page: page 1, the script keeps 0
      {"Article_OriginList", "2", "2", 20, "来源19"},
      {"Article_OriginList", "3", "3", 20, "来源39"},   // exactly 40 rows: page 3 shows page 1
      {"Article_OriginList", "9", "9", 20, "来源19"},   // past the end: the last page
      {"Article_OriginList", "abc", "1", 20, "来源39"},
      {"Article_AuthorList", "2", "2", 1, nullptr},     // 22 a page
  };
  for (const Case& c : cases) {
    // An empty query text means that no page parameter is sent at all, which is a different case
    // from a value that is not a number.
    auto r = get(c.page, *c.query ? Fields{{"page", c.query}} : Fields{});
    EXPECT_TRUE(r.contains(std::string("var Page='") + c.pageVar + "';")) << c.page << c.query;
    EXPECT_EQ(rows(r, c.page == std::string("Article_OriginList") ? " OriginID=" : " AuthorID="), c.shown) << c.query;
    if (c.first) {
      // The word 来源 also occurs outside the rows, so the search starts at the first row icon. The
      // next 来源 after it must then be the start of the expected name.
      size_t at = r.text.find("Origin.gif");
      EXPECT_EQ(r.text.find(c.first, at), r.text.find("来源", at)) << c.query;
    }
  }
  EXPECT_FALSE(get("Article_EditorList").contains("页次")) << "no rows, no pager";
}

TEST_F(DictionariesTest, OriginAuthorAndEditorSavesStoreTheirOwnType) {
  // The name has outer blanks and a double quote, and the form claims type 2. The row must come
  // out as 新华社 with type 0.
  auto r = post("Article_OriginAdd", {{"Action", "AddSave"}, {"OriginName", " 新华\"社 "}, {"ChannelID", "1"},
                                      {"OriginType", "2"}, {"HomePage", "http://x.cn"}});
  EXPECT_TRUE(r.contains("来源增加成功,继续添加吗?")) << r.text;
  EXPECT_EQ(origins("OriginName = '新华社' AND OriginType = 0 AND HomePage = 'http://x.cn'"), 1)
      << "quotes dropped; the page's own type, whatever the form posts";
  // Unlike an origin, an author keeps both kinds of quote in the name; the doubled quote in the
  // count below is just SQL spelling. The posted type 0 gives way to 1.
  r = post("Article_AuthorAdd", {{"Action", "AddSave"}, {"OriginName", "O'Neil \"Q\""}, {"ChannelID", "1"},
                                 {"Sex", "女"}, {"Birthday", "1990-2-3"}, {"OriginType", "0"}});
  EXPECT_TRUE(r.contains("作者增加成功")) << r.text;
  EXPECT_EQ(origins("OriginName = 'O''Neil \"Q\"' AND OriginType = 1 AND Sex = '女' AND Birthday IS NOT NULL"), 1);
  EXPECT_TRUE(post("Article_AuthorAdd", {{"Action", "AddSave"}, {"OriginName", "O'Neil \"Q\""}, {"ChannelID", "1"}})
                  .contains("数据库中已存在该作者!"));
  // The duplicate test looks at the type as well, so the name just refused for an author is
  // accepted for an editor.
  r = post("Article_EditorAdd", {{"Action", "AddSave"}, {"OriginName", "O'Neil \"Q\""}, {"ChannelID", "1"}});
  EXPECT_TRUE(r.contains("责任编辑增加成功")) << "an author may be an editor too";
  EXPECT_TRUE(r.contains("ButtonSymbol=EDITORPAGE")) << r.text;

  // An edit keeps the birthday when none is sent, and may move the entry.
  const std::string author = f.scalar("SELECT ID FROM QW_Origin WHERE OriginType = 1").text();
  r = post("Article_AuthorAdd", {{"Action1", "EditSave"}, {"ID", author}, {"OriginName", "新名"}, {"ChannelID", "3"},
                                 {"Birthday", ""}, {"Page", "4"}});
  EXPECT_TRUE(r.contains("作者修改成功!")) << r.text;
  EXPECT_TRUE(r.contains("Article_AuthorList.asp?Page=4")) << r.text;
  EXPECT_TRUE(r.contains("value=\"AuthorPage\"")) << r.text;
  // One count checks the whole edit: the row moved to channel 3, kept its birthday although an
  // empty one was sent, and is still an author.
  EXPECT_EQ(origins("ID = '" + author + "' AND ChannelID = 3 AND Birthday IS NOT NULL AND OriginType = 1"), 1);
}

TEST_F(DictionariesTest, BadInputGetsAClearMessageAndStoresNothing) {
  // The author is the wrong type for the origin page and the picture origin sits in the wrong
  // channel; both serve below as keys that exist but must not be editable there.
  const std::string origin = addOrigin("来源", 0);
  const std::string author = addOrigin("作者", 1);
  const std::string picture = addOrigin("图片来源", 0, 2);
  // Turns channel 3 off, so choosing it must fail like the unknown channel 9 and the text x.
  f.exec("UPDATE QW_Channel SET ChannelStatus = 0 WHERE ChannelID = 3");
  // Each form needs at least three fields, because the failure message below prints the value of
  // the third one to tell the cases apart.
  struct Case {
    const char* page;
    Fields form;
    const char* message;
  } cases[] = {
      {"Article_OriginAdd", {{"Action", "AddSave"}, {"OriginName", " '\"  \" "}, {"ChannelID", "1"}}, "请输入来源名称!"},
      {"Article_OriginAdd", {{"Action", "AddSave"}, {"OriginName", "甲"}, {"ChannelID", "x"}}, "请选择所属系统!"},
      {"Article_OriginAdd", {{"Action", "AddSave"}, {"OriginName", "甲"}, {"ChannelID", "9"}}, "请选择所属系统!"},
      {"Article_OriginAdd", {{"Action", "AddSave"}, {"OriginName", "甲"}, {"ChannelID", "3"}}, "请选择所属系统!"},
      {"Article_KeyWordAdd", {{"Action", "AddSave"}, {"KeyWordText", ""}, {"ChannelID", "1"}}, "请输入关键字!"},
      {"Article_AuthorAdd", {{"Action", "AddSave"}, {"OriginName", "乙"}, {"ChannelID", "1"}, {"Birthday", "abc"}},
       "出生日期格式不正确!"},
      {"Article_OriginAdd", {{"Action1", "EditSave"}, {"ID", "nope"}, {"OriginName", "丙"}, {"ChannelID", "1"}},
       "参数传递出错!"},
      {"Article_OriginAdd", {{"Action1", "EditSave"}, {"ID", picture}, {"OriginName", "丙"}, {"ChannelID", "1"}},
       "参数传递出错!"},
      {"Article_OriginAdd", {{"Action1", "EditSave"}, {"ID", author}, {"OriginName", "丙"}, {"ChannelID", "1"}},
       "参数传递出错!"},
  };
  for (const Case& c : cases) {
    auto r = post(c.page, c.form);
    EXPECT_TRUE(r.contains(std::string("alert('") + c.message + "');history.back(-1);"))
        << c.page << c.form[2].second << r.text;
  }
  // The three entries arranged above are still the only ones, so no rejected addition left a row;
  // the next count shows that no rejected edit renamed one.
  EXPECT_EQ(origins(), 3);
  EXPECT_EQ(origins("OriginName = '丙'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_KeyWords"), 0);
  // The edit form of another channel's or type's entry shows an empty form.
  auto form = get("Article_OriginAdd", {{"Action", "Edit"}, {"ID", author}});
  // The heading is that of the edit form, yet the name of the author must not appear in it.
  EXPECT_TRUE(form.contains("编辑来源")) << form.text;
  EXPECT_FALSE(form.contains("作者")) << form.text;
}

TEST_F(DictionariesTest, SharedDeleteKeepsToTheListItNamesAndItsRight) {
  const std::string origin = addOrigin("来源", 0);
  const std::string author = addOrigin("作者", 1);
  const std::string picture = addOrigin("图片来源", 0, 2);
  // The delete page serves several lists and takes the one to work on from Url. A foreign address,
  // the keyword list, which is not among them, and an empty value are each refused before a row is
  // touched.
  for (const char* url : {"//evil.example/x.asp", "Article_KeyWordList.asp", ""}) {
    auto r = get("Article_OriginDel", {{"ID", origin + "," + author}, {"Url", url}});
    EXPECT_TRUE(r.contains(kRefused)) << url;
  }
  EXPECT_EQ(origins(), 3);
  // Url is matched without regard to case, and the redirect uses the page's own spelling, not the
  // text that was sent.
  auto r = get("Article_OriginDel", {{"ID", origin + "," + author + "," + picture}, {"Url", "article_originlist.asp"},
                                     {"Page", "3"}});
  EXPECT_EQ(r.header("Location").value_or(""), "Article_OriginList.asp?Page=3");
  EXPECT_EQ(origins(), 2) << "only the origin of the channel; the author and the picture origin stay";
}

TEST_F(DictionariesTest, EachPageNeedsItsListsRight) {
  const std::string author = addOrigin("作者", 1);
  // This code covers the origin list and its form, but not the authors, the editors or the
  // keywords.
  asEditor("QWA20002");
  EXPECT_FALSE(get("Article_OriginList").contains(kRefused));
  EXPECT_TRUE(post("Article_OriginAdd", {{"Action", "AddSave"}, {"OriginName", "丁"}, {"ChannelID", "1"}})
                  .contains("来源增加成功"));
  // The edit action and the key matter to the author form alone, which must refuse before it shows
  // the entry.
  for (const char* page : {"Article_AuthorList", "Article_EditorList", "Article_KeyWordList", "Article_AuthorAdd"})
    EXPECT_TRUE(get(page, {{"Action", "Edit"}, {"ID", author}}).contains(kRefused)) << page;
  // The save is tested apart from the form, since it arrives as a post with its own action field.
  EXPECT_TRUE(post("Article_AuthorAdd", {{"Action1", "EditSave"}, {"ID", author}, {"OriginName", "x"}, {"ChannelID", "1"}})
                  .contains(kRefused));
  // The right needed for a delete follows the list named in Url: the holder of the origin code
  // cannot delete through the author list.
  EXPECT_TRUE(get("Article_OriginDel", {{"ID", author}, {"Url", "Article_AuthorList.asp"}}).contains(kRefused));
  EXPECT_EQ(origins("OriginName = '作者'"), 1);
}

}  // namespace
