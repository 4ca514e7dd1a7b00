// The console pages the website adds, reached as a user reaches them: the
// administrators' menu from the top bar's 用户管理, the server parameters
// from the system menu, and the colour dialog from the thumbnail settings'
// 选择颜色... button, whose colour click fills the field. Every step fails on
// a script error or a 4xx/5xx answer in any frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

std::filesystem::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

class WebsitePages : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    Browser& b = *browser_;
    Console(b, server_).logIn(server_.adminUser(), server_.adminPassword());
    ASSERT_TRUE(loaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/system/system_left.asp"));
    console_ = b.windowHandle();
    clean("the console opens");
  }

  Browser& b() { return *browser_; }

  // The frame (a JS expression from the top window) shows `path` (lower
  // case) and has loaded.
  bool loaded(const std::string& frame, const std::string& path) {
    b().switchToTop();
    return b().waitUntil("(function(){try{var f=" + frame + ";return f.location.pathname.toLowerCase()==='" + path +
                         "'&&f.document.readyState==='complete';}catch(e){return false;}})()");
  }

  // No script error and no failed load since the last look, and every
  // document of the window answered below 400.
  void clean(const std::string& step) {
    SCOPED_TRACE(step);
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon.ico") == std::string::npos)
        ADD_FAILURE() << e.source << ": " << e.message;
    b().switchToTop();
    auto bad = b().execute(
        "var out=[];"
        "(function walk(w){var n=w.performance.getEntriesByType('navigation')[0];"
        " if(n&&n.responseStatus>=400) out.push(n.responseStatus+' '+w.location.pathname);"
        " for(var i=0;i<w.frames.length;i++){try{walk(w.frames[i]);}catch(e){}}})(window);"
        "return out;");
    EXPECT_TRUE(bad.empty()) << bad.dump();
  }

  // Clicks the section button `number` of the top bar.
  void section(int number) {
    b().switchToTop();
    b().switchToFrame("FrameTop");
    b().click("td[onclick='Td_Click(this," + std::to_string(number) + ");']");
  }

  // Clicks the menu caption `caption`; false when it has no action.
  bool menuEntry(const std::string& caption) {
    b().switchToTop();
    b().switchToFrame("LeftFrame");
    b().switchToFrame("LeftInfoFrame");
    return b()
        .execute("var s=document.querySelectorAll('span');"
                 "for(var i=0;i<s.length;i++) if(s[i].textContent===arguments[0]&&s[i].onclick){s[i].click();return true;}"
                 "return false;",
                 Browser::Json::array({caption}))
        .get<bool>();
  }

  // Waits up to 5 s until `n` windows are open.
  bool windowsOpen(size_t n) {
    for (int i = 0; i < 50 && b().windowHandles().size() != n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return b().windowHandles().size() == n;
  }

  // Opens the system menu's entry `caption` from the top bar; it shows `page`.
  bool openSystemEntry(const std::string& caption, const std::string& page) {
    section(0);
    return loaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/system/system_left.asp") &&
           menuEntry(caption) && loaded("frames['MainFrame']", page);
  }

  std::string mainText() {
    b().switchToTop();
    return b().execute("return frames['MainFrame'].document.body.innerText;").get<std::string>();
  }

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::string console_;
};

