// Special topics as an editor works them, by clicks from the console's
// 专题管理 button: the tree of the article channel's top folders, a topic
// added in its dialog, two articles put into it from the article list with
// 加入专题, one moved out again, a search by name, a rename, the delete that
// removes the topic's folder and frees its articles, and the rights alert of
// an editor who may only look. Every step fails on a script error or a
// 4xx/5xx answer in any frame.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
namespace fs = std::filesystem;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};
constexpr Console::Frames kLeft{"LeftFrame", "LeftInfoFrame"};
constexpr Console::Frames kDialog{"SpecialFrameMain"};
const std::string kNews = "2026000000000001";
const std::string kSports = "2026000000000002";

fs::path shot(const std::string& name) { return test::screenshotPath("special_" + name); }

// Waits up to 5 s until only the console's window is open.
bool dialogsClosed(Browser& b) {
  for (int i = 0; i < 50 && b.windowHandles().size() != 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return b.windowHandles().size() == 1;
}

class SpecialTopics : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    {
      auto db = server_.openSiteDb();
      db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderOrder) VALUES "
                  "(?, 1, '新闻', 'news/', '0', ?, 1), (?, 1, '体育', 'sports/', '0', ?, 2), "
                  "('2026000000000003', 2, '风景图', 'scenery/', '0', '2026000000000003,', 1)",
                  {Variant(kNews), Variant(kNews + ","), Variant(kSports), Variant(kSports + ",")});
      db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, Verific, Fname, AddDate, SpecialID) VALUES "
                  "('n1', ?, '春节联欢晚会', 1, 'n1.html', '2026-01-20 10:00:00', '0'), "
                  "('n2', ?, '春运开始', 1, 'n2.html', '2026-01-21 10:00:00', '0')",
                  {Variant(kNews), Variant(kNews)});
    }
    console_ = std::make_unique<Console>(*browser_, server_);
  }

  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  std::string sql(const std::string& query) { return server_.siteScalar(query); }

  // No script error and no failed load since the last look, and every
  // document of every window answered below 400.
  void clean(const std::string& step) {
    SCOPED_TRACE(step);
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        ADD_FAILURE() << e.source << ": " << e.message;
    for (const auto& d : c().documents()) EXPECT_LT(d.status, 400) << d.url;
  }
  int entries(const std::string& attr) {
    c().in(kMain);
    return b().execute("return document.querySelectorAll('[" + attr + "]').length;").get<int>();
  }
  std::string mainText() {
    return c().top("return frames['MainFrame'].document.body.innerText;").get<std::string>();
  }
  // 专题管理, then the folder `id` in the tree.
  void openFolder(const std::string& id) {
    c().section(6);
    c().click(kLeft, "span[onclick*='FolderID=" + id + "']");
    ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/special/special_main.asp");
    c().in(kMain);
    ASSERT_TRUE(b().waitUntil("FolderID === '" + id + "'"));
  }
  // Ctrl and a press on the entry `css` of the main frame, as a user adds
  // it to the selection.
  void addToSelection(const std::string& css) {
    c().in(kMain);
    b().execute("var e=document.querySelector(arguments[0]);"
                "e.dispatchEvent(new MouseEvent('mousedown',{bubbles:true,ctrlKey:true,button:0}));",
                Browser::Json::array({css}));
  }
  // Types `name` into the open topic dialog's form.
  void typeName(const std::string& window, const std::string& name) {
    c().enter(window, kDialog);
    b().type("input[name=SpecialName]", name);
  }

  std::unique_ptr<Browser> browser_;
  std::unique_ptr<Console> console_;
  ServerProcess server_;
};

