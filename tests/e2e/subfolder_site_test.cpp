// A site in a sub-folder set up and filled as an editor does it, then read
// as a visitor: the server starts with InstallDir = /sub (the setting, not
// the database), 基本信息设置 offers /sub/ as 安装目录 and its save stores it;
// folders of the three channels, an article whose picture is uploaded and
// picked in the file picker, a picture group and a download with their
// files through the forms' upload frames, a topic holding the article, an
// announcement, a collection run from the collection centre (the item
// written into the collector database; tests/support/CollectSourceSite
// serves the source), all by clicks; two friend links written into the site
// database.
// Published from the publishing section, the site is crawled from /sub/:
// every address any page refers to (links, pictures, background pictures,
// scripts, style sheets, frames, forms) lies below /sub/ and answers 200,
// so nothing of the site leans on the server's look-up at the root (a path
// below the installation folder that misses there is looked up again
// without it) that another web server in front would not make.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/db/Pool.h"
#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/CollectSourceSite.h"
#include "tests/support/Console.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SiteCrawl.h"
#include "tests/support/SitePublishing.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};
constexpr const char* kInstall = "/sub/";

class SubFolderSite : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    channel_ = std::make_unique<test::ChannelConsole>(*browser_, server_);
    for (int i = 1; i <= 3; ++i) {
      pictures_.push_back(files_.path() / ("p" + std::to_string(i) + ".jpg"));
      auto pic = image::ImageEngine::create(200, 150, {static_cast<unsigned char>(50 * i), 110, 160});
      image::ImageEngine::save(pic, pictures_.back().string(), image::Format::Jpeg, 90);
    }
    std::ofstream(archive_) << "an archive";
  }

  Browser& b() { return *browser_; }
  Console& c() { return channel_->console(); }
  std::string sql(const std::string& query) { return server_.siteScalar(query); }
  // No script error or failed load since the last look, and every
  // document of every open window answered below 400.
  void clean(const std::string& step) {
    SCOPED_TRACE(step);
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        ADD_FAILURE() << e.source << ": " << e.message;
    for (const auto& d : c().documents()) EXPECT_LT(d.status, 400) << d.url;
  }
  std::string mainText() {
    return c().top("try { return frames['MainFrame'].document.body.innerText; } catch (e) { return ''; }").get<std::string>();
  }
  bool mainShows(const std::string& what, std::chrono::seconds limit = 60s) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(200ms))
      if (mainText().find(what) != std::string::npos) return true;
    return false;
  }
  // A folder of channel `section` (2 articles, 3 pictures, 4 downloads) by
  // the list's 添加 button; its key.
  std::string addFolder(int section, const std::string& name, const std::string& dir) {
    c().section(section);
    EXPECT_EQ(channel_->addFolder(name, dir), Dialogs{"创建成功,继续创建吗?"}) << name;
    return channel_->folderId(name);
  }

  // The GIF pictures in `dir` and below.
  static size_t gifsIn(const fs::path& dir) {
    size_t n = 0;
    if (fs::exists(dir))
      for (auto& e : fs::recursive_directory_iterator(dir)) n += e.is_regular_file() && e.path().extension() == ".gif";
    return n;
  }

  void setUpTheFolder();
  void writeArticle(const std::string& folder);
  void addPictureGroup(const std::string& folder);
  void addDownload(const std::string& folder);
  void addAnnouncement();
  void collect(const std::string& folder);
  void seedLinks();

  ServerProcess server_{ServerProcess::Options{.env = {{"QWCMS_INSTALLDIR", "/sub"}}}};
  test::CollectSourceSite source_{test::CollectSourceSite::Options{.lists = 1, .perList = 2}};
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<test::ChannelConsole> channel_;
  test::TempDir files_;
  std::vector<fs::path> pictures_;
  fs::path archive_ = files_.path() / "tool.zip";
  long item_ = 0;
  std::vector<std::string> alerts_;
};

