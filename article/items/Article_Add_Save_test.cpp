/*
 * Posts the article form to the save page and checks the answer script, the stored row, the
 * Session and the calls to the page generator. The fixture supplies a complete valid add, and each
 * test overrides the few fields it is about, so a refusal can be traced to them. Generator, remote
 * picture server and database failure are simulated, which lets the tests show what is left behind
 * when a late step fails. Most expectations come in pairs: what must change, and what must stay
 * untouched.
 */
#include <regex>

#include "article/items/ArticlePageTest.h"
#include "tests/support/HostileMarkup.h"

namespace qw::article::test {
namespace {

// Builds on a valid add into folder A1. Some field names differ in case from those the page reads
// ("tid" for "Tid"), so the tests also depend on form lookup ignoring case.
class SaveTest : public ArticlePageTest {
 protected:
  Fields form(Fields extra = {}) {
    Fields out{{"Action", "Add"}, {"tid", "A1"}, {"title", "Tom's Day"}, {"Content", "<p>hello</p>"},
               {"author", "Ann"}, {"Origin", "本站原创"}, {"Editor", "Ed"}, {"KeyWords", "a|b"},
               {"SpecialID", "0"}, {"AddDate", "2026-3-4 10:20:30"}, {"rank", "★★★"}, {"Hits", "5"},
               {"TemplateID", "0"}, {"fnametype", ".htm"}, {"Verific", "1"}, {"DisplayMode", "1"}};
    // An extra field replaces a default of the same name, otherwise it is appended. The match here
    // is case-sensitive: overriding the title needs "title", since "Title" would be sent as a
    // second field beside the default.
    for (auto& [k, v] : extra) {
      bool replaced = false;
      for (auto& [ok, ov] : out)
        if (ok == k) ov = v, replaced = true;
      if (!replaced) out.emplace_back(k, v);
    }
    return out;
  }
  // ArticleFsoType goes in the query because the page reads it there; 9 lies inside its accepted
  // range of 1 to 10.
  PageResult save(Fields extra = {}, Fields query = {{"ArticleFsoType", "9"}}) {
    return post("Article_Add_Save", form(std::move(extra)), std::move(query));
  }
};

TEST_F(SaveTest, AddStoresTheRowWithoutQuotesRemembersTheEntriesAndAsksToGoOn) {
  PageResult r = save();
  EXPECT_TRUE(r.contains("添加文章完成,继续添加文章吗?")) << r.text;
  EXPECT_TRUE(r.contains("location.href='Article_add.asp?DisplayMode=1&FolderID=A1&Action=Add'")) << r.text;
  auto row = f.query("SELECT * FROM QW_Article");
  ASSERT_FALSE(row->eof());
  // The posted title is "Tom's Day"; the apostrophe is removed before storing.
  EXPECT_EQ(row->field("Title").text(), "Toms Day");
  EXPECT_EQ(row->field("Tid").text(), "A1");
  EXPECT_EQ(row->field("ArticleContent").text(), "<p>hello</p>");
  EXPECT_EQ(row->field("Hits").lng(), 5);
  EXPECT_EQ(row->field("RefreshTF").lng(), 0);
  EXPECT_EQ(row->field("OrderID").lng(), 1);
  EXPECT_EQ(row->field("ArticleInput").text(), "admin");
  EXPECT_TRUE(std::regex_match(row->field("Fname").text(), std::regex("[0-9]+\\.htm"))) << row->field("Fname").text();
  EXPECT_TRUE(std::regex_match(row->field("NewsID").text(), std::regex("[0-9]{14,17}"))) << row->field("NewsID").text();
  EXPECT_EQ(f.session().get("Author").text(), "Ann");
  EXPECT_EQ(f.session().get("KeyWords").text(), "a|b");
  // The default form has no MakeHtml, so an ordinary save must not reach the generator.
  EXPECT_TRUE(FakeRefresh::calls.empty());
}

TEST_F(SaveTest, BadInputAlertsAndStoresNothing) {
  folder("Gone", "0", "gone", 1);
  f.exec("UPDATE QW_Class SET DelTF = 1 WHERE ID = 'Gone'");
  // This is the only row in the table, so a count of 1 after each case proves that nothing was
  // inserted. It also provides the title for the duplicate case.
  article("dup", "A1", "Taken");
  const struct {
    Fields fields;
    const char* alert;
  } cases[] = {
      {{{"tid", ""}}, "[文章类别]必选! \\n"},
      {{{"tid", "missing"}}, "[文章类别]必选! \\n"},
      {{{"tid", "Gone"}}, "[文章类别]必选! \\n"},
      {{{"tid", "P"}}, "[文章类别]必选! \\n"},
      {{{"title", "Taken"}}, "该类别已存在此篇文章! \\n"},
      {{{"title", "''\"\""}}, "文章标题不能为空!"},
      {{{"title", std::string(300, 'x')}}, "文章标题不能超过255个字符!"},
      {{{"Content", "  "}}, "文章内容不能为空!"},
      {{{"Changes", "1"}, {"ChangesUrl", "http://"}}, "请输入文章的链接地址！"},
      {{{"Changes", "1"}, {"ChangesUrl", ""}}, "请输入文章的链接地址！"},
      {{{"AddDate", "abc"}}, "添加日期不是有效的日期!"},
      {{{"AddDate", "2026-02-30"}}, "添加日期不是有效的日期!"},
      {{{"Hits", "x"}}, "初始点击数必须是数字!"},
      {{{"TemplateID", "x"}}, "文章模板选择错误!"},
      {{{"fnametype", "/../../x.asp"}}, "生成的类型选择错误!"},
      {{{"Action", "Edit"}, {"NewsID", "nope"}}, "参数传递出错!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alert);
    PageResult r = save(c.fields);
    // The whole answer is compared, not a part of it, which proves that the page stops at the
    // first failed check and writes nothing after the alert.
    EXPECT_EQ(r.text, std::string("<script>alert('") + c.alert + "');history.back(-1);</script>");
    EXPECT_FALSE(r.contains("成功"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 1);
  }
  // One look after the loop covers every case, since a single accepted add would have stored
  // "Ann".
  EXPECT_TRUE(f.session().get("Author").isEmpty());
}

TEST_F(SaveTest, MarkupInTheTitleIsStoredAsTextAndTheSameTitleElsewhereIsAccepted) {
  // The existing row sits in B while the save goes to A1. The duplicate check looks at one folder,
  // so both rows stand, and the count of 2 also shows the markup stored unchanged.
  article("dup", "B", "<b>bold</b>");
  save({{"title", "<b>bold</b>"}});
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Title = '<b>bold</b>'"), 2);
}

TEST_F(SaveTest, PublishNowBuildsThePagesAndOnlyThenMarksTheRow) {
  PageResult r = save({{"MakeHtml", "1"}});
  EXPECT_TRUE(r.contains("添加文章完成")) << r.text;
  ASSERT_EQ(FakeRefresh::calls.size(), 1u);
  auto row = f.query("SELECT NewsID, Fname, RefreshTF FROM QW_Article");
  // The generator must receive the key that the insert has just drawn.
  EXPECT_EQ(FakeRefresh::calls[0], row->field(0).text());
  EXPECT_EQ(row->field(2).lng(), 1);
  EXPECT_TRUE(std::filesystem::exists(disk("/Article/A/A1/" + row->field(1).text())));

  // From here the generator fails. The second article must still be stored, with RefreshTF left at
  // 0 and the reason shown in the alert.
  FakeRefresh::fail = true;
  r = save({{"MakeHtml", "1"}, {"title", "second"}});
  EXPECT_TRUE(r.contains("文章已保存,发布失败:the template is missing")) << r.text;
  EXPECT_EQ(count("SELECT RefreshTF FROM QW_Article WHERE Title = 'second'"), 0);
}

TEST_F(SaveTest, LinkArticlesStoreTheirAddressWithoutInnerLinksOrPictures) {
  // The inner-link word "news" also occurs in the link address saved next. Had inner links been
  // applied to it, the stored address would no longer equal the typed one.
  f.exec("INSERT INTO QW_InnerLink (Title, Url, OpenType, OpenTF) VALUES ('news', 'http://in.example/', 0, 1)");
  save({{"Changes", "1"}, {"ChangesUrl", " http://example.com/news "}, {"BeyondSavePic", "1"}});
  EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article").text(), "http://example.com/news");
  // The counterpart: ordinary content with the same word does receive the link, so the inner-link
  // row is known to work.
  save({{"title", "inner"}, {"Content", "good news today"}});
  EXPECT_NE(f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title = 'inner'").text().find("http://in.example/"),
            std::string::npos);
}

TEST_F(SaveTest, EditKeepsKeyInputAndRefreshStateAndChangesTheExtension) {
  article("k1", "A1", "Old");
  // These values differ from what an add would write (RefreshTF 0, ArticleInput "admin"), so an
  // edit that overwrote them would show.
  f.exec("UPDATE QW_Article SET Fname = '2026/abc.html', RefreshTF = 1, ArticleInput = 'someone' WHERE NewsID = 'k1'");
  // The key is sent with spaces around it, as the page trims it both for the lookup and for
  // publishing.
  PageResult r = save({{"Action", "Edit"}, {"NewsID", " k1 "}, {"tid", "B"}, {"title", "New"}, {"fnametype", ".htm"},
                       {"Page", "2"}});
  EXPECT_TRUE(r.contains("alert('文章修改成功!');")) << r.text;
  EXPECT_TRUE(r.contains("location.href='Article_Main.asp?DisplayMode=1&Page=2&ID=B'")) << r.text;
  auto row = f.query("SELECT Title, Tid, Fname, RefreshTF, ArticleInput FROM QW_Article WHERE NewsID = 'k1'");
  EXPECT_EQ(row->field(0).text(), "New");
  EXPECT_EQ(row->field(1).text(), "B");
  EXPECT_EQ(row->field(2).text(), "2026/abc.htm");
  EXPECT_EQ(row->field(3).lng(), 1);
  EXPECT_EQ(row->field(4).text(), "someone");
  // Only an add remembers its entries; the edit posted author "Ann" too, yet the Session stays
  // empty.
  EXPECT_TRUE(f.session().get("Author").isEmpty());

  r = save({{"Action", "Edit"}, {"NewsID", "nope"}});
  EXPECT_TRUE(r.contains("alert('参数传递出错!')")) << r.text;
}

// An editor's content loses what runs script, on add and on edit; the
// super administrator's is stored as typed.
TEST_F(SaveTest, AnEditorsContentIsCleanedTheSuperAdministratorsStoredAsTyped) {
  using qw::test::kCleanedMarkup;
  using qw::test::kHostileMarkup;
  // Each case pairs the kind of user with the content expected in the row for the same input.
  const struct {
    bool super;
    std::string stored;
  } cases[] = {{false, kCleanedMarkup}, {true, kHostileMarkup}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.super ? "super administrator" : "editor");
    // The table is emptied so that the second case does not meet its own title in A1 as a
    // duplicate, and the unfiltered queries below read the one new row.
    f.exec("DELETE FROM QW_Article");
    c.super ? asSuper() : asEditor("", "1");
    EXPECT_TRUE(save({{"Content", kHostileMarkup}}).contains("添加文章完成"));
    const std::string key = f.scalar("SELECT NewsID FROM QW_Article").text();
    EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article").text(), c.stored);
    EXPECT_TRUE(save({{"Action", "Edit"}, {"NewsID", key}, {"Content", std::string(kHostileMarkup) + "<p>改</p>"}})
                    .contains("文章修改成功"));
    // The added paragraph must survive for both users, which shows that the edit stored new
    // content and did not merely keep the old.
    EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article").text(), c.stored + "<p>改</p>");
  }
}

// Content that the cleaner leaves nothing of is refused as empty content
// is, on add and on edit, and nothing is stored; the super administrator's
// is stored as typed, and a link article's address is not markup.
TEST_F(SaveTest, ContentThatCleansToNothingIsRefusedAsEmpty) {
  article("k1", "A1", "Old");
  // Kept to prove that a refused edit leaves the existing content as it was.
  const std::string before = f.scalar("SELECT ArticleContent FROM QW_Article").text();
  asEditor("", "1");
  for (const std::string content : {"<script>alert(1)</script>", " <style>p{}</style>\n<!-- x --><iframe></iframe> "}) {
    SCOPED_TRACE(content);
    // The same content is tried as an add and as an edit of k1; both must be refused with the
    // message for empty content.
    for (const Fields& extra : {Fields{{"Content", content}, {"title", "New"}},
                                Fields{{"Action", "Edit"}, {"NewsID", "k1"}, {"Content", content}}}) {
      EXPECT_EQ(save(extra).text, "<script>alert('文章内容不能为空!');history.back(-1);</script>");
      EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 1);
      EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article").text(), before);
    }
  }
  // With Changes on, the address is the content, so the script in the Content field is neither
  // checked nor stored.
  EXPECT_TRUE(save({{"Changes", "1"}, {"ChangesUrl", "http://example.com/"}, {"Content", "<script>x</script>"},
                    {"title", "link"}})
                  .contains("添加文章完成"));
  asSuper();
  EXPECT_TRUE(save({{"Content", "<script>alert(1)</script>"}, {"title", "super"}}).contains("添加文章完成"));
  EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title = 'super'").text(), "<script>alert(1)</script>");
}

TEST_F(SaveTest, RightsAreTestedFirst) {
  // The add is refused for this editor, although the posted form itself is valid.
  asEditor("QWA10013");
  EXPECT_TRUE(save().contains(kRefused));
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 0);
  // Lower-case "add" matches neither operation, so the page returns before the right is tested and
  // even the refusal is absent.
  EXPECT_EQ(save({{"Action", "add"}}).text, "");
}

TEST_F(SaveTest, KeysAreUniqueAndTwoQuickAddsGetTwo) {
  // The titles must differ, as a second add with the same title in A1 would be refused.
  save({{"title", "one"}});
  save({{"title", "two"}});
  EXPECT_EQ(count("SELECT COUNT(DISTINCT NewsID) FROM QW_Article"), 2);
  const std::string key = f.scalar("SELECT NewsID FROM QW_Article WHERE Title = 'one'").text();
  // A direct insert with a used key must throw: uniqueness is enforced by the database, not only
  // by the way keys are drawn.
  EXPECT_ANY_THROW(f.exec("INSERT INTO QW_Article (NewsID, Tid, Title) VALUES (?, 'A', 'x')", {Variant(key)}));
}

}  // namespace
}  // namespace qw::article::test

