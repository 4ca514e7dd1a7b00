// The collector's administration in a real browser, reached by clicks: the
// section's menu and its empty item list; a public content filter added
// from the filter list and switched off and on; an item run with its
// articles kept for review; one article viewed, verified and imported from
// the review list; the history filtered by success, one row deleted and its
// address collected again by the next run; and an editor holding only the
// section and the run right, who sees four entries greyed. The item itself
// is written into the collector database, so that the run starts from known
// rules (the item wizards have tests of their own).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/Browser.h"
#include "tests/support/CollectSourceSite.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
using namespace std::chrono_literals;

namespace {

class CollectAdminInTheConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    auto site = server_.openSiteDb();
    site->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) VALUES "
                  "('101', 1, '快讯', 'news', '0', 1, 9)");
    site->execute("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID = 1");
    site->close();
    db::Pool::instance().drain(server_.siteConnStr());
    console_ = std::make_unique<Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
  }

  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  void shot(const std::string& name) {
    b().switchToTop();
    b().screenshot(test::screenshotPath(name));
  }
  long long count(const std::string& sql, bool collector = false) {
    auto conn = collector ? server_.openCollectDb() : server_.openSiteDb();
    const long long n = conn->query(sql)->field(size_t{0}).int64();
    conn->close();
    db::Pool::instance().drain(collector ? server_.collectConnStr() : server_.siteConnStr());
    return n;
  }
  long addItem() {
    auto items = server_.openCollectDb();
    auto columns = source_.item("快讯采集", "gbk", "list.htm", "101");
    columns["IntoBase"] = Variant(0);
    columns["BeyondSavePic"] = Variant(0);
    columns["Verific"] = Variant(0);
    const long id = test::CollectSourceSite::insertItem(*items, columns);
    items->close();
    db::Pool::instance().drain(server_.collectConnStr());
    return id;
  }
  std::string mainText() {
    return c().top("try { return frames['MainFrame'].document.body.innerText; } catch (e) { return ''; }").get<std::string>();
  }
  // The markup the sandboxed frame in MainFrame holds (collected markup
  // is shown in one); "" when there is none.
  std::string framedMarkup() {
    return c().top("var f=frames['MainFrame'].document.querySelector('iframe[sandbox]');return f?f.srcdoc:'';")
        .get<std::string>();
  }
  bool waitFor(const std::string& what, std::chrono::seconds limit = 60s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (mainText().find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(200ms);
    }
    return false;
  }
  // 数据采集, the item chosen, the fast mode, 开始采集; waits for the end.
  void runItem(long item) {
    c().menu("数据采集");
    c().click({"MainFrame"}, "#CollecFast");
    c().click({"MainFrame"}, "span[ItemID='" + std::to_string(item) + "']");
    c().toolbarButton(1);
    ASSERT_TRUE(waitFor("采集任务全部完成")) << mainText();
  }

  test::CollectSourceSite source_{test::CollectSourceSite::Options{.lists = 1, .perList = 3}};
  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<Console> console_;
};