// 系统管理 > 基本信息设置: 安装目录 shows the server's folder, read-only; the
// site's address is typed; 保存设置 stores both.
void SubFolderSite::setUpTheFolder() {
  c().menu("基本信息设置");
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.getElementById('InstallDir')"));
  EXPECT_EQ(b().property("#InstallDir", "value"), kInstall);
  EXPECT_EQ(b().property("#InstallDir", "readOnly"), true);
  b().type("#WebUrl", server_.url(""));
  b().switchToTop();
  b().screenshot(test::screenshotPath("subfolder_1_settings"));
  Console::Outcome saved = c().toolbarButton(1);  // 保存设置
  EXPECT_EQ(saved.dialogs, Dialogs{"网站配置信息修改成功！"});
  EXPECT_EQ(sql("SELECT InstallDir FROM QW_Config"), kInstall);
  EXPECT_EQ(sql("SELECT WebUrl FROM QW_Config"), server_.url(""));
  clean("settings");
}

// 添加文章 with 转为图片文章, its picture uploaded and picked in the picker.
void SubFolderSite::writeArticle(const std::string& folder) {
  c().section(2);
  channel_->open(folder);
  c().toolbarButton(1);  // 添加文章
  c().in(kMain);
  b().type("input[name=title]", "湖畔新城落成");
  c().insertInEditor({"MainFrame", "ArticleContent"}, "<p>湖畔新城今天落成。</p>");
  c().in(kMain);
  b().click("input[name=PicNews]");
  const std::string name = channel_->uploadAndPick("input[value='选择图片...']", pictures_[0]);
  ASSERT_FALSE(name.empty()) << "the picture uploaded and picked";
  const std::string picUrl = b().property("input[name=PicUrl]", "value").get<std::string>();
  EXPECT_TRUE(picUrl.starts_with(kInstall)) << "the picker hands back the file's site path: " << picUrl;
  EXPECT_TRUE(fs::exists(server_.siteDir() / picUrl.substr(1))) << picUrl;
  b().click("#CreateFolder");  // the tab 文章属性
  auto topic = b().findByText("select[name=SpecialID] option", "春季专题");
  ASSERT_TRUE(topic) << "the topic is offered";
  b().click(*topic);
  b().switchToTop();
  Console::Outcome saved = c().toolbarButton(1, Console::Confirm::Cancel);  // 保存文章; 继续添加: no
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加文章完成,继续添加文章吗?");
  EXPECT_EQ(sql("SELECT PicUrl FROM QW_Article WHERE Title = '湖畔新城落成'"), picUrl);
  EXPECT_EQ(sql("SELECT SpecialID FROM QW_Article WHERE Title = '湖畔新城落成'"),
            sql("SELECT ID FROM QW_Special WHERE SpecialEName = 'spring'"));
  clean("article");
}

// 添加图片: two pictures through the upload frame (a group of two pages).
void SubFolderSite::addPictureGroup(const std::string& folder) {
  c().section(3);
  channel_->open(folder);
  c().toolbarButton(1);  // 添加图片
  c().in(kMain);
  b().click("#TPSC");  // 上传图片
  b().switchToFrame("UpPhotoFrame");
  b().type("input[name=UpFileNum]", "2");
  b().click("input[name=Submit42]");
  for (int i = 0; i < 2; ++i) b().chooseFile("input[name=File" + std::to_string(i + 1) + "]", pictures_[i + 1]);
  c().act([&] { b().click("#BtnSubmit"); });
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("document.PictureForm.PicUrl.options.length == 2")) << "the receiver fills the list";
  const std::string first = b().execute("return document.PictureForm.PicUrl.options[0].value;").get<std::string>();
  EXPECT_TRUE(first.starts_with(kInstall)) << first;
  b().type("input[name=title]", "山水");
  Console::Outcome saved = c().toolbarButton(1, Console::Confirm::Cancel);  // 保存图片; 继续添加: no
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加图片完成,继续添加图片吗?");
  clean("picture group");
}

