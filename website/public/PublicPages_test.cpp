// The public pages around generated pages: hit counters, comments, print,
// send-to-friend and search, run through the page harness against a fresh
// site with a few live and hidden items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/DateFunctions.h"
#include "tests/support/ScriptAddresses.h"
#include "tests/support/SiteFixture.h"
#include "tests/support/SmtpSink.h"
#include "website/Pages.h"
#include "website/public/HitCounter.h"
#include "website/public/MailAddress.h"
#include "website/public/Search.h"

using qw::Variant;
using qw::test::PageRequest;
using qw::test::PageResult;
using qw::test::SiteFixture;

namespace {

// Stands in for the label functions' folder address: "http://site.test/" +
// the folder ID + "/".
class FolderPaths : public qw::Dispatch {
 public:
  // The entry takes two arguments because ItemAddress passes the folder ID and false. The table is
  // static, so it is built once and the returned reference stays valid.
  const qw::MemberTable& members() const override {
    using M = qw::Members<FolderPaths>;
    static const qw::MemberTable t{M::method("GetFolderPath", &FolderPaths::GetFolderPath, 2)};
    return t;
  }
  std::string_view className() const override { return "FolderPaths"; }
  Variant GetFolderPath(qw::Args a) { return Variant("http://site.test/" + a[0].text() + "/"); }
};

// Gives each test its own site fixture with folders for the three channels, and helpers that
// insert items and send requests. Tests write rows directly to set a state and then judge the
// pages by their text and by what the tables hold afterwards.
class PublicPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SiteFixture::useLinked(qw::site::kPageTable);
    SiteFixture::useLinked<FolderPaths>("QW_Common.RefreshFunction");
  }
  // The component's name goes back to its module, so suites that run later do not get FolderPaths.
  static void TearDownTestSuite() { SiteFixture::useModule("QW_Common.RefreshFunction"); }
  // The last value lists the folders from the top down to the row's own. "A1,A2," places A2 below
  // A1, which the search tests use to check that a folder includes its subfolders. A9 stands apart
  // from both.
  void SetUp() override {
    for (auto [id, channel, ts] : {std::tuple{"A1", 1, "A1,"}, {"A2", 1, "A1,A2,"}, {"A9", 1, "A9,"},
                                   {"P1", 2, "P1,"}, {"D1", 3, "D1,"}})
      f.exec("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES (?, ?, ?, ?, '0', ?)",
             {Variant(id), Variant(channel), Variant(std::string("栏目") + id), Variant(std::string(id) + "/"),
              Variant(ts)});
  }
  // An article: live (approved, not deleted) unless told otherwise.
  void article(const std::string& key, const std::string& title, int verific = 1, int comment = 1,
               const std::string& tid = "A1", const std::string& addDate = "2024-01-02 10:00:00") {
    // Author and Origin are left empty so that the print view has to use its defaults, and the
    // body has one page mark so that joining can be seen. The body text is the same for each
    // article, so a body search counts the live ones.
    f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, SubTitle, ArticleContent, Author, Origin, ArticleInput, "
           "AddDate, Verific, Comment, Fname) VALUES (?, ?, ?, '副标题', ?, '', '', 'editor', ?, ?, ?, ?)",
           {Variant(key), Variant(tid), Variant(title), Variant("第一部分[NextPage]第二部分"), Variant(addDate),
            Variant(verific), Variant(comment), Variant(key + ".html")});
  }
  void picture(const std::string& key, int verific = 1) {
    f.exec("INSERT INTO QW_Photo (PicID, Tid, Title, Verific, Comment, Fname) VALUES (?, 'P1', '图组', ?, 1, ?)",
           {Variant(key), Variant(verific), Variant(key + ".html")});
  }
  // The sender's address is a parameter because comments and mails are limited per address.
  PageResult get(const std::string& progId, const std::string& path, qw::test::Fields query,
                 const std::string& from = "10.0.0.1") {
    return f.harness().run(progId, {.method = "GET", .path = path, .query = std::move(query), .remoteAddr = from});
  }
  // The fields travel in the form, as the comment form posts them. Tests that need more than five
  // stored comments pass other senders.
  PageResult postComment(qw::test::Fields form, const std::string& from = "10.0.0.1") {
    return f.harness().run("QW_Site.CommentSave",
                           {.method = "POST", .path = "/Common/CommentSave.asp", .form = std::move(form), .remoteAddr = from});
  }
  long long comments() { return f.scalar("SELECT COUNT(*) FROM QW_Comment").int64(); }
  SiteFixture f;
};

// --- Hit counters ---

