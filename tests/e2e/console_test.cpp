// The console shell in a real browser: the frameset, the top bar's section
// buttons, the common-operations menu, every bottom-toolbar mode, the
// footer's left-column switch, the search panel and the dialog wrapper.
// One server and one logged-in browser serve the whole suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::ServerProcess;

namespace {


// The cast to unsigned char is needed because std::tolower is undefined for a negative char, which
// the bytes of UTF-8 text can be. Paths are compared in lower case throughout, so
// "/Admin/Login.asp" and "/admin/login.asp" count as the same page.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A JS string literal of plain ASCII/UTF-8 text without quotes or backslashes.
std::string q(const std::string& s) { return "'" + s + "'"; }

// GoogleTest makes a new fixture object for each test, so everything that must outlive one test is
// static: the browser, the server, the skip reason and the page map. The tests therefore share one
// console and its session, and a test may start with whatever section or toolbar the one before it
// left open. Tests that need a certain page load it themselves.
class ConsoleShell : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    // The fixture takes ownership of the raw pointer here and TearDownTestSuite deletes it. A null
    // result means no browser could be launched; the reason in why is kept for SetUp, and no
    // server is started.
    browser_ = Browser::launch(why).release();
    if (!browser_) {
      skipWhy_ = new std::string(why);
      return;
    }
    server_ = new ServerProcess();
    // On failure the server object stays allocated, so its log can be read for the message and
    // TearDownTestSuite can delete it. The page map is then not read.
    if (!server_->start()) {
      skipWhy_ = new std::string("server did not start: " + server_->log());
      return;
    }
    // Comes after a successful start because it asks the running server for its site directory.
    readPageMap();
  }
  // The browser goes first, while the server it talks to still exists. Either pointer may be null
  // after an early return above, which delete accepts. Resetting them matters when the suite is
  // run repeatedly in one process: a stale skipWhy_ would make SetUp read freed memory.
  static void TearDownTestSuite() {
    delete browser_;
    delete server_;
    delete skipWhy_;
    browser_ = nullptr;
    server_ = nullptr;
    skipWhy_ = nullptr;
  }

  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test reaches b()
    // or server() while their pointers are null.
    if (skipWhy_) GTEST_SKIP() << *skipWhy_;
    b().switchToTop();
    // A short probe of 50 ms decides between reusing the console and opening it again. It fails
    // when the last test left the top window on a page without these frames, such as the dialog
    // wrapper or the login form. It only asks whether the frames exist, not which pages they show.
    if (!until("return !!window.frames['MainFrame'] && !!window.frames['BottomFrame'];",
                       std::chrono::milliseconds(50)))
      openConsole();
  }

  static Browser& b() { return *browser_; }
  // Waits for a condition written as a function body that returns it.
  static bool until(const std::string& body, std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    // Wrapping the body in a function called at once lets callers write statements, try blocks and
    // a return where an expression is wanted. The condition runs in the frame that is selected at
    // that moment, so a body that uses frames['...'] needs the top window selected first.
    return b().waitUntil("(function(){" + body + "})()", wait);
  }
  static ServerProcess& server() { return *server_; }

  // Logs in (when needed) and waits until every frame of the console has loaded.
  void openConsole() {
    // The ASSERT lines below return only from this helper. Called from SetUp, a failure keeps the
    // test body from running; called in the middle of a test, the test carries on after it.
    b().switchToTop();
    b().navigate(server().url("/admin/index.asp"));
    // Without a session the console's address ends at the login form, so the address reached tells
    // whether to log in. With a live session this block is skipped and the same call simply
    // reloads the frameset.
    if (lower(b().currentUrl()).find("/admin/login.asp") != std::string::npos) {
      b().type("#UserName", server().adminUser());
      b().type("#PassWord", server().adminPassword());
      b().click("#LoginSubmit");
    }
    // Submitting the form starts a navigation of its own, so the frameset's address is waited for
    // before any frame is looked up.
    ASSERT_TRUE(until("return location.pathname.toLowerCase()==='/admin/index.asp';")) << b().currentUrl();
    ASSERT_TRUE(waitLoaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/system/system_left.asp"));
    ASSERT_TRUE(waitLoaded("frames['BottomFrame']", "/admin/split.asp"));
    ASSERT_TRUE(waitLoaded("frames['FrameTop']", "/admin/head.asp"));
    ASSERT_TRUE(waitLoaded("frames['FrameBottom']", "/admin/foot.asp"));
  }

  // From the top window: the frame (a JS expression) shows `path` (lower
  // case) and has finished loading.
  static bool waitLoaded(const std::string& frame, const std::string& path) {
    // Leaves the top window selected, so a caller that was working inside a frame has to select it
    // again afterwards.
    b().switchToTop();
    // While a page is being replaced the frame or its document may be missing, and reading it
    // throws; the catch turns that into "not yet" so that polling goes on. If the frame already
    // shows this path, the wait succeeds at once, so it can't prove a reload of the same page.
    // Callers that need that proof put a mark such as __old on the old window.
    return until("try { var f=" + frame + "; return f.location.pathname.toLowerCase()===" + q(path) +
                         " && f.document.readyState==='complete'; } catch (e) { return false; }");
  }

  // A value computed in the top window.
  static Browser::Json top(const std::string& script) {
    // This switch outlasts the call. After top(), path(), toolbarButtons() or breadcrumb() the
    // selected frame is the top window again, which is why the tests repeat switchToFrame after
    // them.
    b().switchToTop();
    return b().execute(script);
  }
  static std::string path(const std::string& frame) {
    return top("return " + frame + ".location.pathname.toLowerCase();").get<std::string>();
  }

  // Whether the site's page map serves this path: only those pages are
  // expected to answer with a page of their own.
  static bool mapped(const std::string& lowerPath) { return pages_.count(lowerPath) > 0; }
  static void readPageMap() {
    // If the file can't be opened, the loop ends at once and pages_ stays empty; mapped() is then
    // false for every path and the checks that depend on it are skipped.
    std::ifstream in(server().siteDir() / "pages.map");
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      std::string first;
      // Only the first word of a line counts, and only when it starts with a slash: a line
      // "/Admin/Main.asp x" adds "/admin/main.asp". Blank lines fail the extraction before
      // first[0] is looked at, and lines starting with another character are passed over.
      if (words >> first && first[0] == '/') pages_.insert(lower(first));
    }
  }

  // The frame's document is the host's not-found answer.
  static bool notFound(const std::string& frame) {
    // Looks for the digits 404 in the visible text. A document without a body gives an empty
    // string and so false, which means that false alone does not prove the page has content.
    return top("return (" + frame + ".document.body ? " + frame +
               ".document.body.innerText : '').indexOf('404')>=0;")
        .get<bool>();
  }

  // The bottom toolbar's state: each button's caption, or "-" before it when disabled.
  static std::vector<std::string> toolbarButtons() {
    // All three buttons must exist already, since a missing one makes the script throw; callers
    // first wait for the toolbar page to finish. A disabled first button captioned 添加文章 comes back
    // as "-添加文章", an enabled one as "添加文章".
    auto v = top(
        "var d=frames['BottomFrame'].document,r=[];"
        "for (var i=1;i<=3;i++){var e=d.getElementById('Button'+i);r.push((e.disabled?'-':'')+e.value);}"
        "return r;");
    return v.get<std::vector<std::string>>();
  }
  static std::string breadcrumb() {
    // innerText gives the text as displayed: markup that took effect leaves only its content,
    // while escaped markup shows up with its angle brackets.
    return top("return frames['BottomFrame'].document.getElementById('daohang').innerText;").get<std::string>();
  }
  // Loads the toolbar page with a query and waits for it.
  static bool loadToolbar(const std::string& query) {
    // The mark sits on the old page's window and is gone once the new page has replaced it.
    // Without it the wait below could pass at once, because the old toolbar is also complete and
    // also has a Button3.
    top("frames['BottomFrame'].__old=true; frames['BottomFrame'].location.href='Split.asp?" + query + "';");
    return until(
        "try { var f=frames['BottomFrame']; return !f.__old && f.document.readyState==='complete' && "
        "!!f.document.getElementById('Button3'); } catch (e) { return false; }");
  }

  // The pointers are null outside a run of the suite, and a non-null skipWhy_ makes every test
  // skip. They are owned here and freed in TearDownTestSuite.
  static inline Browser* browser_ = nullptr;
  static inline ServerProcess* server_ = nullptr;
  static inline std::string* skipWhy_ = nullptr;
  static inline std::set<std::string> pages_;
};

