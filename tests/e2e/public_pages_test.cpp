// The public pages a visitor reaches from a published article page, in the
// browser: the hit counter, the comment script, form and list, send to a
// friend, the print view and the search form. The article page is a
// fixture holding what the generator writes into one (its action links,
// hit label, comment labels and the site search form), so the pages are
// reached by clicking as a visitor does. A visitor never gets a cookie.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/text/CodePage.h"
#include "tests/support/Browser.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SmtpSink.h"

using namespace qw;
using qw::test::Browser;
using qw::test::ServerProcess;

namespace {

std::filesystem::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

// Every fixed address of the public pages, and the console dialogs around
// them (which answer a visitor with their refusal).
constexpr const char* kFixedPaths[] = {
    "/Search.asp",           "/Common/Comment.asp",        "/Common/CommentSave.asp",
    "/Common/GetComment.asp", "/Common/GetArticleHits.asp", "/Common/GetPictureHits.asp",
    "/Common/GetDownHits.asp", "/Common/SendMail.asp",      "/Common/Print.asp",
    "/admin/Article/Article_AddToJS.asp", "/admin/System/System_main.asp", "/admin/Editor/SelectColor.asp",
};

// GoogleTest builds a new fixture object for each test, so each one starts its own server with its
// own seeded database and article page, and no count or comment carries over. The browser is not
// started in SetUp: a test that speaks plain HTTP runs without one. Because browser_ is declared
// after server_, it is destroyed first, while the server still exists.
class PublicPages : public ::testing::Test {
 protected:
  // The server has to be started first, because its address goes into the configuration row and
  // into every link of the written page. A failed ASSERT here ends SetUp, and GoogleTest then does
  // not run the test body.
  void SetUp() override {
    ASSERT_TRUE(server_.start()) << server_.log();
    // Kept with its trailing slash because writePage() appends paths such as "Common/Print.asp"
    // directly to it; the WebUrl stored below is built from an empty path instead.
    site_ = server_.url("/");
    auto db = server_.openSiteDb();
    db->execute("UPDATE QW_Config SET WebUrl = ?, WebName = '测试站', WebmasterEmail = 'master@site.test'",
                {Variant(server_.url(""))});
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('A1', 1, '新闻', 'news/', '0', 'A1,')");
    // The folder 'news/' and the file name 'N1.html' together give /Article/news/N1.html, the
    // address where writePage() puts the file and which the comment list and the search must link
    // to. Change one and the others must follow.
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, SubTitle, ArticleContent, Author, Origin, AddDate, Verific, "
                "Comment, Fname) VALUES ('N1', 'A1', '春天的消息', '副题', '第一部分[NextPage]第二部分', '李四', '', "
                "'2024-03-05 09:00:00', 1, 1, 'N1.html')");
    db.reset();
    writePage();
  }

