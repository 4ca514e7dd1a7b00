// The article channel's dictionaries, comment moderation and the article
// label wizards in a real browser, reached by clicks: the lists from the
// channel's left panel (文章管理), the wizards from the label browser
// (模板标签), a published page through the publishing console.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cms/LabelDispatch.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

// Each test gets its own browser, server and logged-in console, and works on two sides: clicks go
// through c() and b(), while scalar() and exec() read and write the site's database directly. The
// browser driver has one current window and frame, which most helpers move, so a test selects its
// frame again with c().in() before it types or runs a script there.
class DictionariesInTheConsole : public ::testing::Test {
 protected:
  // The browser is launched first, so a machine without one skips the test before a server is
  // started. The console comes last because it needs both the browser and the running server.
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    console_ = std::make_unique<Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
  }

  // Neither accessor checks its pointer. That holds because googletest does not run a test body
  // after a skip or a fatal failure in SetUp.
  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  // `body` is a function body, not an expression: it may hold statements such as try or var and
  // has to return its result. It is polled in the frame the driver is in, so the caller selects
  // that first.
  bool until(const std::string& body, std::chrono::milliseconds wait = std::chrono::seconds(8)) {
    return b().waitUntil("(function(){" + body + "})()", wait);
  }
  // From the top window: `frame` shows `path` (lower case, query included
  // when given), loaded.
  bool shows(const std::string& frame, const std::string& path) {
    // The driver stays in the top window afterwards, so a caller that goes on to type into the
    // frame has to enter it again.
    b().switchToTop();
    // Without a '?' in `path` the query is ignored, so article_keywordlist.asp also matches
    // article_keywordlist.asp?page=1; with one, path and query must both match exactly. The catch
    // turns a frame that cannot be read yet into "not yet", and the polling goes on.
    return until("try { var f=" + frame + "; var p=f.location.pathname.toLowerCase();" +
                 (path.find('?') == std::string::npos ? "" : "p+=f.location.search.toLowerCase();") + "return p==='" +
                 path + "' && f.document.readyState==='complete'; } catch (e) { return false; }");
  }
  // 文章管理, then the entry `caption` of the channel's left panel.
  void openList(const std::string& caption) {
    c().section(2);
    c().menu(caption);
  }
  std::vector<std::string> toolbar() { return c().toolbar(); }
  // First column of the first row as text. No row gives an empty string, the same as an empty
  // value, so tests that need a row check the result for emptiness. The connection is closed
  // before the pool is drained, so that no idle connection of the test's is left in it.
  std::string scalar(const std::string& sql) {
    auto conn = server_.openSiteDb();
    auto rs = conn->query(sql);
    std::string v = rs->eof() ? "" : rs->field(size_t{0}).text();
    rs->close();
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
    return v;
  }
  // The statement is finished text without parameters: callers splice values in themselves, so a
  // single quote within a value would have to be doubled.
  void exec(const std::string& sql) {
    auto conn = server_.openSiteDb();
    conn->execute(sql);
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
  }
  // innerText is the text as rendered. Markup that was escaped comes back with its tags visible,
  // while markup the browser interpreted would be missing them; the comment test relies on this.
  std::string mainText() {
    b().switchToTop();
    return b().execute("return frames['MainFrame'].document.body.innerText;").get<std::string>();
  }

  // Null until SetUp has launched a browser, and still null when the test is skipped.
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<Console> console_;
  ServerProcess server_;
};