TEST_F(ConsoleShell, FramesetHasItsNamedFramesAndStartPages) {
  const std::string title = b().title();
  // The suffix is 21 bytes long in UTF-8: three hyphens plus six characters of three bytes each. A
  // size above 21 therefore means that something, the site's name, stands before it.
  EXPECT_TRUE(title.size() > 21 && title.ends_with("---网站后台管理")) << title;
  struct FrameCase {
    const char* frame;
    const char* page;
  };
  // LeftInfoFrame lies inside LeftFrame, so its expression goes through both. The pages are
  // written in lower case because path() lowers what it reads.
  const FrameCase frames[] = {
      {"frames['FrameTop']", "/admin/head.asp"},
      {"frames['LeftFrame']", "/admin/left.asp"},
      {"frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/system/system_left.asp"},
      {"frames['MainFrame']", "/admin/main.asp"},
      {"frames['BottomFrame']", "/admin/split.asp"},
      {"frames['FrameBottom']", "/admin/foot.asp"},
  };
  for (const auto& f : frames) {
    EXPECT_EQ(path(f.frame), f.page) << f.frame;
    EXPECT_FALSE(notFound(f.frame)) << f.frame;
  }
  // The attributes show what the frameset asks for, and the inner sizes below show what the
  // browser made of it. The footer test relies on the same 165 as the open width of the left
  // column.
  EXPECT_EQ(top("return document.getElementById('FrameMain').cols;"), "165,*");
  EXPECT_EQ(top("return document.querySelector('frameset').rows;"), "58,*,28");
  EXPECT_EQ(top("return frames['LeftFrame'].innerWidth;"), 165);
  EXPECT_EQ(top("return frames['BottomFrame'].innerHeight;"), 26);
  EXPECT_EQ(top("return frames['FrameTop'].innerHeight;"), 58);
  // The shared clipboard and return address exist once the frameset is ready.
  EXPECT_EQ(top("return CommonCopyCut && CommonCopyCut.PasteTypeID;"), 0);
  EXPECT_EQ(top("return CommonComment && CommonComment.FromUrl;"), 0);
  // Loading the frameset again empties the clipboard.
  top("CommonCopyCut.PasteTypeID=2; CommonCopyCut.ContentID='7,8';");
  // A reload gives the top window fresh script variables, so the 2 and the '7,8' just written must
  // both be back to 0, which the script joins to "0|0".
  openConsole();
  EXPECT_EQ(top("return CommonCopyCut.PasteTypeID + '|' + CommonCopyCut.ContentID;"), "0|0");

  EXPECT_EQ(toolbarButtons(), (std::vector<std::string>{"-添加文章", "-编辑文章", "-删除文章"}));
  EXPECT_NE(breadcrumb().find("系统管理中心"), std::string::npos) << breadcrumb();
  EXPECT_NE(top("return frames['MainFrame'].document.body.innerText;").get<std::string>().find(server().adminUser()),
            std::string::npos)
      << "the welcome page greets the administrator";
  b().screenshot(test::screenshotPath("console_start"));

  // The welcome page's password button opens the own-password dialog, 360 by 160.
  top("var w=frames['MainFrame']; w.__opened=[]; w.open=function(u,n,f){w.__opened.push(u+' '+f); return null;};");
  // window.open in the main frame has just been replaced by a recorder that returns null, so the
  // click opens no real window. Each entry is the address, a space and the feature string. The
  // replacement lasts until that frame loads a page again.
  b().switchToFrame("MainFrame");
  b().click("input[name=button12]");
  auto opened = top("return frames['MainFrame'].__opened;").get<std::vector<std::string>>();
  ASSERT_EQ(opened.size(), 1u);
  // rfind with position 0 can match only at the very start, so a result of 0 means the entry
  // begins with this address.
  EXPECT_EQ(opened[0].rfind("User/UserFrame.asp?Url=EditAdminPass.asp&PageTitle=", 0), 0u) << opened[0];
  // The trailing space is the separator the recorder puts after the address, so this also checks
  // that AdminID is the last parameter and that its value is exactly admin.
  EXPECT_NE(opened[0].find("&AdminID=admin "), std::string::npos) << opened[0];
  EXPECT_NE(opened[0].find("width=360,height=160"), std::string::npos) << opened[0];
}

