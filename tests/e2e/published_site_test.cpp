// A small site published from the console with the default templates and
// read as a visitor reads it, once installed at the root and once in a
// sub-folder: every address that any page links (pages, scripts, style
// sheets, pictures, forms) answers, and the article, picture and download
// pages count their views. The content is seeded in the database; the
// publishing is done by clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/db/Pool.h"
#include "host/text/CodePage.h"
#include "tests/support/Browser.h"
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

namespace {

class PublishedSite : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    install_ = GetParam();
    seed();
    console_ = std::make_unique<Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
  }

  std::string templateOf(int type, int channel) {
    return server_.siteScalar("SELECT TemplateID FROM QW_Template WHERE TemplateType = " + std::to_string(type) +
                              " AND ChannelID = " + std::to_string(channel) + " AND IsDefault = 1 ORDER BY TemplateID");
  }

  // One folder, item and comment in each channel, a topic, a friend link
  // and an announcement. Pictures and files name program files below the
  // installation folder, as uploads made there are named.
  void seed() {
    struct Folder {
      const char* id;
      int channel;
      const char* name;
      const char* dir;
    };
    const Folder folders[] = {{"A1", 1, "新闻", "news/"}, {"P1", 2, "风景", "views/"}, {"D1", 3, "工具", "tools/"}};
    std::map<std::string, std::string> content;
    for (const auto& f : folders) content[f.id] = templateOf(3, f.channel);
    const std::string picture = install_ + "Skin/Default/nopic.gif";
    auto db = server_.openSiteDb();
    db->execute("UPDATE QW_Config SET WebUrl = ?, InstallDir = ?, WebName = '测试站'",
                {Variant(server_.url("")), Variant(install_)});
    for (const auto& f : folders)
      db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ, FolderTemplateID, "
                  "ArticleTemplateID, FolderFsoIndex, FolderOrder) VALUES (?, ?, ?, ?, '0', ?, 1, ?, ?, 'index.html', 1)",
                  {Variant(f.id), Variant(f.channel), Variant(f.name), Variant(f.dir), Variant(std::string(f.id) + ","),
                   Variant(templateOf(1, f.channel)), Variant(content[f.id])});
    db->execute("INSERT INTO QW_Special (ID, SpecialName, ChannelID, FolderID, TemplateID, SpecialEName, FsoSpecialIndex) "
                "VALUES ('S1', '春季专题', 1, 'A1', ?, 'spring', 'index.html')",
                {Variant(templateOf(6, 0))});
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Author, Verific, Comment, TemplateID, Fname, "
                "AddDate, SpecialID, PicUrl) VALUES ('N1', 'A1', '春天的消息', '<p>第一部分</p>', '李四', 1, 1, ?, 'N1.html', ?, "
                "'S1', ?)",
                {Variant(content["A1"]), Now(), Variant(picture)});
    db->execute("INSERT INTO QW_Photo (PicID, Tid, Title, PhotoUrl, PicUrls, Verific, Comment, TemplateID, Fname, AddDate) "
                "VALUES ('G1', 'P1', '山水', ?, ?, 1, 1, ?, 'G1.html', ?)",
                {Variant(picture), Variant("山|" + picture), Variant(content["P1"]), Now()});
    // A download's own address lies below the installation folder.
    db->execute("INSERT INTO QW_DownLoad (DownID, Tid, Title, DownVersion, Verific, Comment, TemplateID, Fname, AddDate, "
                "FlagUrl, DownUrls, PhotoUrl) VALUES ('X1', 'D1', '压缩工具', '2.0', 1, 1, ?, 'X1.html', ?, 0, ?, ?)",
                {Variant(content["D1"]), Now(), Variant("本地下载|/Skin/Default/nopic.gif"), Variant(picture)});
    db->execute("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, Content, AddDate, Verific) "
                "VALUES (1, 'A1', 'N1', '读者', '写得好', ?, 1)",
                {Now()});
    db->execute("INSERT INTO QW_Link (SiteName, Description, Url, LinkType, Verific, Locked) VALUES ('好站', '一个好站', ?, 0, 1, 0)",
                {Variant(server_.url("/"))});
    db->execute("INSERT INTO QW_Announce (Title, Author, Content, NewestTF, AddDate) VALUES ('网站开通', '站长', '<p>欢迎</p>', 1, ?)",
                {Now()});
    db->close();
    db::Pool::instance().drain(server_.siteConnStr());
  }

  // The whole site, as an editor publishes it from the publishing section.
  void publish() { test::publishWholeSite(*console_); }

  // The site address of the published page named `file` below the
  // installation folder; "" when none was written.
  std::string pageOf(const std::string& file) {
    const fs::path root = server_.siteDir() / install_.substr(1);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
      if (it->path().filename() == file) return install_ + fs::relative(it->path(), root).generic_string();
    return "";
  }

  // Opens `path` in the browser as a visitor; an alert its page raises is
  // recorded and answered.
  void visit(const std::string& path) { test::SiteCrawl::visit(*browser_, server_, path, alerts_); }

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<Console> console_;
  std::string install_;
  std::vector<std::string> alerts_;
};