// The four dictionaries go through the same steps: list, form, confirmation, then a look at the
// stored row. Keywords have a table of their own; origins and authors share QW_Origin, told apart
// by OriginType 0 and 1.
TEST_F(DictionariesInTheConsole, KeywordsOriginsAuthorsAndEditors) {
  // 关键字管理: 增关键字, type, 确定增加, and 否 to "continue?".
  openList("关键字管理");
  // toolbarButton() counts from 1 in this order, so 1 adds and 3 deletes. The toolbar changes with
  // the page: on the form, button 1 is 确定增加 instead.
  EXPECT_EQ(toolbar(), (std::vector<std::string>{"增关键字", "改关键字", "删关键字"}));
  c().toolbarButton(1);
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_keywordadd.asp"));
  EXPECT_EQ(toolbar(), (std::vector<std::string>{"确定增加", "取消返回", "-删除文章"}));
  c().in({"MainFrame"});
  b().type("#KeyWordText", "新闻");
  // Cancel answers the "continue adding?" question with no, which is what brings back the list
  // expected below.
  auto added = c().toolbarButton(1, Console::Confirm::Cancel);
  ASSERT_EQ(added.dialogs, (std::vector<std::string>{"关键字增加成功,继续添加吗?"}));
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_keywordlist.asp"));
  // The list marks its rows with the record's ID in a KeyWordID attribute, so the ID is needed to
  // find, open and select the row.
  const std::string id = scalar("SELECT ID FROM QW_KeyWords WHERE KeyText = '新闻'");
  ASSERT_FALSE(id.empty());
  c().in({"MainFrame"});
  const std::string row = b().execute("return document.querySelector(\"span[KeyWordID='" + id +
                                      "']\").closest('tr').innerText;").get<std::string>();
  // innerText separates the cells of a table row by tabs, so this one search covers three
  // neighbouring cells: the keyword, 0 and ---.
  EXPECT_NE(row.find("新闻\t0\t---"), std::string::npos) << row;
  b().screenshot(test::screenshotPath("dictionaries_keywords"));

  // A double click edits it; 确定修改 saves and returns to the list.
  c().doubleClick({"MainFrame"}, "span[KeyWordID='" + id + "']");
  // The expected address is written in lower case because shows() lowers the real one before
  // comparing. The page number travels with the edit form and returns in the list's address after
  // saving.
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_keywordadd.asp?action=edit&id=" + id + "&page=1"));
  EXPECT_EQ(toolbar(), (std::vector<std::string>{"确定修改", "取消返回", "-删除文章"}));
  c().in({"MainFrame"});
  b().type("#KeyWordText", "要闻");
  auto edited = c().toolbarButton(1);
  EXPECT_EQ(edited.dialogs, (std::vector<std::string>{"关键字修改成功!"}));
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_keywordlist.asp?page=1"));
  // An exact match also proves that typing replaced the old keyword: text appended to it would
  // have been stored as 新闻要闻. No WHERE is needed, as the table holds this one row.
  EXPECT_EQ(scalar("SELECT KeyText FROM QW_KeyWords"), "要闻");
  EXPECT_EQ(toolbar(), (std::vector<std::string>{"增关键字", "改关键字", "删关键字"}));

  // Selected, then 删关键字 (confirmed).
  c().click({"MainFrame"}, "span[KeyWordID='" + id + "']");
  auto deleted = c().toolbarButton(3, Console::Confirm::Ok);
  EXPECT_EQ(deleted.dialogs, (std::vector<std::string>{"确定要删除选中的关键字吗?"}));
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_keywordlist.asp?page=1"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM QW_KeyWords"), "0");

  // 来源管理: the origin 新华"社 is stored as 新华社.
  openList("来源管理");
  c().toolbarButton(1);
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_originadd.asp"));
  c().in({"MainFrame"});
  b().type("#OriginName", "新华\"社");
  b().screenshot(test::screenshotPath("dictionaries_origin_form"));
  auto origin = c().toolbarButton(1, Console::Confirm::Cancel);
  EXPECT_EQ(origin.dialogs, (std::vector<std::string>{"来源增加成功,继续添加吗?"}));
  EXPECT_EQ(scalar("SELECT OriginName FROM QW_Origin WHERE OriginType = 0"), "新华社");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_originlist.asp"));
  EXPECT_NE(mainText().find("新华社"), std::string::npos);

  // An author with a birthday chosen in the date dialog, then an editor.
  openList("作者管理");
  c().toolbarButton(1);
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_authoradd.asp"));
  c().in({"MainFrame"});
  b().type("#OriginName", "张三");
  // The calendar picture is found by its onclick, which names the Birthday field. The click opens
  // the date dialog as a window of its own, and the driver moves into it.
  c().intoWindow(c().click({"MainFrame"}, "img[onclick*='.Birthday)']"));
  b().click("#DateYear option[value='1980']");
  b().click("#DateMonth option[value='5']");
  b().click("#DateDay option[value='6']");
  b().click("#DateOk");
  // Up to 50 rounds of 100 ms, about five seconds. The window handles are polled rather than a
  // script, since the window a script would run in is the one being closed.
  for (int i = 0; i < 50 && b().windowHandles().size() > 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(b().windowHandles().size(), 1u) << "确定 closes the dialog";
  // The driver still points at the closed dialog, so it has to be moved to the remaining window
  // before any further page command.
  b().switchToWindow(b().windowHandles().front());
  c().in({"MainFrame"});
  // The dialog writes month and day without leading zeros: 1980, 5 and 6 give 1980-5-6, not
  // 1980-05-06.
  ASSERT_TRUE(until("return document.AuthorForm.Birthday.value==='1980-5-6';"));
  b().type("#Email", "bad address");
  auto refused = c().toolbarButton(1);
  EXPECT_EQ(refused.dialogs, (std::vector<std::string>{"非法电子邮箱!"})) << "checked in the browser";
  c().in({"MainFrame"});
  // Assigning the value replaces the refused address completely; the rest of the form, birthday
  // included, is kept from before the refusal.
  b().execute("document.AuthorForm.Email.value='zs@example.cn';");
  auto author = c().toolbarButton(1, Console::Confirm::Cancel);
  EXPECT_EQ(author.dialogs, (std::vector<std::string>{"作者增加成功,继续添加吗?"}));
  // The test never chooses a sex, so 男 here is the form's preset value.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM QW_Origin WHERE OriginType = 1 AND OriginName = '张三' AND Sex = '男' AND "
                   "Birthday IS NOT NULL"),
            "1");
  EXPECT_EQ(scalar("SELECT Birthday FROM QW_Origin WHERE OriginName = '张三'"), "1980-5-6");
  openList("责任编辑管理");
  EXPECT_EQ(toolbar(), (std::vector<std::string>{"新增责任", "修改责任", "删除责任"}));
  c().toolbarButton(1);
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_editoradd.asp"));
  c().in({"MainFrame"});
  b().type("#OriginName", "李四");
  auto editor = c().toolbarButton(1, Console::Confirm::Cancel);
  EXPECT_EQ(editor.dialogs, (std::vector<std::string>{"责任编辑增加成功,继续添加吗?"}));
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_editorlist.asp"));
  EXPECT_NE(mainText().find("李四"), std::string::npos);
}