// Each enabled button of the top bar, clicked as the super administrator.
TEST_F(ConsoleShell, SectionButtonsLoadTheirPages) {
  struct Section {
    int number;
    const char* left;
    const char* main;
    std::vector<std::string> toolbar;
    const char* crumb;
  };
  const std::vector<std::string> off{"-添加文章", "-编辑文章", "-删除文章"};
  // The number is the second argument of the button's Td_Click call. Number 11 is left out because
  // it logs out and would end the session the other tests share;
  // LogOutButtonThenVisitorGoesToLogin clicks it.
  const std::vector<Section> sections = {
      {0, "/admin/system/system_left.asp", "/admin/main.asp", off, "系统管理中心"},
      {1, "/admin/refresh/refresh_left.asp", "/admin/refresh/refresh_main.asp", off, "站点发布中心"},
      {2, "/admin/article/article_left.asp", "/admin/article/article_main.asp", off, "文章管理 >> 浏览频道"},
      {3, "/admin/picture/picture_left.asp", "/admin/picture/picture_main.asp", off, "图片管理 >> 浏览频道"},
      {4, "/admin/download/down_left.asp", "/admin/download/down_main.asp", off, "下载管理 >> 浏览频道"},
      {6, "/admin/special/special_left.asp", "/admin/special/special_main.asp", off, "专题管理 >> 管理首页"},
      {7, "/admin/collect/collect_left.asp", "/admin/collect/collect_main.asp", off, "信息采集中心 >> 管理首页"},
      {8, "/admin/user/user_left.asp", "/admin/user/user_adminmain.asp", off, "管理员管理 >> 所有管理员组"},
      {9, "/admin/template/template_left.asp", "/admin/template/label_main.asp", {"新建标签", "修改标签", "删除标签"},
       "标签管理 >> 系统函数标签"},
      {10, "/admin/convention/convention_left.asp", "/admin/convention/convention_main.asp", off,
       "常规管理 >> 模块简介"},
  };
  int clicked = 0;
  for (const Section& s : sections) {
    SCOPED_TRACE("button " + std::to_string(s.number));
    b().switchToTop();
    b().switchToFrame("FrameTop");
    // For number 3 this gives td[onclick='Td_Click(this,3);'], which has to match the attribute
    // character for character. A cell without that handler is not found, and the section is
    // skipped.
    std::string cell = "td[onclick='Td_Click(this," + std::to_string(s.number) + ");']";
    if (!b().exists(cell)) continue;  // disabled for this site (a closed channel)
    // Every section loads the same toolbar page with another query, so its path can't show that it
    // was reloaded; the mark can. It has to be set before the click, or it could land on the new
    // page.
    top("frames['BottomFrame'].__old=true;");
    // Setting the mark moved the selection to the top window, so the top bar has to be selected
    // again before the click.
    b().switchToFrame("FrameTop");
    b().click(cell);
    EXPECT_EQ(b().attribute(cell, "class").value_or(""), "HeaderSelect");
    // Calls the bar's own mouse-over and mouse-out handlers on the chosen cell and reads the class
    // afterwards. The selector is passed as an argument because it contains single quotes, which
    // would end the script's string literal.
    EXPECT_EQ(b().execute("var c=document.querySelector(arguments[0]); Td_Over(c); Td_Out(c); return c.className;",
                          Browser::Json::array({cell})),
              "HeaderSelect")
        << "the chosen section stays marked under the mouse";
    ++clicked;
    ASSERT_TRUE(waitLoaded("frames['LeftFrame'].frames['LeftInfoFrame']", s.left))
        << path("frames['LeftFrame'].frames['LeftInfoFrame']");
    ASSERT_TRUE(waitLoaded("frames['MainFrame']", s.main)) << path("frames['MainFrame']");
    ASSERT_TRUE(until("var f=frames['BottomFrame']; return !f.__old && f.document.readyState==='complete' "
                              "&& !!f.document.getElementById('daohang');"));
    EXPECT_EQ(toolbarButtons(), s.toolbar);
    // Searched for rather than compared whole, because the bar shows more text around the crumb,
    // such as the leading colon.
    EXPECT_NE(breadcrumb().find(s.crumb), std::string::npos) << breadcrumb();
    // A page outside the site's map may well answer with the not-found page, so only mapped ones
    // must show content of their own.
    if (mapped(s.left)) { EXPECT_FALSE(notFound("frames['LeftFrame'].frames['LeftInfoFrame']")); }
    if (mapped(s.main)) { EXPECT_FALSE(notFound("frames['MainFrame']")); }
    b().screenshot(test::screenshotPath("console_section_" + std::to_string(s.number)));
    // Only the chosen button carries the selection.
    b().switchToTop();
    b().switchToFrame("FrameTop");
    EXPECT_EQ(b().findAll(".HeaderSelect").size(), 1u);
  }
  // Ten sections are listed, so up to three may be closed on a site before this fails. It also
  // keeps the loop from passing when no cell matched the selector at all.
  EXPECT_GE(clicked, 7) << "the super administrator has every module section";
}

TEST_F(ConsoleShell, DisabledButtonDoesNothing) {
  b().switchToFrame("FrameTop");
  auto disabled = b().findAll("td[disabled]");
  if (disabled.empty()) GTEST_SKIP() << "every section is open on this site";
  const std::string before = path("frames['MainFrame']");
  // Used the other way round from __old: a reload would drop the mark, so finding it after the
  // clicks shows the main frame kept its page. The path alone would miss a reload of the same
  // page.
  top("frames['MainFrame'].__stay=true;");
  b().switchToFrame("FrameTop");
  // Looked up again because path() and top() left the top bar for the top window in between.
  auto cells = b().findAll("td[disabled]");
  for (auto& cell : cells) {
    EXPECT_NE(b().attribute("td[disabled]", "title").value_or("").find("对此模块的操作权限已被系统管理员屏蔽"),
              std::string::npos);
    b().click(cell);
  }
  EXPECT_EQ(top("return frames['MainFrame'].__stay===true;"), true) << "the main frame was not reloaded";
  EXPECT_EQ(path("frames['MainFrame']"), before);
}