TEST_F(PublicPages, CountingAddsOneViewAndWritesTheChosenCounter) {
  article("N1", "文章");
  picture("G1");
  // The extra fields are taken by value, so the key can be appended without touching the caller's
  // list. The program ID chooses the page; the path plays no part in it.
  auto hits = [&](const std::string& progId, const std::string& keyField, const std::string& key, qw::test::Fields more) {
    more.emplace_back(keyField, key);
    return get(progId, "/Common/x.asp", more);
  };
  // Two counting requests show 1 and 2, which proves that the view is added before the number is
  // read. The third has no Action and must leave 2 as it is.
  EXPECT_EQ(hits("QW_Site.GetArticleHits", "ArticleID", "N1", {{"Action", "Count"}}).text, "document.write('1');");
  EXPECT_EQ(hits("QW_Site.GetArticleHits", "ArticleID", "N1", {{"Action", "Count"}}).text, "document.write('2');");
  EXPECT_EQ(hits("QW_Site.GetArticleHits", "ArticleID", "N1", {}).text, "document.write('2');") << "no count";
  auto r = hits("QW_Site.GetPictureHits", "PictureID", "G1", {{"Action", "Count"}, {"GetFlag", "1"}});
  EXPECT_EQ(r.text, "document.write('1');");
  EXPECT_EQ(r.header("Cache-Control").value_or(""), "no-store");
  // After one counted view the total and the three period counters are all 1, so 0 can only come
  // from a flag that names no counter. An empty flag means the total.
  for (auto [flag, shown] : {std::pair{"0", "1"}, {"1", "1"}, {"2", "1"}, {"3", "1"}, {"9", "0"}, {"", "1"}, {"x", "0"}})
    EXPECT_EQ(hits("QW_Site.GetPictureHits", "PictureID", "G1", {{"GetFlag", flag}}).text,
              std::string("document.write('") + shown + "');")
        << "GetFlag " << flag;
  // None of the reads above carried Action=Count, so the total is still the 1 of the single
  // counted view.
  EXPECT_EQ(f.scalar("SELECT Hits FROM QW_Photo WHERE PicID = 'G1'").lng(), 1);
  EXPECT_FALSE(f.scalar("SELECT LastHitsTime FROM QW_Photo WHERE PicID = 'G1'").isNull());
}

// Sets the counters and their last time directly, because a test cannot wait for a day or a month
// to pass. The four start values differ, so a counter read from the wrong column would show.
TEST_F(PublicPages, PeriodCountersOfAnEarlierPeriodReadZeroAndRestart) {
  picture("G1");
  const double now = qw::Now().dateValue().serial;
  const auto p = qw::site::HitCounter::periodsOf(now);
  // Last counted before this month: day, week and month all start again.
  f.exec("UPDATE QW_Photo SET Hits = 50, HitsByDay = 5, HitsByWeek = 7, HitsByMonth = 9, LastHitsTime = ?",
         {Variant::date(p.month - 1)});
  for (const char* flag : {"1", "2", "3"})
    EXPECT_EQ(get("QW_Site.GetPictureHits", "/Common/GetPictureHits.asp", {{"PictureID", "G1"}, {"GetFlag", flag}}).text,
              "document.write('0');")
        << flag;
  // The total belongs to no period and keeps its 50 while the period counters read 0.
  EXPECT_EQ(get("QW_Site.GetPictureHits", "/Common/GetPictureHits.asp", {{"PictureID", "G1"}, {"GetFlag", "0"}}).text,
            "document.write('50');");
  get("QW_Site.GetPictureHits", "/Common/GetPictureHits.asp", {{"PictureID", "G1"}, {"Action", "Count"}});
  // One counted view makes the total 51, and each period counter holds 1 instead of its old value
  // plus one.
  auto row = f.query("SELECT Hits, HitsByDay, HitsByWeek, HitsByMonth FROM QW_Photo WHERE PicID = 'G1'");
  EXPECT_EQ(row->field(size_t{0}).lng(), 51);
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(row->field(i).lng(), 1) << i;
  // Counted earlier today: every counter goes on.
  f.exec("UPDATE QW_Photo SET HitsByDay = 5, HitsByWeek = 7, HitsByMonth = 9, LastHitsTime = ?", {Variant::date(p.day)});
  get("QW_Site.GetPictureHits", "/Common/GetPictureHits.asp", {{"PictureID", "G1"}, {"Action", "Count"}});
  // The last view was set to the very start of today, which still belongs to today because the
  // bound is inclusive. So 5, 7 and 9 become 6, 8 and 10.
  row = f.query("SELECT HitsByDay, HitsByWeek, HitsByMonth FROM QW_Photo WHERE PicID = 'G1'");
  EXPECT_EQ(row->field(size_t{0}).lng(), 6);
  EXPECT_EQ(row->field(1).lng(), 8);
  EXPECT_EQ(row->field(2).lng(), 10);
  // The week begins on Monday.
  EXPECT_EQ(qw::Weekday(Variant::date(p.week), qw::vbMonday).lng(), 1);
  // Together with the Monday check these two bounds leave one possible day: the Monday no later
  // than today and less than seven days back.
  EXPECT_LE(p.week, p.day);
  EXPECT_GT(p.week, p.day - 7);
}