TEST_F(CollectAdminInTheConsole, FiltersReviewImportAndHistory) {
  // 1. The section: five entries and the empty item list.
  c().section(7);
  EXPECT_EQ(c().menuEntries(), (std::vector<std::string>{"项目管理", "数据采集", "过滤设置", "审核入库", "历史记录"}));
  EXPECT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_main.asp");
  EXPECT_EQ(mainText().find("尚无记录"), std::string::npos);
  EXPECT_TRUE(c().top("return !!frames['MainFrame'].document.querySelector(\"input[value='新建项目']\");").get<bool>());
  shot("collect_admin_empty_list");

  const long item = addItem();
  c().menu("项目管理");
  EXPECT_NE(mainText().find("快讯采集"), std::string::npos) << mainText();
  EXPECT_NE(mainText().find("√"), std::string::npos);
  shot("collect_admin_list");

  // 2. A public content filter, added and switched off and on.
  c().menu("过滤设置");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemfilters.asp");
  c().click({"MainFrame"}, "input[value='添加过滤']");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemfilteradd.asp");
  EXPECT_NE(c().top("return frames['BottomFrame'].document.body.innerText;").get<std::string>().find(
                "信息采集管理 >> 添加过滤"),
            std::string::npos)
      << "the toolbar's caption arrives whole";
  c().in({"MainFrame"});
  b().type("#FilterName", "去掉正文");
  b().click("#ItemID option[value='" + std::to_string(item) + "']");
  b().click("#FilterObject option[value='2']");
  b().click("input[name=PublicTf][value=yes]");
  b().type("#FilterContent", "这是第1篇");
  b().type("#FilterRep", "[已过滤]");
  shot("collect_admin_filter_form");
  auto saved = c().toolbarButton(1);
  EXPECT_EQ(saved.dialogs, std::vector<std::string>{"过滤添加成功，继续添加吗?"});
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemfilters.asp");
  EXPECT_NE(mainText().find("去掉正文"), std::string::npos);
  EXPECT_NE(mainText().find("公有"), std::string::npos);
  c().click({"MainFrame"}, "a[href*='FlagName=Passed']");
  EXPECT_NE(mainText().find("禁用"), std::string::npos);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters WHERE Flag = FALSE", true), 1);
  c().click({"MainFrame"}, "a[href*='FlagName=Passed']");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Filters WHERE Flag = TRUE AND PublicTf = TRUE", true), 1);
  shot("collect_admin_filters");

  // 项目测试: the whole-item test shows the filtered preview.
  c().menu("项目管理");
  c().click({"MainFrame"}, "span[ItemID='" + std::to_string(item) + "']");
  c().click({"MainFrame"}, "input[value='项目测试']");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemmodify5.asp");
  EXPECT_NE(framedMarkup().find("[已过滤]"), std::string::npos) << framedMarkup();
  shot("collect_admin_item_test");

  // 3. A run: the articles wait for review.
  runItem(item);
  const long long waiting = count("SELECT COUNT(*) FROM QW_Article", true);
  ASSERT_EQ(waiting, 3);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE ArticleContent LIKE '%[已过滤]%'", true), 1);

  // 4. Review: one viewed, verified and imported.
  c().menu("审核入库");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_intodatabase.asp");
  EXPECT_EQ(c().toolbar(), (std::vector<std::string>{"-添加文章", "-编辑文章", "-删除文章"})) << "no buttons of another page";
  shot("collect_admin_review");
  auto opened = c().doubleClick({"MainFrame"}, "span[NewsID]");
  ASSERT_EQ(opened.windows.size(), 1u);
  c().enter(opened.windows[0], {});
  EXPECT_NE(b().pageSource().find("关闭窗口"), std::string::npos);
  b().screenshot(test::screenshotPath("collect_admin_view"));
  c().closeWindows(opened);
  c().click({"MainFrame"}, "span[NewsID]");
  c().click({"MainFrame"}, "input[value='审核选中']");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Verific = 1", true), 1);
  EXPECT_NE(mainText().find("已审核"), std::string::npos);
  c().click({"MainFrame"}, "span[NewsID]");
  auto imported = c().click({"MainFrame"}, "input[value='选择入库']", Console::Confirm::Ok);
  ASSERT_EQ(imported.dialogs.size(), 2u);
  EXPECT_EQ(imported.dialogs[1], "提示:本次共操作 1 篇文章\n其中成功入库 1 篇,重复而不允许入库 0 篇;");
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = '101'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article", true), 2);
  shot("collect_admin_imported");

  // 5. History: the successes, one deleted, its address collected again.
  c().menu("历史记录");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemhistory.asp");
  c().click({"MainFrame"}, "input[value='成功记录']");
  EXPECT_NE(mainText().find("成功"), std::string::npos);
  c().click({"MainFrame"}, "span[HistoryID]");
  auto deleted = c().toolbarButton(1, Console::Confirm::Ok);
  EXPECT_EQ(deleted.dialogs.size(), 1u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History", true), 2);
  shot("collect_admin_history");
  runItem(item);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History WHERE Result = TRUE", true), 3);
  EXPECT_NE(mainText().find("成功采集： 1 篇"), std::string::npos) << mainText();

  for (const auto& e : b().browserLog()) {
    if (e.message.find("favicon.ico") != std::string::npos) continue;
    EXPECT_NE(e.level, "SEVERE") << e.message;
  }
}

// The add wizard by clicks: 新建项目, the basic settings for the GBK
// source; the list rules and the list test; the link rules and the link
// test; the content rules and the preview; the attributes with 立即写入数据库
// unticked, 完成: the success page, and the list shows √.
TEST_F(CollectAdminInTheConsole, NewItemBasicSettingsAndCompletion) {
  c().section(7);
  c().click({"MainFrame"}, "input[value='新建项目']");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemaddnew.asp");
  c().in({"MainFrame"});
  b().type("#ItemName", "快讯－国内");
  b().click("#ClassID option[value='101']");
  b().type("#WebName", "来源网站");
  shot("collect_admin_basic");
  auto next = c().click({"MainFrame"}, "input[name=Submit]");
  EXPECT_TRUE(next.dialogs.empty()) << next.dialogs.at(0);
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemaddnew2.asp");
  EXPECT_NE(mainText().find("列表索引页面"), std::string::npos) << mainText();
  // The list rules of the GBK fixture site; the list test shows its article links.
  c().in({"MainFrame"});
  b().type("#ListStr", source_.url("/gbk/list.htm"));
  b().type("#LsString", "<!--list-->");
  b().type("#LoString", "<!--/list-->");
  shot("collect_admin_list_rules");
  c().click({"MainFrame"}, "input[name=Submit]");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemaddnew3.asp");
  EXPECT_NE(mainText().find("列 表 截 取 测 试"), std::string::npos) << mainText();
  EXPECT_NE(framedMarkup().find(test::CollectSourceSite::title(1)), std::string::npos) << framedMarkup();
  shot("collect_admin_list_test");

  // The link rules; the link test lists the resolved links.
  c().in({"MainFrame"});
  b().type("#HsString", "<a href=\"");
  b().type("#HoString", "\">");
  c().click({"MainFrame"}, "input[name=Submit]");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemaddnew4.asp");
  EXPECT_NE(mainText().find(source_.url("/gbk/art1.htm")), std::string::npos) << mainText();
  EXPECT_NE(mainText().find(source_.url("/gbk/art3.htm")), std::string::npos);
  shot("collect_admin_link_test");

  // The content rules with author, date and next pages; the preview shows
  // the title, the byline and the content with absolute picture addresses.
  c().in({"MainFrame"});
  b().type("#TsString", "<h1 class=title>");
  b().type("#ToString", "</h1>");
  b().type("#CsString", "<!--content-->");
  b().type("#CoString", "<!--/content-->");
  b().click("input[name=DateType][value='1']");
  b().type("#DsString", "<span class=dt>");
  b().type("#DoString", "</span>");
  b().click("input[name=AuthorType][value='1']");
  b().type("#AsString", "<span class=au>");
  b().type("#AoString", "</span>");
  b().click("input[name=NewsPaingType][value='1']");
  b().type("#NPsString", "<div class=pages><a href=");
  b().type("#NPoString", ">下一页</a>");
  shot("collect_admin_content_rules");
  c().click({"MainFrame"}, "input[name=Submit]");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemaddnew5.asp");
  EXPECT_NE(mainText().find(test::CollectSourceSite::title(1)), std::string::npos) << mainText();
  EXPECT_NE(mainText().find("作者："), std::string::npos);
  EXPECT_NE(framedMarkup().find("<img src=\"http://"), std::string::npos)
      << "the pictures come from the source site: " << framedMarkup();
  shot("collect_admin_preview");

  // 下一步: the attributes.
  c().click({"MainFrame"}, "input[name=Submit]");
  ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemattribute.asp");
  c().in({"MainFrame"});
  for (const char* radio : {"UpdateType", "InputerType", "EditorType", "ShowComment"})
    b().click(std::string("input[name=") + radio + "][value='0']");
  b().type("#CollecListNum", "0");
  b().type("#CollecNewsNum", "0");
  if (b().execute("return document.querySelector('input[name=IntoBase]').checked;").get<bool>())
    b().click("input[name=IntoBase]");
  shot("collect_admin_attributes");
  auto done = c().click({"MainFrame"}, "input[name=submit]");
  EXPECT_TRUE(done.dialogs.empty());
  EXPECT_NE(mainText().find("项目设置完成"), std::string::npos) << mainText();
  shot("collect_admin_success");
  c().click({"MainFrame"}, "input[value='进入项目管理中心']");
  EXPECT_NE(mainText().find("√"), std::string::npos) << mainText();
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_CollectItem WHERE Flag = TRUE AND IntoBase = 0", true), 1);
}

TEST_F(CollectAdminInTheConsole, AnEditorWithTheRunRightOnlySeesFourEntriesGreyed) {
  c().addGroup("采集组", "只能采集");
  c().setGroupRights("采集组", {"QWCLPower", "QWCL10002"});
  c().addAdministrator("采集组", "collector", "Collector-2026", "采集员");
  c().logOut();
  c().logIn("collector", "Collector-2026");
  ASSERT_TRUE(c().hasSection(7));
  c().section(7);
  EXPECT_EQ(c().menuEntries(), std::vector<std::string>{"数据采集"});
  c().in({"LeftFrame", "LeftInfoFrame"});
  EXPECT_EQ(b().execute("return document.querySelectorAll('tr[Disabled]').length;").get<int>(), 4);
  shot("collect_admin_limited_menu");
  c().menu("数据采集");
  EXPECT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemstart.asp");
}

}  // namespace