TEST_F(ConsoleShell, CommonOperationsMenuSetsTheToolbar) {
  b().switchToFrame("FrameTop");
  b().click("td[onclick='Td_Click(this,10);']");
  ASSERT_TRUE(waitLoaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/convention/convention_left.asp"));
  struct Entry {
    const char* caption;
    const char* page;
    std::vector<std::string> toolbar;
    const char* crumb;
  };
  const std::vector<Entry> entries = {
      {"友情链接", "/admin/convention/link_main.asp", {"-添加文章", "-编辑文章", "-删除文章"}, "友情链接管理"},
      {"站点公告", "/admin/convention/announce_main.asp", {"添加公告", "编辑公告", "删除公告"}, "网站公告管理"},
      {"站内链接", "/admin/convention/inner_main.asp", {"添加链接", "编辑链接", "删除链接"}, "站内链接管理"},
      {"后台日志", "/admin/convention/log_main.asp", {"删除日志", "全部清除", "-删除文章"}, "后台日志管理"},
  };
  bool first = true;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.caption);
    // Marked before the click, as in the sections test, because each entry loads the same toolbar
    // page with other parameters.
    top("frames['BottomFrame'].__old=true;");
    // top() ended in the top window, so the way into the menu is walked again from there: first
    // the left column, then the frame nested in it.
    b().switchToFrame("LeftFrame");
    b().switchToFrame("LeftInfoFrame");
    bool found = false;
    for (auto& span : b().findAll("span[onclick]"))
      if (b().text(span) == e.caption) {
        b().click(span);
        found = true;
        // The search stops at the first match, so the remaining elements are not read after a
        // click that may change pages.
        break;
      }
    ASSERT_TRUE(found) << "the entry is enabled for the super administrator";
    ASSERT_TRUE(waitLoaded("frames['MainFrame']", e.page)) << path("frames['MainFrame']");
    ASSERT_TRUE(until("var f=frames['BottomFrame']; return !f.__old && f.document.readyState==='complete' "
                              "&& !!f.document.getElementById('daohang');"));
    EXPECT_EQ(toolbarButtons(), e.toolbar);
    // Compared whole, unlike in the sections test: a full-width colon, the section's name, then
    // the entry's crumb. For 站点公告 that is "：常规管理 >> 网站公告管理".
    EXPECT_EQ(breadcrumb(), "：常规管理 >> " + std::string(e.crumb));
    if (first) b().screenshot(test::screenshotPath("console_convention_menu"));
    first = false;
  }
  // The last entry is inert.
  b().switchToTop();
  b().switchToFrame("LeftFrame");
  b().switchToFrame("LeftInfoFrame");
  // Four is the number of rows in the table above, so a new clickable entry in the menu needs a
  // row there and a new count here.
  EXPECT_EQ(b().findAll("span[onclick]").size(), 4u);
}