// Each request asks for a count, so the sums at the end show that refused requests also wrote
// nothing.
TEST_F(PublicPages, HitCountersOfHiddenOrUnknownItemsWriteZeroAndCountNothing) {
  article("N1", "文章");
  article("N2", "未审核", 0);
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Verific, DelTF) VALUES ('S1', 'D1', 'soft', 1, 1)");
  // The keys stand for different reasons to refuse: an unapproved article, text with SQL in it
  // that is bound as a plain value, a key far over 50 characters, a deleted download, and an
  // article's key asked of the picture channel.
  for (auto [progId, keyField, key] :
       {std::tuple{"QW_Site.GetArticleHits", "ArticleID", std::string("N2")}, {"QW_Site.GetArticleHits", "ArticleID", std::string("' OR 1=1")},
        {"QW_Site.GetArticleHits", "ArticleID", std::string(10000, '1')}, {"QW_Site.GetDownHits", "DownID", std::string("S1")},
        {"QW_Site.GetPictureHits", "PictureID", std::string("N1")}})
    EXPECT_EQ(get(progId, "/Common/x.asp", {{keyField, key}, {"Action", "Count"}}).text, "document.write('0');") << key.substr(0, 20);
  // N1 itself stays approved. Only the channel's row changes, which is enough because the live
  // condition reads it within each statement.
  f.exec("UPDATE QW_Channel SET ChannelStatus = 0 WHERE ChannelID = 1");
  EXPECT_EQ(get("QW_Site.GetArticleHits", "/Common/x.asp", {{"ArticleID", "N1"}, {"Action", "Count"}}).text,
            "document.write('0');")
      << "a closed channel";
  // The sum covers N1 and N2, so it would also catch a view counted for the wrong article.
  EXPECT_EQ(f.scalar("SELECT SUM(Hits) FROM QW_Article").lng(), 0);
  EXPECT_EQ(f.scalar("SELECT Hits FROM QW_DownLoad").lng(), 0);
}

// --- Comments ---

TEST_F(PublicPages, ACommentIsStoredUnderTheItemsOwnFolderAsTyped) {
  article("N1", "文章");
  // With the review switch off, the comment is stored as approved, which the Verific check below
  // expects.
  f.exec("UPDATE QW_Channel SET VerificCommentTF = 0 WHERE ChannelID = 1");
  // Each field has something to correct or keep: a folder that is not the item's, blanks around
  // the name, markup, a line break inside the text and two control characters at its end.
  auto r = postComment({{"ChannelID", "1"}, {"ClassID", "A9"}, {"InfoID", "N1"}, {"UserName", " 张三 "},
                        {"Email", "zs@example.cn"}, {"Content", std::string("<b>\"x\"</b>\r\n第二行\x01\x7f")}});
  EXPECT_TRUE(r.contains("评论发表成功!")) << r.text;
  // The link back carries A1, the item's folder, although A9 was posted. Its separators appear as
  // &amp; because it stands in an attribute.
  EXPECT_TRUE(r.contains("Comment.asp?ChannelID=1&amp;ClassID=A1&amp;InfoID=N1")) << r.text;
  auto row = f.query("SELECT ClassID, UserName, Email, UserIP, Verific, score, oscore, Content FROM QW_Comment");
  ASSERT_FALSE(row->eof());
  EXPECT_EQ(row->field(size_t{0}).text(), "A1") << "the item's folder, not the posted one";
  EXPECT_EQ(row->field(1).text(), "张三");
  EXPECT_EQ(row->field(2).text(), "zs@example.cn");
  EXPECT_EQ(row->field(3).text(), "10.0.0.1");
  EXPECT_EQ(row->field(4).lng(), 1);
  EXPECT_EQ(row->field(5).lng(), 0);
  EXPECT_EQ(row->field(6).lng(), 0);
  // The text is stored unescaped, without the two control characters but with its line break.
  // Escaping is left to the output, where the list below turns the break into <br>.
  EXPECT_EQ(row->field(7).text(), "<b>\"x\"</b>\r\n第二行");
  // An empty name is anonymous; the list shows the text as typed.
  postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "再评"}});
  EXPECT_EQ(f.scalar("SELECT UserName FROM QW_Comment WHERE Content = '再评'").text(), "匿名");
  auto list = get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"Classid", "A1"}, {"InfoID", "N1"}});
  EXPECT_TRUE(list.contains("&lt;b&gt;&quot;x&quot;&lt;/b&gt;<br>第二行")) << list.text;
  EXPECT_TRUE(list.contains("<a href=\"http://site.test/A1/N1.html\">文章</a>")) << list.text;
  EXPECT_TRUE(list.contains("name=\"Content\"")) << "the form of an item that takes comments";
  // If the second comment were missing, find would give npos, the largest value, and the
  // comparison would fail.
  EXPECT_LT(list.text.find("再评"), list.text.find("第二行")) << "newest first";
}