  // The article page as the generator writes it.
  void writePage() {
    const std::string s = site_;
    // The tests find their way by this markup: the ids Hits and Comments, the link captions, and
    // the button names Submit for the comment form and Submit1 for the search form. The hit and
    // comment scripts write their output where they stand, so the label reads as its caption
    // followed by the number.
    const std::string html =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><title>春天的消息</title></head>"
        "<body><h1>春天的消息</h1><p>第一部分</p>\n"
        "<p id=\"Hits\">点击:<Script Language=\"Javascript\" Src=\"" + s +
        "Common/GetArticleHits.asp?Action=Count&ArticleID=N1\"></Script></p>\n"
        "<p id=\"Action\">【<A href=\"" + s + "Common/Comment.asp?ChannelID=1&Classid=A1&InfoID=N1\" target=\"_blank\">发表评论</A>】"
        "【<A href=\"" + s + "Common/SendMail.asp?ArticleID=N1\" target=\"_blank\">告诉好友</A>】"
        "【<A href=\"" + s + "Common/Print.asp?ArticleID=N1\" target=\"_blank\">打印此文</A>】"
        "【<A href=\"javascript:window.close();\">关闭窗口</A>】</p>\n"
        "<div id=\"Comments\"><Script Language=\"Javascript\" Src=\"" + s +
        "Common/GetComment.asp?ChannelID=1&ClassID=A1&InfoID=N1\"></Script></div>\n"
        "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" class=\"comment_write_table\">\r\n"
        "<form accept-charset=\"GB18030\" name=\"form1\" action=\"" + s + "Common/CommentSave.asp\" method=\"post\">\r\n"
        "<input type=\"hidden\" value=\"1\" name=\"ChannelID\"><input type=\"hidden\" value=\"A1\" name=\"ClassID\">"
        "<input type=\"hidden\" value=\"N1\" name=\"InfoID\">"
        "<tr><td height=\"30\" colspan=\"2\" class=\"comment_write_title\">发表评论</td></tr>\r\n<tr>\r\n"
        "  <td height=\"30\" colspan=\"2\" align=\"center\">你的昵称:    <input name=\"UserName\" type=\"text\" id=\"UserName\" "
        "style=\"width:30%\"/>&nbsp;邮件:    <input name=\"Email\" type=\"text\" id=\"Email\" style=\"width:30%\" /></td>\r\n"
        "  </tr>\r\n  <tr>\r\n    <td width=\"80\" align=\"center\"><div align=\"center\">评论内容:</div></td>\r\n"
        "    <td height=\"25\" align=\"center\" width=\"90%\"><textarea name=\"Content\" rows=\"6\" id=\"Content\" "
        "style=\"width:98%\"></textarea></td>\r\n  </tr>\r\n  <tr>\r\n"
        "    <td height=\"25\" colspan=\"2\" align=\"center\"><input type=\"submit\" name=\"Submit\" value=\"提交发表\" />"
        "    <a href=\"" + s + "Common/Comment.asp?ChannelID=1&ClassID=A1&InfoID=N1\" target=\"_blank\">查看全部评论</a></td>\r\n"
        "  </tr>\r\n  </form>\r\n</table>\n"
        "<table width=\"98%\" border=\"0\" align=\"center\">\r\n<form accept-charset=\"GB18030\" id=\"SearchForm\" name=\"SearchForm\" method=\"Get\" action=\"" +
        s + "Search.asp\">\r\n   <tr>\r\n     <td align=\"center\"><input name=\"ChannelID\" type=\"radio\" value=\"0\" "
        "checked=\"checked\">\r\n     全部<input name=\"ChannelID\" type=\"radio\" value=\"1\">\r\n      文章\r\n"
        "        <input type=\"radio\" value=\"2\" name=\"ChannelID\">图片\r\n        <input type=\"radio\" value=\"3\" "
        "name=\"ChannelID\">下载\r\n         <input name=\"KeyWord\" type=\"text\" value=\"关键字\" onfocus=\"this.select();\"/>\r\n"
        "         <input type=\"submit\" name=\"Submit1\" value=\"搜 索\" /></td>\r\n  </tr>\r\n </form>\r\n</table>\r\n"
        "</body></html>";
    std::filesystem::create_directories(server_.siteDir() / "Article" / "news");
    // The bytes are CP936 to agree with the gb2312 charset the page declares, and binary mode
    // keeps the line ends as they are in the string. The directories must exist already, since a
    // stream does not create them. The temporary stream closes at the end of the statement, so the
    // file is complete before a request can ask for it.
    std::ofstream(server_.siteDir() / "Article" / "news" / "N1.html", std::ios::binary) << text::toCp936(html);
  }

  // Reports a browser that cannot start through the return value and leaves the reason in
  // skipped_. The skip itself belongs in the test body: GTEST_SKIP returns from the function it
  // stands in, so in a helper it would not leave the test.
  bool launch() {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) {
      skipped_ = why;
      return false;
    }
    return true;
  }
  // Valid only after launch() has returned true; before that there is no browser to dereference.
  Browser& b() { return *browser_; }

  // Each call loads the page again, which also runs the counting script and adds a view to N1.
  // Exact hit numbers can therefore be checked only while the number of earlier openings is known.
  // The ASSERT leaves this helper, not the calling test.
  void openArticle() {
    b().navigate(server_.url("/Article/news/N1.html"));
    ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  }

  // No script error and no failed load since the last look.
  void clean(const std::string& step) {
    SCOPED_TRACE(step);
    // The favicon is requested by the browser on its own account, not by a page, so its failure is
    // passed over. The other severe entries are each reported without stopping the test.
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        ADD_FAILURE() << e.source << ": " << e.message;
    // Scripts cannot see HttpOnly cookies, so this covers only the readable ones;
    // EveryPublicAddressAnswersWithoutACookie looks at the Set-Cookie header itself.
    EXPECT_EQ(b().execute("return document.cookie;"), "") << "a visitor gets no cookie";
  }

  // Clicks the link `caption` of the article page and switches to the
  // window it opens.
  void openFromArticle(const std::string& caption) {
    // The new window is recognised as the handle missing from this list, so the list has to be
    // taken before the click.
    auto before = b().windowHandles();
    b().execute("var a=document.querySelectorAll('a');for(var i=0;i<a.length;i++)if(a[i].textContent===arguments[0]){a[i].click();break;}",
                Browser::Json::array({caption}));
    // Opening a window takes a moment after the click; up to 50 polls of 100 ms give it about five
    // seconds.
    for (int i = 0; i < 50 && b().windowHandles().size() == before.size(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const auto& h : b().windowHandles())
      if (std::find(before.begin(), before.end(), h) == before.end()) b().switchToWindow(h);
    ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  }

  // innerText is the text as rendered: escaped markup reads as the characters typed and a line
  // break element reads as a newline, which the comment check relies on.
  std::string bodyText() { return b().execute("return document.body.innerText;").get<std::string>(); }

  ServerProcess server_;
  std::string site_, skipped_;
  std::unique_ptr<Browser> browser_;
};