// Every toolbar mode: captions, disabled buttons, and what a click calls
// in the main frame.
TEST_F(ConsoleShell, EveryToolbarMode) {
  // The lists go by position: calls[i] belongs to buttons[i]. An empty calls list checks only the
  // captions and the disabled state, and clicks nothing.
  struct Mode {
    const char* symbol;
    std::vector<std::string> buttons;  // "-" first: disabled
    // What each enabled button's click records in the main frame: "none"
    // for nothing, "" for not checked here (a sibling mode covers it).
    std::vector<std::string> calls;
  };
  // A call is written as the recorder prints it, with the arguments joined by commas:
  // "KeyWordControl(Article/,1)" is a call with "Article/" and 1. A name before a dot is the inner
  // frame whose function is called. The row " viewfolder " shows that case and surrounding spaces
  // in the symbol don't matter. A disabled button still carries a caption, often 添加文章, 编辑文章 or
  // 删除文章 whatever the mode.
  const std::vector<Mode> modes = {
      {"ViewFolder", {"添加文章", "编辑文章", "删除文章"}, {"CreateNews(Article/)", "Edit(Article/)", "Delete(Article/)"}},
      {" viewfolder ", {"添加文章", "编辑文章", "删除文章"}, {"CreateNews(Article/)", "", ""}},
      {"ViewPictureFolder", {"添加图片", "编辑图片", "删除图片"}, {"CreateNews(Picture/)", "Edit(Picture/)", "Delete(Picture/)"}},
      {"ViewDownFolder", {"添加下载", "编辑下载", "删除下载"}, {"CreateNews(DownLoad/)", "Edit(DownLoad/)", "Delete(DownLoad/)"}},
      {"ArticleSearch", {"-添加文章", "编辑文章", "删除文章"}, {"", "Edit(Article/)", "Delete(Article/)"}},
      {"PictureSearch", {"-添加文章", "编辑图片", "删除图片"}, {"", "Edit(Picture/)", "Delete(Picture/)"}},
      {"DownSearch", {"-添加文章", "编辑下载", "删除下载"}, {"", "Edit(DownLoad/)", "Delete(DownLoad/)"}},
      {"AddArticle", {"保存文章", "取消返回", "-删除文章"}, {"SubmitFun()", "", ""}},
      {"AddPicture", {"保存图片", "取消返回", "-删除文章"}, {"SubmitFun()", "", ""}},
      {"AddDown", {"保存下载", "取消返回", "-删除文章"}, {"SubmitFun()", "", ""}},
      {"KeyWordPage", {"增关键字", "改关键字", "删关键字"}, {"KeyWordAdd(Article/)", "KeyWordControl(Article/,1)", "KeyWordControl(Article/,2)"}},
      {"PictureKeyWordPage", {"增关键字", "改关键字", "删关键字"}, {"KeyWordAdd(Picture/)", "KeyWordControl(Picture/,1)", "KeyWordControl(Picture/,2)"}},
      {"DownKeyWordPage", {"增关键字", "改关键字", "删关键字"}, {"KeyWordAdd(DownLoad/)", "KeyWordControl(DownLoad/,1)", "KeyWordControl(DownLoad/,2)"}},
      {"OriginPage", {"新增来源", "修改来源", "删除来源"}, {"OriginAdd(Article/)", "OriginControl(Article/,1)", "OriginControl(Article/,2)"}},
      {"PictureOriginPage", {"新增来源", "修改来源", "删除来源"}, {"OriginAdd(Picture/)", "OriginControl(Picture/,1)", "OriginControl(Picture/,2)"}},
      {"DownOriginPage", {"新增来源", "修改来源", "删除来源"}, {"OriginAdd(DownLoad/)", "OriginControl(DownLoad/,1)", "OriginControl(DownLoad/,2)"}},
      {"AuthorPage", {"新增作者", "修改作者", "删除作者"}, {"AuthorAdd(Article/)", "AuthorControl(Article/,1)", "AuthorControl(Article/,2)"}},
      {"PictureAuthorPage", {"新增作者", "修改作者", "删除作者"}, {"AuthorAdd(Picture/)", "AuthorControl(Picture/,1)", "AuthorControl(Picture/,2)"}},
      {"DownAuthorPage", {"新增作者", "修改作者", "删除作者"}, {"AuthorAdd(DownLoad/)", "AuthorControl(DownLoad/,1)", "AuthorControl(DownLoad/,2)"}},
      {"EditorPage", {"新增责任", "修改责任", "删除责任"}, {"EditorAdd(Article/)", "EditorControl(Article/,1)", "EditorControl(Article/,2)"}},
      {"FarServerPage", {"添服务器", "改服务器", "删服务器"}, {"DownServerAdd(DownLoad/)", "DownServerControl(DownLoad/,1)", "DownServerControl(DownLoad/,2)"}},
      {"Template", {"导入模板", "编辑模板", "删除模板"}, {"TemplateListFrame.AddTemplate(Template/)", "TemplateListFrame.TemplateControl(Template/,1)", "TemplateListFrame.TemplateControl(Template/,2)"}},
      {"TemplateAdd", {"保存模板", "-编辑文章", "-删除文章"}, {"AddTemplateFrame.CheckForm()", "", ""}},
      {"FreeLabel", {"新建标签", "修改标签", "删除标签"}, {"AddLabel(Template/)", "Edit(Template/)", "Delete(Template/)"}},
      {"FunctionLabel", {"新建标签", "修改标签", "删除标签"}, {"AddLabel(Template/)", "", ""}},
      {"FreeLabelSearch", {"-添加文章", "修改标签", "删除标签"}, {"", "Edit(Template/)", "Delete(Template/)"}},
      {"SysLabelSearch", {"-添加文章", "修改标签", "删除标签"}, {"", "Edit(Template/)", ""}},
      {"LabelAdd", {"保存标签", "-编辑文章", "-删除文章"}, {"CheckForm()", "", ""}},
      {"LabelFolderAdd", {"保存目录", "-编辑文章", "-删除文章"}, {"CreateLabelFolderFrame.CheckForm()", "", ""}},
      {"SysJSList", {"新建 JS", "修改 JS", "删除 JS"}, {"AddJS(Template/)", "Edit(Template/)", "Delete(Template/)"}},
      {"FreeJSList", {"新建 JS", "修改 JS", "删除 JS"}, {"AddJS(Template/)", "", ""}},
      {"SysJSSearch", {"-添加文章", "修改 JS", "删除 JS"}, {"", "Edit(Template/)", "Delete(Template/)"}},
      {"FreeJSSearch", {"-添加文章", "修改 JS", "删除 JS"}, {"", "Edit(Template/)", ""}},
      {"JSAdd", {"确定增加", "取消返回", "-删除文章"}, {"JSFrame.CheckForm()", "", ""}},
      {"JSEdit", {"确定修改", "-编辑文章", "-删除文章"}, {"JSFrame.CheckForm()", "", ""}},
      {"ViewSpecialArticle", {"删除文章", "-编辑文章", "-删除文章"}, {"Delete(Special/)", "", ""}},
      {"SpecialSearch", {"编辑专题", "删除专题", "-删除文章"}, {"Edit(Special/)", "Delete(Special/)", ""}},
      {"ViewManager", {"添管理员", "改管理员", "删管理员"}, {"Create(User/)", "Edit(User/)", "Delete(User/)"}},
      {"ManagerSearch", {"-添加文章", "改管理员", "删管理员"}, {"", "Edit(User/)", "Delete(User/)"}},
      {"SetPower", {"保存设置", "取消返回", "-删除文章"}, {"CheckForm()", "", ""}},
      {"AnnounceList", {"添加公告", "编辑公告", "删除公告"}, {"AnnounceAdd(Convention/)", "AnnounceControl(Convention/,1)", "AnnounceControl(Convention/,2)"}},
      {"InnerLinkList", {"添加链接", "编辑链接", "删除链接"}, {"InnerAdd(Convention/)", "InnerControl(Convention/,1)", "InnerControl(Convention/,2)"}},
      {"ViewLink", {"添加链接", "编辑链接", "删除链接"}, {"CreateLink(Convention/)", "Edit(Convention/)", "Delete(Convention/)"}},
      {"LinkSearch", {"-添加文章", "编辑链接", "删除链接"}, {"", "Edit(Convention/)", "Delete(Convention/)"}},
      {"LogList", {"删除日志", "全部清除", "-删除文章"}, {"DelLog(Convention/)", "DelAllLog(Convention/)", ""}},
      {"CollectHistory", {"删除记录", "全部清除", "-删除文章"}, {"DelRecords(Collect/)", "DelAllRecords(Collect/)", ""}},
      {"DataCollect", {"开始采集", "-编辑文章", "-删除文章"}, {"Collect(1)", "", ""}},
      {"SetSystem", {"保存设置", "-编辑文章", "-删除文章"}, {"CheckForm()", "", ""}},
      {"SetDownParam", {"保存设置", "-编辑文章", "-删除文章"}, {"CheckForm()", "", ""}},
      {"EditorAddSave", {"确定增加", "取消返回", "-删除文章"}, {"CheckForm()", "", ""}},
      {"AuthorAddSave", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"OriginAddSave", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"KeyWordAddSave", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"AnnounceAddSave", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"InnerAddSave", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"DownServerAddSave", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"FiltersAdd", {"确定增加", "取消返回", "-删除文章"}, {}},
      {"EditorEdit", {"确定修改", "取消返回", "-删除文章"}, {"CheckForm()", "", ""}},
      {"AuthorEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"OriginEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"KeyWordEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"AnnounceEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"InnerEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"DownServerEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"FiltersEdit", {"确定修改", "取消返回", "-删除文章"}, {}},
      {"Disabled", {"-添加文章", "-编辑文章", "-删除文章"}, {}},
      // Symbols without a mode of their own: the neutral toolbar, every button off.
      {"", {"-添加文章", "-编辑文章", "-删除文章"}, {}},
      {"TemplateList", {"-添加文章", "-编辑文章", "-删除文章"}, {}},
      {"LinkList", {"-添加文章", "-编辑文章", "-删除文章"}, {}},
  };
  // The main frame records what the toolbar calls, including in its inner frames.
  const char* recorder =
      "var w=frames['MainFrame']; w.__calls=[];"
      "var names=['CreateNews','Edit','Delete','SubmitFun','CheckForm','KeyWordAdd','KeyWordControl','OriginAdd',"
      "'OriginControl','AuthorAdd','AuthorControl','EditorAdd','EditorControl','DownServerAdd','DownServerControl',"
      "'AddLabel','AddJS','Create','AnnounceAdd','AnnounceControl','InnerAdd','InnerControl','CreateLink','DelLog',"
      "'DelAllLog','DelRecords','DelAllRecords','Collect'];"
      "function rec(prefix,n){return function(){w.__calls.push(prefix+n+'('+Array.prototype.join.call(arguments,',')+')');};}"
      "names.forEach(function(n){w[n]=rec('',n);});"
      "['TemplateListFrame','AddTemplateFrame','CreateLabelFolderFrame','JSFrame'].forEach(function(f){"
      "var o={};['AddTemplate','TemplateControl','CheckForm'].forEach(function(n){o[n]=rec(f+'.',n);});"
      "try{Object.defineProperty(w.frames,f,{value:o,configurable:true});}catch(e){w.frames[f]=o;}});"
      "return true;";
  for (const Mode& m : modes) {
    SCOPED_TRACE(std::string("mode '") + m.symbol + "'");
    // The symbol is sent as the breadcrumb text too, although only the buttons are checked here. A
    // fresh load for each mode keeps the captions and states of the last one from leaking in.
    ASSERT_TRUE(loadToolbar("ButtonSymbol=" + std::string(m.symbol) + "&OpStr=" + m.symbol));
    EXPECT_EQ(toolbarButtons(), m.buttons);
    // A button that is off is not shown: its written caption is another page's.
    auto shown = top("var d=frames['BottomFrame'].document,r=[];for (var i=1;i<=3;i++)"
                     "r.push(d.getElementById('Button'+i).style.display!=='none');return r;")
                     .get<std::vector<bool>>();
    // Each expected caption is non-empty, so its first character can be read directly; "-" there
    // means the button must be hidden as well as disabled.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shown[i], m.buttons[i][0] != '-') << "button " << i + 1;
    for (size_t i = 0; i < m.calls.size(); ++i) {
      // Disabled buttons are not clicked, nor are those with an empty entry, such as the cancel
      // buttons: AddFormCancelReturnsToTheFolderView follows one of them.
      if (m.buttons[i][0] == '-' || m.calls[i].empty()) continue;
      // Installed again before each click, which empties the record, so the comparison sees the
      // calls of this button alone. The recording functions replace the main page's own functions
      // of the same names, so no edit or delete is carried out. The inner frames are stood in for
      // by plain objects with recording functions, since the page shown in the main frame need not
      // have them.
      ASSERT_EQ(top(recorder), true);
      // Clicked by script from the top window, so the loop needn't move in and out of the
      // toolbar's frame.
      top("frames['BottomFrame'].document.getElementById('Button" + std::to_string(i + 1) + "').click();");
      auto calls = top("return frames['MainFrame'].__calls;").get<std::vector<std::string>>();
      if (m.calls[i] == "none")
        EXPECT_TRUE(calls.empty()) << "button " << i + 1 << " called " << (calls.empty() ? "" : calls[0]);
      else
        EXPECT_EQ(calls, std::vector<std::string>{m.calls[i]}) << "button " << i + 1;
    }
    if (std::string(m.symbol) == "ViewManager") b().screenshot(test::screenshotPath("console_toolbar_viewmanager"));
  }
}