// 添加下载: its picture and its file through the form's upload frames.
void SubFolderSite::addDownload(const std::string& folder) {
  c().section(4);
  channel_->open(folder);
  c().toolbarButton(1);  // 添加下载
  c().in(kMain);
  b().type("input[name=title]", "压缩工具");
  b().type("input[name=DownVerSion]", "2.0");
  b().switchToFrame("UpPhotoFrame");
  b().chooseFile("input[name=File1]", pictures_[2]);
  c().act([&] { b().click("#BtnSubmit"); });
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("document.DownForm.BigPhoto.value.indexOf('.jpg') > 0")) << "the receiver fills BigPhoto";
  b().click("#TPSC");  // the tab 下载地址
  b().switchToFrame("UpFileFrame");
  b().chooseFile("input[name=File1]", archive_);
  c().act([&] { b().click("#BtnSubmit"); });
  c().in(kMain);
  ASSERT_TRUE(b().waitUntil("document.DownForm.DownUrl.options.length == 1")) << "the receiver adds the file";
  Console::Outcome saved = c().toolbarButton(1, Console::Confirm::Cancel);  // 保存下载; 继续添加: no
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加下载完成,继续添加下载吗?");
  EXPECT_NE(sql("SELECT DownUrls FROM QW_DownLoad").find(kInstall), std::string::npos);
  clean("download");
}

// 常规管理 > 站点公告 > 添加公告.
void SubFolderSite::addAnnouncement() {
  c().section(10);
  c().menu("站点公告");
  c().toolbarButton(1);
  c().in(kMain);
  b().type("input[name=Title]", "网站开通");
  b().switchToFrame("Editor");
  ASSERT_TRUE(b().waitUntil("typeof CurrMode!=='undefined'"));
  b().switchToFrame("QW_EditArea");
  b().click("body");
  b().type("body", "欢迎光临");
  EXPECT_EQ(c().toolbarButton(1).dialogs, Dialogs{"公告添加成功!继续添加吗?"});
  clean("announcement");
}

// 数据采集: a fast run of an item that collects two articles with a
// picture each into the article folder.
void SubFolderSite::collect(const std::string& folder) {
  {
    auto site = server_.openSiteDb();
    site->execute("UPDATE QW_Channel SET CollectTF = 1 WHERE ChannelID = 1");
    site->close();
    db::Pool::instance().drain(server_.siteConnStr());
    // The item names the channel's content template, as its form offers it.
    auto columns = source_.item("快讯采集", "gbk", "list.htm", folder);
    columns["TemplateID"] = Variant(std::stol(
        sql("SELECT TemplateID FROM QW_Template WHERE TemplateType = 3 AND ChannelID = 1 AND IsDefault = 1")));
    auto items = server_.openCollectDb();
    const long item = test::CollectSourceSite::insertItem(*items, columns);
    items->close();
    db::Pool::instance().drain(server_.collectConnStr());
    item_ = item;
  }
  c().section(7);
  c().menu("数据采集");
  c().click(kMain, "#CollecFast");
  c().click(kMain, "span[ItemID='" + std::to_string(item_) + "']");
  EXPECT_TRUE(c().toolbarButton(1).dialogs.empty());  // 开始采集
  ASSERT_TRUE(mainShows("采集任务全部完成")) << mainText();
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_Article WHERE Tid = '" + folder + "' AND ArticleContent LIKE '%" +
                std::string(kInstall) + "BeyondPic/%'"),
            "2");
  clean("collection");
}

// Two verified friend links: a text link and a logo link whose logo lies
// below /sub/.
void SubFolderSite::seedLinks() {
  fs::create_directories(server_.siteDir() / "sub" / "UpFiles");
  fs::copy_file(pictures_[0], server_.siteDir() / "sub" / "UpFiles" / "logo.jpg");
  auto db = server_.openSiteDb();
  db->execute("INSERT INTO QW_Link (SiteName, Description, Url, LinkType, Verific, Locked) VALUES "
              "('文字站', '文字链接', 'http://text.example/', 0, 1, 0), ('图标站', '图标链接', 'http://logo.example/', 1, 1, 0)");
  db->execute("UPDATE QW_Link SET Logo = '/sub/UpFiles/logo.jpg' WHERE SiteName = '图标站'");
  db->close();
  db::Pool::instance().drain(server_.siteConnStr());
}

