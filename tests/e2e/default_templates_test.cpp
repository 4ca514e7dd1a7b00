// The templates a new installation comes with, in a real browser: a small
// site (an article folder with a sub-folder, articles with a picture, a
// keyword in common, a comment and a topic; picture groups, downloads, an
// announcement and a friend link) published from the console with the
// shipped templates, and every page kind looked at: the frame of the site
// (style sheet, navigation, search, breadcrumb), the matter of the page and
// its links (previous and next with their captions, related items,
// comments, hits, print and send), the paged lists of the folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "cms/LabelDispatch.h"
#include "cms/LabelSyntax.h"
#include "host/image/ImageEngine.h"
#include "host/text/CodePage.h"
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

constexpr Console::Frames kMain{"MainFrame"};

void makePicture(const fs::path& p, int w, int h, image::Rgb colour) {
  fs::create_directories(p.parent_path());
  auto pic = image::ImageEngine::create(w, h, colour);
  image::TextStyle style{"", h / 3, true, {250, 240, 200}};
  pic = image::ImageEngine::drawText(pic, w / 3, h / 3, "图", style);
  image::ImageEngine::save(pic, p.string(), image::Format::Jpeg, 90);
}

// The key of the default template of a type and channel.
std::string defaultTemplate(ServerProcess& server, int type, int channel) {
  return server.siteScalar("SELECT TemplateID FROM QW_Template WHERE IsDefault = 1 AND TemplateType = " +
                           std::to_string(type) + " AND ChannelID = " + std::to_string(channel));
}