// The article, picture and download pages count each view: the number
// their script writes and the stored counter both move.
TEST_P(PublishedSite, ContentPagesCountTheirViews) {
  ASSERT_NO_FATAL_FAILURE(publish());
  const struct {
    const char* file;
    const char* table;
    const char* key;
    const char* script;
  } pages[] = {{"N1.html", "QW_Article", "NewsID = 'N1'", "GetArticleHits.asp"},
               {"G1.html", "QW_Photo", "PicID = 'G1'", "GetPictureHits.asp"},
               {"X1.html", "QW_DownLoad", "DownID = 'X1'", "GetDownHits.asp"}};
  Browser& b = *browser_;
  for (const auto& p : pages) {
    SCOPED_TRACE(p.file);
    const std::string page = pageOf(p.file);
    ASSERT_FALSE(page.empty()) << "not published";
    for (int view = 1; view <= 2; ++view) {
      visit(page);
      EXPECT_EQ(server_.siteScalar(std::string("SELECT Hits FROM ") + p.table + " WHERE " + p.key), std::to_string(view));
    }
    // The counting script writes the count where it stands.
    const auto shown = b.execute(
        "var s=document.querySelectorAll('script[src]');for(var i=0;i<s.length;i++)"
        "if(s[i].src.indexOf(arguments[0])>=0&&s[i].src.indexOf('Action=Count')>=0)"
        "return s[i].nextSibling?s[i].nextSibling.textContent:'(nothing)';return null;",
        Browser::Json::array({p.script}));
    ASSERT_TRUE(shown.is_string()) << "no counting script on the page\n" << b.pageSource();
    EXPECT_EQ(shown.get<std::string>().substr(0, 1), "2") << shown.dump();
    b.screenshot(test::screenshotPath(std::string("published_site_hits_") + p.table));
  }
  for (const auto& e : b.browserLog())
    if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos) ADD_FAILURE() << e.message;
}

// From the home page and every published page kind, each address a page
// refers to answers below 400; each page of the site opens without a
// script error or a failed load.
TEST_P(PublishedSite, EveryAddressThePagesReferToAnswers) {
  ASSERT_NO_FATAL_FAILURE(publish());
  Browser& b = *browser_;
  // The published home page (Index.html) is what the folder's address and
  // every case of its name answer, never the placeholder a new site ships
  // as index.html.
  auto body = [&](const std::string& path) {
    test::RawHttpConnection c(server_.port());
    auto r = c.get(path);
    EXPECT_TRUE(r && r->status == 200) << path;
    return r ? text::fromCp936(r->body) : std::string();
  };
  const std::string home = body(install_);
  EXPECT_NE(home.find("测试站"), std::string::npos) << home;
  for (const char* name : {"index.html", "Index.html", "INDEX.HTML"}) {
    const std::string page = body(install_ + name);
    EXPECT_EQ(page, home) << name;
    EXPECT_EQ(page.find("网站尚未发布"), std::string::npos) << name;
  }
  std::vector<std::string> start{install_};
  for (const char* file : {"N1.html", "G1.html", "X1.html"}) start.push_back(pageOf(file));
  // The public pages the content pages lead to, below the installation folder.
  for (const char* page : {"Common/Comment.asp?ChannelID=1&ClassID=A1&InfoID=N1", "Common/Print.asp?ArticleID=N1",
                           "Common/SendMail.asp?ArticleID=N1", "Search.asp?ChannelID=0&KeyWord=%B4%BA", "FriendLink/"})
    start.push_back(install_ + page);
  const test::SiteCrawl crawl = test::SiteCrawl::run(b, server_, start);
  const std::set<std::string>& seen = crawl.seen;
  for (const auto& f : crawl.failed) ADD_FAILURE() << f;
  EXPECT_GE(crawl.pages, 12u) << "pages opened";
  // What the crawl reached: the published pages of every kind.
  for (const std::string& kind : {install_ + "Special/", install_ + "Article/", install_ + "Picture/", install_ + "DownLoad/"})
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return s.starts_with(kind); }))
        << kind;
  for (const auto& a : crawl.alerts) ADD_FAILURE() << "alert: " << a;
  visit(install_);
  b.screenshot(test::screenshotPath(std::string("published_site_home") + (install_ == "/" ? "" : "_sub")));
}

INSTANTIATE_TEST_SUITE_P(Installed, PublishedSite, ::testing::Values("/", "/sub/"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "/" ? "AtTheRoot" : "InASubFolder";
                         });

}  // namespace
