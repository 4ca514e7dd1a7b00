// Text outside GBK, typed into the forms of the console and of the public
// pages, as an editor and a visitor type it: the euro sign, a Hangul
// syllable, an emoji and the literal text "&#54620;". Each is stored as
// typed and shown as typed, in the console and on the public pages: the
// forms post in GB18030, so nothing reaches the server as a character
// reference, and what is typed as one stays that text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};
constexpr Console::Frames kLeft{"LeftFrame", "LeftInfoFrame"};
const std::string kNews = "2026000000000001";
// What is typed: €, 한 and 😀 lie outside GBK; the last part is text.
const std::string kTyped = "春€한😀&#54620;";

class OutsideGbk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    auto db = server_.openSiteDb();
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderOrder) VALUES "
                "(?, 1, '新闻', 'news/', '0', ?, 1)",
                {Variant(kNews), Variant(kNews + ",")});
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Comment, Fname, AddDate, SpecialID) VALUES "
                "('n1', ?, '春节联欢晚会', 1, 1, 'n1.html', '2026-01-20 10:00:00', '0')",
                {Variant(kNews)});
    db->execute("UPDATE QW_Channel SET VerificCommentTF = 0 WHERE ChannelID = 1");
    console_ = std::make_unique<Console>(*browser_, server_);
  }

  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  std::string sql(const std::string& query) { return server_.siteScalar(query); }

  // Types kTyped into the field `css` of the current frame: the first part
  // with the keyboard, the emoji and the text after it as the input method
  // enters them (the driver's keyboard holds no character beyond the Basic
  // Multilingual Plane).
  void typeOutsideGbk(const std::string& css) {
    b().type(css, "春€한");
    b().execute("var e=document.querySelector(arguments[0]);e.focus();"
                "e.selectionStart=e.selectionEnd=e.value.length;"
                "document.execCommand('insertText',false,arguments[1]);",
                Browser::Json::array({css, "😀&#54620;"}));
    ASSERT_EQ(b().property(css, "value"), kTyped);
  }
  std::string bodyText() { return b().execute("return document.body.innerText;").get<std::string>(); }

  std::unique_ptr<Browser> browser_;
  std::unique_ptr<Console> console_;
  ServerProcess server_;
};

TEST_F(OutsideGbk, ATopicAnAnnouncementAndACommentKeepWhatWasTyped) {
  c().logIn(server_.adminUser(), server_.adminPassword());

  // 1. 专题管理: a topic named with the text, shown so in the folder's list.
  c().section(6);
  c().click(kLeft, "span[onclick*='FolderID=" + kNews + "']");
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && FolderID === '" + kNews + "'"));
  const std::string window = c().intoWindow(c().click(kMain, "input[name=CreateFolder]"));
  c().enter(window, {"SpecialFrameMain"});
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.SpecialForm"));
  const std::string topicTemplate = sql("SELECT TemplateID FROM QW_Template WHERE TemplateType = 6 AND IsDefault = 1");
  b().execute("document.SpecialForm.TemplateID.value=arguments[0];", Browser::Json::array({topicTemplate}));
  typeOutsideGbk("input[name=SpecialName]");
  b().type("input[name=SpecialEName]", "outside");
  EXPECT_EQ(c().clickIn(window, {"SpecialFrameMain"}, "input[value=' 创 建 ']").dialogs,
            Dialogs{"添加专题成功,继续添加吗?"});
  EXPECT_EQ(sql("SELECT SpecialName FROM QW_Special"), kTyped);
  const std::string topic = sql("SELECT ID FROM QW_Special");
  for (int i = 0; i < 50 && b().windowHandles().size() != 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  b().switchToWindow(b().windowHandles().front());
  c().in(kMain);
  const std::string entry = "span[SpecialID='" + topic + "']";
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.querySelector(\"" + entry + "\")"));
  EXPECT_EQ(b().attribute(entry, "SpecialName").value_or(""), kTyped);
  const std::string tip = b().execute("return document.querySelector(arguments[0]).parentNode.title;",
                                      Browser::Json::array({entry})).get<std::string>();
  EXPECT_NE(tip.find("名 称:" + kTyped), std::string::npos) << tip;

  // 2. 站点公告 → 添加公告: the title and the content, shown so as the
  // announcement page's window title, heading and text.
  c().section(10);
  c().menu("站点公告");
  c().toolbarButton(1);
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.AnnounceForm"));
  typeOutsideGbk("input[name=Title]");
  c().insertInEditor({"MainFrame", "Editor"}, "<p>春€한😀&amp;#54620;</p>");
  EXPECT_EQ(c().toolbarButton(1).dialogs, Dialogs{"公告添加成功!继续添加吗?"});
  EXPECT_EQ(sql("SELECT Title FROM QW_Announce"), kTyped);
  EXPECT_EQ(sql("SELECT Content FROM QW_Announce"), "<p>春€한😀&amp;#54620;</p>");
  b().navigate(server_.url("/Announce.asp?AnnounceID=" + sql("SELECT ID FROM QW_Announce")));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  EXPECT_EQ(b().title(), kTyped);
  EXPECT_EQ(b().text("h1"), kTyped);
  EXPECT_EQ(b().text(".Content"), kTyped);

  // 3. A visitor's comment on Common/Comment.asp, shown so in its list.
  const std::string comments = server_.url("/Common/Comment.asp?ChannelID=1&ClassID=" + kNews + "&InfoID=n1");
  b().navigate(comments);
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.form1"));
  b().type("input[name=UserName]", "访客");
  typeOutsideGbk("textarea[name=Content]");
  b().click("input[name=Submit]");
  ASSERT_TRUE(b().waitUntil("document.body && document.body.innerText.indexOf('评论发表成功!')>=0")) << bodyText();
  EXPECT_EQ(sql("SELECT Content FROM QW_Comment"), kTyped);
  b().navigate(comments);
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.getElementById('CommentList')"));
  EXPECT_NE(bodyText().find(kTyped), std::string::npos) << bodyText();
}

}  // namespace
