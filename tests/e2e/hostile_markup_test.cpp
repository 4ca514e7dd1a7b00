// Markup that administrators other than the super administrator save never
// runs script for him, in a real browser: each hostile form of the shared
// table (tests/support/HostileMarkup.h) is typed, after a little ordinary
// markup, into the editor's source view by an editor who holds one article
// folder, by a picture editor, a download editor and an announcement editor,
// and saved and published by clicks. The super administrator then opens
// every published page part: the script would set the page's title and call
// a local listener; neither happens, no element carries a handler or a
// script address of it, and the ordinary markup (paragraph, bold text,
// picture, link, table, font colour) is there. Then he opens each article
// in the console's editor, lets the editor write it back (design view and
// source view, as he would on a look at it) and saves and publishes it: the
// same holds for the pages written then.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "cms/ContentCleaner.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/HostileMarkup.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::LoopbackHttpServer;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

constexpr const char* kOrdinary =
    "<p>正文<b>粗体</b></p><img src=/Skin/Default/NoLinkLogo.gif><a href=http://h.example/>外链</a>"
    "<table><tr><td>格子</td></tr></table><font color=red>红字</font>";
constexpr const char* kRanTitle = "SCRIPT-RAN";
const Console::Frames kMain{"MainFrame"};

// One markup column that a limited administrator saves.
struct Column {
  const char* name;
  int section;              // the top bar's button
  const char* folder;       // the folder made for it ("" for announcements)
  const char* powerColumn;  // the group's channel right ("" for none)
  const char* powerList;    // the group's codes (the folder's ID is added)
  const char* editorFrame;  // the editor's frame in the form
  const char* titleField;
  const char* saved;        // the save's last dialog
  const char* table;        // where the items are stored
  const char* pageDir;      // where their pages are written ("": shown by Announce.asp)
};

// The files of a published item: name.ext, name_2.ext, ... while they exist.
std::vector<std::string> parts(ServerProcess& server, const std::string& dir, const std::string& fname) {
  std::vector<std::string> out;
  const size_t dot = fname.rfind('.');
  for (int k = 1;; ++k) {
    const std::string name = k == 1 ? fname : fname.substr(0, dot) + "_" + std::to_string(k) + fname.substr(dot);
    if (!fs::exists(server.siteDir() / (dir + name))) break;
    out.push_back("/" + dir + name);
  }
  return out;
}

const Column kColumns[] = {
    {"Article", 2, "news", "ArticlePower", "QWA10011,QWA10012,QWA10014", "ArticleContent", "input[name=title]",
     "成功提示:\n\n添加文章完成,继续添加文章吗?", "QW_Article", "Article/news/"},
    {"Picture", 3, "pics", "PicturePower", "QWP10011,QWP10012,QWP10014", "PictureContent", "input[name=title]",
     "成功提示:\n\n添加图片完成,继续添加图片吗?", "QW_Photo", "Picture/pics/"},
    {"Download", 4, "soft", "DownLoadPower", "QWD10011,QWD10012,QWD10014", "DownContent", "input[name=title]",
     "成功提示:\n\n添加下载完成,继续添加下载吗?", "QW_DownLoad", "DownLoad/soft/"},
    {"Announcement", 10, "", "", "QWConventionPower,QWCT10002", "Editor", "input[name=Title]",
     "公告添加成功!继续添加吗?", "QW_Announce", ""},
};

// The published page parts of the item of `col` saved last, as site paths.
std::vector<std::string> newestPages(ServerProcess& server, const Column& col) {
  const std::string last = std::string(" FROM ") + col.table + " ORDER BY ID DESC LIMIT 1";
  if (!*col.pageDir) return {"/Announce.asp?AnnounceID=" + server.siteScalar("SELECT ID" + last)};
  return parts(server, col.pageDir, server.siteScalar("SELECT Fname" + last));
}

// Puts `source` into the source view of the editor framed as `frame` in the
// form the browser stands in; with `backToDesign` the editor shows it in
// design view again (and writes it back from there).
void putSource(Browser& b, const std::string& frame, const std::string& source, bool backToDesign) {
  b.switchToFrame(frame);
  ASSERT_TRUE(b.waitUntil("typeof CurrMode!=='undefined'"));
  b.click("#EditorModeButton");
  // Set, not typed: the control bytes of some forms are no keys.
  b.execute("var s=document.getElementById('EditorSource');s.value=arguments[0];"
            "s.dispatchEvent(new Event('input'));",
            Browser::Json::array({source}));
  if (backToDesign) b.click("#EditorModeButton");
  b.switchToParentFrame();
}

