// Collection runs in a real browser: the collection centre with two items
// that were never run, a fast run of one started from the toolbar, its
// articles and pictures in the site; a steady run of the other with the
// content preview, stopped midway and started again, storing each article
// once; the first item run again, storing nothing new. The centre is
// reached by clicks: the collector's section, then its entry 数据采集.
// The items are written into the collector database, so that the runs
// start from known rules (the item wizards have tests of their own).
// The steady item keeps its articles in the collector's database for review.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/Browser.h"
#include "tests/support/CollectSourceSite.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class CollectRunsInTheConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    {
      auto site = server_.openSiteDb();
      site->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TJ, ArticleFsoType) VALUES "
                    "('101', 1, '快讯', 'news', '0', 1, 9), ('102', 1, '专稿', 'feature', '0', 1, 9)");
      site->execute("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID = 1");
      site->close();
      db::Pool::instance().drain(server_.siteConnStr());
      auto items = server_.openCollectDb();
      auto fast = source_.item("快讯采集", "gbk", "list.htm", "101");
      fast_ = test::CollectSourceSite::insertItem(*items, fast);
      auto steady = source_.item("专稿采集", "utf8", "next1.htm", "102");
      steady["ListPaingType"] = Variant(1);
      steady["BeyondSavePic"] = Variant(0);
      steady["IntoBase"] = Variant(0);  // kept in the collector's database for review
      steady_ = test::CollectSourceSite::insertItem(*items, steady);
      items->close();
      db::Pool::instance().drain(server_.collectConnStr());
    }
    console_ = std::make_unique<Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
  }

  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  fs::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

  long long count(const std::string& sql, bool collector = false) {
    auto conn = collector ? server_.openCollectDb() : server_.openSiteDb();
    auto rs = conn->query(sql);
    long long n = rs->field(size_t{0}).int64();
    rs->close();
    conn->close();
    db::Pool::instance().drain(collector ? server_.collectConnStr() : server_.siteConnStr());
    return n;
  }
  // The collection centre and its toolbar: the collector's section, then
  // its menu entry 数据采集.
  void openCentre() {
    c().section(7);
    c().menu("数据采集");
    ASSERT_EQ(c().path("frames['MainFrame']"), "/admin/collect/collect_itemstart.asp");
  }
  std::string mainText() {
    return c().top("try { return frames['MainFrame'].document.body.innerText; } catch (e) { return ''; }").get<std::string>();
  }
  // The pictures in the site's folder of remote-picture copies.
  size_t copies() {
    size_t n = 0;
    if (fs::exists(server_.siteDir() / "BeyondPic"))
      for (auto& e : fs::recursive_directory_iterator(server_.siteDir() / "BeyondPic"))
        n += e.is_regular_file() && e.path().extension() == ".gif";
    return n;
  }
  std::string mainPath() { return c().path("frames['MainFrame']"); }
  // Waits for MainFrame's text to hold `what` (the refreshes move it on).
  bool waitFor(const std::string& what, std::chrono::seconds limit = 60s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (mainText().find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(200ms);
    }
    return false;
  }
  // Picks a mode and an item in the centre, and presses 开始采集.
  void startRun(long item, const char* mode) {
    c().click({"MainFrame"}, mode);  // a click outside the items clears the choice: the mode first
    c().click({"MainFrame"}, "span[ItemID='" + std::to_string(item) + "']");
    auto pressed = c().toolbarButton(1);
    EXPECT_TRUE(pressed.dialogs.empty()) << pressed.dialogs.at(0);
  }

  test::CollectSourceSite source_{test::CollectSourceSite::Options{.lists = 2, .perList = 2}};
  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<Console> console_;
  long fast_ = 0, steady_ = 0;
};