// Only the download channel has its review switch turned off, so the same kind of post is held
// back for the picture and shown at once for the download.
TEST_F(PublicPages, PictureGroupsAndDownloadsTakeCommentsUnderTheirOwnChannel) {
  picture("G1");
  f.exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, Verific, Comment, Fname) VALUES ('S1', 'D1', 'soft', 1, 1, 'S1.html')");
  f.exec("UPDATE QW_Channel SET VerificCommentTF = 0 WHERE ChannelID = 3");
  EXPECT_TRUE(postComment({{"ChannelID", "2"}, {"InfoID", "G1"}, {"Content", "图评"}}).contains("审核后显示"));
  EXPECT_TRUE(postComment({{"ChannelID", "3"}, {"InfoID", "S1"}, {"Content", "软评"}}).contains("评论发表成功!"));
  // G1 exists, but as a picture. The key is looked up in the table of the channel that was named,
  // so it names nothing here.
  EXPECT_TRUE(postComment({{"ChannelID", "3"}, {"InfoID", "G1"}, {"Content", "错"}}).contains("该内容不存在或不允许评论!"));
  // Sorting by ID gives the rows in the order they were posted: first the picture's, held back
  // with Verific 0, then the download's with 1.
  auto rows = f.query("SELECT ChannelID, ClassID, InfoID, Verific FROM QW_Comment ORDER BY ID");
  EXPECT_EQ(rows->field(size_t{0}).lng(), 2);
  EXPECT_EQ(rows->field(1).text(), "P1");
  EXPECT_EQ(rows->field(3).lng(), 0);
  rows->moveNext();
  EXPECT_EQ(rows->field(size_t{0}).lng(), 3);
  EXPECT_EQ(rows->field(1).text(), "D1");
  EXPECT_EQ(rows->field(2).text(), "S1");
  EXPECT_EQ(rows->field(3).lng(), 1);
  auto script = get("QW_Site.GetComment", "/Common/GetComment.asp", {{"ChannelID", "3"}, {"ClassID", "D1"}, {"InfoID", "S1"}});
  EXPECT_TRUE(script.contains("软评")) << script.text;
  // The address passes through two encodings. The attribute turns & into &amp;, and the script
  // string then turns its & into \x26, which gives \x26amp; in the text.
  EXPECT_TRUE(script.contains("http://localhost/Common/Comment.asp?ChannelID=3\\x26amp;ClassID=D1\\x26amp;InfoID=S1")) << script.text;
}

// Follows one comment from posting to approval and asks the same script before and after, so the
// only difference between the two answers is the Verific column.
TEST_F(PublicPages, TheReviewSwitchHoldsCommentsBackUntilApproved) {
  article("N1", "文章");  // the channel's switch is on in a new site
  auto r = postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "待审"}});
  EXPECT_TRUE(r.contains("评论已提交,审核后显示。")) << r.text;
  EXPECT_EQ(f.scalar("SELECT Verific FROM QW_Comment").lng(), 0);
  auto script = get("QW_Site.GetComment", "/Common/GetComment.asp", {{"ChannelID", "1"}, {"ClassID", "A1"}, {"InfoID", "N1"}});
  // A comment that waits is not counted either, so the total is 0 and the script takes its branch
  // without a list.
  EXPECT_TRUE(script.contains("暂无评论")) << script.text;
  EXPECT_FALSE(script.contains("待审"));
  // The update needs no condition because this comment is the only row. The next request shows it
  // without any other step, since nothing of the earlier answer is kept.
  f.exec("UPDATE QW_Comment SET Verific = 1");
  script = get("QW_Site.GetComment", "/Common/GetComment.asp", {{"ChannelID", "1"}, {"ClassID", "A1"}, {"InfoID", "N1"}});
  EXPECT_TRUE(script.contains("待审"));
  EXPECT_TRUE(script.contains("查看全部评论(1)"));
}