// The add forms' cancel button returns to the channel's folder view.
TEST_F(ConsoleShell, AddFormCancelReturnsToTheFolderView) {
  ASSERT_TRUE(loadToolbar("ButtonSymbol=AddPicture&FolderID=12"));
  // The mark and the click go in one script, so the toolbar can't be replaced between them.
  top("frames['BottomFrame'].__old=true; frames['BottomFrame'].document.getElementById('Button2').click();");
  ASSERT_TRUE(waitLoaded("frames['MainFrame']", "/admin/picture/picture_main.asp"));
  // The 12 given to the toolbar as FolderID must reach the folder page as its ID, and the toolbar
  // again as FolderID, so that the user returns to the folder the form was opened from.
  EXPECT_EQ(top("return frames['MainFrame'].location.search;"), "?ID=12");
  ASSERT_TRUE(until("var f=frames['BottomFrame']; return !f.__old && f.document.readyState==='complete' "
                            "&& !!f.document.getElementById('Button3');"));
  EXPECT_EQ(top("return frames['BottomFrame'].location.search;"), "?ButtonSymBol=ViewPictureFolder&FolderID=12");
  // The same captions, all enabled, as the ViewPictureFolder row in EveryToolbarMode.
  EXPECT_EQ(toolbarButtons(), (std::vector<std::string>{"添加图片", "编辑图片", "删除图片"}));
}

TEST_F(ConsoleShell, CraftedBreadcrumbShowsAsText) {
  // The query decodes to a script element, an img with an onerror handler and a red font element
  // around "ok", sent as the breadcrumb text.
  ASSERT_TRUE(loadToolbar("ButtonSymbol=Disabled&OpStr=%3Cscript%3Ewindow.top.__hit%3D1%3C%2Fscript%3E"
                          "%3Cimg%20src%3Dx%20onerror%3Dwindow.top.__hit%3D2%3E%3Cfont%20color%3Dred%3Eok%3C%2Ffont%3E"));
  // The script and img tags must appear letter for letter, while the font tags must not, because
  // font is kept as real markup and innerText shows only its content.
  EXPECT_EQ(breadcrumb(), "：<script>window.top.__hit=1</script><img src=x onerror=window.top.__hit=2>ok");
  // The script would set the value to 1 and the image's handler to 2, both on the top window, so
  // undefined means that neither ran.
  EXPECT_EQ(top("return window.__hit===undefined;"), true) << "no script of the crafted text ran";
  EXPECT_EQ(top("return frames['BottomFrame'].document.querySelectorAll('#daohang script, #daohang img[src=x]').length;"),
            0);
  EXPECT_EQ(top("return frames['BottomFrame'].document.querySelector('#daohang font').innerText;"), "ok")
      << "the red marking pages send stays";
  b().screenshot(test::screenshotPath("console_toolbar_crafted"));
}

TEST_F(ConsoleShell, FooterSwitchHidesAndShowsTheLeftColumn) {
  b().switchToFrame("FrameBottom");
  EXPECT_EQ(b().text("#st"), "× 关闭左栏");
  b().click("#st");
  EXPECT_EQ(b().text("#st"), "√ 打开左栏");
  // The switch lives in the footer but acts on the top window's frameset. Reading it moves the
  // selection to the top, so the footer is selected again before the second click.
  EXPECT_EQ(top("return document.getElementById('FrameMain').cols;"), "0,*");
  // Waited for because the browser may lay out the frames a moment after the attribute changes.
  EXPECT_TRUE(until("return frames['LeftFrame'].innerWidth===0;"));
  b().screenshot(test::screenshotPath("console_left_hidden"));
  b().switchToFrame("FrameBottom");
  b().click("#st");
  EXPECT_EQ(b().text("#st"), "× 关闭左栏");
  EXPECT_EQ(top("return document.getElementById('FrameMain').cols;"), "165,*");
  // The column ends as wide as it began, which matters for the later tests that share this console
  // and work in the left frame.
  EXPECT_TRUE(until("return frames['LeftFrame'].innerWidth===165;"));
}