TEST_F(CollectRunsInTheConsole, FastAndSteadyRunsFromTheCollectionCentre) {
  // 1. Two items never run.
  openCentre();
  const std::string centre = mainText();
  EXPECT_NE(centre.find("快讯采集"), std::string::npos) << centre;
  EXPECT_NE(centre.find("专稿采集"), std::string::npos);
  size_t never = 0;
  for (size_t at = centre.find("尚无记录"); at != std::string::npos; at = centre.find("尚无记录", at + 1)) ++never;
  EXPECT_EQ(never, 2u);
  EXPECT_EQ(c().toolbar().at(0), "开始采集");
  b().switchToTop();
  b().screenshot(shot("collect_centre"));

  // The fast run of the first: the waiting page, the progress, the end.
  const size_t copiesBefore = copies();
  startRun(fast_, "#CollecFast");
  EXPECT_EQ(mainPath(), "/admin/collect/collect_itemcollection.asp");
  EXPECT_NE(mainText().find("正在初始化数据"), std::string::npos) << mainText();
  b().switchToTop();
  b().screenshot(shot("collect_waiting"));
  ASSERT_TRUE(waitFor("采集统计")) << mainText();
  EXPECT_EQ(mainPath(), "/admin/collect/collect_itemcollecfast.asp");
  b().switchToTop();
  b().screenshot(shot("collect_fast_progress"));
  ASSERT_TRUE(waitFor("采集任务全部完成")) << mainText();
  b().switchToTop();
  b().screenshot(shot("collect_fast_done"));

  // 2. The articles in the folder, their pictures copied, one success row each.
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = '101'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = '101' AND ArticleContent LIKE '%/BeyondPic/%'"), 2);
  EXPECT_EQ(copies() - copiesBefore, 2u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_History WHERE Result = TRUE", true), 2);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT NewsUrl) FROM QW_History", true), 2);

  // 3. The steady run of the second with the preview, stopped midway.
  c().click({"MainFrame"}, "input[value='返回采集中心']");
  ASSERT_EQ(mainPath(), "/admin/collect/collect_itemstart.asp");
  startRun(steady_, "#CollecSteady");
  ASSERT_TRUE(waitFor("正文预览：")) << mainText();
  EXPECT_EQ(mainPath(), "/admin/collect/collect_collectstable.asp");
  b().switchToTop();
  b().screenshot(shot("collect_steady_progress"));
  c().click({"MainFrame"}, "a[href='Collect_ItemStart.asp']");
  ASSERT_EQ(mainPath(), "/admin/collect/collect_itemstart.asp");
  const long long before = count("SELECT COUNT(*) FROM QW_Article WHERE Tid = '102'", true);
  EXPECT_GE(before, 1);
  EXPECT_LT(before, 4);

  // Started again: the addresses done before are skipped, each article stored once.
  startRun(steady_, "#CollecSteady");
  ASSERT_TRUE(waitFor("的记录已存在，不予采集。")) << mainText();
  b().switchToTop();
  b().screenshot(shot("collect_steady_repeat"));
  ASSERT_TRUE(waitFor("采集任务全部完成", 90s)) << mainText();
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = '102'", true), 4);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT Title) FROM QW_Article WHERE Tid = '102'", true), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article WHERE Tid = '102'"), 0) << "nothing reaches the site before review";

  // 4. The first item again: nothing new.
  c().click({"MainFrame"}, "input[value='返回采集中心']");
  EXPECT_EQ(mainText().find("尚无记录"), std::string::npos) << "both items have run";
  startRun(fast_, "#CollecFast");
  ASSERT_TRUE(waitFor("采集任务全部完成")) << mainText();
  EXPECT_NE(mainText().find("成功采集： 0 篇,失败： 2 篇"), std::string::npos) << mainText();
  EXPECT_EQ(count("SELECT COUNT(*) FROM QW_Article"), 2);
  for (const auto& e : b().browserLog()) {
    if (e.message.find("favicon.ico") != std::string::npos) continue;
    EXPECT_NE(e.level, "SEVERE") << e.message;
  }
}

}  // namespace
