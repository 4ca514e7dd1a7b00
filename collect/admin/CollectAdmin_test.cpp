// The collector administration's lists, deletions and menu: the paging
// correction, the key lists, the pages' answers on the fixture site.
#include <gtest/gtest.h>

#include <algorithm>

#include "collect/admin/CollectListPage.h"
#include "collect/admin/Collect_ItemHistory.h"
#include "collect/admin/IdList.h"
#include "collect/engine/CollectRunTest.h"
#include "host/core/ConversionFunctions.h"
#include "host/db/Recordset.h"
#include "tests/support/Refusals.h"

namespace qw::collect::test {

namespace {

// window turns the asked page into a valid one and the rows to skip, at 20 rows a page. A page
// whose skip is below the count stands: 21 rows, page 2, skip 20. One whose skip equals the count
// goes to page 1 (20 rows, page 2), and one further past goes to the last page: 41 rows, page 9,
// would skip 160, so page 3 and skip 40. Zero and negative pages become 1.
TEST(CollectListWindow, CorrectsThePageAgainstTheCount) {
  struct Case {
    long long total;
    long requested, page;
    long long skip;
  } cases[] = {
      {40, 3, 1, 0},    // (3-1)*20 is not greater than 40, nor less: page 1
      {41, 9, 3, 40},   // past the end: the last page
      {21, 2, 2, 20},   {45, 3, 3, 40}, {20, 2, 1, 0}, {5, 0, 1, 0}, {5, -4, 1, 0}, {100, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const auto w = CollectListPage::window(c.total, c.requested);
    EXPECT_EQ(w.page, c.page) << c.total << " rows, page " << c.requested;
    EXPECT_EQ(w.skip, c.skip) << c.total << " rows, page " << c.requested;
  }
}

// Blanks around a number are dropped, but one bad piece refuses the whole list, so a caller never
// gets the good half of it. An empty piece, a sign, a fraction, a quote and the eleven-digit
// number are each enough to refuse.
TEST(CollectIdList, TakesWholeNumbersBetweenCommasOnly) {
  EXPECT_EQ(IdList::parse("3 , 5,7 "), (std::vector<long>{3, 5, 7}));
  EXPECT_EQ(IdList::parse("12, 15"), (std::vector<long>{12, 15}));
  for (const char* bad : {"", " ", "1;DELETE", "1 or 1=1", "1,,2", ",1", "1,", "x", "-1", "1.5", "99999999999",
                          "'1'"})
    EXPECT_FALSE(IdList::parse(bad).has_value()) << bad;
  // One question mark for each id, in the brackets an SQL IN list needs, so the ids can be bound
  // as parameters and stay out of the statement's text.
  EXPECT_EQ(IdList::placeholders(3), "(?,?,?)");
}

// returnPage only makes sure that a whole number goes into the answer's script. It does not
// correct the range: -2 stays -2, and it is window that later brings such a page back to 1.
TEST(CollectReturnPage, IsAWholeNumberOrOne) {
  const std::pair<const char*, long> cases[] = {
      {"", 1}, {"3", 3}, {"</script><script>alert(1)</script>", 1}, {"2.5", 1}, {"x", 1}, {"-2", -2}};
  for (const auto& [text, page] : cases) EXPECT_EQ(CollectListPage::returnPage(text), page) << text;
}

// The title is escaped as a whole except for its line breaks, which stay markup. An upper-case BR
// comes out in lower case, so the two spellings end up the same.
TEST(CollectHistoryTitle, IsEscapedWithItsLineBreaksKept) {
  EXPECT_EQ(Collect_ItemHistory::shownTitle("<script>x</script>a<br>b<BR>"),
            "&lt;script&gt;x&lt;/script&gt;a<br>b<br>");
}

// Fixture for the page tests. Two databases are in play: items() and count() work on the
// collector's own, f.db() and siteCount() on the site's. Both have a QW_Article table, so a check
// must pick the right helper: waiting articles are in the first, imported ones in the second.
class CollectAdminPages : public CollectRunTest {
 protected:
  // Writes the row directly, past the add pages' checks. A done item gets Flag true and list type
  // 3, the manual list whose addresses are parted by bars. The addresses are stored for an
  // unfinished item too, but its type 0 does not use them.
  long addItem(const std::string& name, bool done = false) {
    items().execute("INSERT INTO QW_CollectItem (ItemName, WebName, ChannelID, ClassID, ListStr, ListPaingType, "
                    "ListPaingStr3, Flag) VALUES (?, '源站', 1, '101', 'http://a/list.htm', ?, ?, ?)",
                    {Variant(name), Variant(done ? 3 : 0), Variant("http://a/1.htm|http://a/2.htm"), Variant(done)});
    // The highest ItemID is the row just written, as long as keys grow and nothing else inserts in
    // between.
    return items().query("SELECT MAX(ItemID) FROM QW_CollectItem")->field(0).lng();
  }
  // The result is a Variant and not a bool because there are three outcomes: true for success,
  // false for failure, and an empty Variant for a row with no result.
  void addHistory(long item, const std::string& title, const Variant& result) {
    items().execute("INSERT INTO QW_History (ItemID, ChannelID, ClassID, Title, NewsUrl, Result) VALUES "
                    "(?, 1, '101', ?, 'http://a/x.htm', ?)",
                    {Variant(item), Variant(title), result});
  }
  // Runs a page as a GET, since the request's method is left at its default. Pages that act only
  // on a POST just show their list when called this way, which several tests rely on.
  qw::test::PageResult page(const std::string& name, qw::test::Fields query = {}) {
    qw::test::PageRequest r;
    r.path = "/admin/Collect/" + name + ".asp";
    r.query = std::move(query);
    return f.harness().run("QW_Collect." + name, r);
  }
  // Counts list rows by the span each row opens with its key attribute, such as ItemID or NewsID.
  // Stepping one character past a hit keeps the search from finding the same span for ever.
  static size_t rows(const qw::test::PageResult& r, const std::string& attr) {
    size_t n = 0;
    for (size_t at = 0; (at = r.text.find("<span " + attr + "=", at)) != std::string::npos; ++at) ++n;
    return n;
  }
  // The query is separate from the form because some pages are posted to with their action in the
  // address and an empty form.
  qw::test::PageResult post(const std::string& name, qw::test::Fields form, qw::test::Fields query = {}) {
    qw::test::PageRequest r;
    r.method = "POST";
    r.path = "/admin/Collect/" + name + ".asp";
    r.form = std::move(form);
    r.query = std::move(query);
    return f.harness().run("QW_Collect." + name, r);
  }
  // Puts an article in the collector's waiting table. The origin is longer than the review list's
  // column, to show the cut, and OrderID 7 differs from the 1 that an import stores, so a value
  // merely copied over would be noticed.
  void addWaiting(const std::string& newsId, const std::string& title, const std::string& tid = "101",
                  int verific = 0, const std::string& content = "正文") {
    items().execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Origin, Author, Verific, OrderID, "
                    "Hits, TemplateID, ArticleFsoType, Fname, AddDate) VALUES (?, ?, ?, ?, '来源网站很长很长很长的名字', "
                    "'作者', ?, 7, 0, 0, 9, 'a.html', '2026-12-01 10:00:00')",
                    {Variant(newsId), Variant(tid), Variant(title), Variant(content), Variant(verific)});
  }
  long long siteCount(const std::string& sql, const std::vector<Variant>& params = {}) {
    return f.db().query(sql, params)->field(0).int64();
  }
  // Makes the session an ordinary administrator with just the rights named. It changes the shared
  // session, so each later page call of the same test runs with these rights until they are set
  // again.
  void limitRights(const std::string& powers) {
    f.session().set("SuperTF", Variant("0"));
    f.session().set("PowerList", Variant(powers));
  }
};

// The list's heading, paging, escaping and the marks of a finished item, first with no item and
// then with 21.
TEST_F(CollectAdminPages, ItemListPagesAndMarksCompleteItems) {
  auto empty = page("Collect_Main");
  EXPECT_TRUE(empty.contains("项目名称")) << empty.text;
  EXPECT_EQ(rows(empty, "ItemID"), 0u);
  // An empty list still has its heading but no pager.
  EXPECT_FALSE(empty.contains("页次"));

  // Added first, this item is the oldest. With the 20 that follow there are 21 rows, newest first,
  // so it stands alone on page 2.
  const long first = addItem("第一", true);
  // The angle brackets in the names show that the list escapes them.
  for (int i = 0; i < 20; ++i) addItem("项目<" + std::to_string(i) + ">");
  auto one = page("Collect_Main");
  EXPECT_EQ(rows(one, "ItemID"), 20u);
  EXPECT_TRUE(one.contains("项目&lt;19&gt;"));
  EXPECT_TRUE(one.contains("页次"));
  // Page 9 would skip 160 of 21 rows, so the last page is shown, page 2 with its single row. The
  // script variable checked below still holds 9.
  auto nine = page("Collect_Main", {{"page", "9"}});
  EXPECT_EQ(rows(nine, "ItemID"), 1u);
  EXPECT_TRUE(nine.contains("var Page='9';")) << "Page holds the number asked for";
  EXPECT_TRUE(nine.contains("ItemID=\"" + std::to_string(first) + "\""));
  EXPECT_TRUE(nine.contains("href=\"http://a/1.htm\"")) << "a manual list links to its first address";
  EXPECT_TRUE(nine.contains("√"));
  // No history row was written in this test, so the item shows the text for having no record yet.
  EXPECT_TRUE(nine.contains("尚无记录"));
  EXPECT_TRUE(nine.contains("新闻"));
  // This list stops on a page that is no number, while Collect_IntoDatabase falls back to page 1.
  // Either form of refusal is accepted.
  EXPECT_TRUE(page("Collect_Main", {{"page", "x"}}).failed() || page("Collect_Main", {{"page", "x"}}).status == 400);
}

// Three items, each with one filter and one history row, so that what goes with a deleted item and
// what stays with the kept one can both be counted.
TEST_F(CollectAdminPages, DeletingItemsTakesTheirFiltersAndHistory) {
  const long a = addItem("甲"), b = addItem("乙"), keep = addItem("丙");
  // Only the second item's filter is public. Being public does not save it: it goes with its item
  // like the others.
  for (long id : {a, b, keep}) {
    items().execute("INSERT INTO QW_Filters (ItemID, FilterName, PublicTf) VALUES (?, 'f', ?)",
                    {Variant(id), Variant(id == b)});
    addHistory(id, "t", Variant(true));
  }
  // The cases run in order on the same rows, and left is the number of items after each. The two
  // malformed lists delete nothing, not even the item their leading 1 might name. The last takes
  // two of three items, and the key 999, which no item has, does not stop it.
  struct Case {
    std::string ids, pageText, back;
    long long left;
  } cases[] = {
      {"1;DELETE", "2", "Collect_Main.asp?Page=2", 3},
      {"1 or 1=1", "</script><script>alert(1)</script>", "Collect_Main.asp?Page=1", 3},
      {" " + std::to_string(a) + " , " + std::to_string(b) + ",999 ", "", "Collect_Main.asp?Page=1", 1},
  };
  for (const Case& c : cases) {
    auto r = page("Collect_ItemDel", {{"ItemID", c.ids}, {"Page", c.pageText}});
    // The whole answer is compared, so nothing else may be sent beside the jump back. A page text
    // that is no whole number, or is empty, returns to page 1.
    EXPECT_EQ(r.text, "<script>location.href='" + c.back + "';</script>") << c.ids;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem"), c.left) << c.ids;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 1);
  // The one filter left must be the kept item's; the plain count above would also pass if the
  // wrong two had gone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters WHERE ItemID = ?", {Variant(keep)}), 1);
}

// 45 failures, one success and one row without a result make 47 rows, enough for three pages both
// filtered and unfiltered.
TEST_F(CollectAdminPages, HistoryFiltersPagesAndDeletes) {
  const long item = addItem("甲");
  for (int i = 0; i < 45; ++i) addHistory(item, "失败<br>原因" + std::to_string(i), Variant(false));
  addHistory(item, "<b>成功</b>", Variant(true));
  addHistory(item, "未知", Variant());

  // Page 3 of the 45 failures skips 40 and shows 5. The pager's links must carry the filter along,
  // or the next click would lead into the unfiltered list. Both spellings of the ampersand are
  // accepted.
  auto failures = page("Collect_ItemHistory", {{"Action", "Failure"}, {"page", "3"}});
  EXPECT_EQ(rows(failures, "HistoryID"), 5u);
  EXPECT_TRUE(failures.contains("?page=1&Action=Failure") || failures.contains("?page=1&amp;Action=Failure"))
      << failures.text;
  EXPECT_TRUE(failures.contains("失败<br>原因4"));
  // Without an action the list is unfiltered and newest first, so the success and the row without
  // a result, added last, are on the first page. An empty result is shown as abnormal, not as a
  // failure.
  auto all = page("Collect_ItemHistory");
  EXPECT_EQ(rows(all, "HistoryID"), 20u);
  EXPECT_TRUE(all.contains("&lt;b&gt;成功&lt;/b&gt;"));
  EXPECT_TRUE(all.contains("<font color=red>异常</font>"));
  EXPECT_TRUE(all.contains("<font color=red>成功</font>"));
  EXPECT_EQ(rows(page("Collect_ItemHistory", {{"Action", "Succeed"}}), "HistoryID"), 1u);
  // A page of 40000 is refused as an error and not brought back to the last page, as a smaller
  // page past the end is.
  EXPECT_TRUE(page("Collect_ItemHistory", {{"page", "40000"}}).failed() ||
              page("Collect_ItemHistory", {{"page", "40000"}}).status == 400);

  // The two newest rows are the one without a result and the success, so deleting them leaves
  // exactly the 45 failures.
  const long newest = items().query("SELECT MAX(HistoryID) FROM QW_History")->field(0).lng();
  auto del = page("Collect_HistoryDel", {{"Action", "del"}, {"HistoryID", std::to_string(newest) + ", " +
                                                                              std::to_string(newest - 1)},
                                         {"Page", "</script>"}});
  EXPECT_EQ(del.text, "<script>location.href='Collect_ItemHistory.asp?Page=1';</script>");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 45);
  // Neither call may delete anything: the first has a malformed key list, the second an action in
  // the wrong case.
  page("Collect_HistoryDel", {{"Action", "del"}, {"HistoryID", "1 or 1=1"}});
  page("Collect_HistoryDel", {{"Action", "DelAll"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 45);
  // The action is compared with its case, so only this spelling empties the history.
  page("Collect_HistoryDel", {{"Action", "delall"}, {"Page", "2"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 0);
}

// One page serves both adding and editing: a post without FilterID inserts, one with it updates
// that row. The test first goes through the refusals, then stores a filter and edits it.
TEST_F(CollectAdminPages, FilterSaveChecksAndStoresAsPosted) {
  const long item = addItem("甲");
  const std::string it = std::to_string(item);
  // The checks gather their messages, so one answer lists them together. Item 0 counts as no item
  // chosen. Type 1 needs a content, type 2 both a start and an end marker, for which a content is
  // no substitute, and type 3 is unknown.
  struct Case {
    qw::test::Fields form;
    std::string messages;  // "" : stored
  } cases[] = {
      {{{"Action", "SaveAdd"}},
       "<br><li>过滤名称不能为空</li><br><li>请选择过滤所属项目</li><br><li>请选择过滤对象</li><br><li>请选择过滤类型</li>"},
      {{{"Action", "SaveAdd"}, {"FilterName", "a"}, {"ItemID", "0"}, {"FilterObject", "1"}, {"FilterType", "1"}},
       "<br><li>请选择过滤所属项目</li><br><li>过滤的内容不能为空</li>"},
      {{{"Action", "SaveAdd"}, {"FilterName", "a"}, {"ItemID", it}, {"FilterObject", "1"}, {"FilterType", "2"},
        {"FisString", "<div>"}, {"FilterContent", "x"}},
       "<br><li>开始/结束标记不能为空</li>"},
      {{{"Action", "SaveAdd"}, {"FilterName", "a"}, {"ItemID", it}, {"FilterObject", "1"}, {"FilterType", "3"}},
       "<br><li>参数错误，请从有效链接进入</li>"},
  };
  for (const Case& c : cases) {
    auto r = post("Collect_ItemFilterAdd", c.form);
    EXPECT_TRUE(r.contains(c.messages)) << r.text;
    EXPECT_TRUE(r.contains("错 误 信 息"));
  }
  // None of the refused posts may have left a row, and the query further down counts on finding
  // just the one stored next.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters"), 0);

  // Stored as posted: markup, quotes, entities, line breaks; object 3 kept; "YES" is False.
  const std::string marker = " &nbsp;<p class=\"a\">'</textarea>\r\nx ";
  // The name is trimmed but the content is not, since blanks and line breaks at its ends are part
  // of the text to be matched.
  auto added = post("Collect_ItemFilterAdd", {{"Action", "SaveAdd"}, {"FilterName", " 去广告 "}, {"ItemID", it},
                                              {"FilterObject", "3"}, {"FilterType", "1"}, {"FilterContent", marker},
                                              {"FilterRep", ""}, {"Flag", "YES"}, {"PublicTf", "yes"}});
  EXPECT_TRUE(added.contains("过滤添加成功，继续添加吗?")) << added.text;
  auto rs = items().query("SELECT FilterID, FilterName, FilterObject, FilterContent, Flag, PublicTf FROM QW_Filters");
  ASSERT_FALSE(rs->eof());
  const std::string id = std::to_string(rs->field("FilterID").lng());
  EXPECT_EQ(rs->field("FilterName").text(), "去广告");
  EXPECT_EQ(rs->field("FilterObject").lng(), 3);
  EXPECT_EQ(rs->field("FilterContent").text(), marker);
  EXPECT_FALSE(CBool(rs->field("Flag")).boolean());
  EXPECT_TRUE(CBool(rs->field("PublicTf")).boolean());
  // The stored text contains a closing textarea tag. Written unescaped it would end the field
  // early and the rest would be lost at the next save; escaped, the browser posts back the same
  // text.
  auto form = page("Collect_ItemFilterAdd", {{"FilterID", id}});
  EXPECT_TRUE(form.contains(">" + text::htmlEncode(marker) + "</textarea>")) << form.text;
  EXPECT_TRUE(page("Collect_ItemFilterAdd", {{"FilterID", "1 or 1=1"}}).status >= 400);

  // A type change keeps the old texts; the answer returns to a whole page number.
  auto edited = post("Collect_ItemFilterAdd", {{"Action", "SaveAdd"}, {"FilterID", id}, {"FilterName", "b"},
                                               {"ItemID", it}, {"FilterObject", "2"}, {"FilterType", "2"},
                                               {"FisString", "<div>"}, {"FioString", "</div>"}, {"Flag", "yes"},
                                               {"Page", "</script><script>alert(1)</script>"}});
  // With a FilterID the page answers with a jump to the list and not with the question whether to
  // add another. The posted page text is no number, so the jump goes to page 1.
  EXPECT_TRUE(edited.contains("location.href='Collect_ItemFilters.asp?Page=1';")) << edited.text;
  rs = items().query("SELECT FilterContent, FisString, FilterType FROM QW_Filters");
  EXPECT_EQ(rs->field("FilterContent").text(), marker);
  EXPECT_EQ(rs->field("FisString").text(), "<div>");
  EXPECT_EQ(rs->field("FilterType").lng(), 2);
}

// The actions of the filter list: Passed flips Flag, Public flips PublicTf and Del deletes. They
// take effect on a POST only, with the action, flag and keys in the address.
TEST_F(CollectAdminPages, FilterListTogglesAndDeletes) {
  const long item = addItem("甲");
  // Each filter starts enabled and not public, so one flip of either flag is visible as a single
  // differing row.
  for (int i = 0; i < 3; ++i)
    items().execute("INSERT INTO QW_Filters (ItemID, FilterName, FilterObject, FilterType, Flag, PublicTf) VALUES "
                    "(?, ?, 1, 1, ?, ?)",
                    {Variant(item), Variant("滤" + std::to_string(i)), Variant(true), Variant(false)});
  // Reads the keys afresh on every call, so the same lambda serves for the state before and after
  // a deletion.
  auto ids = [&] {
    std::vector<long> v;
    for (auto rs = items().query("SELECT FilterID FROM QW_Filters ORDER BY FilterID"); !rs->eof(); rs->moveNext())
      v.push_back(rs->field(0).lng());
    return v;
  };
  const std::vector<long> k = ids();
  // Posts an empty form to the address of a list link, which is what such a link has to send for
  // its action to run.
  auto set = [&](const std::string& flag, const std::string& list) {
    return post("Collect_ItemFilters", {}, {{"Action", "SetFlag"}, {"FlagName", flag}, {"FilterID", list}});
  };
  // The address alone (a GET) shows the list and changes nothing.
  auto shown =
      page("Collect_ItemFilters", {{"Action", "SetFlag"}, {"FlagName", "Del"}, {"FilterID", std::to_string(k[0])}});
  EXPECT_EQ(rows(shown, "FilterID"), 3u) << shown.text;
  EXPECT_EQ(ids(), k);
  // The action links pass through ConsolePostLink; followed as plain addresses they would be a GET
  // and would only show the list again.
  EXPECT_TRUE(shown.contains("FlagName=Passed\" onclick=\"return ConsolePostLink(this)\">")) << shown.text;
  // The flip turns the first filter's Flag from true to false, and the answer already shows the
  // new state, so the change is made before the list is read.
  auto passed = set("Passed", std::to_string(k[0]));
  EXPECT_TRUE(passed.contains("<font color=red>禁用</font>")) << passed.text;
  set("Public", std::to_string(k[1]));
  // Exactly one row differs in each flag, so a flip touches the filter named and leaves the other
  // flag and the other rows alone.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters WHERE Flag = ?", {Variant(false)}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters WHERE PublicTf = ?", {Variant(true)}), 1);
  // No key at all is a user's slip and gets a message; a malformed list is an error status.
  EXPECT_TRUE(set("Passed", "").contains("请选择要执行操作的记录！"));
  EXPECT_GE(set("Del", "1 or 1=1").status, 400);
  set("del", std::to_string(k[0]));
  // The flag name is compared with its case: the lower-case del just sent has deleted nothing.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters"), 3);
  set("Del", std::to_string(k[0]) + ", " + std::to_string(k[1]));
  // A list of two keys is deleted in one call, and the blank after the comma does no harm.
  EXPECT_EQ(ids(), std::vector<long>{k[2]});
  auto list = page("Collect_ItemFilters", {{"page", "</script>"}});
  EXPECT_GE(list.status, 400);
}

// The review list of articles waiting in the collector's database: paging, the cut origin, and
// verifying or deleting chosen or all rows. The count goes from 45 to 43 to 0, so the order of the
// calls matters.
TEST_F(CollectAdminPages, ReviewListsVerifiesAndDeletes) {
  for (int i = 0; i < 45; ++i) addWaiting("n" + std::to_string(i), "标题<" + std::to_string(i) + ">");
  EXPECT_EQ(rows(page("Collect_IntoDatabase", {{"page", "3"}}), "NewsID"), 5u);
  // A page that is no number shows page 1 here, also in the script variable, where the filter list
  // answers with an error. The article added last, number 44, is on it.
  auto bad = page("Collect_IntoDatabase", {{"page", "x"}});
  EXPECT_EQ(rows(bad, "NewsID"), 20u);
  EXPECT_TRUE(bad.contains("var Page='1';"));
  EXPECT_TRUE(bad.contains("标题&lt;44&gt;"));
  // A Chinese character counts as two columns: seven make 14, which is short of 15, so the eighth
  // is still taken and the text ends at 16. The tag right after it shows that nothing follows.
  EXPECT_TRUE(bad.contains("来源网站很长很长<")) << "cut after the character that reaches 15 columns";
  EXPECT_FALSE(bad.contains("来源网站很长很长很"));
  // The address alone (a GET) shows the list and changes nothing.
  for (const char* flag : {"verificall", "delall"})
    EXPECT_EQ(rows(page("Collect_IntoDatabase", {{"DelFlag", flag}}), "NewsID"), 20u) << flag;
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Verific = 1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 45);
  // Like the filter list, the page takes its flag and keys from the address of a POST with an
  // empty form.
  auto review = [&](qw::test::Fields query) { return post("Collect_IntoDatabase", {}, std::move(query)); };
  EXPECT_TRUE(review({{"DelFlag", "verific"}}).contains("<br><li>请选择要审核的记录</li>"));
  // Article keys are texts, not numbers, so this list is read more loosely than an IdList: single
  // quotes, double quotes and blanks around a key are dropped, and all three articles are found.
  review({{"DelFlag", "verific"}, {"NewsID", "'n1' , n2,\"n3\""}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Verific = 1"), 3);
  // This takes two of the 45 articles. The next two calls change nothing: one has no keys, the
  // other a flag the page does not know, although it names an existing article.
  review({{"DelFlag", "del"}, {"NewsID", "n1 , n2"}});
  review({{"DelFlag", "del"}});
  review({{"DelFlag", "x"}, {"NewsID", "n3"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 43);
  // Covers the 43 rows left, among them n3, which was verified before and simply stays so.
  review({{"DelFlag", "verificall"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Verific = 1"), 43);
  review({{"DelFlag", "delall"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 0);
}

// The title is plain text and is escaped; the content is markup and is shown as such, but without
// anything that runs. A single article holds both kinds of script, a script element and an event
// attribute.
TEST_F(CollectAdminPages, ViewShowsTheArticleWithoutItsScript) {
  addWaiting("n1", "<i>题</i>", "101", 0,
             "<p>段</p><script>alert(1)</script><img src=\"http://x/a.gif\" onerror=\"alert(2)\"><a href=\"http://x/\">链</a>");
  auto r = page("Collect_View", {{"id", "n1"}});
  EXPECT_TRUE(r.contains("<center>&lt;i&gt;题&lt;/i&gt;</center>")) << r.text;
  // rfind from position 0 matches at the very start only, so the title element must come before
  // everything else in the answer.
  EXPECT_EQ(r.text.rfind("<title>&lt;i&gt;题&lt;/i&gt; - 查看采集文章</title>", 0), 0u) << "the window's caption";
  EXPECT_TRUE(r.contains("<img src=\"http://x/a.gif\"")) << r.text;
  EXPECT_TRUE(r.contains("<a href=\"http://x/\">链</a>"));
  // Both scripts call alert, so this one check covers the element and the attribute, while the
  // picture and the link above must have survived.
  EXPECT_FALSE(r.contains("alert(")) << r.text;
  // An unknown key gets a message, a missing one an empty page.
  EXPECT_EQ(page("Collect_View", {{"id", "nx"}}).text, "参数传递出错!");
  EXPECT_EQ(page("Collect_View").text, "");
}

// Importing moves articles from the waiting table to the site's. An article is a duplicate when
// the site already has its title in the same folder, whatever its key. Four waiting articles meet
// one existing: two go in and two are refused.
TEST_F(CollectAdminPages, ImportMovesArticlesRefusingDuplicates) {
  // A second folder, needed to show that the same title is allowed elsewhere.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) "
         "VALUES ('102', 1, '专稿', 'feature', '0', 1, 9)");
  // The doubled apostrophe is SQL's way to write one, so the stored title is the same as that of
  // w1. The key is the one a waiting article also has.
  f.db().execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, OrderID, Verific) VALUES "
                 "('taken', '101', 'It''s here', 'x', 1, 1)");
  addWaiting("w1", "It's here");                       // a duplicate, apostrophe and all
  addWaiting("taken", "新的", "101", 1, "<b>好</b><script>bad()</script>");  // its key was drawn by the site
  addWaiting("w3", "It's here", "102");                // the same title in another folder
  addWaiting("w4", "新的");                            // a duplicate of the one imported before it
  // Without an action every waiting article is tried. w1 repeats the site's title and w4 repeats
  // the article imported just before it, so each import must be visible to the next check.
  auto r = page("Collect_IntoBase", {{"Page", "</script><script>alert(1)</script>"}});
  EXPECT_EQ(r.text, "<script>alert('提示:本次共操作 4 篇文章\\n其中成功入库 2 篇,重复而不允许入库 2 "
                    "篇;');location.href='Collect_IntoDataBase.asp?Page=1';</script>");
  // The refused duplicates leave the waiting table too, otherwise they would be tried again at
  // each import.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 0);
  // One article from before and the two imported.
  EXPECT_EQ(siteCount("SELECT COUNT(*) FROM QW_Article"), 3);
  auto moved = f.db().query("SELECT NewsID, ArticleContent, OrderID, Verific FROM QW_Article WHERE Title = '新的'");
  ASSERT_FALSE(moved->eof());
  // The key was in use on the site, so the import gave the article another one and the existing
  // article was not overwritten. Its content lost the script on the way.
  EXPECT_NE(moved->field("NewsID").text(), "taken");
  EXPECT_EQ(moved->field("ArticleContent").text(), "<b>好</b>");
  // The waiting row had OrderID 7; the import sets 1 and does not copy it.
  EXPECT_EQ(moved->field("OrderID").lng(), 1);
  EXPECT_EQ(moved->field("Verific").lng(), 1);
  // The verified mark is carried over as it was: 1 for the article above, 0 for this one in folder
  // 102.
  EXPECT_EQ(siteCount("SELECT COUNT(*) FROM QW_Article WHERE Tid = '102' AND Verific = 0"), 1);

  addWaiting("c1", "选一");
  addWaiting("c2", "选二");
  // Action 1 imports the chosen keys only. The key gone matches no article and is not counted, so
  // the total is 1, and c1 stays waiting.
  auto chosen = page("Collect_IntoBase", {{"Action", "1"}, {"NewsID", "c2, gone"}, {"Page", "3"}});
  EXPECT_TRUE(chosen.contains("本次共操作 1 篇文章")) << chosen.text;
  EXPECT_TRUE(chosen.contains("Page=3'"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE NewsID = 'c1'"), 1);
  // Choosing without a key imports nothing; it must not be taken for the import of everything.
  EXPECT_TRUE(page("Collect_IntoBase", {{"Action", "1"}}).contains("本次共操作 0 篇文章"));
}

// The basic-settings save of both twins, side by side: the same posts give
// each twin's own messages.
TEST_F(CollectAdminPages, BasicSaveChecksBothTwins) {
  // A folder of the picture channel, for the cases in which channel and folder do not belong
  // together or the channel cannot be collected into.
  f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) "
         "VALUES ('201', 2, '图片', 'pics', '0', 1, 9)");
  // Collecting is switched on for channel 2, so when the picture channel is refused below, the
  // reason is not this switch.
  f.exec("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID = 2");
  // The item whose name the add twin must refuse, and at the same time the one that the edit twin
  // saves.
  const long existing = addItem("已有");
  const qw::test::Fields good{{"ItemName", "新项目"}, {"WebName", "源站"}, {"WebUrl", "http://"}, {"ChannelID", "1"},
                              {"ClassID", "101"},     {"LoginType", "0"}};
  // Copies the valid post and changes some fields. A field that is already there is replaced, not
  // added a second time, as the form would then hold two values for one name; a new one is
  // appended.
  auto with = [&](std::initializer_list<std::pair<std::string, std::string>> changes) {
    qw::test::Fields form = good;
    for (const auto& [k, v] : changes) {
      bool set = false;
      for (auto& [fk, fv] : form)
        if (fk == k) fv = v, set = true;
      if (!set) form.emplace_back(k, v);
    }
    return form;
  };
  // The twins check the same things in their own words. The edit twin also requires the site's
  // address, and it accepts the last case, because the name posted is the name of the very item
  // being edited.
  struct Case {
    const char* what;
    qw::test::Fields form;
    std::string add, edit;  // the messages; "" : stored
  } cases[] = {
      {"an empty post", {},
       "<br><li>项目名称不能为空</li><br><li>网站名称不能为空</li><br><li>未指定频道</li><br><li>未指定栏目</li>"
       "<br><li>请选择登录类型</li>",
       "<br><li>项目名称不能为空</li><br><li>网站名称不能为空</li><br><li>网站网址不能为空</li><br><li>未指定频道</li>"
       "<br><li>未指定栏目</li><br><li>请选择网站登录类型</li>"},
      {"a folder of another channel", with({{"ClassID", "201"}}), "<br><li>找不到指定的栏目</li>",
       "<br><li>找不到指定的栏目</li>"},
      {"the picture channel", with({{"ChannelID", "2"}, {"ClassID", "201"}}), "<br><li>未指定频道</li>",
       "<br><li>未指定频道</li>"},
      {"missing login fields", with({{"LoginType", "1"}, {"LoginUrl", "http://a/"}}),
       "<br><li>请将登录参数填写完整</li>", "<br><li>网站登录信息不完整</li>"},
      {"the name of another item", with({{"ItemName", "已有"}}), "<br><li>存在相同的项目名称</li>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before each post, so the check holds whatever the case before it did.
    const long long before = count("SELECT COUNT(*) FROM QW_CollectItem");
    auto add = post("Collect_ItemAddNew2", c.form);
    EXPECT_EQ(add.contains("错 误 信 息"), true) << add.text;
    EXPECT_TRUE(add.contains(c.add)) << add.text;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem"), before);
    // The same post serves the edit twin once it names the item and carries the SaveEdit action.
    qw::test::Fields edit = c.form;
    edit.emplace_back("ItemID", std::to_string(existing));
    edit.emplace_back("Action", "SaveEdit");
    auto e = post("Collect_ItemModify2", edit);
    // No message expected means that the save succeeded, and then the answer is the next step, the
    // form of the list rules.
    if (c.edit.empty()) {
      EXPECT_TRUE(e.contains("列表索引页面")) << e.text;
    } else {
      EXPECT_TRUE(e.contains(c.edit)) << e.text;
      // After a refusal the stored name must be untouched, which the later cases need as well.
      EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE ItemName = '已有'"), 1);
    }
  }
  for (const char* id : {"", "x"})
    EXPECT_TRUE(post("Collect_ItemModify2", {{"ItemID", id}, {"Action", "SaveEdit"}})
                    .contains("<br><li>参数错误，项目ID不能为空！</li>"));
  // A number that no item has gets a message of its own, unlike an empty or unreadable key.
  EXPECT_TRUE(post("Collect_ItemModify2", with({{"ItemID", "999"}, {"Action", "SaveEdit"}}))
                  .contains("<br><li>没有找到该项目!</li>"));
}

TEST_F(CollectAdminPages, BasicSaveStoresAndTheEditFormPostsBackUnchanged) {
  // The add twin: quotes removed, the password sealed, Flag False.
  auto added = post("Collect_ItemAddNew2", {{"ItemName", " 新\"项'目 "}, {"WebName", "源站"}, {"ChannelID", "1"},
                                            {"ClassID", "101"}, {"LoginType", "1"}, {"LoginUrl", "http://a/l"},
                                            {"LoginPostUrl", "http://a/p"}, {"LoginUser", "user=ed"},
                                            {"LoginPass", "pass=secret"}, {"LoginFalse", "失败"}, {"WebUrl", "http://"}});
  // A successful add leads straight to the next step, and this page must not repeat the password
  // just posted.
  EXPECT_TRUE(added.contains("列表索引页面")) << added.text;
  EXPECT_FALSE(added.contains("secret"));
  auto rs = items().query("SELECT ItemID, ItemName, ChannelDir, LoginPass, Flag, ItemDemo FROM QW_CollectItem");
  ASSERT_FALSE(rs->eof());
  const std::string id = std::to_string(rs->field("ItemID").lng());
  // The add twin trims the name and takes out both kinds of quote.
  EXPECT_EQ(rs->field("ItemName").text(), "新项目");
  // The directory was not posted; the save takes it from the channel chosen.
  EXPECT_EQ(rs->field("ChannelDir").text(), "news");
  // Kept to compare with the value after the edit, as the plain password cannot be read from the
  // row.
  const std::string sealed = rs->field("LoginPass").text();
  EXPECT_EQ(sealed.find("secret"), std::string::npos);
  // A new item is not yet complete: Flag turns true only when the attributes are saved as the last
  // step.
  EXPECT_FALSE(CBool(rs->field("Flag")).boolean());
  // The hidden key ties the next step to the row just written. The SaveEdit action is absent, as
  // it belongs to the edit twin's forms.
  EXPECT_TRUE(added.contains("name=\"ItemID\" value=\"" + id + "\""));
  EXPECT_FALSE(added.contains("SaveEdit"));

  // The edit form never shows the password; an empty one keeps it.
  auto form = page("Collect_ItemModify", {{"ItemID", id}});
  EXPECT_FALSE(form.contains("secret"));
  EXPECT_TRUE(form.contains("value=\"SaveEdit\""));
  // The password is left empty, as it is when the user does not touch the field, because the form
  // does not show the stored one.
  auto edited = post("Collect_ItemModify2", {{"ItemID", id}, {"Action", "SaveEdit"}, {"ItemName", "改\"名"},
                                             {"WebName", "源站"}, {"WebUrl", "http://a/"}, {"ChannelID", "1"},
                                             {"ClassID", "101"}, {"LoginType", "1"}, {"LoginUrl", "http://a/l"},
                                             {"LoginPostUrl", "http://a/p"}, {"LoginUser", "user=ed"},
                                             {"LoginPass", ""}, {"LoginFalse", "失败"}, {"ItemDemo", " 备注 "}});
  EXPECT_TRUE(edited.contains("列表索引页面")) << edited.text;
  rs = items().query("SELECT ItemName, LoginPass, ItemDemo FROM QW_CollectItem");
  // Unlike the add twin, the edit twin keeps the quote in the name.
  EXPECT_EQ(rs->field("ItemName").text(), "改\"名");
  // The sealed text is the same to the letter: the empty field neither cleared it nor sealed an
  // empty password.
  EXPECT_EQ(rs->field("LoginPass").text(), sealed);
  // The remark keeps its outer blanks.
  EXPECT_EQ(rs->field("ItemDemo").text(), " 备注 ");
  // Not "saveedit": nothing stored.
  post("Collect_ItemModify2", {{"ItemID", id}, {"Action", "saveedit"}, {"ItemName", "不存"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE ItemName = '不存'"), 0);

  // Stored list rules come back escaped, the manual list one address a line.
  const std::string marker = "&nbsp;<div class=\"x\">'</textarea>\r\n";
  // Written directly to give the edit form a text that would break out of its textarea, and a
  // manual list in its stored form with bars.
  items().execute("UPDATE QW_CollectItem SET LsString = ?, ListPaingType = 3, ListPaingStr3 = 'http://a/1|http://a/2'",
                  {Variant(marker)});
  // Without the SaveEdit action the page stores nothing and shows the list rules as they are.
  auto list = page("Collect_ItemModify2", {{"ItemID", id}});
  EXPECT_TRUE(list.contains(">" + text::htmlEncode(marker) + "</textarea>")) << list.text;
  // Each bar becomes a line break for editing; saving turns the breaks into bars again.
  EXPECT_TRUE(list.contains(">http://a/1\r\nhttp://a/2</textarea>"));
  EXPECT_TRUE(list.contains("value=\"3\" checked"));
}

// The last step of an item: the form shows the stored attributes, and its save checks them all and
// marks the item complete.
TEST_F(CollectAdminPages, AttributesFormAndCompletion) {
  const long item = addItem("甲");
  const std::string id = std::to_string(item);
  // Values other than the usual ones, so that a selected option must come from the row. UpdateType
  // is null to show that no choice is made up for it: null is not taken for 0.
  items().execute("UPDATE QW_CollectItem SET FnameType = '.shtml', Stars = '★★★', ReadLevel = 999, Strip = 1, "
                  "Script_Div = ?, UpdateType = NULL WHERE ItemID = ?",
                  {Variant(true), Variant(item)});
  auto form = page("Collect_ItemAttribute", {{"ItemID", id}});
  EXPECT_TRUE(form.contains("<option value=\".shtml\" selected>")) << form.text;
  EXPECT_TRUE(form.contains("<option value=\"★★★\" selected>"));
  EXPECT_TRUE(form.contains("<option value=\"999\" selected>"));
  EXPECT_TRUE(form.contains("<label><input type=\"checkbox\" name=\"Strip\" value=\"1\" checked>头条文章</label>"))
      << "the caption ticks its box";
  EXPECT_TRUE(form.contains("name=\"Script_Div\" value=\"yes\" checked>"));
  EXPECT_TRUE(form.contains("<label><input type=\"checkbox\" name=\"Script_Iframe\" value=\"yes\">Iframe</label>"));
  EXPECT_FALSE(form.contains("name=\"UpdateType\" value=\"0\" checked"));
  EXPECT_TRUE(page("Collect_ItemAttribute").contains("<br><li>参数错误，项目ID不能为空！</li>"));
  // A missing key and a key without an item get different messages.
  EXPECT_TRUE(page("Collect_ItemAttribute", {{"ItemID", "999"}}).contains("<br><li>参数错误，找不到该项目</li>"));

  // A complete and valid post. Boxes left out, such as Strip and Script_Div, stand for unticked
  // ones, as a browser does not send those.
  const qw::test::Fields full{
      {"ItemID", id},           {"ItemName", "甲"},       {"ChannelID", "1"},      {"ClassID", "101"},
      {"specialid", "0"},       {"PaginationType", "0"},  {"MaxCharPerPage", ""},  {"ReadLevel", "5"},
      {"Stars", "★★"},          {"ReadPoint", ""},        {"Hits", "3"},           {"UpdateType", "2"},
      {"UpdateTime", "2026-1-2"}, {"fnametype", ".htm"},  {"TemplateID", "0"},     {"CollecListNum", "1"},
      {"CollecNewsNum", "2"},   {"InputerType", "1"},     {"Inputer", "甲乙"},     {"EditorType", "0"},
      {"ShowComment", "1"},     {"Verific", "1"},         {"Script_Html", "YES"},  {"Script_Font", "yes"},
      {"IntoBase", "1"}};
  // Replaces the value of a field that is already in the full post; a name not in it would be
  // ignored and the case would test nothing.
  auto with = [&](const std::string& k, const std::string& v) {
    qw::test::Fields form = full;
    for (auto& [fk, fv] : form)
      if (fk == k) fv = v;
    return form;
  };
  // The first case lists the messages of an almost empty post in the order of the checks. The
  // others break one field each: a thirteenth month, a folder or topic that does not exist, a
  // channel not open to collecting, paging by length with no length given, an unknown item.
  const std::pair<qw::test::Fields, std::string> refused[] = {
      {{{"ItemID", id}},
       "<br><li>项目名称不能为空！</li><br><li>请选择项目所属频道！</li><br><li>请选择项目所属栏目！</li>"
       "<br><li>请选择分页类型！</li><br><li>请选择文章阅读等级！</li><br><li>请选择文章评分等级！</li>"
       "<br><li>请选择文章录入时间类型！</li><br><li>请选择生成的扩展名！</li><br><li>请选择设计模板！</li>"
       "<br><li>请填写新闻列表深度！</li><br><li>请填写新闻采集数量！</li><br><li>请选择新闻录入者类型！</li>"
       "<br><li>请选择责任编辑类型！</li>"},
      {with("ItemID", ""), "<br><li>参数错误，请从有效链接进入</li>"},
      {with("UpdateTime", "2026-13-01"), "<br><li>文章录入时间格式不正确！</li>"},
      {with("ClassID", "999"), "<br><li>找不到指定的栏目</li>"},
      {with("ChannelID", "2"), "<br><li>请选择项目所属频道！</li>"},
      {with("specialid", "77"), "<br><li>在本频道内找不到指定的专题</li>"},
      {with("PaginationType", "1"), "<br><li>请输入每页字符数！</li>"},
      {with("ItemID", "999"), "<br><li>参数错误，没有找该项目</li>"},
  };
  for (const auto& [form, message] : refused) {
    auto r = post("Collect_ItemSuccess", form);
    EXPECT_TRUE(r.contains(message)) << message << "\n" << r.text;
  }
  // No refusal may have marked the item complete. It is the only item, so the query needs no key.
  EXPECT_FALSE(CBool(items().query("SELECT Flag FROM QW_CollectItem")->field(0)).boolean());
  // A hit count that is no number is an error status and not one of the form's messages.
  EXPECT_GE(post("Collect_ItemSuccess", with("Hits", "x")).status, 400);

  auto done = post("Collect_ItemSuccess", full);
  EXPECT_TRUE(done.contains("<br><li>“甲” 项目设置完成！</li>")) << done.text;
  auto rs = items().query("SELECT * FROM QW_CollectItem WHERE ItemID = ?", {Variant(item)});
  EXPECT_TRUE(CBool(rs->field("Flag")).boolean());
  // The length was posted empty, which is fine for paging type 0, and is stored as 0.
  EXPECT_EQ(rs->field("MaxCharPerPage").lng(), 0);
  EXPECT_EQ(rs->field("FnameType").text(), ".htm");
  EXPECT_EQ(rs->field("Inputer").text(), "甲乙");
  // Strip was 1 before and was not in the post, so the save must write 0 for a missing box and not
  // skip the column. Script_Div below goes from true to false the same way.
  EXPECT_EQ(rs->field("Strip").lng(), 0);
  EXPECT_EQ(rs->field("Verific").lng(), 1);
  EXPECT_FALSE(CBool(rs->field("Script_Html")).boolean()) << "\"YES\" is not \"yes\"";
  EXPECT_TRUE(CBool(rs->field("Script_Font")).boolean());
  EXPECT_FALSE(CBool(rs->field("Script_Div")).boolean());
  // addItem left the directory empty; this save fills it from the channel.
  EXPECT_EQ(rs->field("ChannelDir").text(), "news");
}

// The list-rules save of both twins: the checks side by side, then the
// test on the fixture source site.
TEST_F(CollectAdminPages, ListRulesSaveChecksAndTests) {
  const long item = addItem("甲");
  const std::string id = std::to_string(item);
  // A list page on the fixture's source site, so that the test fetches a real page without leaving
  // the machine.
  const std::string list = site.url("/gbk/list.htm");
  // Each paging type has its own fields. Type 1 needs a redirect pattern of at least 15
  // characters, type 2 a pattern and a numeric range, type 3 a list typed by hand. Letters in the
  // range and the range 0 to 0 get different messages.
  struct Case {
    qw::test::Fields form;
    std::string add, edit;
  } cases[] = {
      {{{"ListPaingType", ""}},
       "<br><li>列表开始标记不能为空</li><br><li>列表结束标记不能为空</li><br><li>请选择列表索引分页类型</li>",
       "<br><li>列表开始标记不能为空</li><br><li>列表结束标记不能为空</li><br><li>请选择列表索引分页类型</li>"},
      {{{"LsString", "a"}, {"LoString", "b"}, {"ListPaingType", "1"}, {"ListStr", list}, {"LPsString", "x"},
        {"LPoString", "y"}, {"ListPaingStr1", "http://a/{$ID}"}},  // 14 characters
       "<br><li>索引分页重定向设置不正确(至少15个字符)</li>", "<br><li>索引分页重定向设置不正确(至少15个字符)</li>"},
      {{{"LsString", "a"}, {"LoString", "b"}, {"ListPaingType", "2"}, {"ListPaingID1", "x"}, {"ListPaingID2", "1"}},
       "<br><li>批量生成字符不能为空</li><br><li>批量生成的范围只能是数字</li>",
       "<br><li>批量生成字符不能为空</li><br><li>批量生成的范围只能是数字</li>"},
      {{{"LsString", "a"}, {"LoString", "b"}, {"ListPaingType", "2"}, {"ListPaingStr2", list},
        {"ListPaingID1", "0"}, {"ListPaingID2", "0"}},
       "<br><li>批量生成范围设置不正确</li>", "<br><li>批量生成范围设置不正确</li>"},
      {{{"LsString", "a"}, {"LoString", "b"}, {"ListPaingType", "3"}}, "<br><li>列表索引分页不能为空，请手动添加</li>",
       "<br><li>列表索引分页不能为空，请手动添加</li>"},
  };
  // Both twins are posted the same rules; only the edit twin needs the SaveEdit action to store
  // them.
  for (const Case& c : cases) {
    qw::test::Fields add = c.form, edit = c.form;
    add.emplace_back("ItemID", id);
    edit.insert(edit.end(), {{"ItemID", id}, {"Action", "SaveEdit"}});
    EXPECT_TRUE(post("Collect_ItemAddNew3", add).contains(c.add)) << c.add;
    EXPECT_TRUE(post("Collect_ItemModify3", edit).contains(c.edit)) << c.edit;
  }
  // Here the item's key and the paging type are missing altogether, and the answer is one general
  // message, not the single checks. An empty paging type, as in the first case above, is still
  // checked field by field.
  EXPECT_TRUE(post("Collect_ItemAddNew3", {{"LsString", "a"}}).contains("<br><li>参数错误，请从有效链接进入</li>"));

  // Saved, then tested: the source's list area as links, no script; 15 characters pass.
  auto ok = post("Collect_ItemAddNew3", {{"ItemID", id}, {"LsString", "<!--list-->"}, {"LoString", "<!--/list-->"},
                                         {"ListPaingType", "1"}, {"ListStr", " " + list + " "},
                                         {"LPsString", "<p class=pages><a href="}, {"LPoString", ">下一页</a>"},
                                         {"ListPaingStr1", "http://a/{$ID}x"}});
  // The rules are stored first and then tried on the source page, whose links appear in the answer
  // together with the way to the next step.
  EXPECT_TRUE(ok.contains("列 表 截 取 测 试")) << ok.text;
  EXPECT_TRUE(ok.contains("art1.htm"));
  EXPECT_TRUE(ok.contains("Collect_ItemAddNew4.asp"));
  // The address was posted with blanks around it and is found without them.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE ListStr = ? AND ListPaingType = 1", {Variant(list)}), 1);

  // Manual list stored with bars; a failed fetch leaves the rules saved.
  auto bad = post("Collect_ItemModify3", {{"ItemID", id}, {"Action", "SaveEdit"}, {"LsString", "a"}, {"LoString", "b"},
                                          {"ListPaingType", "3"},
                                          {"ListPaingStr3", std::string("http://127.0.0.1:1/list.htm\r\nhttp://a/2")}});
  // Nothing is expected to answer on port 1, so the fetch fails without waiting on an outside
  // host.
  EXPECT_TRUE(bad.contains("网页源码时发生错误。")) << bad.text;
  // The line break between the two addresses was stored as a bar, and the row is there although
  // its test failed: saving does not depend on the source being reachable.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE ListPaingStr3 = ?",
                  {Variant("http://127.0.0.1:1/list.htm|http://a/2")}),
            1);
  // The edit twin without SaveEdit tests what is stored.
  auto stored = page("Collect_ItemModify3", {{"ItemID", id}});
  // The failure comes from the stored manual list, whose first address is the unreachable one, so
  // the page has read the row and not the request.
  EXPECT_TRUE(stored.contains("网页源码时发生错误。")) << stored.text;
}

// The link-rules save of both twins, then the link test on the fixture site.
TEST_F(CollectAdminPages, LinkRulesSaveChecksAndListsTheLinks) {
  // insertItem stores an item that already has working rules for the fixture site, which addItem
  // does not. this-> is needed because the new variable item hides the method of the same name
  // within its own initializer.
  const long item = insertItem(this->item("甲"));
  const std::string id = std::to_string(item);
  // A pattern to recognise later, when a save with link type 0 must leave it alone.
  items().execute("UPDATE QW_CollectItem SET HttpUrlStr = 'http://kept/{$ID}' WHERE ItemID = ?", {Variant(item)});
  // Markers of a single blank pass the check for empty ones. The absolute pattern is trimmed
  // before it is measured: 16 characters as posted, 14 without the outer blanks, so it is refused
  // as too short.
  struct Case {
    qw::test::Fields form;
    std::string add, edit;
  } cases[] = {
      {{}, "<br><li>链接开始标记不能为空</li><br><li>链接结束标记不能为空</li><br><li>请选择链接处理类型</li>",
       "<br><li>链接开始标记不能为空</li><br><li>链接结束标记不能为空</li><br><li>请选择链接处理类型</li>"},
      {{{"HsString", " "}, {"HoString", " "}, {"HttpUrlType", "1"}}, "<br><li>绝对链接字符设置不能为空</li>",
       "<br><li>请设置绝对链接地址</li>"},
      {{{"HsString", "a"}, {"HoString", "b"}, {"HttpUrlType", "1"}, {"HttpUrlStr", " http://a/{$ID} "}},
       "<br><li>绝对链接字符设置不正确(15个字符以上)</li>", "<br><li>绝对链接地址设置不正确(至少15个字符)</li>"},
  };
  for (const Case& c : cases) {
    qw::test::Fields add = c.form, edit = c.form;
    add.emplace_back("ItemID", id);
    edit.insert(edit.end(), {{"ItemID", id}, {"Action", "SaveEdit"}});
    auto a = post("Collect_ItemAddNew4", add);
    EXPECT_TRUE(a.contains(c.add)) << a.text;
    EXPECT_TRUE(post("Collect_ItemModify4", edit).contains(c.edit)) << c.edit;
  }
  // Blank-only markers are stored untrimmed; type 0 keeps the stored pattern.
  post("Collect_ItemAddNew4", {{"ItemID", id}, {"HsString", " "}, {"HoString", " "}, {"HttpUrlType", "0"},
                                            {"HttpUrlStr", "http://new/{$ID}"}});
  // One row must meet both conditions: the marker is still a blank, and the newly posted pattern
  // was not taken.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE HsString = ' ' AND HttpUrlStr = 'http://kept/{$ID}'"), 1);
  // The fixture's links, in list order, the first one the sample.
  auto ok = post("Collect_ItemAddNew4", {{"ItemID", id}, {"HsString", "<a href=\""}, {"HoString", "\">"},
                                         {"HttpUrlType", "0"}});
  EXPECT_TRUE(ok.contains("Collect_ItemAddNew5.asp")) << ok.text;
  const std::string first = site.url("/gbk/art1.htm");
  // The first link found travels on as a hidden field and becomes the sample article of the
  // content rules.
  EXPECT_TRUE(ok.contains("name=\"UrlTest\" value=\"" + first + "\"")) << ok.text;
  // Compares where the two links stand in the answer, so the list must keep the order of the
  // source page.
  EXPECT_LT(ok.text.find(">" + first + "</a>"), ok.text.find(">" + site.url("/gbk/art2.htm") + "</a>"));
  // The edit twin shows the stored content rules, escaped.
  auto edit = page("Collect_ItemModify4", {{"ItemID", id}});
  // The content rules are those insertItem stored; the edit twin fills them in where the add twin
  // starts empty.
  EXPECT_TRUE(edit.contains(">" + text::htmlEncode("<h1 class=title>") + "</textarea>")) << edit.text;
  EXPECT_TRUE(edit.contains("预留功能"));
  EXPECT_TRUE(edit.contains("列 表 新 闻 链 接 测 试"));
}

// The content-rules save and the sample test of both twins, and the
// whole-item test of the edit twin.
TEST_F(CollectAdminPages, ContentRulesSampleAndWholeItemTests) {
  const long item = insertItem(this->item("甲"));
  const std::string id = std::to_string(item);
  const std::string first = site.url("/gbk/art1.htm");
  // A post that passes all checks. For the date and the author, type 1 takes the text between two
  // markers; type 2, used here for the origin, takes a fixed text. Type 0 leaves the part out.
  const qw::test::Fields good{{"ItemID", id},           {"UrlTest", first},
                              {"TsString", "<h1 class=title>"}, {"ToString", "</h1>"},
                              {"CsString", "<!--content-->"},    {"CoString", "<!--/content-->"},
                              {"DateType", "1"},        {"DsString", "<span class=dt>"}, {"DoString", "</span>"},
                              {"AuthorType", "1"},      {"AsString", "<span class=au>"}, {"AoString", "</span>"},
                              {"CopyFromType", "2"},    {"CopyFromStr", "来源网站"},
                              {"KeyType", "0"},         {"NewsPaingType", "0"}};
  // Only fields present in the valid post can be changed; others are passed over.
  auto with = [&](std::initializer_list<std::pair<std::string, std::string>> changes) {
    qw::test::Fields form = good;
    for (const auto& [k, v] : changes)
      for (auto& [fk, fv] : form)
        if (fk == k) fv = v;
    return form;
  };
  // A post without the sample address is reported as lost data, next to the messages for the empty
  // markers. Manual paging is refused by name, an author type 2 needs its text, and an unknown
  // date type gets the general message.
  const std::pair<qw::test::Fields, std::string> refused[] = {
      {{{"ItemID", id}},
       "<br><li>参数错误，数据传递时发生错误</li><br><li>标题开始标记不能为空</li><br><li>标题结束标记不能为空</li>"
       "<br><li>正文开始标记不能为空</li><br><li>正文结束标记不能为空</li><br><li>请设置时间类型</li>"},
      {with({{"NewsPaingType", "2"}}), "<br><li>暂不支持手动设置分页类型</li>"},
      {with({{"AuthorType", "2"}}), "<br><li>请指定作者</li>"},
      {with({{"DateType", "3"}}), "<br><li>参数错误，请从有效链接进入</li>"},
  };
  for (const auto& [form, message] : refused) {
    auto r = post("Collect_ItemAddNew5", form);
    EXPECT_TRUE(r.contains(message)) << message << "\n" << r.text;
  }
  // The rules are saved and at once tried on the sample: title, origin and pictures come from the
  // fetched article.
  auto ok = post("Collect_ItemAddNew5", good);
  EXPECT_TRUE(ok.contains(qw::test::CollectSourceSite::title(1))) << ok.text;
  EXPECT_TRUE(ok.contains("来源：来源网站"));
  EXPECT_TRUE(ok.contains(site.url("/pic/1.gif"))) << "pictures absolute on the source site";
  EXPECT_TRUE(ok.contains("Collect_ItemAttribute.asp"));
  // The fixed origin is stored with its type, so later runs use it without markers.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE CopyFromType = 2 AND CopyFromStr = '来源网站'"), 1);
  // The fixture has no such page, so fetching the sample fails and the answer says so.
  EXPECT_TRUE(post("Collect_ItemAddNew5", with({{"UrlTest", site.url("/gbk/none.htm")}}))
                  .contains("<br><li>在获取源码时发生错误："));

  // The whole-item test from the list's button: the first link is the sample.
  auto whole = page("Collect_ItemModify5", {{"ItemID", id}});
  // No sample address was passed: the page fetches the list with the stored rules and takes the
  // first link itself.
  EXPECT_TRUE(whole.contains(qw::test::CollectSourceSite::title(1))) << whole.text;
  EXPECT_TRUE(whole.contains("value=\"SaveEdit\""));
  items().execute("UPDATE QW_CollectItem SET ListStr = ? WHERE ItemID = ?", {Variant(site.url("/gbk/list.htm")), Variant(item)});
  // The end marker now takes in part of the address, so it fits a single link of the list.
  items().execute("UPDATE QW_CollectItem SET HoString = ?, HsString = ? WHERE ItemID = ?",
                  {Variant("1.htm\">"), Variant("<a href=\""), Variant(item)});
  auto one = page("Collect_ItemModify5", {{"ItemID", id}});
  // A single link is reported as doubtful, since it often means that the markers are too narrow.
  EXPECT_TRUE(one.contains("<br><li>只发现一个有效链接？")) << one.text;
}

// With rights that do not cover these pages, lists show the refusal and actions change nothing.
TEST_F(CollectAdminPages, PagesRefuseWithoutTheirRight) {
  const long item = addItem("甲");
  addHistory(item, "t", Variant(true));
  // These two rights open the collecting page alone, as the menu test below shows. The rows are
  // written directly to the database, so the order of these lines does not matter to them.
  limitRights("QWCLPower,QWCL10002");
  addWaiting("n1", "t");
  for (const char* name : {"Collect_Main", "Collect_ItemHistory", "Collect_ItemFilters", "Collect_ItemFilterAdd",
                           "Collect_IntoDatabase", "Collect_ItemAddNew"}) {
    auto r = page(name);
    // The whole answer must be the refusal, so no part of a list is sent before the right is
    // checked.
    EXPECT_EQ(r.text, qw::test::kToolbarBackRefusal) << name;
  }
  // The answers of these calls are not looked at; the counts at the end show that none of them
  // deleted, imported or added a row.
  page("Collect_ItemDel", {{"ItemID", std::to_string(item)}});
  page("Collect_HistoryDel", {{"Action", "delall"}});
  page("Collect_IntoBase");
  post("Collect_ItemAddNew2", {{"ItemName", "x"}, {"WebName", "x"}, {"ChannelID", "1"}, {"ClassID", "101"},
                               {"LoginType", "0"}});
  // The view has a refusal of its own, so the check is that the article's heading is absent.
  EXPECT_FALSE(page("Collect_View", {{"id", "n1"}}).contains("<center>"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History"), 1);
}

// An entry without its right stays in the menu greyed out, and its address is left out.
TEST_F(CollectAdminPages, MenuEnablesTheEntriesOfTheRightsHeld) {
  // The handlers' texts as the browser reads the attribute.
  auto menu = [&] {
    // The quotes in the handlers are sent as entities; turning them back lets the checks below be
    // written as plain script. The loop ends because the replacement holds no entity.
    std::string s = page("Collect_Left").text;
    for (size_t at; (at = s.find("&#39;")) != std::string::npos;) s.replace(at, 5, "'");
    return s;
  };
  limitRights("QWCLPower,QWCL10002");
  const std::string limited = menu();
  EXPECT_NE(limited.find("'DataCollect','Collect_ItemStart.asp'"), std::string::npos) << limited;
  for (const char* target : {"Collect_Main.asp", "Collect_ItemFilters.asp", "Collect_IntoDatabase.asp",
                             "Collect_ItemHistory.asp"})
    EXPECT_EQ(limited.find(target), std::string::npos) << target;
  // The blank before the word and the bracket after it pick the attribute of a greyed entry and
  // not the quoted 'Disabled' that some handlers pass as an argument. Four entries are greyed, one
  // for each address missing above.
  size_t greyed = 0;
  for (size_t at = 0; (at = limited.find(" Disabled>", at)) != std::string::npos; ++at) ++greyed;
  EXPECT_EQ(greyed, 4u);

  // A super administrator gets every entry, although the session still has the short list of
  // rights.
  f.session().set("SuperTF", Variant("1"));
  const std::string all = menu();
  // The first argument differs between the entries, so each address is checked together with its
  // own.
  for (const char* handler : {"'Disabled','Collect_Main.asp'", "'DataCollect','Collect_ItemStart.asp'",
                              "'Disabled','Collect_ItemFilters.asp'", "'Disabled','Collect_IntoDatabase.asp'",
                              "'CollectHistory','Collect_ItemHistory.asp'"})
    EXPECT_NE(all.find(handler), std::string::npos) << handler;
}

}  // namespace

}  // namespace qw::collect::test