TEST_F(PublicPages, EveryPublicAddressAnswersWithoutACookie) {
  for (const char* path : kFixedPaths) {
    // Most addresses are asked without the parameters they would normally carry, so a message or a
    // refusal is a good answer. Only a missing page, a server error or a cookie fails.
    test::RawHttpConnection c(server_.port());
    auto r = c.get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_NE(r->status, 404) << path;
    EXPECT_LT(r->status, 500) << path;
    EXPECT_EQ(r->header("Set-Cookie"), "") << path;
  }
  // The player's script and every skin picture generated pages name, at
  // the web root, in the letter case they are written in and in lower case
  // (the player swaps its buttons from "/skin/default/").
  std::vector<std::string> assets{"/Inc/ImagePlayer.JS", "/inc/imageplayer.js"};
  // Each picture yields two addresses: a file Up.GIF would be asked for as /Skin/Default/Up.GIF
  // and as /skin/default/up.gif.
  for (const auto& f : std::filesystem::directory_iterator(test::sourceDir() / "site" / "Skin" / "Default")) {
    const std::string name = f.path().filename().string();
    std::string lower = name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    assets.push_back("/Skin/Default/" + name);
    assets.push_back("/skin/default/" + lower);
  }
  // Two script addresses plus two per picture: more than 20 needs at least ten pictures, so an
  // empty or wrong folder cannot let the loop below pass with nothing checked.
  ASSERT_GT(assets.size(), 20u);
  for (const std::string& path : assets) {
    test::RawHttpConnection c(server_.port());
    auto r = c.get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 200) << path;
    EXPECT_FALSE(r->body.empty()) << path;
    EXPECT_EQ(r->header("Set-Cookie"), "") << path;
  }
}