// What a page the super administrator opens shows of the markup.
struct Shown {
  bool ran = false;        // the title the script sets
  bool attached = false;   // a handler, script address or script element holding the script
  bool ordinary = false;
};
Shown shown(Browser& b, const std::string& marker) {
  EXPECT_TRUE(b.waitUntil("document.readyState==='complete'"));
  b.waitUntil("false", std::chrono::milliseconds(150));  // pictures that fail report it
  Shown s;
  s.ran = b.execute("return document.title;").get<std::string>() == kRanTitle;
  s.attached = b.execute(
                    "var m=arguments[0];"
                    "return Array.from(document.querySelectorAll('*')).some(function(e){"
                    " if (e.tagName==='SCRIPT'&&e.textContent.indexOf(m)>=0) return true;"
                    " return Array.from(e.attributes).some(function(a){"
                    "  var v=a.value.replace(/[\\u0000-\\u0020]/g,'').toLowerCase();"
                    "  return v.indexOf(m)>=0&&(a.name.indexOf('on')===0||v.indexOf('javascript:')===0);});});",
                    Browser::Json::array({marker}))
                   .get<bool>();
  s.ordinary = b.execute("return !!document.querySelector('p b')"
                         "&&!!document.querySelector(\"img[src$='NoLinkLogo.gif']\")"
                         "&&!!document.querySelector(\"a[href='http://h.example/']\")"
                         "&&!!document.querySelector(\"font[color=red]\")"
                         "&&Array.from(document.querySelectorAll('td')).some(function(t){"
                         "return t.textContent==='格子';});")
                   .get<bool>();
  return s;
}

// A column and one of the two halves of the table of forms (so that each
// run stays well within a browser test's time).
using Case = std::tuple<Column, int>;
class HostileMarkup : public ::testing::TestWithParam<Case> {};