#include "tests/support/LoopbackHttpServer.h"

namespace qw::article::test {
namespace {

TEST_F(SaveTest, RemotePicturesAreCopiedWhenAskedExceptForALinkArticle) {
  qw::test::LoopbackHttpServer remote;
  // Only this address has a handler, so the request for /missing.gif yields no picture to copy.
  remote.on("/ok.gif", [](const qw::test::LoopbackHttpServer::Req&) {
    return qw::test::LoopbackHttpServer::Resp{200, {{"Content-Type", "image/gif"}}, "GIF89a-picture"};
  });
  const std::string ok = remote.url("/ok.gif"), missing = remote.url("/missing.gif");
  // Four images: one good address used twice, one missing and one with the ftp scheme.
  const std::string html = "<p><img src=\"" + ok + "\"><img src=\"" + missing + "\"><img src=\"ftp://x.example/y.gif\">"
                           "<img src=\"" + ok + "\"></p>";
  save({{"Content", html}, {"BeyondSavePic", "1"}});
  const std::string stored = f.scalar("SELECT ArticleContent FROM QW_Article").text();
  EXPECT_EQ(stored.find(ok), std::string::npos) << stored;       // both copies of one address point at the copy
  EXPECT_NE(stored.find(missing), std::string::npos) << stored;  // no copy: the address stays
  EXPECT_NE(stored.find("ftp://x.example/y.gif"), std::string::npos);
  EXPECT_NE(stored.find("/BeyondPic/"), std::string::npos);
  EXPECT_EQ(remote.requests().size(), 2u);  // each address fetched once, ftp never

  // The link address is itself a fetchable picture. It must be stored as typed, and the request
  // count must stay at 2.
  save({{"title", "link"}, {"Changes", "1"}, {"ChangesUrl", ok}, {"BeyondSavePic", "1"}});
  EXPECT_EQ(f.scalar("SELECT ArticleContent FROM QW_Article WHERE Title = 'link'").text(), ok);
  EXPECT_EQ(remote.requests().size(), 2u);
}

TEST_F(SaveTest, AFailedWriteIsReportedAndLeavesNoSessionValuesAndNoPages) {
  // Makes the insert fail for the title "boom" with the text "disk full", after all field checks
  // have passed.
  f.refuseWrites("refuse_article", "INSERT", "QW_Article", "NEW.Title = 'boom'", "disk full");
  PageResult r = save({{"title", "boom"}, {"MakeHtml", "1"}});
  EXPECT_TRUE(r.contains("alert('保存失败:")) << r.text;
  EXPECT_TRUE(r.contains("disk full"));
  EXPECT_FALSE(r.contains("成功"));
  EXPECT_TRUE(f.session().get("Author").isEmpty());
  // MakeHtml was ticked, so an empty call list shows that the failed write stopped the request
  // ahead of publishing.
  EXPECT_TRUE(FakeRefresh::calls.empty());
}

}  // namespace
}  // namespace qw::article::test