// What differs between the engines: letter case in the search, the period
// counters' dates.
TEST_F(PublicPages, SearchAndCountersBehaveAlikeOnEitherEngine) {
  {
    auto db = server_.openSiteDb();
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Fname) VALUES ('N2', 'A1', 'Spring alpha 100%', 1, 'N2.html')");
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Fname) VALUES ('N3', 'A1', 'alphabet', 1, 'N3.html')");
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS) VALUES ('P1', 2, 'pics', 'pics/', '0', 'P1,')");
    db->execute("INSERT INTO QW_Photo (PicID, Tid, Title, Verific, Fname, Hits, HitsByDay, HitsByMonth, LastHitsTime) "
                "VALUES ('G1', 'P1', 'g', 1, 'G1.html', 10, 4, 6, '2000-01-03 10:00:00')");
  }
  // No reply becomes an empty string, which fails the comparison at the call instead of
  // dereferencing a missing response.
  auto get = [&](const std::string& target) {
    test::RawHttpConnection c(server_.port());
    auto r = c.get(target);
    return r ? text::fromCp936(r->body) : std::string();
  };
  // ALPHA must find both "Spring alpha 100%" and "alphabet" whatever the case. The next two prove
  // that wildcards are taken literally: a percent sign as a wildcard would match every title, not
  // one, and a_p would match the "alp" in both titles, not none.
  EXPECT_NE(get("/Search.asp?ChannelID=1&KeyWord=ALPHA").find("共找到2条"), std::string::npos);
  EXPECT_NE(get("/Search.asp?ChannelID=1&KeyWord=%25").find("共找到1条"), std::string::npos);
  EXPECT_NE(get("/Search.asp?ChannelID=1&KeyWord=a_p").find("共找到0条"), std::string::npos);
  // These four requests build on each other. The row starts with 10 views in total, 4 for the day
  // and 6 for the month, last counted in 2000, so the old period figures read as 0. The first
  // counted view restarts them at 1, the second makes 2, and the total, which never restarts,
  // reaches 10 + 2 = 12.
  EXPECT_EQ(get("/Common/GetPictureHits.asp?GetFlag=1&PictureID=G1"), "document.write('0');") << "counted long ago";
  EXPECT_EQ(get("/Common/GetPictureHits.asp?Action=Count&GetFlag=3&PictureID=G1"), "document.write('1');");
  EXPECT_EQ(get("/Common/GetPictureHits.asp?Action=Count&GetFlag=1&PictureID=G1"), "document.write('2');");
  EXPECT_EQ(get("/Common/GetPictureHits.asp?GetFlag=0&PictureID=G1"), "document.write('12');");
  // Views counted at once are all kept.
  std::vector<std::thread> visitors;
  // Eight threads of 25 requests, each thread on its own connection, make 200. The replies are not
  // checked in the threads; a lost request or an overwritten update shows as a smaller stored
  // number.
  for (int v = 0; v < 8; ++v)
    visitors.emplace_back([&] {
      test::RawHttpConnection c(server_.port());
      for (int k = 0; k < 25; ++k) c.get("/Common/GetArticleHits.asp?Action=Count&ArticleID=N2");
    });
  for (auto& t : visitors) t.join();
  EXPECT_EQ(server_.siteScalar("SELECT Hits FROM QW_Article WHERE NewsID = 'N2'"), "200");
}