// Each case breaks one rule and leaves the other fields acceptable, so the message names the rule
// that was applied. The row count at the end covers them all.
TEST_F(PublicPages, BadCommentsAreRefusedWithAMessageAndNothingStored) {
  article("N1", "文章");
  article("N2", "未审核", 0);
  article("N3", "不许评论", 1, 0);
  picture("G1");
  // The form to post, with the message its refusal must show.
  struct Case {
    qw::test::Fields form;
    const char* message;
  };
  // The first seven cases share one message, so a visitor cannot tell a hidden item from an
  // unknown one or from one that takes no comments. Blanks and a lone NUL count as empty because
  // cleaning removes them first. The lengths 1001 and 21 are each one over the limit.
  const std::vector<Case> cases = {
      {{{"ChannelID", "0"}, {"InfoID", "N1"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "4"}, {"InfoID", "N1"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "1 OR 1=1"}, {"InfoID", "N1"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "1"}, {"InfoID", "G1"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "1"}, {"InfoID", "N2"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "1"}, {"InfoID", "N3"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "1"}, {"InfoID", "' OR 1=1"}, {"Content", "x"}}, "该内容不存在或不允许评论!"},
      {{{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", " \r\n "}}, "评论内容不能为空!"},
      {{{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", std::string(1, '\0')}}, "评论内容不能为空!"},
      {{{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", std::string(1001, 'a')}}, "评论内容不能超过1000个字符!"},
      {{{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "x"}, {"UserName", std::string(21, 'n')}}, "昵称不能超过20个字符!"},
      {{{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "x"}, {"Email", "x@y.cn\r\nBcc: z@w.cn"}}, "电子邮件地址不正确!"},
      {{{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "x"}, {"Email", "not-an-address"}}, "电子邮件地址不正确!"},
  };
  for (const auto& c : cases) {
    auto r = postComment(c.form);
    EXPECT_TRUE(r.contains(c.message)) << c.message << "\n" << r.text;
  }
  // The same fields would be accepted as a POST, so the 405 is due to the method alone. This local
  // name hides the fixture's helper, which is why later calls go through this->get.
  auto get = f.harness().run("QW_Site.CommentSave", {.method = "GET", .path = "/Common/CommentSave.asp",
                                                     .query = {{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "x"}}});
  EXPECT_EQ(get.status, 405);
  EXPECT_EQ(comments(), 0);
  // Exactly 1,000 characters, a script and text outside GB2312 are stored as they are.
  for (const std::string& text : {std::string(1000, 'a'), std::string("</script><script>alert(1)</script>"),
                                  std::string("\xF0\x9F\x98\x80 한국어")})
    EXPECT_TRUE(postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", text}}, "10.0.0." + std::to_string(text.size())).contains("审核后显示"));
  // The text is looked up by a bound value, so one match means that the four-byte character and
  // the Korean letters came back from the table unchanged.
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Comment WHERE Content = ?", {Variant("\xF0\x9F\x98\x80 한국어")}).lng(), 1);
  // Approval makes the stored script text part of the output, without which the next check would
  // prove nothing.
  f.exec("UPDATE QW_Comment SET Verific = 1");
  auto script = this->get("QW_Site.GetComment", "/Common/GetComment.asp", {{"ChannelID", "1"}, {"InfoID", "N1"}});
  EXPECT_FALSE(script.contains("</script>")) << "escaped inside the script";
  // An unknown channel, an unapproved article and a channel value that is no number all give an
  // entirely empty body, not even an empty table.
  for (auto query : std::vector<qw::test::Fields>{{{"ChannelID", "4"}, {"InfoID", "N1"}}, {{"ChannelID", "1"}, {"InfoID", "N2"}},
                                                  {{"ChannelID", "x"}}})
    EXPECT_EQ(this->get("QW_Site.GetComment", "/Common/GetComment.asp", query).text, "");
}

// All comments name the same item, so the sender's address is what separates the refused one from
// the accepted ones.
TEST_F(PublicPages, TheSixthCommentFromOneAddressInTenMinutesIsRefused) {
  article("N1", "文章");
  for (int i = 1; i <= 5; ++i)
    EXPECT_TRUE(postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "c" + std::to_string(i)}}).contains("审核后显示"));
  // Five comments are stored by now, and this sixth one from the same address is refused although
  // its text is new.
  EXPECT_TRUE(postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "c6"}}).contains("评论发表过于频繁,请稍后再试!"));
  EXPECT_TRUE(postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", "other"}}, "10.9.9.9").contains("审核后显示"));
  // Five from the first address and one from the second make 6; the refused comment left no row.
  EXPECT_EQ(comments(), 6);
}

// The rows are inserted directly, which goes round both the limit per sender and the review
// switch. The article takes no comments, yet its existing ones must still be listed.
TEST_F(PublicPages, TheCommentListPagesTwentyNewestFirst) {
  article("N1", "文章", 1, 0);
  for (int i = 1; i <= 25; ++i)
    f.exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, AddDate, Verific, Content) "
           "VALUES (1, 'A1', 'N1', 'u', ?, 1, ?)",
           {Variant("2024-02-" + std::to_string(i < 10 ? 0 : i / 10) + std::to_string(i % 10) + " 08:00:00"),
            Variant("第" + std::to_string(i) + "条")});
  // This unapproved row would make the heading 26 if it were counted.
  f.exec("INSERT INTO QW_Comment (ChannelID, InfoID, Verific, Content) VALUES (1, 'N1', 0, '未审')");
  // Numbers follow the dates, so the first page holds 25 down to 6 and leaves 5 to 1 for the
  // second.
  auto first = get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"InfoID", "N1"}});
  EXPECT_TRUE(first.contains("评论(25)"));
  EXPECT_TRUE(first.contains("第25条"));
  EXPECT_FALSE(first.contains("第5条<")) << first.text;
  EXPECT_FALSE(first.contains("未审"));
  EXPECT_FALSE(first.contains("name=\"Content\"")) << "no form when the item takes no comments";
  // Values that are no page number from 1 up give the first page. The whole text is compared, so
  // the page links must match too.
  for (const char* bad : {"-1", "x", "0"})
    EXPECT_EQ(get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"InfoID", "N1"}, {"page", bad}}).text, first.text) << bad;
  auto second = get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"InfoID", "N1"}, {"page", "2"}});
  EXPECT_TRUE(second.contains("第5条<")) << second.text;
  EXPECT_TRUE(second.contains("第1条<"));
  EXPECT_FALSE(second.contains("第6条<"));
  // A number past the end gives the last page instead of an empty one.
  EXPECT_EQ(get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"InfoID", "N1"}, {"page", "99"}}).text, second.text);
  // The comments exist under channel 1. Under channel 2 the article's key finds no item, so the
  // page stops before any comment is read.
  EXPECT_TRUE(get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "2"}, {"InfoID", "N1"}}).contains("该内容不存在"));
}

// --- Print and send-to-friend ---