// Two comments are seeded, one waiting and one approved, with markup in the content and a user
// name that would break out of an attribute. The list and the view must show all of it as plain
// text.
TEST_F(DictionariesInTheConsole, CommentsAreTextApprovedViewedAndDeleted) {
  exec("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, Email, AddDate, Verific, Content) VALUES "
       "(1, 'c', 'i', '\" onmouseover=\"x', 'javascript:x', '2020-01-01 10:00:00', 0, '<b>x</b>'), "
       "(1, 'c', 'i', '网友', 'a@b.cn', '2020-01-02 10:00:00', 1, '<script>alert(1)</script>')");
  const std::string bold = scalar("SELECT ID FROM QW_Comment WHERE Content = '<b>x</b>'");
  // The commented article, published at its folder's address.
  exec("UPDATE QW_Config SET WebUrl = '" + server_.url("") + "'");
  // These rows form a chain: the comment's ClassID 'c' and InfoID 'i' name this folder and the
  // article in it, and folder talk/ with file i.html gives the address /Article/talk/i.html
  // checked further down.
  exec("INSERT INTO QW_Class (ID, FolderName, Folder, TN, TS, TJ, ChannelID) VALUES ('c', '讨论', 'talk/', '0', 'c,', 1, 1)");
  exec("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Fname) VALUES ('i', 'c', '被评论的文章', 1, 'i.html')");
  // An output stream does not create missing directories, so the folder is made first. The file is
  // then written by hand instead of being published; the temporary stream closes at the end of its
  // statement, so the page is complete before the browser asks for it.
  std::filesystem::create_directories(server_.siteDir() / "Article" / "talk");
  std::ofstream(server_.siteDir() / "Article" / "talk" / "i.html") << "<html><body id=\"published\">i</body></html>";
  openList("评论管理");
  const std::string text = mainText();
  EXPECT_NE(text.find("<b>x</b>"), std::string::npos) << text;
  EXPECT_NE(text.find("<script>alert(1)</script>"), std::string::npos) << text;
  EXPECT_NE(text.find("\" onmouseover=\"x"), std::string::npos) << text;
  b().screenshot(test::screenshotPath("dictionaries_comments"));

  // The red 否 approves.
  c().click({"MainFrame"}, "span[onclick=\"Verific(1,'" + bold + "');\"]");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_commentmain.asp?classid=0&infoid=0&page=1"));
  EXPECT_EQ(scalar("SELECT Verific FROM QW_Comment WHERE ID = " + bold), "1");
  c().in({"MainFrame"});
  // The first argument of Verific is the state a click will set. Once the comment is approved, the
  // row therefore offers 0, to take the approval back.
  EXPECT_TRUE(b().exists("span[onclick=\"Verific(0,'" + bold + "');\"]")) << "now 是";

  // A double click opens the view in its own window.
  auto view = c().doubleClick({"MainFrame"}, "span[CommentID='" + bold + "']");
  ASSERT_EQ(view.windows.size(), 1u);
  c().enter(view.windows[0], {});
  EXPECT_NE(b().execute("return document.body.innerText;").get<std::string>().find("<b>x</b>"), std::string::npos);
  EXPECT_FALSE(b().exists("a[href^='MailTo']")) << "no mail link for javascript:x";
  b().screenshot(test::screenshotPath("dictionaries_comment_view"));
  // The article's title links its published page.
  ASSERT_EQ(b().findAll("a[target=_blank]").size(), 1u);
  EXPECT_EQ(b().text("a[target=_blank]"), "被评论的文章");
  // The href property is the resolved, absolute address, so it can be compared with the server's
  // own, which was stored as WebUrl above.
  EXPECT_EQ(b().property("a[target=_blank]", "href"), server_.url("/Article/talk/i.html"));
  auto article = c().clickIn(view.windows[0], {}, "a[target=_blank]");
  ASSERT_EQ(article.windows.size(), 1u);
  c().enter(article.windows[0], {});
  EXPECT_TRUE(b().exists("#published")) << b().currentUrl();
  // The article window was opened from the view, so it is closed first and the view after it.
  c().closeWindows(article);
  c().closeWindows(view);

  // Selected, then 删除评论 (confirmed).
  c().click({"MainFrame"}, "span[CommentID='" + bold + "']");
  auto del = c().click({"MainFrame"}, "input[value='删除评论']", Console::Confirm::Ok);
  EXPECT_EQ(del.dialogs, (std::vector<std::string>{"确定要删除选中的评论吗?"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM QW_Comment"), "1");
}

// The wizard names are read from the menu instead of being listed here, so a new wizard is tested
// as soon as it is linked. Each one is saved and its stored label compared with the function table
// the generator uses.
TEST_F(DictionariesInTheConsole, EveryArticleWizardStoresItsFunctionsParameterCount) {
  // The folder has to exist before the article list's wizard opens: a select element takes a value
  // only if it has an option for it.
  exec("INSERT INTO QW_Class (ID, FolderName, TN, TS, TJ, ChannelID, FolderOrder) VALUES "
       "('2020100000000001', '国内新闻', '0', '2020100000000001,', 1, 1, 1)");
  b().switchToTop();
  b().switchToFrame("FrameTop");
  c().act([&] { b().click("td[onclick='Td_Click(this,9);']"); });
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp"));

  // The wizards the menu offers (新建标签 opens it in the label dialog).
  std::vector<std::string> wizards;
  {
    auto menu = c().toolbarButton(1);
    ASSERT_EQ(menu.windows.size(), 1u);
    // The links are read with getAttribute, which gives the href as written; the href property
    // would be a full address. Cutting at '.asp' leaves the bare name, so GetArticleList.asp
    // becomes GetArticleList.
    c().enter(menu.windows[0], {"LabelFrameMain"});
    // The article wizards are the menu's first set.
    for (const auto& link : b().execute("return Array.from(document.querySelectorAll('fieldset:first-of-type a[href]')).map(function(a)"
                                        "{return a.getAttribute('href').split('.asp')[0];});"))
      wizards.push_back(link.get<std::string>());
    c().closeWindows(menu);
  }
  ASSERT_EQ(wizards.size(), 12u);

  int shots = 0;
  for (const std::string& name : wizards) {
    struct {
      const char* function;
    } w{name.c_str()};
    SCOPED_TRACE(w.function);
    // 新建标签: the wizard menu in the label dialog; the wizard's link.
    auto menu = c().toolbarButton(1);
    ASSERT_EQ(menu.windows.size(), 1u);
    const std::string window = menu.windows[0];
    c().enter(window, {"LabelFrameMain"});
    c().clickIn(window, {"LabelFrameMain"}, "a[href^='" + std::string(w.function) + ".asp']");
    // The click has loaded another document into the frame, so the frame is entered anew before
    // the wizard is examined.
    c().enter(window, {"LabelFrameMain"});
    ASSERT_TRUE(until("return location.pathname.toLowerCase()==='/admin/template/label/" +
                      text::asciiLower(w.function) + ".asp' && document.readyState==='complete';"));
    // Looked at inside the loop, so that the trace above names the wizard whose page logged the
    // error.
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon") == std::string::npos) ADD_FAILURE() << e.message;
    b().type("#LabelName", std::string("标签") + w.function);
    const bool list = std::string(w.function) == "GetArticleList";
    // Setting a value by script fires no change event, hence the explicit onchange() calls.
    if (list) {
      // A folder and picture navigation (the picture dialog's answer written
      // into the field as the dialog does).
      b().execute("var s=document.myform.ClassList; s.value='2020100000000001'; s.onchange();"
                  "var n=document.myform.NavType; n.value='1'; n.onchange();"
                  "document.myform.NaviPic.value='/UpFiles/dot.gif';");
    }
    if (shots < 3 && (list || std::string(w.function) == "GetAnnounceList" || std::string(w.function) == "GetMarqueeArticle")) {
      b().screenshot(test::screenshotPath(std::string("dictionaries_wizard_") + w.function));
      ++shots;
    }
    if (std::string(w.function) == "GetLocation") {
      // A value that would break the label is refused in the browser, by its field's name.
      b().execute("document.myform.StartTag.value='当前{位置}';");
      // A label is stored as {$Name(value,value)}, so a comma within a value would shift the ones
      // after it and a brace could end the label early.
      auto refused = c().clickIn(window, {"LabelFrameMain"}, "#SubmitBtn");
      EXPECT_EQ(refused.dialogs, (std::vector<std::string>{"错误提示:\n\n开始标志中不能含有逗号(,)、{、}、$或双引号!"}));
      c().enter(window, {"LabelFrameMain"});
      b().execute("document.myform.StartTag.value='当前位置：';");
    }
    auto saved = c().clickIn(window, {"LabelFrameMain"}, "#SubmitBtn", Console::Confirm::Cancel);
    ASSERT_EQ(saved.dialogs, (std::vector<std::string>{"成功提示:\n\n添加标签成功,继续添加标签吗?"}));
    const std::string content =
        scalar(std::string("SELECT LabelContent FROM QW_Label WHERE LabelName = '{LB_标签") + w.function + "}'");
    ASSERT_TRUE(content.starts_with(std::string("{$") + w.function + "(")) << content;
    // Empty values keep their commas, so the number of parameters is the commas plus one: the
    // article list's label below has 19 commas for 20 parameters. This works only because the
    // wizards let no comma into a value.
    const size_t commas = std::count(content.begin(), content.end(), ',');
    ASSERT_NE(cms::labelFunction(w.function), nullptr);
    EXPECT_EQ(commas + 1, cms::labelFunction(w.function)->params.size()) << content;
    if (list) {
      // The folder is the first value and the picture the thirteenth. Most of the others are what
      // the form supplies untouched, so a changed preset in the wizard fails here too.
      EXPECT_EQ(content, "{$GetArticleList(2020100000000001,true,false,,0,10,20,30,ID Desc,1,false,1,/UpFiles/dot.gif,0,,,0,"
                         "left,,)}");
      EXPECT_EQ(scalar("SELECT LabelFlag FROM QW_Label WHERE LabelName = '{LB_标签GetArticleList}'"), "1");
    }
    // Back to the console's window and its top document, where the next round looks for the
    // toolbar again.
    b().switchToWindow(c().browser().windowHandles().front());
    c().in({});
  }

  // The article list label reopened (a double click in the browser): its values are back.
  const std::string id = scalar("SELECT ID FROM QW_Label WHERE LabelName = '{LB_标签GetArticleList}'");
  // The new label's row may not be in the list yet, so it is awaited, and the double negation
  // turns the element or null into true or false. Going through `top` makes the script independent
  // of the frame the driver is in.
  ASSERT_TRUE(until("try { return !!top.frames['MainFrame'].document.querySelector(\"span[LabelID='" + id +
                    "']\"); } catch (e) { return false; }", std::chrono::seconds(10)));
  auto reopened = c().doubleClick({"MainFrame"}, "span[LabelID='" + id + "']");
  ASSERT_EQ(reopened.windows.size(), 1u);
  c().enter(reopened.windows[0], {"LabelFrameMain"});
  ASSERT_TRUE(until("return location.pathname.toLowerCase()==='/admin/template/label/getarticlelist.asp' && "
                    "document.readyState==='complete';"));
  EXPECT_EQ(b().property("#ClassList", "value"), "2020100000000001");
  EXPECT_EQ(b().property("#NavType", "value"), "1");
  EXPECT_EQ(b().property("#NaviPic", "value"), "/UpFiles/dot.gif");
  // The form shows the bare name, although the table stores it wrapped as {LB_标签GetArticleList}.
  EXPECT_EQ(b().property("#LabelName", "value"), "标签GetArticleList");
  c().closeWindows(reopened);
}

// Both sides of the right are tested: adding an origin works from list to saved row, while the
// author's form, in the same section, is refused to the same user.
TEST_F(DictionariesInTheConsole, AnEditorWithTheOriginRightOnly) {
  c().addGroup("来源组", "只管来源");
  c().setGroupRights("来源组", {"QWA20002"}, [&] { b().click("input[name=ArticlePower][value='2']"); });
  c().addAdministrator("来源组", "laiyuan", "Pass-word-1", "来源员");
  // The author is inserted directly, so the address typed in later names a record that exists, and
  // the refusal cannot come from a missing row.
  const std::string author = "2020112345";
  exec("INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType) VALUES ('" + author + "', '作者甲', 1, 1)");
  c().logOut();
  c().logIn("laiyuan", "Pass-word-1");

  openList("来源管理");
  auto opened = c().toolbarButton(1);
  // If the right were not honoured, the refusal would show up in the dialogs or the frame's text,
  // so both are printed on failure.
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/article/article_originadd.asp"))
      << testing::PrintToString(opened.dialogs) << mainText();
  c().in({"MainFrame"});
  b().type("#OriginName", "人民网");
  auto added = c().toolbarButton(1, Console::Confirm::Cancel);
  EXPECT_EQ(added.dialogs, (std::vector<std::string>{"来源增加成功,继续添加吗?"}));

  // An author's edit form typed in by hand is refused.
  auto typed = c().act([&] {
    // No button leads this user there, so the frame is sent to the address by script. Running it
    // inside act() collects the refusal, which arrives as a dialog.
    b().switchToTop();
    b().execute("frames['MainFrame'].location.href='/admin/Article/Article_AuthorAdd.asp?Action=Edit&ID=" + author + "';");
  });
  ASSERT_EQ(typed.dialogs.size(), 1u);
  EXPECT_NE(typed.dialogs[0].find("你没有此项操作的权限"), std::string::npos);
  EXPECT_EQ(scalar("SELECT OriginName FROM QW_Origin WHERE ID = '" + author + "'"), "作者甲");
}

// An article-list label composed in its wizard, put into the folder's
// content template and published through the publishing console: the page
// shows the folder's articles, linked, not the overflow message.
TEST_F(DictionariesInTheConsole, AComposedArticleListShowsOnThePublishedPage) {
  const std::string folder = "2020100000000001";
  exec("UPDATE QW_Config SET WebUrl = '" + server_.url("") + "', PublishInfo = '0'");
  // Template 310 refers to {LB_国内列表} before that label exists. The wizard creates it below under
  // exactly this name, and it has to be saved before publishing starts.
  exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
       "TemplateContent) VALUES (310, '国内内容页', 3, 1, 0, '', "
       "'<html><body><h1>{$GetArticleTitle}</h1><div id=\"list\">{LB_国内列表}</div></body></html>')");
  // The folder uses template 310 both for its own page and for its articles, and its path china/
  // becomes part of the published addresses.
  exec("INSERT INTO QW_Class (ID, FolderName, Folder, TN, TS, TJ, ChannelID, FolderOrder, ArticleTemplateID, "
       "FolderTemplateID, FolderFsoIndex) VALUES ('" + folder + "', '国内新闻', 'china/', '0', '" + folder +
       ",', 1, 1, 1, 310, 310, 'index.html')");
  for (int i = 1; i <= 3; ++i)
    exec("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, AddDate) VALUES ('c" +
         std::to_string(i) + "', '" + folder + "', '国内消息" + std::to_string(i) + "', '正文', 1, 310, 'c" +
         std::to_string(i) + ".html', '2026-01-0" + std::to_string(i) + " 09:00:00')");

  // 模板管理 >> 标签管理: 新建标签, the article list's wizard, the folder, OK.
  b().switchToTop();
  b().switchToFrame("FrameTop");
  c().act([&] { b().click("td[onclick='Td_Click(this,9);']"); });
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp"));
  auto menu = c().toolbarButton(1);
  ASSERT_EQ(menu.windows.size(), 1u);
  const std::string window = menu.windows[0];
  c().clickIn(window, {"LabelFrameMain"}, "a[href^='GetArticleList.asp']");
  c().enter(window, {"LabelFrameMain"});
  ASSERT_TRUE(until("return location.pathname.toLowerCase()==='/admin/template/label/getarticlelist.asp' && "
                    "document.readyState==='complete';"));
  b().type("#LabelName", "国内列表");
  // A real click on the option fires the select's change event by itself, unlike a value set by
  // script.
  b().click("#ClassList option[value='" + folder + "']");
  auto saved = c().clickIn(window, {"LabelFrameMain"}, "#SubmitBtn", Console::Confirm::Cancel);
  ASSERT_EQ(saved.dialogs, (std::vector<std::string>{"成功提示:\n\n添加标签成功,继续添加标签吗?"}));
  const std::string label = scalar("SELECT LabelContent FROM QW_Label WHERE LabelName = '{LB_国内列表}'");
  ASSERT_TRUE(label.starts_with("{$GetArticleList(" + folder + ",")) << label;
  b().switchToWindow(c().browser().windowHandles().front());

  // 站点发布 >> 文章中心发布 >> 发布所有页面, followed to its end.
  c().section(1);
  c().menu("文章中心发布");
  c().in({"MainFrame"});
  b().click("input[name=SubmitAll]");
  b().switchToTop();
  // Publishing runs through several pages in the frame, so the text is awaited for up to a minute,
  // and a moment when the document cannot be read counts as not finished.
  ASSERT_TRUE(b().waitUntil("(function(){try{return frames['MainFrame'].document.body.innerText.indexOf('生成文章结束')>=0;}"
                            "catch(e){return false;}})()",
                            std::chrono::seconds(60)))
      << mainText();
  // Reading the log also empties it, so the check at the end sees only what the published page
  // logged.
  b().browserLog();  // what the publishing pages logged is theirs

  b().navigate(server_.url("/Article/china/c1.html"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  const std::string list = b().text("#list");
  EXPECT_EQ(list.find("标签参数溢出"), std::string::npos) << list;
  for (int i = 1; i <= 3; ++i) EXPECT_NE(list.find("国内消息" + std::to_string(i)), std::string::npos) << list;
  // The titles alone would also be found as plain text, so the links are counted as well: c1.html,
  // c2.html and c3.html, the page being viewed included.
  EXPECT_EQ(b().execute("return Array.from(document.querySelectorAll('#list a')).filter(function(a){"
                        "return a.href.indexOf('/Article/china/c')>=0;}).length;"),
            3)
      << b().pageSource();
  b().screenshot(test::screenshotPath("dictionaries_published_list"));
  for (const auto& e : b().browserLog())
    if (e.level == "SEVERE" && e.message.find("favicon") == std::string::npos) ADD_FAILURE() << e.message;
}

}  // namespace