TEST_F(WebsitePages, AdministratorsMenuOpensTheAdministratorList) {
  section(8);
  ASSERT_TRUE(loaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/user/user_left.asp"));
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/user/user_adminmain.asp"));
  clean("用户管理");
  // Away and back through the menu's own entry.
  b().switchToTop();
  b().execute("frames['MainFrame'].location.href='about:blank';");
  ASSERT_TRUE(b().waitUntil("frames['MainFrame'].location.href==='about:blank'"));
  b().execute("frames['BottomFrame'].__old=true;");
  ASSERT_TRUE(menuEntry("所有管理员组"));
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/user/user_adminmain.asp"));
  ASSERT_TRUE(b().waitUntil("!frames['BottomFrame'].__old && frames['BottomFrame'].document.readyState==='complete' "
                            "&& !!frames['BottomFrame'].document.getElementById('daohang')"));
  EXPECT_EQ(b().execute("return frames['BottomFrame'].document.getElementById('daohang').innerText;"),
            "：管理员管理 >> 所有管理员组");
  EXPECT_EQ(b().execute("var d=frames['BottomFrame'].document;return [1,2,3].every(function(i){"
                        "return d.getElementById('Button'+i).disabled;});"),
            true)
      << "the neutral toolbar";
  const std::string group = server_.siteScalar("SELECT GroupName FROM QW_AdminGroup ORDER BY GroupID");
  EXPECT_NE(mainText().find(group), std::string::npos) << "the list shows the groups";
  b().switchToTop();
  b().screenshot(shot("website_admin_menu"));
  // The group's caption folds nothing away and opens no page.
  const std::string before = b().execute("return frames['MainFrame'].location.pathname;").get<std::string>();
  ASSERT_TRUE(menuEntry("管理员管理"));
  b().switchToTop();
  EXPECT_EQ(b().execute("return frames['MainFrame'].location.pathname;"), before);
  clean("所有管理员组");
}

TEST_F(WebsitePages, ServerParametersFromTheSystemMenu) {
  ASSERT_TRUE(openSystemEntry("服务器参数探测", "/admin/system/system_main.asp"));
  const std::string text = mainText();
  const std::string engine = server_.postgres() ? "数据库引擎：\tPostgreSQL" : "数据库引擎：\tSQLite";
  for (const std::string& shown : {std::string("程序版本：\tqwcms "), std::string("操作系统："), engine,
                                  std::string("引擎版本："), std::string("站点目录："), std::string("数据目录："),
                                  std::string("已运行时间："), std::string("表单数据上限：\t"),
                                  std::string("上传文件上限：\t")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  EXPECT_EQ(text.find("未记录"), std::string::npos) << "the server records its start";
  EXPECT_NE(text.find(server_.siteDir().string()), std::string::npos) << text;
  EXPECT_EQ(text.find("Data Source"), std::string::npos);
  b().switchToTop();
  b().screenshot(shot("website_server_parameters"));
  clean("服务器参数探测");
}

TEST_F(WebsitePages, ColourDialogFillsTheThumbnailColourField) {
  ASSERT_TRUE(openSystemEntry("缩略图选项设置", "/admin/system/system_thumb.asp"));
  b().switchToFrame("MainFrame");
  // The text mark's fields show once a watermark component is chosen.
  b().click("#MarkComponent option[value='1']");
  b().execute("var t=document.getElementById('MarkType');if(t.value!=='1'){t.value='1';t.onchange();}");
  ASSERT_TRUE(b().waitUntil("document.getElementById('MarkFontColor').offsetWidth>0"));

  // The stored colour is readable: the field's text keeps the page's
  // colour, and the swatch beside it shows the colour.
  auto look = [&] {
    return b().execute(
        "var f=document.getElementById('MarkFontColor'),s=document.getElementById('MarkFontColorSwatch');"
        "var c=getComputedStyle(f);"
        "return {value:f.value,text:c.color,field:c.backgroundColor,swatch:getComputedStyle(s).backgroundColor,"
        "right:s.getBoundingClientRect().left>=f.getBoundingClientRect().right};");
  };
  auto before = look();
  EXPECT_NE(before["text"], before["field"]) << before.dump();
  EXPECT_EQ(before["right"], true) << "the swatch stands beside the field";
  b().switchToTop();
  b().screenshot(shot("website_thumb_colour_before"));

  b().switchToFrame("MainFrame");
  auto windows = b().windowHandles();
  // What the page asks of the window it opens (a headless browser does
  // not size its windows by it).
  b().execute("var w=window,o=w.open;w.__features=[];"
              "w.open=function(u,n,f){w.__features.push(u+' '+f);return o.apply(w,arguments);};");
  b().execute("var b=document.querySelectorAll('input[type=button]');"
              "for(var i=0;i<b.length;i++) if(b[i].value==='选择颜色...'){b[i].click();break;}");
  ASSERT_TRUE(windowsOpen(windows.size() + 1)) << "the dialog opens";
  auto features = b().execute("return window.__features;").get<std::vector<std::string>>();
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].rfind("../Editor/SelectColor.asp width=230,height=190,", 0), 0u) << features[0];
  std::string dialog;
  for (const auto& h : b().windowHandles())
    if (std::find(windows.begin(), windows.end(), h) == windows.end()) dialog = h;
  b().switchToWindow(dialog);
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete' && !!document.getElementById('Palette')"));
  EXPECT_EQ(b().execute("return location.pathname.toLowerCase();"), "/admin/editor/selectcolor.asp");
  b().execute("resizeTo(230+outerWidth-innerWidth,190+outerHeight-innerHeight);");
  b().waitUntil("innerWidth===230 && innerHeight===190");
  auto size = b().execute(
      "var d=document.documentElement;"
      "return {w:innerWidth,h:innerHeight,sw:d.scrollWidth,sh:d.scrollHeight};");
  EXPECT_EQ(size["w"], 230) << size.dump();
  EXPECT_EQ(size["h"], 190) << size.dump();
  EXPECT_LE(size["sw"].get<int>(), 230) << "the dialog fits its window";
  EXPECT_LE(size["sh"].get<int>(), 190) << "the dialog fits its window";
  b().screenshot(shot("website_colour_dialog"));
  clean("the colour dialog");
  b().click("#Palette td[data-color='#FF6600']");
  ASSERT_TRUE(windowsOpen(windows.size())) << "a colour click closes the dialog";

  b().switchToWindow(console_);
  b().switchToTop();
  b().switchToFrame("MainFrame");
  ASSERT_TRUE(b().waitUntil("document.getElementById('MarkFontColor').value==='#FF6600'"))
      << b().property("#MarkFontColor", "value").dump();
  auto after = look();
  EXPECT_EQ(after["swatch"], "rgb(255, 102, 0)") << after.dump();
  EXPECT_NE(after["text"], after["field"]);
  b().switchToTop();
  b().screenshot(shot("website_thumb_colour_after"));

  // Saved through the toolbar, the colour is stored as the dialog gave it.
  b().switchToFrame("BottomFrame");
  b().click("#Button1");
  ASSERT_EQ(b().waitForAlert().value_or(""), "缩略图选项设置成功!");
  b().acceptAlert();
  EXPECT_EQ(server_.siteScalar("SELECT MarkFontColor FROM QW_Thumb"), "#FF6600");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/system/system_thumb.asp"));
  clean("选择颜色...");
}

// The date dialog answers every form that calls it, each reached by clicks:
// the article form's AddDate and an author's birthday (文章管理), the
// publishing form's start date (站点发布), an announcement's and a friend
// link's date (常规管理). In each, a day other than today is chosen in the
// dialog's lists and 确定 pressed: the field gets the day, with the time
// where the form asks for it.
TEST_F(WebsitePages, CalendarsFillTheDateOfEveryFormThatCallsThem) {
  {
    auto db = server_.openSiteDb();
    db->execute("INSERT INTO QW_Class (ID, ChannelID, FolderName, Folder, TN, TS, FolderOrder) VALUES "
                "('2026000000000001', 1, '新闻', 'news/', '0', '2026000000000001,', 1)");
    db->execute("INSERT INTO QW_LinkFolder (FolderName, Description) VALUES ('合作站点', '')");
  }
  Console c(b(), server_);
  c.logIn(server_.adminUser(), server_.adminPassword());
  struct Caller {
    const char* name;
    std::function<std::string()> reach;  // opens the form; the window it stands in
    const char* button;                   // the calendar's button in the form
    const char* field;                    // the field it fills, as a script expression
    bool withTime;
  };
  const Caller callers[] = {
      {"article",
       [&] {
         c.section(2);
         c.doubleClick({"MainFrame"}, "[FolderID='2026000000000001']");
         c.toolbarButton(1);  // 添加文章
         c.click({"MainFrame"}, "#CreateFolder");  // the tab 文章属性
         return console_;
       },
       "span[onclick*='DateDialog.asp?shownow=true']", "document.NewsForm.AddDate", true},
      {"author",
       [&] {
         c.section(2);
         c.menu("作者管理");
         c.toolbarButton(1);  // 新增作者
         return console_;
       },
       "img[onclick*='.Birthday)']", "document.AuthorForm.Birthday", false},
      {"publishing",
       [&] {
         c.section(1);
         c.menu("文章中心发布");
         return console_;
       },
       "img[onclick*='DateForm.StartDate']", "document.DateForm.StartDate", false},
      {"announcement",
       [&] {
         c.section(10);
         c.menu("站点公告");
         c.toolbarButton(1);  // 添加公告
         return console_;
       },
       "img[onclick*='AnnounceForm.AddDate']", "document.AnnounceForm.AddDate", true},
      {"link",
       [&] {
         c.section(10);
         c.menu("友情链接");
         c.doubleClick({"MainFrame"}, Console::groupCell("合作站点"));
         return c.intoWindow(c.toolbarButton(1));  // 添加链接, in a window of its own
       },
       "img[onclick*='LinkForm.AddDate']", "document.LinkForm.AddDate", true},
  };
  for (const Caller& k : callers) {
    SCOPED_TRACE(k.name);
    const std::string window = k.reach();
    const bool own = window != console_;
    auto enterForm = [&] {
      if (own) c.enter(window, {});
      else c.in({"MainFrame"});
    };
    enterForm();
    ASSERT_TRUE(b().waitUntil("!!(" + std::string(k.field) + ")")) << b().currentUrl();
    const size_t windows = b().windowHandles().size();
    c.intoWindow(own ? c.clickIn(window, {}, k.button) : c.click({"MainFrame"}, k.button));
    EXPECT_EQ(b().execute("return location.pathname.toLowerCase();"), "/admin/dialog/datedialog.asp");
    b().click("#DateYear option[value='2024']");
    b().click("#DateMonth option[value='2']");
    EXPECT_EQ(b().execute("return document.getElementById('DateDay').options.length;"), 29) << "a leap February";
    b().click("#DateDay option[value='29']");
    if (std::string(k.name) == "article") b().screenshot(shot("website_date_dialog"));
    clean("the date dialog");
    b().click("#DateOk");
    EXPECT_TRUE(windowsOpen(windows)) << "确定 closes the dialog";
    b().switchToWindow(window);
    enterForm();
    ASSERT_TRUE(b().waitUntil(std::string(k.field) + ".value.indexOf('2024-2-29')===0"))
        << b().execute("return " + std::string(k.field) + ".value;").dump();
    const std::string filled = b().execute("return " + std::string(k.field) + ".value;").get<std::string>();
    if (k.withTime)
      EXPECT_TRUE(filled.size() > 10 && filled[9] == ' ' && filled.find(':') != std::string::npos) << filled;
    else
      EXPECT_EQ(filled, "2024-2-29");
    b().switchToTop();
    b().screenshot(shot(std::string("website_date_") + k.name));
    clean(k.name);
    if (own) {
      b().closeWindow();
      b().switchToWindow(console_);
    }
  }
}

}  // namespace