TEST_F(PublicPages, ThePrintViewJoinsThePartsAndNamesTheDefaults) {
  // The angle brackets in the title show whether it is escaped.
  article("N1", "打印<标题>");
  auto r = get("QW_Site.Print", "/Common/Print.asp", {{"ArticleID", "N1"}});
  // The default names appear because the helper stores an empty author and origin. The date loses
  // its time and its leading zeros: 2024-01-02 10:00:00 is shown as 2024-1-2.
  for (const char* shown : {"打印&lt;标题&gt;", "副标题", "作者:佚名", "来源:本站原创", "日期:2024-1-2", "第一部分第二部分",
                            "本文地址:http://site.test/A1/N1.html", "打印本页", "关闭窗口"})
    EXPECT_TRUE(r.contains(shown)) << shown << "\n" << r.text;
  EXPECT_TRUE(get("QW_Site.Print", "/Common/Print.asp", {{"ArticleID", "' OR 1=1"}}).contains("该文章不存在"));
  // A link article shows the address it links to.
  f.exec("UPDATE QW_Article SET Changes = 1, ArticleContent = ' http://other.test/a?b=1&c=\"x\" '");
  // The stored address has a blank at each end, which must be gone from the href, while its & and
  // quotes are encoded so that they cannot end the attribute.
  auto link = get("QW_Site.Print", "/Common/Print.asp", {{"ArticleID", "N1"}});
  EXPECT_TRUE(link.contains("<a href=\"http://other.test/a?b=1&amp;c=&quot;x&quot;\" target=\"_blank\">")) << link.text;
}

// A link article's stored address is written by the address rule: one that
// would run script on a click links nowhere, in whatever spelling it was
// stored.
TEST_F(PublicPages, ThePrintViewOfALinkArticleRunsNoStoredScript) {
  article("N1", "链接文章");
  // The spellings vary the letter case, put a blank or a control character in front, split the
  // word with a tab or a line break, use another script scheme, or write the colon as an entity.
  // Browsers ignore several of these differences, so comparing only the plain prefix would not do.
  for (const char* stored : {"javascript:alert(38)", " JavaScript:alert(38)", "\x01javascript:alert(38)",
                             "java\tscript:alert(38)", "java\nscript:alert(38)", "VBScript:msgbox(38)",
                             "javascript&colon;alert(38)"}) {
    f.exec("UPDATE QW_Article SET Changes = 1, ArticleContent = ?", {Variant(stored)});
    auto r = get("QW_Site.Print", "/Common/Print.asp", {{"ArticleID", "N1"}});
    SCOPED_TRACE(stored);
    EXPECT_TRUE(r.contains("链接地址为：<a href=")) << r.text;
    // The page has javascript: links of its own for printing and closing. The number 38 is part of
    // each stored address and tells those apart from the page's links.
    for (const std::string& address : qw::test::scriptAddresses(r.text))
      EXPECT_EQ(address.find("38"), std::string::npos) << address;
  }
}

// Runs through the states of the mail form in order: no server set, the form shown, bad input, one
// mail delivered, a server that refuses, and the limit. The order matters because the tries add
// up.
TEST_F(PublicPages, SendToFriendSendsTheSitesOwnMailOnce) {
  article("N1", "好文章");
  qw::test::SmtpSink sink;
  // The article is named in the query and the visitor's input in the form. No call passes another
  // sender, so all tries count for one address.
  auto send = [&](const std::string& name, const std::string& to, const std::string& from = "10.0.0.1") {
    return f.harness().run("QW_Site.SendMail", {.method = "POST", .path = "/Common/SendMail.asp",
                                                .query = {{"ArticleID", "N1"}},
                                                .form = {{"UserName", name}, {"Email", to}}, .remoteAddr = from});
  };
  EXPECT_TRUE(send("小王", "friend@example.cn").contains("本站未开启邮件发送功能。"));
  // Setting the server's address is what turns the feature on; the request before it had valid
  // input and was still turned away.
  f.exec("UPDATE QW_Config SET MailServer = ?, WebName = '测试站', WebmasterEmail = 'master@site.test'", {Variant(sink.address())});
  EXPECT_TRUE(get("QW_Site.SendMail", "/Common/SendMail.asp", {{"ArticleID", "N1"}}).contains("name=\"Email\""));
  // The long name has 21 characters but 63 bytes in UTF-8, so the limit counts characters. The
  // last two addresses would reach a second person, through a comma or through an added header
  // line.
  for (auto [name, to, message] : {std::tuple{"", "friend@example.cn", "请填写你的名字!"},
                                   {"一二三四五六七八九十一二三四五六七八九十一", "friend@example.cn", "名字不能超过20个字符!"},
                                   {"小王", "a@x.cn,b@y.cn", "好友的邮件地址不正确!"},
                                   {"小王", "x@y.cn\r\nBcc: z@w.cn", "好友的邮件地址不正确!"}})
    EXPECT_TRUE(send(name, to).contains(message)) << message;
  // Bad input must stop before any mail is handed over, not only show a message.
  EXPECT_TRUE(sink.messages().empty());
  // A name with markup is valid input, so the mail goes out.
  auto r = send("<b>小王</b>", "friend@example.cn");
  EXPECT_TRUE(r.contains("邮件已发送!")) << r.text;
  auto mails = sink.messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"friend@example.cn"});
  EXPECT_EQ(mails[0].from, "master@site.test");
  // A refusing server is never reported as sent.
  sink.rejectRecipient();
  EXPECT_TRUE(send("小王", "friend@example.cn").contains("邮件发送失败,请稍后再试。"));
  // Only valid tries count: the delivered mail is the first, the refused one the second, and these
  // three make five. The next is therefore the sixth, while the four bad forms and the try without
  // a server are left out.
  for (int i = 0; i < 3; ++i) send("小王", "friend@example.cn");
  EXPECT_TRUE(send("小王", "friend@example.cn").contains("发送过于频繁,请稍后再试!")) << "the sixth try in an hour";
  // The mail delivered first is still the only one, so the refused tries left nothing at the sink.
  EXPECT_EQ(sink.messages().size(), 1u);
}