TEST_F(ConsoleShell, SearchPanelOpensOnAnAreaAndFollowsTheSections) {
  // Expects the panel to be closed at the start, so a test that opens it has to close it again, as
  // this one does at the end.
  EXPECT_EQ(top("return frames['LeftFrame'].openTF;"), false);
  // The administrators' list opens the panel with its 搜索助理 button.
  b().switchToFrame("FrameTop");
  b().click("td[onclick='Td_Click(this,8);']");
  ASSERT_TRUE(waitLoaded("frames['MainFrame']", "/admin/user/user_adminmain.asp"));
  b().switchToFrame("MainFrame");
  b().click("input[name=SearchButton]");
  b().switchToTop();
  b().switchToFrame("LeftFrame");
  ASSERT_TRUE(b().exists("#SearchPanel"));
  // An element that is not displayed has a height of 0, so this tells an open panel from one that
  // is merely present in the page.
  EXPECT_TRUE(b().execute("return document.getElementById('SearchPanel').offsetHeight>0;").get<bool>());
  EXPECT_EQ(b().property("#SearchArea", "value"), "Manager");
  EXPECT_EQ(b().findAll("#SearchArea option").size(), 10u) << "the super administrator may search every area";
  // The rectangle is measured inside the left frame, so its right edge can be held directly
  // against the column's width of 165.
  EXPECT_TRUE(b().execute("return document.getElementById('SearchKeyWord').offsetWidth>0 && "
                          "document.getElementById('SearchKeyWord').getBoundingClientRect().right<=165;")
                  .get<bool>())
      << "the keyword field fits the column";
  b().screenshot(test::screenshotPath("console_search_panel"));

  // A section switch sets the open panel to that section's area.
  b().switchToTop();
  b().switchToFrame("FrameTop");
  // Only the section changes here; the panel stays open and must move from Manager to the label
  // area by itself.
  b().click("td[onclick='Td_Click(this,9);']");
  b().switchToTop();
  EXPECT_TRUE(until("return frames['LeftFrame'].document.getElementById('SearchArea').value==='SysLabel';"));

  // Each area offers the fields its list page searches, by SearchType.
  b().switchToFrame("LeftFrame");
  // Reads each option as its value, a space and its caption, for example "0 名称". It runs in the
  // selected frame, so the left frame must be selected when it is called.
  const auto types = [&] {
    return b().execute("return Array.from(document.querySelectorAll('#SearchType option'),"
                       "function(o){return o.value+' '+o.text;});")
        .get<std::vector<std::string>>();
  };
  b().click("#SearchArea option[value=Link]");
  EXPECT_EQ(types(), (std::vector<std::string>{"0 名称", "1 简介"})) << "site name, description";
  // A search goes to the area's list page with the area's search toolbar.
  b().click("#SearchArea option[value=Manager]");
  EXPECT_EQ(types(), (std::vector<std::string>{"0 用户名", "1 简介"})) << "user name, description";
  b().type("#SearchKeyWord", "admin");
  b().click("#SearchForm input[type=submit]");
  ASSERT_TRUE(waitLoaded("frames['MainFrame']", "/admin/user/user_adminmain.asp"));
  // The main frame showed this same page earlier in the test without a search, so the keyword in
  // the query, not the path, tells that the form's request arrived.
  EXPECT_NE(top("return frames['MainFrame'].location.search;").get<std::string>().find("KeyWord=admin"),
            std::string::npos);
  EXPECT_TRUE(until("return frames['BottomFrame'].location.search.indexOf('ButtonSymbol=ManagerSearch')>=0 "
                            "&& frames['BottomFrame'].document.readyState==='complete';"));
  // The same state as the ManagerSearch row in EveryToolbarMode: nothing can be added from a
  // search result, only edited or deleted.
  EXPECT_EQ(toolbarButtons(), (std::vector<std::string>{"-添加文章", "改管理员", "删管理员"}));
  b().screenshot(test::screenshotPath("console_search_result"));

  b().switchToFrame("LeftFrame");
  // Closing the panel puts openTF back to false, the state this test itself expects at its start.
  b().click("#SearchClose");
  EXPECT_EQ(b().execute("return openTF;"), false);
}

TEST_F(ConsoleShell, DialogFrameWrapsAPageOrRefusesABadName) {
  // The title is sent as GBK bytes, two for each character: C9 CF is 上 and B4 AB is 传. Seeing 上传文件
  // as the title shows that they were decoded as GBK.
  b().navigateFromPage(server().url("/admin/Dialog/Frame.asp?ChannelID=1&PageTitle=%C9%CF%B4%AB%CE%C4%BC%FE"
                            "&FileName=FolderList.asp&Path=%2Fa%20b%2F"));
  EXPECT_EQ(b().title(), "上传文件");
  // PageTitle and FileName are used up by the wrapper and the other parameters are handed on to
  // the inner page. Path is decoded and encoded again on the way, so the space sent as %20 comes
  // out as a plus sign.
  EXPECT_EQ(b().attribute("iframe", "src").value_or(""), "FolderList.asp?ChannelID=1&Path=%2Fa+b%2F");

  // The cases are no name, a parent folder, an absolute path, a full address, a parent folder in
  // the middle of a path, and an extension other than asp. All must get the same alert.
  const std::vector<std::string> bad = {"", "../Main.asp", "/etc/passwd", "http://127.0.0.1/x.asp", "a/../../b.asp",
                                        "x.txt"};
  for (const std::string& name : bad) {
    SCOPED_TRACE("FileName '" + name + "'");
    // An exception from the navigation is dropped on purpose: the alert read next decides the
    // case.
    try {
      b().navigateFromPage(server().url("/admin/Dialog/Frame.asp?PageTitle=T&FileName=" + name));
    } catch (const std::runtime_error&) {
    }
    auto alert = b().waitForAlert();
    EXPECT_EQ(alert.value_or(""), "文件不存在");
    // An open alert holds up its page, so it is accepted before the next name is tried. When none
    // came, the check above has already failed and there is nothing to accept.
    if (alert) b().acceptAlert();
  }
  // The welcome page's dialog, from its button: the own-password page inside the wrapper.
  openConsole();
  // The console was opened again just before because the wrapper pages had replaced the frameset.
  // This also gives the main frame its own window.open back, and here a real window has to open.
  test::Console console(b(), server());
  const std::string dialog = console.intoWindow(console.click({"MainFrame"}, "input[name=button12]"));
  // The same rule as above, through the welcome page's button: Url and PageTitle stay with the
  // wrapper, and AdminID goes on to the inner page.
  EXPECT_EQ(b().attribute("iframe", "src").value_or(""), "EditAdminPass.asp?AdminID=admin");
  // until() keeps the current window, so document here is the dialog's. The iframe's document may
  // still be empty or loading, hence the checks in this order before the password field is looked
  // for.
  EXPECT_TRUE(until("var f=document.querySelector('iframe'); return !!f.contentDocument && "
                    "f.contentDocument.readyState==='complete' && "
                    "!!f.contentDocument.querySelector('input[type=password]');"))
      << "the password form shows in the dialog";
  b().screenshot(test::screenshotPath("console_password_dialog"));
  console.closeWindow(dialog);

  // A well-formed name of a page that is not there: the host's not-found answer in the frame.
  b().navigateFromPage(server().url("/admin/Dialog/Frame.asp?PageTitle=T&FileName=NoSuchDialog.asp"));
  // The name has an acceptable form, so the wrapper builds its iframe instead of raising the
  // alert, and it is the inner request that fails.
  EXPECT_TRUE(until("var f=document.querySelector('iframe'); return !!f && !!f.contentDocument && "
                            "!!f.contentDocument.body && f.contentDocument.body.innerText.indexOf('404')>=0;"));
}