// 新闻中心 with its sub-folder 国内新闻 (23 articles: the list pages by 20),
// a picture folder with two groups, a download folder with two items, a
// topic, an announcement, a friend link and a comment.
void seed(ServerProcess& server) {
  makePicture(server.siteDir() / "UpFiles" / "Article" / "cover.jpg", 480, 320, {40, 90, 150});
  makePicture(server.siteDir() / "UpFiles" / "Picture" / "lake.jpg", 640, 420, {30, 120, 90});
  makePicture(server.siteDir() / "UpFiles" / "Picture" / "hill.jpg", 640, 420, {120, 80, 40});
  const std::string home[] = {"", defaultTemplate(server, 1, 1), defaultTemplate(server, 1, 2),
                              defaultTemplate(server, 1, 3)};
  const std::string list[] = {"", defaultTemplate(server, 2, 1), defaultTemplate(server, 2, 2),
                              defaultTemplate(server, 2, 3)};
  const std::string item[] = {"", defaultTemplate(server, 3, 1), defaultTemplate(server, 3, 2),
                              defaultTemplate(server, 3, 3)};
  auto db = server.openSiteDb();
  db->execute("UPDATE QW_Config SET WebUrl = ?, PublishInfo = '0', WebName = '青石新闻网', WebTitle = '青石新闻网', "
              "Copyright = '版权所有 青石新闻网'",
              {Variant(server.url(""))});
  auto folder = [&](const char* id, int channel, const char* name, const char* dir, const char* parent, bool top,
                    int order) {
    const std::string ts = top ? std::string(id) + "," : std::string(parent) + "," + id + ",";
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, TJ, ArticleTemplateID, "
                "FolderTemplateID, FolderFsoIndex, FolderOrder, TopFlag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "'index.html', ?, 1)",
                {Variant(id), Variant(channel), Variant(name), Variant(dir), Variant(top ? "0" : parent), Variant(ts),
                 Variant(top ? 1 : 2), Variant(item[channel]), Variant(top ? home[channel] : list[channel]),
                 Variant(order)});
  };
  folder("A1", 1, "新闻中心", "news/", "", true, 1);
  folder("A2", 1, "国内新闻", "news/china/", "A1", false, 1);
  folder("P1", 2, "风光图片", "views/", "", true, 2);
  folder("D1", 3, "软件下载", "soft/", "", true, 3);
  for (int i = 1; i <= 23; ++i) {
    const bool picture = i == 23;
    db->execute("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Verific, TemplateID, Fname, Author, "
                "Origin, AddDate, KeyWords, Comment, PicNews, PicUrl, SpecialID, Hits) "
                "VALUES (?, 'A2', ?, ?, 1, ?, ?, '记者', '', ?, ?, 1, ?, ?, ?, ?)",
                {Variant("N" + std::to_string(i)), Variant(picture ? "湖畔新城落成" : "国内要闻" + std::to_string(i)),
                 Variant(std::string(picture ? "<p><img src=\"/UpFiles/Article/cover.jpg\"></p>" : "") + "<p>第" +
                         std::to_string(i) + "篇正文。</p>"),
                 Variant(item[1]), Variant("n" + std::to_string(i) + ".html"), Variant::date(46000.0 + i),
                 Variant(i >= 21 ? "城市" : "要闻"), Variant(picture ? 1 : 0),
                 Variant(picture ? "/UpFiles/Article/cover.jpg" : ""), Variant(i >= 22 ? "T1" : ""), Variant(i)});
  }
  db->execute("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName, TemplateID, "
              "FsoSpecialIndex, SpecialNote) VALUES ('T1', 1, 'A1', '城市建设', 'city', ?, 'index.html', ?)",
              {Variant(defaultTemplate(server, 6, 0)), Variant("湖畔新城的建设纪实")});
  db->execute("INSERT INTO QW_Comment (ChannelID, ClassID, InfoID, UserName, Email, Verific, Content) "
              "VALUES (1, 'A2', 'N22', '读者甲', 'a@example.com', 1, '新城很漂亮')");
  const char* groups[][3] = {{"G1", "湖光", "/UpFiles/Picture/lake.jpg"}, {"G2", "山色", "/UpFiles/Picture/hill.jpg"}};
  for (int g = 0; g < 2; ++g)
    db->execute("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, PhotoUrl, Fname, TemplateID, Verific, KeyWords, "
                "Author, PictureContent, Comment, AddDate) VALUES (?, 'P1', ?, ?, ?, ?, ?, 1, '风光', '摄影师', ?, 1, ?)",
                {Variant(groups[g][0]), Variant(groups[g][1]), Variant(std::string(groups[g][1]) + "|" + groups[g][2]),
                 Variant(groups[g][2]), Variant(std::string(groups[g][0]) + ".html"), Variant(item[2]),
                 Variant(std::string(groups[g][1]) + "的介绍"), Variant::date(46010.0 + g)});
  const char* downs[][2] = {{"S1", "压缩工具"}, {"S2", "看图工具"}};
  for (int d = 0; d < 2; ++d)
    db->execute("INSERT INTO QW_DownLoad (DownID, Tid, Title, DownVersion, Fname, TemplateID, Verific, FlagUrl, "
                "DownUrls, KeyWords, Author, DownContent, DownSize, DownLB, DownYY, DownSQ, DownPT, Rank, Comment, "
                "AddDate) VALUES (?, 'D1', ?, '2.0', ?, ?, 1, 0, '本地下载|/files/tool.zip', '工具', '作者乙', "
                "'好用的工具', '1.2 MB', '国产软件', '简体中文', '免费版', 'Linux', 3, 1, ?)",
                {Variant(downs[d][0]), Variant(downs[d][1]), Variant(std::string(downs[d][0]) + ".html"),
                 Variant(item[3]), Variant::date(46020.0 + d)});
  db->execute("INSERT INTO QW_Announce (Title, Author, Content, NewestTF) VALUES ('新版网站上线', '站长', "
              "'<p>欢迎访问新版网站。</p>', 1)");
  db->execute("INSERT INTO QW_Link (SiteName, Url, Description, LinkType, Verific, Locked) VALUES "
              "('友站一号', 'http://example.com/', '好站', 0, 1, 0)");
  db->close();
  db::Pool::instance().drain(server.siteConnStr());
}

// Fails on a document answered 4xx/5xx and on a script error the browser logged.
void expectClean(Console& c, Browser& b) {
  for (const auto& d : c.documents()) EXPECT_LT(d.status, 400) << d.url;
  for (const auto& e : b.browserLog())
    if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos) ADD_FAILURE() << e.message;
}

class DefaultTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server.start()) << server.log();
    seed(server);
    console_ = std::make_unique<Console>(*browser_, server);
    console_->logIn(server.adminUser(), server.adminPassword());
  }

  // Every page of the three channels, the topics and the home page, by the
  // publishing section's buttons.
  void publishAll() {
    Browser& b = *browser_;
    Console& c = *console_;
    c.section(1);
    c.menu("发布站点首页");
    c.in(kMain);
    ASSERT_TRUE(b.waitUntil("document.body && document.body.innerText.indexOf('网站首页发布成功')>=0"))
        << b.pageSource();
    for (const char* channel : {"文章中心发布", "图片中心发布", "下载中心发布"}) {
      c.menu(channel);
      ASSERT_TRUE(c.runToEnd("input[name=SubmitAll]", "结束")) << channel;
      c.menu(channel);
      ASSERT_TRUE(c.runToEnd("input[name=Submit2222]", "栏目结束")) << channel;
    }
    c.menu("专题发布管理");
    c.click(kMain, "form[action$='Types=Index'] input[name=SubmitAll]");
    c.in(kMain);
    ASSERT_TRUE(b.waitUntil("document.body.innerText.indexOf('专题首页发布成功')>=0")) << b.pageSource();
    c.click(kMain, "input[name=button1]");
    ASSERT_TRUE(c.runToEnd("form[action$='Types=Special&RefreshFlag=All'] input[name=SubmitAll]", "刷新专题结束"));
    expectClean(c, b);
  }

  // Opens a public page, checks the site's frame around it and keeps a
  // screenshot; the page's text.
  std::string look(const std::string& path, const std::string& shot) {
    Browser& b = *browser_;
    b.navigate(server.url(path));
    EXPECT_TRUE(b.waitUntil("document.readyState==='complete'")) << path;
    const std::string source = b.pageSource();
    EXPECT_EQ(source.find("{$"), std::string::npos) << "a label left on " << path;
    EXPECT_EQ(b.execute("return getComputedStyle(document.querySelector('.Wrap')).width;").get<std::string>(),
              "960px")
        << "the style sheet on " << path;
    b.screenshot(test::screenshotPath("default_templates_" + shot));
    if (b.execute("return document.body.scrollHeight > innerHeight;").get<bool>()) {
      b.execute("window.scrollTo(0, document.body.scrollHeight);return true;");
      b.screenshot(test::screenshotPath("default_templates_" + shot + "_end"));
    }
    return b.text("body");
  }

  void has(const std::string& text, std::initializer_list<const char*> parts, const std::string& where) {
    for (const char* part : parts) EXPECT_NE(text.find(part), std::string::npos) << part << " on " << where << "\n" << text;
  }

  ServerProcess server;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<Console> console_;
};

// The template files a new site is installed with: code page 936, plain
// HTML with a document type, the one style sheet and no style of their own,
// and every function label one the generator knows, with its parameter count.
TEST(DefaultTemplateFiles, PlainHtmlInCodePage936WithOneStyleSheetAndKnownLabels) {
  int files = 0, labels = 0;
  for (const auto& entry : fs::directory_iterator(test::sourceDir() / "site" / "Templates")) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string page;
    ASSERT_TRUE(text::fromCp936(bytes, page));
    EXPECT_EQ(text::toCp936(page), bytes);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n",
                         0),
              0u);
    EXPECT_TRUE(page.ends_with("</body>\r\n</html>"));
    const size_t link = page.find("<link href=\"");
    ASSERT_NE(link, std::string::npos);
    EXPECT_NE(page.find("Skin/Style.css\" rel=\"stylesheet\" type=\"text/css\">", link), std::string::npos);
    EXPECT_EQ(page.find("<link", link + 1), std::string::npos) << "one style sheet";
    EXPECT_EQ(page.find("<style"), std::string::npos);
    EXPECT_EQ(page.find("style="), std::string::npos);
    for (std::string_view label : cms::functionLabelMatches(page)) {
      std::string call;
      if (!cms::functionCallText(label, call)) continue;  // a page-kind or site-wide label
      const std::string name = call.substr(0, call.find(','));
      const cms::LabelFunction* f = cms::labelFunction(name);
      ASSERT_TRUE(f) << label;
      EXPECT_EQ(static_cast<size_t>(std::count(call.begin(), call.end(), ',')), f->paramCount()) << label;
      ++labels;
    }
    ++files;
  }
  EXPECT_GT(labels, 15 * 3) << "each page's frame has three function labels";
  EXPECT_EQ(files, 15) << "types 0 to 8, and the home, folder and content pages of each channel";
}

