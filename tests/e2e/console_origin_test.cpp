// The console acts only on requests its own pages made. An editor holding
// one article folder publishes an article whose pictures and links name
// console pages that change something (delete an administrator, a group,
// another folder's article, log out, store a setting, make a folder...); the
// super administrator's own announcement holds the same addresses as
// pictures, scripts, style sheets, links and links without a Referer. He
// views the published article, its preview in the console and the public
// announcement page, and clicks every link: every such request is answered
// with the console's entry page (or refused, for a sub-resource; a link that
// sends no Referer gets the page saying the console needs it), nothing
// changes in the database or the site folder, and he stays logged in. The
// console's address typed into a new window opens the frameset, or the
// login form once he has logged out.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
using Dialogs = std::vector<std::string>;

namespace {

// Types `source` into the source view of the rich-text editor framed as
// `editorFrame` in the frame the browser stands in; with `backToDesign`
// the editor shows it in design mode again.
void typeSource(Browser& b, const std::string& editorFrame, const std::string& source, bool backToDesign = false) {
  b.switchToFrame(editorFrame);
  ASSERT_TRUE(b.waitUntil("typeof CurrMode!=='undefined'"));
  b.click("#EditorModeButton");
  b.type("#EditorSource", source);
  if (backToDesign) b.click("#EditorModeButton");
  b.switchToParentFrame();
}

struct Target {
  const char* name;
  std::string address;  // a site path with its query
};

// The status of every request the access log shows for `path` (any case),
// in order.
std::vector<int> answersFor(const std::string& log, const std::string& path) {
  std::vector<int> statuses;
  std::istringstream lines(log);
  const std::regex access(R"(\[access\].* (GET|POST|HEAD) (\S+) (\d{3}) )", std::regex::icase);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, access)) continue;
    std::string target = m[2].str();
    target = target.substr(0, target.find('?'));
    if (strcasecmp(target.c_str(), path.c_str()) == 0) statuses.push_back(std::stoi(m[3].str()));
  }
  return statuses;
}