// Last: the log-out button, then a visitor without a session.
// A list's pager draws its four arrows (the characters 9 3 4 : of the font
// "webdings") with the font the console's style sheet ships under that name.
TEST_F(ConsoleShell, ThePagerDrawsItsArrowsInTheShippedFont) {
  {
    // The inner block ends the connection's lifetime before the browser asks for the list.
    auto db = server().openSiteDb();
    // The number of rows is tied to the "2/2页" expected at the end: the list must run over onto a
    // second page but not a third.
    for (int i = 1; i <= 25; ++i)
      db->execute("INSERT INTO QW_DownServer (ServerName, ServerUrl, AddDate, ServerLogo, Hidden) "
                  "VALUES (?, 'http://127.0.0.1/', '2026-01-01', '', 0)",
                  {Variant("镜像" + std::to_string(i))});
  }
  b().switchToFrame("FrameTop");
  b().click("td[onclick='Td_Click(this,4);']");
  ASSERT_TRUE(waitLoaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/download/down_left.asp"));
  b().switchToFrame("LeftFrame");
  b().switchToFrame("LeftInfoFrame");
  auto entry = b().findByText("span[onclick]", "镜像服务器管理");
  // Checked before the dereference below, since the entry may not be found.
  ASSERT_TRUE(entry);
  b().click(*entry);
  ASSERT_TRUE(waitLoaded("frames['MainFrame']", "/admin/download/down_servermain.asp"));
  b().switchToFrame("MainFrame");
  // Fonts load apart from the page, so a complete document may still lack them; the status and
  // width checks that follow would then see the fallback font.
  ASSERT_TRUE(b().waitUntil("document.fonts.status==='loaded'"));
  // The face declared under the name, loaded, and holding the four characters.
  EXPECT_EQ(b().execute("var s=[];document.fonts.forEach(function(f){if(f.family.replace(/\"/g,'')==='webdings')"
                        "s.push(f.status);});return s.join();"),
            "loaded");
  // check() can also answer true for a family that no face declares, so it counts only together
  // with the status check above. That one also fails if two faces share the name, as the result
  // would be "loaded,loaded".
  EXPECT_EQ(b().execute("return document.fonts.check('13px webdings','934:');"), true);
  // Drawn by it, the next arrow is not the digit's shape: a digit of the
  // page's own font has another width.
  EXPECT_NE(b().execute("var e=document.querySelector(\"font[title='下一页']\");return e.getBoundingClientRect().width;"),
            b().execute("var s=document.createElement('span');s.style.fontSize='13px';s.textContent='4';"
                        "document.body.appendChild(s);var w=s.getBoundingClientRect().width;s.remove();return w;"));
  // The arrow is the character 4 in the pager's font, so it is found by its title 下一页 and not by
  // its text. Following it reloads the main frame with page=2 in the query, which the next wait
  // looks for.
  b().click("a font[title='下一页']");
  b().switchToTop();
  ASSERT_TRUE(until("var d=frames['MainFrame'].document; return d.readyState==='complete' && "
                    "frames['MainFrame'].location.search.indexOf('page=2')>=0;"));
  b().switchToFrame("MainFrame");
  // The page number and the page count in one text: the second of two pages.
  EXPECT_NE(b().text("body").find("2/2页"), std::string::npos) << b().text("body");
  b().switchToTop();
  b().screenshot(test::screenshotPath("console_pager"));
}

// Ends the session that all tests share, and the window no longer holds the frameset. A test run
// after this one would find the frames missing in SetUp and be logged in again by openConsole.
TEST_F(ConsoleShell, LogOutButtonThenVisitorGoesToLogin) {
  b().switchToFrame("FrameTop");
  b().click("td[onclick='Td_Click(this,11);']");
  b().switchToTop();
  // The log-out page in the left column takes the whole window to the login form.
  ASSERT_TRUE(until("return location.pathname.toLowerCase()==='/admin/login.asp';")) << b().currentUrl();
  // Several frames lose their session at the same time, and each could have answered with a
  // message of its own; the move to the login form must be silent.
  EXPECT_FALSE(b().alertText().has_value()) << "no frame greets the log-out with a dialog";
  EXPECT_TRUE(b().exists("#LoginForm"));
  b().screenshot(test::screenshotPath("console_logged_out"));
  // Asks for the console again with the same browser, which shows that the session itself has
  // ended and not only the page changed.
  b().navigate(server().url("/admin/index.asp"));
  EXPECT_NE(lower(b().currentUrl()).find("/admin/login.asp"), std::string::npos) << b().currentUrl();
  EXPECT_TRUE(b().exists("#LoginForm"));
  // The toolbar and the top bar do not serve a visitor either, opened from
  // a console page or typed in.
  b().navigateFromPage(server().url("/admin/Split.asp?ButtonSymbol=ViewFolder"));
  // Only the missing button is checked, not which page the visitor gets instead.
  EXPECT_FALSE(b().exists("#Button1"));
  // The top bar typed in as an address (no referrer) opens the console's
  // entry, the login form, instead.
  b().navigate(server().url("/admin/Head.asp"));
  EXPECT_NE(lower(b().currentUrl()).find("/admin/login.asp"), std::string::npos) << b().currentUrl();
  EXPECT_TRUE(b().exists("#LoginForm"));
  EXPECT_FALSE(b().exists("table.HeaderStyle"));
  b().screenshot(test::screenshotPath("console_head_typed_in"));
}

}  // namespace