TEST_F(DefaultTemplates, EveryPageKindShowsTheSiteAroundItsMatter) {
  Browser& b = *browser_;
  publishAll();
  if (HasFatalFailure()) return;

  // The home page: the frame, the latest of each channel, the announcements,
  // the topics, the friend links and the search forms.
  std::string home = look("/Index.html", "home");
  has(home, {"青石新闻网", "首页", "新闻中心", "风光图片", "软件下载", "专题", "友情链接", "当前位置：", "网站首页",
             "图片文章", "湖畔新城落成", "最新文章", "[国内新闻]", "国内要闻22", "最新图片", "湖光", "最新下载",
             "压缩工具", "网站公告", "新版网站上线", "专题文章", "热门文章", "友站一号", "版权所有 青石新闻网"},
      "home");
  EXPECT_EQ(b.findAll("form[action$='Search.asp']").size(), 2u) << "the short search and the full search";
  EXPECT_TRUE(b.exists("img[src$='/UpFiles/Article/cover.jpg']")) << "the picture article's picture";

  // An article: breadcrumb, hits, previous and next with captions, its
  // action links, related articles and the comments with their form.
  std::string article = look("/Article/news/china/n22.html", "article");
  has(article, {"当前位置：", "新闻中心", "国内新闻", "正文", "国内要闻22", "作者：记者", "来源：本站原创", "点击：",
                "上一篇：国内要闻21", "下一篇：湖畔新城落成", "发表评论", "告诉好友", "打印此文", "相关文章", "湖畔新城落成",
                "网友评论", "读者甲", "新城很漂亮", "本栏最新"},
      "article");
  for (const char* link : {"a[href*='Common/Print.asp?ArticleID=N22']", "a[href*='Common/SendMail.asp?ArticleID=N22']",
                           "a[href*='Common/Comment.asp?ChannelID=1']", "a[title='湖畔新城落成']"})
    EXPECT_TRUE(b.exists(link)) << link;
  EXPECT_TRUE(b.exists("textarea[name=Content]")) << "the comment form";

  // A sub-folder's list in pages, the pager under it.
  std::string folder = look("/Article/news/china/index.html", "article_folder");
  has(folder, {"国内新闻", "文章列表", "下一页", "尾页"}, "folder");
  EXPECT_TRUE(b.exists("a[href$='/Article/news/china/index_2.html']"));
  folder = look("/Article/news/china/index_2.html", "article_folder_2");
  has(folder, {"上一页", "国内要闻1"}, "folder page 2");

  // A top folder: a box per sub-folder and the list of the whole folder.
  std::string top = look("/Article/news/index.html", "article_channel");
  has(top, {"新闻中心", "国内新闻", "最新文章", "下级栏目"}, "top folder");

  // A picture group: the picture, hits, previous and next, related groups, comments.
  std::string picture = look("/Picture/views/G1.html", "picture");
  has(picture, {"当前位置：", "风光图片", "图片信息", "湖光", "点击：", "湖光的介绍", "上一组：", "下一组：山色",
                "相关图片", "网友评论"},
      "picture");
  EXPECT_TRUE(b.exists(".Picture img[src$='lake.jpg']")) << b.pageSource();
  has(look("/Picture/views/index.html", "picture_channel"), {"风光图片", "最新图片", "山色"}, "picture folder");

  // A download: its properties, the address, previous and next, related downloads.
  std::string down = look("/DownLoad/soft/S1.html", "download");
  has(down, {"下载信息", "压缩工具 2.0", "1.2 MB", "简体中文", "免费版", "Linux", "作者乙", "下载地址", "本地下载",
             "上一个：", "下一个：看图工具", "相关下载", "网友评论"},
      "download");
  has(look("/DownLoad/soft/index.html", "download_channel"), {"软件下载", "最新下载", "看图工具"}, "download folder");

  // The topics: their home page, and a topic's page with its articles.
  has(look("/Special/Index.html", "topic_index"), {"专题首页", "新闻中心", "城市建设"}, "topic home");
  // A topic's page: the topic's own name (window title and heading) and its introduction.
  has(look("/Special/city/index.html", "topic"), {"浏览专题", "城市建设", "湖畔新城的建设纪实", "湖畔新城落成", "国内要闻22"},
      "topic");
  EXPECT_EQ(b.execute("return document.title;").get<std::string>(), "城市建设 - 青石新闻网");
  EXPECT_EQ(b.text(".Item h1"), "城市建设");

  // The friend links and an announcement.
  has(look("/FriendLink/Index.asp", "friend_links"), {"友情链接", "友站一号"}, "friend links");
  const std::string announce = server.siteScalar("SELECT ID FROM QW_Announce");
  has(look("/Announce.asp?AnnounceID=" + announce, "announcement"), {"新版网站上线", "欢迎访问新版网站", "站长"},
      "announcement");
  expectClean(*console_, b);
}

}  // namespace
