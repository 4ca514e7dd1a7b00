// The article channel's comment moderation pages.
#include <gtest/gtest.h>

#include "article/dictionaries/DictionaryPageTest.h"

namespace {

using qw::Variant;
using qw::article::test::kRefused;

// Adds two direct table reads to the shared fixture, so a test can compare what a page printed
// with what it really stored.
struct CommentsTest : qw::article::test::DictionaryPageTest {
  // Reads the stored flag of one comment; 0 is not yet approved and 1 is approved.
  long verific(long id) { return count("SELECT Verific FROM QW_Comment WHERE ID = ?", {Variant(id)}); }
  // Counts the comments of all channels together, so a delete that strays into another channel
  // shows up here too.
  long long comments() { return count("SELECT COUNT(*) FROM QW_Comment"); }
};

TEST_F(CommentsTest, ListWritesVisitorsTextAsTextAndKeepsTheFilters) {
  // Two comments of channel 1 carry markup in the text and a quote that would close an attribute
  // in the user name; the third belongs to channel 2 and must stay off the list.
  addComment(1, "<b>x</b>", "\" onmouseover=\"x");
  addComment(1, "<script>alert(1)</script>");
  addComment(2, "另一频道");
  auto r = get("Article_CommentMain");
  EXPECT_FALSE(r.contains("<b>x</b>")) << r.text;
  EXPECT_FALSE(r.contains("<script>alert(1)")) << r.text;
  EXPECT_TRUE(r.contains("&lt;b&gt;x&lt;/b&gt;")) << r.text;
  // The text is repeated in a title attribute, so it has to be encoded there as well as between
  // the tags.
  EXPECT_TRUE(r.contains("title=\"&lt;script&gt;alert(1)&lt;/script&gt;\"")) << r.text;
  EXPECT_TRUE(r.contains("&quot; onmouseover=&quot;x")) << r.text;
  EXPECT_FALSE(r.contains("另一频道"));
  // A red 否 marks a comment whose Verific is 0, the default of addComment.
  EXPECT_TRUE(r.contains("<font color=\"red\">否</font>"));
  // With no filter sent, the script variables hold 0 rather than an empty text.
  EXPECT_TRUE(r.contains("var InfoID=\"0\";var ClassID=\"0\";")) << r.text;

  // Filters: quotes dropped, JS-escaped in the script, matched as bound keys.
  auto f1 = get("Article_CommentMain", {{"ClassID", "</script><script>alert(1)//,c1"}, {"InfoID", "i1"}});
  EXPECT_FALSE(f1.contains("</script><script>alert(1)")) << f1.text;
  // The key i1 is wrapped in single quotes for the list, and those quotes are then escaped for the
  // script string.
  EXPECT_TRUE(f1.contains("var InfoID=\"\\'i1\\'\";")) << f1.text;
  // ClassID is a comma list: its first part matches no row, while c1 is the class addComment gives
  // by default.
  EXPECT_TRUE(f1.contains("&lt;b&gt;x")) << "c1 matches";
  auto none = get("Article_CommentMain", {{"InfoID", "  "}});
  EXPECT_FALSE(none.contains("CommentID=\"")) << "InfoID of blanks is one key";
  auto all = get("Article_CommentMain", {{"ClassID", "  "}, {"InfoID", "0"}});
  EXPECT_TRUE(all.contains("CommentID=\"")) << "ClassID of blanks and InfoID 0 filter nothing";

  // With the two comments above, channel 1 now holds 27, enough for the pager to offer page 2.
  for (int i = 0; i < 25; ++i) addComment(1, "第" + std::to_string(i));
  auto paged = get("Article_CommentMain", {{"ClassID", "c1"}, {"InfoID", "i 1&x"}, {"page", "abc"}});
  EXPECT_TRUE(paged.contains("var Page='1';"));
  auto withFilter = get("Article_CommentMain", {{"ClassID", "c1"}});
  EXPECT_TRUE(withFilter.contains("?page=2&ClassID=c1&InfoID=")) << withFilter.text;
}

TEST_F(CommentsTest, ApprovalAndDeleteCheckEveryKeyFirstAndKeepToTheChannel) {
  // Two comments lie in the article channel and one in channel 2, so each change below can be
  // tested for staying in its channel.
  const long a = addComment(1, "一");
  const long b = addComment(1, "二");
  const long other = addComment(2, "图");
  struct Bad {
    const char* page;
    std::string ids;
    const char* type;
  } bad[] = {
      {"Article_CommentVerific", std::to_string(a) + ",x," + std::to_string(b), "1"},
      {"Article_CommentVerific", std::to_string(a), "2"},
      {"Article_CommentVerific", std::to_string(a), "x"},
      {"Article_CommentDel", std::to_string(a) + ",1.5", ""},
  };
  // In the first case a valid key stands before the bad x. Handling the keys one by one would
  // approve that comment before the error is met, so the flag and the count are read again after
  // the loop.
  for (const Bad& c : bad) {
    auto r = get(c.page, {{"CommentID", c.ids}, {"VerificType", c.type}});
    EXPECT_TRUE(r.contains("参数传递出错!")) << c.page << c.ids << r.text;
  }
  EXPECT_EQ(verific(a), 0);
  EXPECT_EQ(comments(), 3);

  auto r = get("Article_CommentVerific", {{"CommentID", std::to_string(a) + "," + std::to_string(other)},
                                          {"VerificType", "1"}, {"ClassID", "'c1'"}, {"InfoID", "a&b"}, {"Page", "2';x"}});
  // Shows three treatments in one address: the quotes around c1 are dropped, the & inside InfoID
  // becomes %26 while the separators become \x26 for the script, and the page 2';x falls back to
  // 1.
  EXPECT_TRUE(r.contains("location.href='Article_CommentMain.asp?ClassID=c1\\x26InfoID=a%26b\\x26Page=1';")) << r.text;
  EXPECT_EQ(verific(a), 1);
  EXPECT_EQ(verific(other), 0) << "another channel's comment";
  get("Article_CommentDel", {{"CommentID", std::to_string(b) + "," + std::to_string(other)}});
  // Two keys were sent but the count falls from 3 to 2, because the second comment belongs to
  // channel 2.
  EXPECT_EQ(comments(), 2);
  get("Article_CommentDel", {{"CommentID", ""}});
  EXPECT_EQ(comments(), 2) << "an empty list changes nothing";
}

TEST_F(CommentsTest, ViewShowsOneCommentOfTheChannelAsText) {
  // The first comment is approved and has an email text that is no address; the second is
  // unapproved with a real one. Together they cover both sides of the mail link.
  const long plain = addComment(1, "  <i>好</i>  ", "<u>甲</u>", 1, "javascript:x");
  const long mail = addComment(1, "文", "乙", 0, "a@b.cn");
  const long other = addComment(2, "图");
  auto r = get("Article_CommentView", {{"CommentID", std::to_string(plain)}});
  EXPECT_TRUE(r.contains("&lt;i&gt;好&lt;/i&gt;")) << r.text;
  EXPECT_TRUE(r.contains("&lt;u&gt;甲&lt;/u&gt;"));
  EXPECT_FALSE(r.contains("MailTo:")) << "no mail link for what is no address";
  EXPECT_TRUE(r.contains("已审核"));
  EXPECT_TRUE(get("Article_CommentView", {{"CommentID", std::to_string(mail)}}).contains("href=\"MailTo:a@b.cn\""));
  // A comment of channel 2, a key with no row, a text that is no number and an empty key all end
  // in the same message.
  for (std::string key : {std::to_string(other), std::string("99"), std::string("1 or 1=1"), std::string("")})
    EXPECT_TRUE(get("Article_CommentView", {{"CommentID", key}}).contains("参数传递出错!")) << key;
}

TEST_F(CommentsTest, ViewLinksTheItemAtItsFolderAddressOrNotAtAll) {
  // The default comment points to class c1 and item i1, so it finds this folder and article.
  // Article i2 names the class gone, which has no row.
  f.exec("INSERT INTO QW_Class (ID, FolderName, Folder, TN, TS, ChannelID) VALUES ('c1', '新闻', 'news/', '0', 'c1,', 1)");
  f.exec("INSERT INTO QW_Article (NewsID, Tid, Title, Fname) VALUES ('i1', 'c1', '有栏目', 'i1.html'), "
         "('i2', 'gone', '无栏目', 'i2.html')");
  auto linked = get("Article_CommentView", {{"CommentID", std::to_string(addComment(1, "一"))}});
  EXPECT_TRUE(linked.contains("Article/news/i1.html\" rel=\"noreferrer noopener\" target=\"_blank\">有栏目</a>"))
      << linked.text;
  // The same address appears a second time in a script call inside an attribute, where the single
  // quotes are HTML-encoded.
  EXPECT_TRUE(linked.contains("Article/news/i1.html&#39;,&#39;new&#39;,&#39;noopener,noreferrer&#39;);")) << linked.text;
  EXPECT_FALSE(linked.contains(" disabled>")) << linked.text;
  // The folder is gone: the title without a link, the item button off.
  auto orphan = get("Article_CommentView",
                    {{"CommentID", std::to_string(addComment(1, "二", "网友", 0, "", "gone", "i2"))}});
  EXPECT_TRUE(orphan.contains("无栏目")) << orphan.text;
  EXPECT_FALSE(orphan.contains("i2.html")) << orphan.text;
  EXPECT_TRUE(orphan.contains(" disabled>")) << orphan.text;
}

TEST_F(CommentsTest, EveryPageNeedsTheCommentRight) {
  const long a = addComment(1, "一");
  // This code is not the one for comments, so all four pages must refuse it.
  asEditor("QWA20001");
  auto list = get("Article_CommentMain");
  // The list answers with its own alert, whereas the three other pages answer with the shared
  // refusal text.
  EXPECT_TRUE(list.contains("alert('您没有此项操作的权限!')")) << list.text;
  EXPECT_FALSE(list.contains("一"));
  for (const char* page : {"Article_CommentView", "Article_CommentVerific", "Article_CommentDel"})
    EXPECT_TRUE(get(page, {{"CommentID", std::to_string(a)}, {"VerificType", "1"}}).contains(kRefused)) << page;
  // The valid key and type sent above changed nothing, so the right is tested ahead of the update
  // and the delete.
  EXPECT_EQ(verific(a), 0);
  EXPECT_EQ(comments(), 1);
  // The same session now holds the comment code, and the list opens.
  asEditor("QWA10018");
  EXPECT_TRUE(get("Article_CommentMain").contains("CommentID=\""));
}

}  // namespace