// The accepted addresses cover the allowed punctuation and the smallest domain, two labels. The
// refused ones include a dot at either end of a part, a hyphen that starts a label, a second
// address and a line break.
TEST(MailAddress, OnePlainAddressOnly) {
  for (const char* good : {"a@b.cn", "first.last+tag@mail.example.com", "x_y-z@a-b.c"}) EXPECT_TRUE(qw::site::isMailAddress(good)) << good;
  for (const char* bad : {"", "a@b", "@b.cn", "a@.cn", "a b@c.cn", "a@b.cn,c@d.cn", "a@b.cn\r\nBcc: c@d.cn", "a@@b.cn",
                          ".a@b.cn", "a@b..cn", "a@-b.cn", "张@b.cn"})
    EXPECT_FALSE(qw::site::isMailAddress(bad)) << bad;
  // 45 letters and the 6 characters of "@b.cn1" make 51. The form is otherwise valid, so the
  // length alone refuses it.
  EXPECT_FALSE(qw::site::isMailAddress(std::string(45, 'a') + "@b.cn1"));
}

// --- Search ---

TEST_F(PublicPages, SearchFindsLiveItemsByTheChosenFieldLiterally) {
  article("N1", "Alpha 新闻", 1, 1, "A1", "2024-01-01 09:00:00");
  // The title has a percent sign, and the folder lies below A1. Both are needed by cases further
  // down.
  article("N2", "alpha 100% 下属", 1, 1, "A2", "2024-01-03 09:00:00");
  article("N3", "Alpha 隐藏", 0);
  article("N4", "a_pha 其他", 1, 1, "A9");
  // The word is put into the author field alone, so a title search that also looked at authors
  // would find three articles instead of two.
  f.exec("UPDATE QW_Article SET Author = 'ALPHAWRITER' WHERE NewsID = 'N4'");
  auto search = [&](qw::test::Fields q) { return get("QW_Site.Search", "/Search.asp", q); };
  // N1 and N2 match whatever the letter case, N3 is not approved, and N4 has an underscore where
  // the l would be. That leaves 2.
  auto r = search({{"ChannelID", "1"}, {"KeyWord", "ALPHA"}});
  EXPECT_TRUE(r.contains("共找到2条")) << r.text;
  EXPECT_LT(r.text.find("alpha 100%"), r.text.find("Alpha 新闻")) << "newest first";
  EXPECT_TRUE(r.contains("<a href=\"http://site.test/A2/N2.html\" target=\"_blank\">alpha 100% 下属</a>"));
  EXPECT_TRUE(r.contains("栏目A2"));
  EXPECT_TRUE(r.contains("2024-1-3"));
  struct Case {
    qw::test::Fields query;
    const char* found;
  };
  // "%" finds only N2 and "a_p" only N4; read as wildcards they would match more. Folder A1
  // includes A2 below it, and P1, a folder of another channel, does not narrow the result. The
  // body and editor searches find all three live articles. Type 9 does not reach the author field,
  // so "writer" finds none.
  for (const auto& c : std::vector<Case>{
           {{{"ChannelID", "1"}, {"KeyWord", "%"}}, "共找到1条"},
           {{{"ChannelID", "1"}, {"KeyWord", "a_p"}}, "共找到1条"},
           {{{"ChannelID", "1"}, {"KeyWord", "alpha"}, {"ClassID", "A1"}}, "共找到2条"},
           {{{"ChannelID", "1"}, {"KeyWord", "alpha"}, {"ClassID", "A2"}}, "共找到1条"},
           {{{"ChannelID", "1"}, {"KeyWord", "alpha"}, {"ClassID", "P1"}}, "共找到2条"},
           {{{"ChannelID", "1"}, {"KeyWord", "第二部分"}, {"SearchType", "2"}}, "共找到3条"},
           {{{"ChannelID", "1"}, {"KeyWord", "writer"}, {"SearchType", "3"}}, "共找到1条"},
           {{{"ChannelID", "1"}, {"KeyWord", "EDITOR"}, {"SearchType", "4"}}, "共找到3条"},
           {{{"ChannelID", "1"}, {"KeyWord", "writer"}, {"SearchType", "9"}}, "共找到0条"},
           {{{"ChannelID", "1"}, {"KeyWord", "alpha"}, {"Page", "-1"}}, "共找到2条"},
           {{{"ChannelID", "1"}, {"KeyWord", "alpha"}, {"Page", "x"}}, "共找到2条"},
       }) {
    auto res = search(c.query);
    EXPECT_TRUE(res.contains(c.found)) << c.query.back().second << " " << c.found << "\n" << res.text;
  }
  // The word 关键字 itself counts as no keyword, just as blanks do. 51 letters are one too many, and
  // a channel value must be exactly one of the known numbers.
  for (auto [query, message] : {std::pair{qw::test::Fields{{"ChannelID", "1"}, {"KeyWord", "关键字"}}, "请输入关键字!"},
                                {qw::test::Fields{{"ChannelID", "1"}, {"KeyWord", "  "}}, "请输入关键字!"},
                                {qw::test::Fields{{"ChannelID", "1"}, {"KeyWord", std::string(51, 'a')}}, "关键字不能超过50个字符!"},
                                {qw::test::Fields{{"ChannelID", "4"}, {"KeyWord", "a"}}, "频道参数错误!"},
                                {qw::test::Fields{{"ChannelID", "1 OR 1=1"}, {"KeyWord", "a"}}, "频道参数错误!"}})
    EXPECT_TRUE(search(query).contains(message)) << message;
  // Every open channel, each with its "更多".
  picture("G1");
  // Without a ChannelID the channels are searched one by one. A channel without matches keeps its
  // heading with (0), so the visitor sees that it was searched.
  auto all = search({{"KeyWord", "图组"}});
  EXPECT_TRUE(all.contains("文章中心</b>(0)")) << all.text;
  EXPECT_TRUE(all.contains("图片中心</b>(1)"));
  EXPECT_TRUE(all.contains("Search.asp?ChannelID=2&amp;SearchType=1&amp;KeyWord="));
  // Closing the channel takes its heading away altogether, unlike a channel that found nothing.
  f.exec("UPDATE QW_Channel SET ChannelStatus = 0 WHERE ChannelID = 3");
  all = search({{"KeyWord", "图组"}});
  EXPECT_TRUE(all.contains("图片中心"));
  EXPECT_FALSE(all.contains("下载中心")) << "a closed channel is not searched";
}