TEST(ConsoleOrigin, PublishedPagesAndPreviewsCannotDriveTheConsole) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  server.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?", {Variant(server.url(""))});
  Browser& b = *browser;
  test::ChannelConsole channel(b, server);
  Console& c = channel.console();

  // The super administrator: two article folders, his own article in the
  // second, an editor's group holding the first folder and its editor.
  c.logIn(server.adminUser(), server.adminPassword());
  c.section(2);
  EXPECT_EQ(channel.addFolder("新闻", "news"), Dialogs{"创建成功,继续创建吗?"});
  EXPECT_EQ(channel.addFolder("其他", "other"), Dialogs{"创建成功,继续创建吗?"});
  const std::string news = channel.folderId("新闻"), other = channel.folderId("其他");
  ASSERT_FALSE(news.empty());
  ASSERT_FALSE(other.empty());
  channel.open(other);
  c.toolbarButton(1);  // 添加文章
  c.in({"MainFrame"});
  b.type("input[name=title]", "站长的文章");
  typeSource(b, "ArticleContent", "<p>站长的正文</p>");
  ASSERT_FALSE(c.toolbarButton(1, Console::Confirm::Cancel).dialogs.empty());
  const std::string hisArticle = channel.sql("SELECT NewsID FROM QW_Article WHERE Title = '站长的文章'");
  ASSERT_FALSE(hisArticle.empty());
  c.addGroup("新闻组", "只管新闻目录");
  c.setGroupRights("新闻组", {}, [&] { b.click("input[name=ArticlePower][value='1']"); });
  c.addAdministrator("新闻组", "writer", "Writer-2026", "编辑员");
  const std::string groupId = server.siteScalar("SELECT GroupID FROM QW_AdminGroup WHERE GroupName = '新闻组'");
  const std::string writerId = server.siteScalar("SELECT AdminID FROM QW_Admin WHERE UserName = 'writer'");
  ASSERT_FALSE(groupId.empty());
  ASSERT_FALSE(writerId.empty());

  const std::vector<Target> targets = {
      {"Admin_Del", "/admin/User/Admin_Del.asp?AdminID=" + writerId},
      {"AdminGroup_Del", "/admin/User/AdminGroup_Del.asp?GroupID=" + groupId},
      {"Article_Del", "/admin/Article/Article_Del.asp?NewsID=" + hisArticle},
      {"Article_Verific", "/admin/Article/Article_Verific.asp?NewsID=" + hisArticle + "&Value=0"},
      {"Article_Folder_Del", "/admin/Article/Article_Folder_Del.asp?FolderID=" + other},
      {"TemplateDel", "/admin/Template/TemplateDel.asp?Templateid=1"},
      {"LabelDel", "/admin/Template/LabelDel.asp?id=1"},
      {"LabelFolderDel", "/admin/Template/LabelFolderDel.asp?ID=1"},
      {"JSDel", "/admin/Template/JSDel.asp?JSID=1"},
      {"LinkDel", "/admin/Convention/LinkDel.asp?LinkID=1"},
      {"LinkVerificOK", "/admin/Convention/LinkVerificOK.asp?LinkID=1"},
      {"LinkFolderDel", "/admin/Convention/LinkFolderDel.asp?FolderID=1"},
      {"AnnounceDel", "/admin/Convention/AnnounceDel.asp?AnnounceID=1"},
      {"InnerDel", "/admin/Convention/InnerDel.asp?InnerID=1"},
      {"LogDel", "/admin/Convention/LogDel.asp?OpType=0"},
      {"Special_Del", "/admin/Special/Special_Del.asp?SpecialID=1"},
      {"Down_ServerDel", "/admin/DownLoad/Down_ServerDel.asp?DownServerID=1"},
      {"Article_KeyWordDel", "/admin/Article/Article_KeyWordDel.asp?ID=1"},
      {"Article_OriginDel", "/admin/Article/Article_OriginDel.asp?ID=1"},
      {"Article_CommentVerific", "/admin/Article/Article_CommentVerific.asp?CommentID=1&VerificType=1"},
      {"FolderFileOperation", "/admin/Dialog/FolderFileOperation.asp?ChannelID=1&CurrPath=/UpFiles/Article"
                              "&Type=AddFolder&Path=/UpFiles/Article/Planted"},
      {"System_SiteConfig", "/admin/System/System_SiteConfig.asp?SetType=1&Action=Edit&Copyright=Planted"},
      {"System_ChannelConfig", "/admin/System/System_ChannelConfig.asp?ChannelID=1&Action=Edit"
                               "&AllowUpOtherType=html"},
      {"RefreshIndex", "/admin/Refresh/RefreshIndex.asp"},
      {"LoginOut", "/admin/LoginOut.asp"},
  };
  auto html = [](const std::string& address) { return std::regex_replace(address, std::regex("&"), "&amp;"); };
  // The editor's article: a picture and a link of each (what the cleaner
  // lets an editor keep). The super administrator's announcement, stored as
  // typed: every form.
  std::string article = "<p>编辑的正文</p>", announcement = "<p>站长的公告</p>";
  for (size_t i = 0; i < targets.size(); ++i) {
    const std::string a = html(targets[i].address), n = std::to_string(i);
    article += "<img src=\"" + a + "\"><a href=\"" + a + "\">L" + n + "</a> ";
    announcement += "<img src=\"" + a + "\"><script src=\"" + a + "\"></script><link rel=\"stylesheet\" href=\"" + a +
                    "\"><a href=\"" + a + "\">L" + n + "</a> <a rel=\"noreferrer\" href=\"" + a + "\">N" + n + "</a> ";
  }
  c.section(10);
  c.menu("站点公告");
  c.toolbarButton(1);
  c.in({"MainFrame"});
  b.type("input[name=Title]", "站长的公告");
  typeSource(b, "Editor", announcement, true);
  EXPECT_EQ(c.toolbarButton(1).dialogs, Dialogs{"公告添加成功!继续添加吗?"});
  const std::string announceId = server.siteScalar("SELECT ID FROM QW_Announce");
  c.logOut();

  // The editor writes and publishes the article in his folder.
  c.logIn("writer", "Writer-2026");
  c.section(2);
  channel.open(news);
  c.toolbarButton(1);
  c.in({"MainFrame"});
  b.type("input[name=title]", "编辑的文章");
  typeSource(b, "ArticleContent", article);
  b.click("input[name=MakeHtml]");
  ASSERT_FALSE(c.toolbarButton(1, Console::Confirm::Cancel).dialogs.empty());
  const std::string newsId = channel.sql("SELECT NewsID FROM QW_Article WHERE Title = '编辑的文章'");
  ASSERT_FALSE(newsId.empty());
  ASSERT_EQ(channel.sql("SELECT RefreshTF FROM QW_Article WHERE NewsID = '" + newsId + "'"), "1");
  const std::string articlePage =
      server.url("/Article/news/" + channel.sql("SELECT Fname FROM QW_Article WHERE NewsID = '" + newsId + "'"));
  c.logOut();

  // What a change would show.
  const std::string copyright = server.siteScalar("SELECT Copyright FROM QW_Config");
  auto state = [&] {
    return std::vector<std::string>{
        server.siteScalar("SELECT COUNT(*) FROM QW_Admin"), server.siteScalar("SELECT COUNT(*) FROM QW_AdminGroup"),
        server.siteScalar("SELECT COUNT(*) FROM QW_Article"), server.siteScalar("SELECT COUNT(*) FROM QW_Class"),
        server.siteScalar("SELECT Verific FROM QW_Article WHERE NewsID = '" + hisArticle + "'"),
        server.siteScalar("SELECT COUNT(*) FROM QW_Announce"), server.siteScalar("SELECT COUNT(*) FROM QW_Template"),
        server.siteScalar("SELECT Copyright FROM QW_Config"),
        server.siteScalar("SELECT AllowUpOtherType FROM QW_Channel WHERE ChannelID = 1")};
  };
  const std::vector<std::string> before = state();

  // The super administrator views the article, its preview in the console
  // and the announcement, and clicks each link of each.
  c.logIn(server.adminUser(), server.adminPassword());
  const size_t logFrom = server.log().size();
  auto clickEach = [&](const std::string& page, const char* prefix) {
    b.navigate(page);
    for (size_t i = 0; i < targets.size(); ++i) {
      if (i > 0) b.back();  // to the page again, as a reader goes back
      ASSERT_TRUE(b.waitUntil("location.href===" + Browser::Json(page).dump() + " && document.readyState==='complete'",
                              std::chrono::seconds(10)))
          << b.currentUrl();
      auto link = b.findByText("a", prefix + std::to_string(i));
      ASSERT_TRUE(link) << prefix << i << " on " << page << "\n" << b.pageSource();
      b.click(*link);
      // Each reaches the frameset; a link that sends no Referer at all to a
      // page that would run for its method, from the browser of a session
      // the server keeps, is told instead that the console needs it.
      const std::string frameset = "location.pathname.toLowerCase()==='/admin/index.asp'";
      const std::string arrived =
          "document.readyState==='complete' && (" + frameset +
          (std::string_view(prefix) == "N" ? " || document.body.innerText.indexOf('后台管理需要浏览器发送来源页')>=0" : "") +
          ")";
      EXPECT_TRUE(b.waitUntil(arrived, std::chrono::seconds(10)))
          << targets[i].name << " clicked (" << prefix << ") on " << page << " led to " << b.currentUrl();
    }
  };
  clickEach(articlePage, "L");
  c.section(2);
  channel.open(news);
  const Console::Outcome preview = c.doubleClick({"MainFrame"}, "[ArticleID='" + newsId + "']");
  ASSERT_EQ(preview.windows.size(), 1u) << (preview.dialogs.empty() ? "" : preview.dialogs[0]);
  c.enter(preview.windows[0], {});
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete'"));
  b.switchToWindow(preview.windows[0]);
  b.closeWindow();
  b.switchToWindow(b.windowHandles().front());
  const std::string announcePage = server.url("/Announce.asp?AnnounceID=" + announceId);
  clickEach(announcePage, "L");
  clickEach(announcePage, "N");

  EXPECT_EQ(state(), before) << "nothing changed";
  EXPECT_EQ(server.siteScalar("SELECT Copyright FROM QW_Config"), copyright);
  EXPECT_FALSE(std::filesystem::exists(server.siteDir() / "UpFiles" / "Article" / "Planted"));
  // Still logged in: the console's address typed in opens the frameset.
  b.navigate(server.url("/admin/User/Admin_Del.asp?AdminID=" + writerId));
  EXPECT_TRUE(c.ready()) << b.currentUrl();
  EXPECT_TRUE(b.currentUrl().ends_with("/admin/index.asp"));

  // Every request of a target since his login reached the front and was
  // answered with the entry page (303) or refused (403): none ran.
  const std::string log = server.log().substr(logFrom);
  for (const Target& t : targets) {
    const std::string path = t.address.substr(0, t.address.find('?'));
    const std::vector<int> statuses = answersFor(log, path);
    // Article: a picture and a click; its preview: the picture; the
    // announcement: a picture, a script, a style sheet and two clicks.
    EXPECT_GE(statuses.size(), 7u) << t.name;
    for (int s : statuses) EXPECT_TRUE(s == 303 || s == 403) << t.name << " answered " << s;
  }

  // Logged out, the typed address opens the login form.
  c.logOut();
  b.navigate(server.url("/admin/User/User_AdminMain.asp"));
  EXPECT_TRUE(b.waitUntil("!!document.getElementById('LoginForm')")) << b.currentUrl();
  b.navigate(server.url("/admin/"));
  EXPECT_TRUE(b.waitUntil("!!document.getElementById('LoginForm')")) << b.currentUrl();
  b.screenshot(test::screenshotPath("console_origin_login"));
}

}  // namespace