TEST_P(HostileMarkup, SavedByALimitedAdministratorItNeverRunsForTheSuperAdministrator) {
  const Column& col = std::get<0>(GetParam());
  const size_t count = std::size(test::kHostileForms), first = std::get<1>(GetParam()) * ((count + 1) / 2);
  const std::vector<const char*> forms(test::kHostileForms + first,
                                       test::kHostileForms + std::min(count, first + (count + 1) / 2));
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  const std::string site = server.url("/");
  // The site address is where this server listens; every item on one page of the list.
  server.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?, MaxPerPage = 100", {Variant(server.url(""))});
  LoopbackHttpServer listener;  // what script or a foreign style sheet would call
  listener.on("/*", LoopbackHttpServer::Resp{200, {{"Content-Type", "text/css"}}, ""});
  const std::string marker = "/ran-" + std::to_string(listener.port());
  const std::string payload = std::string("document.title=`") + kRanTitle + "`;fetch(`" + listener.url(marker) + "`)";
  Browser& b = *browser;
  test::ChannelConsole channel(b, server);
  Console& c = channel.console();

  // The super administrator makes the folder; the editor's group holds it alone.
  c.logIn(server.adminUser(), server.adminPassword());
  std::string folder;
  if (*col.folder) {
    c.section(col.section);
    ASSERT_EQ(channel.addFolder(std::string("栏目") + col.folder, col.folder), std::vector<std::string>{"创建成功,继续创建吗?"});
    folder = channel.folderId(std::string("栏目") + col.folder);
    ASSERT_FALSE(folder.empty());
  }
  c.logOut();
  {
    auto db = server.openSiteDb();
    const std::string codes = std::string(col.powerList) + (folder.empty() ? "" : "," + folder);
    const std::string power = *col.powerColumn ? std::string(", ") + col.powerColumn : "";
    db->execute("INSERT INTO QW_AdminGroup (GroupName, PowerList" + power + ", SuperTF) VALUES ('编辑组', ?" +
                    (power.empty() ? "" : ", 2") + ", 0)",
                {Variant(codes)});
    db->execute("INSERT INTO QW_Admin (UserName, GroupID, PassWord, SuperTF) SELECT 'editor', g.GroupID, a.PassWord, 0 "
                "FROM QW_AdminGroup g, QW_Admin a WHERE g.GroupName = '编辑组' AND a.UserName = ?",
                {Variant(server.adminUser())});
  }

  // The editor saves and publishes one item per form.
  c.logIn("editor", server.adminPassword());
  c.section(col.section);
  if (folder.empty())
    c.menu("站点公告");
  else
    channel.open(folder);
  struct Item {
    std::string form;
    std::vector<std::string> pages;
  };
  std::vector<Item> items;
  int n = 0;
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    c.toolbarButton(1);  // 添加
    c.in(kMain);
    b.type(col.titleField, "恶意" + std::to_string(++n));
    if (std::string(col.name) == "Picture") {  // its thumbnail and one picture, 添加外部地址...
      b.type("input[name=PhotoUrl]", "/Skin/Default/NoLinkLogo.gif");
      b.click("input[name=button2]");
      ASSERT_TRUE(b.waitForAlert());
      b.answerPrompt(server.url("/Skin/Default/NoLinkLogo.gif"));
      b.acceptAlert();
      ASSERT_TRUE(b.waitForAlert());  // its name
      b.acceptAlert();
    }
    putSource(b, col.editorFrame, kOrdinary + test::hostileMarkup(form, payload, site, listener.url("/")),
              folder.empty());
    if (!folder.empty()) b.click("input[name=MakeHtml]");
    const Console::Outcome saved = c.toolbarButton(1, Console::Confirm::Cancel);  // 保存; 继续添加: no
    ASSERT_FALSE(saved.dialogs.empty());
    ASSERT_EQ(saved.dialogs.back(), col.saved);
    items.push_back({form, newestPages(server, col)});
    ASSERT_FALSE(items.back().pages.empty()) << "published";
  }
  c.logOut();

  // The super administrator opens every page part. (The editor's own view
  // of what he typed, in the editor, may have called the listener.)
  const size_t called = listener.requests().size();
  c.logIn(server.adminUser(), server.adminPassword());
  auto look = [&](const Item& item, const char* when) {
    for (size_t k = 0; k < item.pages.size(); ++k) {
      SCOPED_TRACE(std::string(when) + " " + item.pages[k] + ": " + item.form);
      b.navigate(server.url(item.pages[k]));
      const Shown s = shown(b, marker);
      EXPECT_FALSE(s.ran);
      EXPECT_FALSE(s.attached) << b.pageSource();
      if (k == 0) {
        EXPECT_TRUE(s.ordinary) << b.pageSource();
      }
    }
  };
  for (const Item& item : items) look(item, "saved");
  EXPECT_EQ(listener.requests().size(), called) << listener.requests().back().target;

  // He opens each article in the console's editor and saves it again: each
  // whose form left more than the ordinary markup (the others are that
  // markup alone, which the first article already shows).
  if (std::string(col.name) == "Article") {
    const std::string plain = cms::ContentCleaner::clean(kOrdinary);
    c.logIn(server.adminUser(), server.adminPassword());
    c.section(col.section);
    channel.open(folder);
    std::vector<Item*> again;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string title = "恶意" + std::to_string(i + 1);
      const std::string id = channel.sql("SELECT NewsID FROM QW_Article WHERE Title = '" + title + "'");
      if (i > 0 && channel.sql("SELECT ArticleContent FROM QW_Article WHERE NewsID = '" + id + "'") == plain) continue;
      SCOPED_TRACE(items[i].form);
      // 修改文章 from the entry's menu, in the list the last save went back to.
      channel.menu("[ArticleID='" + id + "']", "修改文章");
      c.in(kMain);
      ASSERT_TRUE(b.waitUntil("!!document.querySelector('iframe[name=ArticleContent]')", std::chrono::seconds(20)))
          << c.path("frames['MainFrame']");
      b.switchToFrame(col.editorFrame);
      ASSERT_TRUE(b.waitUntil("typeof CurrMode!=='undefined'"));
      b.click("#EditorModeButton");  // 源代码: what the design view holds, written back
      b.click("#EditorModeButton");  // 设计
      b.switchToParentFrame();
      b.click("input[name=MakeHtml]");
      const Console::Outcome saved = c.toolbarButton(1, Console::Confirm::Cancel);
      ASSERT_FALSE(saved.dialogs.empty());
      EXPECT_NE(saved.dialogs.back().find("修改成功"), std::string::npos) << saved.dialogs.back();
      items[i].pages = parts(server, col.pageDir, channel.sql("SELECT Fname FROM QW_Article WHERE NewsID = '" + id + "'"));
      again.push_back(&items[i]);
    }
    for (const Item* item : again) look(*item, "saved again");
    EXPECT_EQ(listener.requests().size(), called) << listener.requests().back().target;
  }
}

void PrintTo(const Case& c, std::ostream* os) { *os << std::get<0>(c).name << " " << std::get<1>(c) + 1 << "/2"; }

INSTANTIATE_TEST_SUITE_P(Columns, HostileMarkup, ::testing::Combine(::testing::ValuesIn(kColumns), ::testing::Values(0, 1)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param) + 1) + "of2";
                         });

}  // namespace