TEST_F(SubFolderSite, EveryAddressOfThePublishedSiteStaysBelowTheSubFolderAndAnswers) {
  c().logIn(server_.adminUser(), server_.adminPassword());
  ASSERT_NO_FATAL_FAILURE(setUpTheFolder());
  const std::string news = addFolder(2, "新闻", "news");
  const std::string views = addFolder(3, "风景", "views");
  const std::string tools = addFolder(4, "工具", "tools");
  ASSERT_FALSE(news.empty() || views.empty() || tools.empty());
  EXPECT_EQ(channel_->addTopic(news, "春季专题", "spring"), Dialogs{"添加专题成功,继续添加吗?"});
  ASSERT_NO_FATAL_FAILURE(writeArticle(news));
  ASSERT_NO_FATAL_FAILURE(addPictureGroup(views));
  ASSERT_NO_FATAL_FAILURE(addDownload(tools));
  ASSERT_NO_FATAL_FAILURE(addAnnouncement());
  ASSERT_NO_FATAL_FAILURE(collect(news));
  seedLinks();
  ASSERT_NO_FATAL_FAILURE(test::publishWholeSite(c()));

  // Every published page below /sub/ and none at the root.
  std::vector<std::string> start{kInstall};
  const fs::path below = server_.siteDir() / "sub";
  for (const char* kind : {"Article", "Picture", "DownLoad", "Special"}) {
    ASSERT_TRUE(fs::exists(below / kind)) << kind;
    for (auto& e : fs::recursive_directory_iterator(below / kind))
      if (e.is_regular_file() && e.path().extension() == ".html")
        start.push_back("/" + fs::relative(e.path(), server_.siteDir()).generic_string());
  }
  EXPECT_GE(start.size(), 1u + 3 + 2 + 1 + 1) << "home, articles, the group's two pages, the download, a topic";
  // The public pages the published pages lead to by script or by hand.
  const std::string article = sql("SELECT NewsID FROM QW_Article WHERE Title = '湖畔新城落成'");
  for (const std::string& page : {"Common/Comment.asp?ChannelID=1&ClassID=" + news + "&InfoID=" + article,
                                 "Common/Print.asp?ArticleID=" + article, "Common/SendMail.asp?ArticleID=" + article,
                                 std::string("Search.asp?ChannelID=0&KeyWord=%BA%FE"), std::string("FriendLink/"),
                                 std::string("FriendLink/FriendLinkReg.asp")})
    start.push_back(kInstall + page);
  const test::SiteCrawl crawl = test::SiteCrawl::run(b(), server_, start);
  for (const auto& f : crawl.failed) ADD_FAILURE() << f;
  for (const auto& a : crawl.alerts) ADD_FAILURE() << "alert: " << a;
  for (const std::set<std::string>* addresses : {&crawl.seen, &crawl.posted})
    for (const std::string& a : *addresses)
      EXPECT_TRUE(a.starts_with(kInstall)) << a << " leaves the sub-folder, from " << crawl.from.at(a);
  EXPECT_GE(crawl.pages, 15u) << "pages opened";
  // What the crawl reached: the pages of every kind and the uploaded,
  // collected and program files below the folder.
  for (const char* kind : {"Article/", "Picture/", "DownLoad/", "Special/", "FriendLink/", "UpFiles/Article/",
                           "UpFiles/Picture/", "UpFiles/DownLoad/", "UpFiles/logo.jpg", "BeyondPic/", "Skin/Style.css",
                           "Skin/Default/NoLinkLogo.gif", "Common/", "Search.asp"})
    EXPECT_TRUE(std::any_of(crawl.seen.begin(), crawl.seen.end(),
                            [&](const std::string& s) { return s.starts_with(kInstall + std::string(kind)); }))
        << kind;
  // The friend-link application offers the site's address with its folder.
  test::SiteCrawl::visit(b(), server_, std::string(kInstall) + "FriendLink/FriendLinkReg.asp", alerts_);
  EXPECT_NE(b().property("textarea[name=textlink]", "value").get<std::string>().find("href=\"" + server_.url(kInstall) + "\""),
            std::string::npos)
      << b().property("textarea[name=textlink]", "value").dump();
  // The collected pictures lie below the folder, none at the root.
  EXPECT_EQ(gifsIn(server_.siteDir() / "BeyondPic"), 0u);
  EXPECT_EQ(gifsIn(below / "BeyondPic"), 2u);
  b().screenshot(test::screenshotPath("subfolder_2_home"));
}

}  // namespace