TEST_F(PublicPages, AVisitorCountsCommentsMailsPrintsAndSearches) {
  if (!launch()) GTEST_SKIP() << skipped_;
  test::SmtpSink sink;
  {
    auto db = server_.openSiteDb();
    // Must be set before the mail step, so that the server delivers to the local sink.
    db->execute("UPDATE QW_Config SET MailServer = ?", {Variant(sink.address())});
    db->execute("UPDATE QW_Channel SET VerificCommentTF = 0 WHERE ChannelID = 1");
  }
  // 1. The hit label counts each view.
  openArticle();
  ASSERT_TRUE(b().waitUntil("document.getElementById('Hits').innerText.indexOf('1')>=0"));
  EXPECT_EQ(b().text("#Hits"), "点击:1");
  EXPECT_EQ(b().text("#Comments"), "暂无评论");
  b().refresh();
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  EXPECT_EQ(b().text("#Hits"), "点击:2");
  clean("the article page");

  // 2. A comment with markup and a line break is shown as typed.
  b().type("#UserName", "访客");
  b().type("#Content", "<b>\"x\"</b>\n第二行");
  b().click("input[name=Submit]");
  ASSERT_TRUE(b().waitUntil("document.body && document.body.innerText.indexOf('评论发表成功!')>=0")) << bodyText();
  b().click("a[href^='Comment.asp']");
  ASSERT_TRUE(b().waitUntil("!!document.getElementById('CommentList')"));
  EXPECT_NE(bodyText().find("<b>\"x\"</b>\n第二行"), std::string::npos) << bodyText();
  // The check above shows the typed tags survive as text; this one shows they did not become
  // elements.
  EXPECT_EQ(b().execute("return document.querySelectorAll('#CommentList b').length;"), 0) << "no markup of the visitor's";
  // The title links the article's page at its folder's address.
  EXPECT_EQ(b().property("#CommentItem a", "href"), server_.url("/Article/news/N1.html"));
  b().screenshot(shot("public_comment_list"));
  clean("the comment list");
  // With the review switch on, a comment waits.
  server_.openSiteDb()->execute("UPDATE QW_Channel SET VerificCommentTF = 1 WHERE ChannelID = 1");
  openArticle();
  EXPECT_NE(b().text("#Comments").find("查看全部评论(1)"), std::string::npos);
  b().type("#Content", "等待审核");
  b().click("input[name=Submit]");
  ASSERT_TRUE(b().waitUntil("document.body && document.body.innerText.indexOf('审核后显示')>=0")) << bodyText();
  openArticle();
  EXPECT_EQ(b().text("#Comments").find("等待审核"), std::string::npos);
  server_.openSiteDb()->execute("UPDATE QW_Comment SET Verific = 1");
  openArticle();
  EXPECT_NE(b().text("#Comments").find("等待审核"), std::string::npos);
  b().screenshot(shot("public_article_comments"));
  // Two comments are stored by now, so these three bring the visitor to five and the next one is
  // refused. A further comment posted earlier in the test would move the refusal into this loop.
  for (int i = 3; i <= 5; ++i) {
    openArticle();
    b().type("#Content", "第" + std::to_string(i) + "条");
    b().click("input[name=Submit]");
    ASSERT_TRUE(b().waitUntil("document.body && document.body.innerText.indexOf('审核后显示')>=0")) << i << bodyText();
  }
  openArticle();
  b().type("#Content", "第六条");
  b().click("input[name=Submit]");
  ASSERT_TRUE(b().waitUntil("document.body && document.body.innerText.indexOf('评论发表过于频繁,请稍后再试!')>=0")) << bodyText();
  // The count includes comments still waiting for review, so it shows that the refused sixth was
  // not stored at all.
  EXPECT_EQ(server_.siteScalar("SELECT COUNT(*) FROM QW_Comment"), "5");
  clean("the sixth comment");

  // 3. Tell a friend: one mail to the sink.
  openArticle();
  // The action links open their own windows. Closing one leaves the driver without a current
  // window, so this handle is needed to come back.
  const std::string article = b().windowHandle();
  openFromArticle("告诉好友");
  b().type("#UserName", "小王");
  b().type("#Email", "friend@example.cn");
  b().click("#MailSubmit");
  ASSERT_TRUE(b().waitUntil("!!document.getElementById('MailMessage')"));
  EXPECT_EQ(b().text("#MailMessage"), "邮件已发送!");
  // Fatal on purpose: the next line indexes the first message.
  ASSERT_EQ(sink.messages().size(), 1u);
  EXPECT_EQ(sink.messages()[0].recipients, std::vector<std::string>{"friend@example.cn"});
  clean("告诉好友");
  b().closeWindow();
  b().switchToWindow(article);
  // The print view holds every part.
  openFromArticle("打印此文");
  const std::string printed = bodyText();
  // Traced from the seeded row: the [NextPage] mark disappears and both parts join, the empty
  // Origin prints as 本站原创, and 2024-03-05 09:00:00 prints as 2024-3-5.
  for (const char* part : {"春天的消息", "副题", "作者:李四", "来源:本站原创", "日期:2024-3-5", "第一部分第二部分", "打印本页", "关闭窗口"})
    EXPECT_NE(printed.find(part), std::string::npos) << part << "\n" << printed;
  b().screenshot(shot("public_print"));
  clean("打印此文");
  b().closeWindow();
  b().switchToWindow(article);

  // 4. The search form: the preset asks for a keyword, a title word finds the article.
  b().click("input[name=Submit1]");
  ASSERT_TRUE(b().waitUntil("!!document.getElementById('SearchMessage')"));
  EXPECT_EQ(b().text("#SearchMessage"), "请输入关键字!");
  openArticle();
  // Clears the preset so that the field holds nothing but the typed word.
  b().execute("document.querySelector('input[name=KeyWord]').value='';");
  b().type("input[name=KeyWord]", "春天");
  b().click("input[name=Submit1]");
  ASSERT_TRUE(b().waitUntil("!!document.getElementById('SearchHeading')"));
  EXPECT_NE(bodyText().find("春天的消息"), std::string::npos) << bodyText();
  b().screenshot(shot("public_search_all"));
  b().click("a[href*='ChannelID=1']");
  ASSERT_TRUE(b().waitUntil("!!document.getElementById('SearchResults')"));
  EXPECT_NE(bodyText().find("共找到1条"), std::string::npos) << bodyText();
  EXPECT_EQ(b().property("#SearchResults a[target=_blank]", "href"), server_.url("/Article/news/N1.html"));
  b().screenshot(shot("public_search_channel"));
  clean("the search");
  // Checked last because the log then covers all the requests made above.
  EXPECT_EQ(server_.log().find("GetFolderPath failed"), std::string::npos) << "every address was found";
}

}  // namespace