// Each article is one hour newer than the one before: number 0 is at midnight on the 10th and
// number 44 at 20:00 on the 11th. Sorting by date therefore gives the numbers from 44 down.
TEST_F(PublicPages, SearchPagesTwentyAtATime) {
  for (int i = 0; i < 45; ++i)
    article("K" + std::to_string(i), "标题" + std::to_string(i), 1, 1, "A1",
            "2024-03-" + std::to_string(10 + i / 24) + " " + (i % 24 < 10 ? "0" : "") + std::to_string(i % 24) + ":00:00");
  auto page = [&](const char* n) { return get("QW_Site.Search", "/Search.asp", {{"ChannelID", "1"}, {"KeyWord", "标题"}, {"Page", n}}); };
  // Pages of twenty hold 44 to 25, 24 to 5 and 4 to 0. Number 4 opens the third page, and 5 is
  // still on the second.
  auto third = page("3");
  EXPECT_TRUE(third.contains("第3/3页")) << third.text;
  EXPECT_TRUE(third.contains(">标题4<"));
  EXPECT_FALSE(third.contains(">标题5<"));
  EXPECT_EQ(page("7").text, third.text) << "past the end: the last page";
  EXPECT_TRUE(page("1").contains(">标题44<"));
}

// Each %, _ and backslash of the keyword gets a backslash in front, and one bare % is added at
// each end to match anywhere. The C++ literal doubles every backslash, so the pattern is longer
// here than in SQL.
TEST(SearchPattern, WildcardsAreLiteral) {
  EXPECT_EQ(qw::site::Search::containsPattern("a%b_c\\"), "%a\\%b\\_c\\\\%");
}

}  // namespace

// The search results, the comment list (发表评论 / 查看全部评论) and the page
// after a posted comment wear the site's own style sheet and lead back to
// the home page, below the installation folder of a site at the root or in
// a sub-folder.
TEST_F(PublicPages, SearchAndCommentPagesLinkTheSiteStyleAndItsHomePage) {
  article("N1", "Alpha 新闻");
  // The brackets in the site's name must come out escaped in the head of each page.
  f.exec("UPDATE QW_Config SET WebName = ?", {Variant("<测试站>")});
  // The root and a sub-folder are both tried because an address fixed to "/" would pass the first
  // round and fail the second.
  for (const char* dir : {"/", "/sub/"}) {
    SCOPED_TRACE(dir);
    f.exec("UPDATE QW_Config SET InstallDir = ?", {Variant(dir)});
    const std::string style = std::string("<link href=\"") + dir + "Skin/Style.css\" rel=\"stylesheet\"";
    const std::string home = std::string("<a href=\"") + dir + "\">返回首页</a>";
    // The list mixes results with messages, such as the search without a keyword and the comment
    // list of an unknown item, since a visitor needs the way back from those as well. The
    // comment's text includes the folder, so the two rounds post different comments.
    for (const PageResult& r :
         {get("QW_Site.Search", "/Search.asp", {{"ChannelID", "1"}, {"KeyWord", "alpha"}}),
          get("QW_Site.Search", "/Search.asp", {{"KeyWord", "alpha"}}),
          get("QW_Site.Search", "/Search.asp", {{"KeyWord", ""}}),
          postComment({{"ChannelID", "1"}, {"InfoID", "N1"}, {"Content", std::string("好文") + dir}}),
          get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"InfoID", "N1"}}),
          get("QW_Site.Comment", "/Common/Comment.asp", {{"ChannelID", "1"}, {"InfoID", "gone"}})}) {
      EXPECT_TRUE(r.contains(style)) << r.text;
      EXPECT_TRUE(r.contains(home)) << r.text;
      EXPECT_TRUE(r.contains("class=\"Logo\" href=\"" + std::string(dir) + "\">&lt;测试站&gt;</a>")) << r.text;
    }
  }
}