TEST_F(SpecialTopics, AddFillMoveOutSearchRenameAndDelete) {
  c().logIn(server_.adminUser(), server_.adminPassword());

  // 1. 专题管理: the article channel's top folders; a folder's grid is empty.
  c().section(6);
  ASSERT_EQ(c().path("frames['LeftFrame'].frames['LeftInfoFrame']"), "/admin/special/special_left.asp");
  c().in(kLeft);
  const std::string tree = b().execute("return document.body.innerText;").get<std::string>();
  EXPECT_NE(tree.find("新闻"), std::string::npos) << tree;
  EXPECT_NE(tree.find("体育"), std::string::npos) << tree;
  EXPECT_EQ(tree.find("风景图"), std::string::npos) << "not a folder of the article channel";
  openFolder(kNews);
  EXPECT_EQ(entries("SpecialID"), 0);
  b().switchToTop();
  b().screenshot(shot("empty_folder"));
  clean("the section");

  // 2. 添加专题: the dialog, the topic-page template chosen, 创建, no more.
  Console::Outcome dialog = c().click(kMain, "input[name=CreateFolder]");
  const std::string window = c().intoWindow(dialog);
  EXPECT_EQ(b().title(), "添加专题") << "the title travels in the page's code page";
  c().enter(window, kDialog);
  ASSERT_TRUE(b().waitUntil("!!document.SpecialForm"));
  EXPECT_EQ(b().property("select[name=FolderID]", "value"), kNews);
  const std::string topicTemplate = sql("SELECT TemplateID FROM QW_Template WHERE TemplateType = 6 AND IsDefault = 1");
  ASSERT_FALSE(topicTemplate.empty());
  b().execute("document.SpecialForm.TemplateID.value=arguments[0];", Browser::Json::array({topicTemplate}));
  b().type("input[name=SpecialName]", "春节特辑");
  b().type("input[name=SpecialEName]", "spring2026");
  b().screenshot(shot("add_dialog"));
  Console::Outcome created = c().clickIn(window, kDialog, "input[value=' 创 建 ']", Console::Confirm::Cancel);
  EXPECT_EQ(created.dialogs, Dialogs{"添加专题成功,继续添加吗?"});
  ASSERT_TRUE(dialogsClosed(b())) << "declining closes the dialog";
  b().switchToWindow(b().windowHandles().front());
  const std::string topic = sql("SELECT ID FROM QW_Special WHERE SpecialEName = 'spring2026'");
  ASSERT_FALSE(topic.empty());
  EXPECT_EQ(sql("SELECT SpecialName FROM QW_Special"), "春节特辑");
  EXPECT_EQ(sql("SELECT FolderID FROM QW_Special"), kNews);
  EXPECT_EQ(sql("SELECT TemplateID FROM QW_Special"), topicTemplate);
  // The list has reloaded: the topic's icon and its tooltip.
  const std::string entry = "span[SpecialID='" + topic + "']";
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("!!document.querySelector(\"" + entry + "\")"));
  EXPECT_NE(b().attribute(entry + " img", "src").value_or("").find("/Images/Folder/Special.gif"), std::string::npos);
  const std::string tip = b().execute("return document.querySelector(arguments[0]).parentNode.title;",
                                      Browser::Json::array({entry})).get<std::string>();
  EXPECT_NE(tip.find("名 称:春节特辑"), std::string::npos) << tip;
  EXPECT_NE(tip.find("创 建:" + server_.adminUser()), std::string::npos) << tip;
  b().switchToTop();
  b().screenshot(shot("topic_added"));
  clean("添加专题");

  // 3. 加入专题 from the article list, for both articles. A topic added
  // later with a smaller key is offered after it: the order they came in.
  server_.openSiteDb()->execute("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName) "
                                "VALUES ('2026000000000', 1, ?, '元宵节', 'lantern')",
                                {Variant(kNews)});
  c().section(2);
  c().doubleClick(kMain, "[FolderID='" + kNews + "']");
  c().click(kMain, "[ArticleID='n1']");
  addToSelection("[ArticleID='n2']");
  Console::Outcome picker = c().click(kMain, "input[name=AddToSpecial]");
  const std::string pick = c().intoWindow(picker);
  EXPECT_EQ(b().execute("return Array.from(document.myform.SpecialID.options).map(function(o){return o.text;});"),
            Browser::Json::array({"", "春节特辑", "元宵节"}));
  b().execute("document.myform.SpecialID.value=arguments[0];", Browser::Json::array({topic}));
  Console::Outcome joined = c().clickIn(pick, {}, "input[value='加入专题']");
  EXPECT_EQ(joined.dialogs, Dialogs{"操作成功!"});
  b().switchToWindow(b().windowHandles().front());
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_Article WHERE SpecialID = '" + topic + "'"), "2");
  // The topic opened: both articles; one selected and 删除文章 moves it out.
  openFolder(kNews);
  c().doubleClick(kMain, entry);
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("SpecialID === '" + topic + "'"));
  EXPECT_EQ(entries("ArticleID"), 2);
  EXPECT_EQ(c().toolbar(), (std::vector<std::string>{"删除文章", "-编辑文章", "-删除文章"}));
  b().switchToTop();
  b().screenshot(shot("topic_articles"));
  c().click(kMain, "[ArticleID='n1']");
  Console::Outcome moved = c().toolbarButton(1, Console::Confirm::Ok);
  EXPECT_EQ(moved.dialogs, Dialogs{"确定将选中的文章移出专题吗?"});
  EXPECT_EQ(sql("SELECT SpecialID FROM QW_Article WHERE NewsID = 'n1'"), "0");
  EXPECT_EQ(sql("SELECT SpecialID FROM QW_Article WHERE NewsID = 'n2'"), topic);
  EXPECT_EQ(entries("ArticleID"), 1);
  clean("移出专题");

  // 4. 搜索助理 over topics by name: the header names the keyword; 编辑专题
  // from the search's toolbar renames the topic.
  openFolder(kNews);
  c().click(kMain, "input[name=SearchButton]");
  c().in({"LeftFrame"});
  b().execute("var s=document.getElementById('SearchArea');s.value='Special';s.onchange();");
  EXPECT_EQ(b().property("#SearchType", "value"), "0");
  b().type("#SearchKeyWord", "春节");
  c().click({"LeftFrame"}, "#SearchForm input[type=submit]");
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("KeyWord === '春节'"));
  EXPECT_NE(mainText().find("名称含有 春节 的专题"), std::string::npos) << mainText();
  EXPECT_EQ(entries("SpecialID"), 1);
  EXPECT_EQ(c().toolbar(), (std::vector<std::string>{"编辑专题", "删除专题", "-删除文章"}));
  b().switchToTop();
  b().screenshot(shot("search"));
  c().click(kMain, entry);
  const std::string editor = c().intoWindow(c().toolbarButton(1));
  c().enter(editor, kDialog);
  ASSERT_TRUE(b().waitUntil("!!document.SpecialForm"));
  EXPECT_EQ(b().property("input[name=SpecialName]", "value"), "春节特辑");
  EXPECT_EQ(b().property("select[name=TemplateID]", "value"), topicTemplate) << "the stored template";
  typeName(editor, "春节特辑2026");
  Console::Outcome renamed = c().clickIn(editor, kDialog, "input[value=' 修 改 ']");
  EXPECT_EQ(renamed.dialogs, Dialogs{"专题修改成功!"});
  ASSERT_TRUE(dialogsClosed(b())) << "the dialog closes";
  b().switchToWindow(b().windowHandles().front());
  EXPECT_EQ(sql("SELECT SpecialName FROM QW_Special WHERE ID = '" + topic + "'"), "春节特辑2026");
  EXPECT_EQ(sql("SELECT SpecialEName FROM QW_Special WHERE ID = '" + topic + "'"), "spring2026");
  clean("编辑专题");

  // 7. The topic published (its folder as the publisher leaves it), then
  // deleted from its folder's grid: the folder goes, its article is free.
  const fs::path folder = server_.siteDir() / "Special" / "spring2026";
  fs::create_directories(folder);
  std::ofstream(folder / "Index.html") << "<html></html>";
  openFolder(kNews);
  c().click(kMain, entry);
  Console::Outcome deleted = c().click(kMain, "input[value='删除专题']", Console::Confirm::Ok);
  EXPECT_EQ(deleted.dialogs, Dialogs{"删除专题将同时删除专题的目录,确定删除吗?"});
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(server_.siteDir() / "Special"));
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_Special WHERE ID = '" + topic + "'"), "0");
  EXPECT_EQ(sql("SELECT SpecialID FROM QW_Article WHERE NewsID = 'n2'"), "0");
  EXPECT_EQ(entries("SpecialID"), 1) << "the other topic stays";
  EXPECT_EQ(c().path("frames['MainFrame']"), "/admin/special/special_main.asp");
  c().in(kMain);
  EXPECT_EQ(b().execute("return FolderID;"), kNews) << "back to the folder it showed";
  clean("删除专题");
}

TEST_F(SpecialTopics, AnEditorWhoMayOnlyLookGetsTheRightsAlertOnAdd) {
  c().logIn(server_.adminUser(), server_.adminPassword());
  c().addGroup("专题浏览组", "只看专题");
  c().setGroupRights("专题浏览组", {"QWSPPower"});
  c().addAdministrator("专题浏览组", "zhuanti", "Pass-word-1", "专题员");
  c().logOut();
  c().logIn("zhuanti", "Pass-word-1");
  openFolder(kNews);
  Console::Outcome refused = c().click(kMain, "input[name=CreateFolder]");
  ASSERT_EQ(refused.dialogs.size(), 1u) << testing::PrintToString(refused.dialogs);
  EXPECT_NE(refused.dialogs[0].find("你没有此项操作的权限"), std::string::npos) << refused.dialogs[0];
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_Special"), "0");
  EXPECT_TRUE(dialogsClosed(b())) << "the dialog closes";
}

}  // namespace
