// The template area's free labels in a real browser, reached by clicking as
// the super administrator: the template button opens the area, the menu's
// 自由标签 opens the free-label browser, a folder is added in the dialog,
// a free label with bold text is written in the editor and saved from the
// toolbar, the search assistant finds it by name and by content, and
// deleting the folder takes the label with it. Then an editor who may
// keep free labels only: the area's menu offers him that entry alone, and
// the function-label pages refuse him when he types their addresses.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

std::filesystem::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

Variant scalar(ServerProcess& server, const std::string& sql, const std::vector<Variant>& params = {}) {
  auto conn = server.openSiteDb();
  auto rs = conn->query(sql, params);
  Variant v = rs->eof() ? Variant() : rs->field(size_t{0});
  rs->close();
  conn->close();
  db::Pool::instance().drain(server.siteConnStr());
  return v;
}

class FreeLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    console_ = std::make_unique<Console>(*browser_, server_);
  }

  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  bool until(const std::string& body, std::chrono::milliseconds wait = std::chrono::seconds(8)) {
    return b().waitUntil("(function(){" + body + "})()", wait);
  }
  // From the top window: `frame` shows a page whose path and query start as
  // given (lower case) and has loaded.
  bool shows(const std::string& frame, const std::string& start) {
    b().switchToTop();
    return until("try { var f=" + frame + "; var u=(f.location.pathname+f.location.search).toLowerCase(); return "
                 "u.indexOf('" + start + "')===0 && f.document.readyState==='complete'; } catch (e) { return false; }");
  }
  Browser::Json top(const std::string& script) {
    b().switchToTop();
    return b().execute(script);
  }
  std::vector<std::string> toolbar() {
    return top("var d=frames['BottomFrame'].document,r=[];for (var i=1;i<=3;i++){var e=d.getElementById('Button'+i);"
               "r.push((e.disabled?'-':'')+e.value);}return r;")
        .get<std::vector<std::string>>();
  }
  std::string alert(bool accept) {
    auto text = b().waitForAlert();
    if (!text) return "";
    if (accept)
      b().acceptAlert();
    else
      b().dismissAlert();
    return *text;
  }
  // Clicks the toolbar's button `n` once the toolbar has loaded with `caption`
  // on it; the toolbar stays the current frame (the click may open a dialog).
  void pressToolbar(int n, const std::string& caption) {
    ASSERT_TRUE(until("try { var e=frames['BottomFrame'].document.getElementById('Button" + std::to_string(n) +
                      "'); return !!e && e.value==='" + caption + "'; } catch (e) { return false; }"))
        << "toolbar: " << testing::PrintToString(toolbar());
    b().switchToFrame("BottomFrame");
    b().click("#Button" + std::to_string(n));
  }
  // Clicks the template area menu's entry of that caption.
  void clickMenuEntry(const std::string& caption) {
    b().switchToTop();
    b().switchToFrame("LeftFrame");
    b().switchToFrame("LeftInfoFrame");
    b().execute("var c=arguments[0], s=[].find.call(document.querySelectorAll('span[onclick]'),function(e){"
                "return e.textContent===c;}); s.id='MenuEntryToClick';",
                Browser::Json::array({caption}));
    b().click("#MenuEntryToClick");
    b().execute("document.getElementById('MenuEntryToClick').removeAttribute('id');");
  }
  void intoMain() {
    b().switchToTop();
    b().switchToFrame("MainFrame");
  }

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<Console> console_;
};

TEST_F(FreeLabels, FolderAndLabelAddedFoundAndDeletedByClicking) {
  // Log in and press the top bar's template button.
  c().logIn(server_.adminUser(), server_.adminPassword());
  b().switchToFrame("FrameTop");
  b().click("td[onclick='Td_Click(this,9);']");
  ASSERT_TRUE(shows("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/template/template_left.asp"));
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp"));
  EXPECT_EQ(toolbar(), (std::vector<std::string>{"新建标签", "修改标签", "删除标签"}));

  // The menu's 自由标签 opens the free-label browser.
  clickMenuEntry("自由标签");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?labeltype=1"));
  intoMain();
  EXPECT_TRUE(b().property("#button4", "disabled").get<bool>()) << "the top cannot go up";
  b().screenshot(shot("labels_free_browser"));

  // 添加目录 opens the folder form in a dialog window.
  const std::string console = b().windowHandle();
  b().click("#button1");
  std::string dialog;
  for (int i = 0; i < 50 && dialog.empty(); ++i) {
    for (const auto& h : b().windowHandles())
      if (h != console) dialog = h;
    if (dialog.empty()) b().waitUntil("false", std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(dialog.empty()) << "the folder form opens in its own window";
  b().switchToWindow(dialog);
  EXPECT_TRUE(until("return document.title==='创建新目录';")) << b().title();
  b().find("iframe[name=LabelFrameMain]");
  b().switchToFrame("LabelFrameMain");
  b().type("#FolderName", "页面片段");
  b().type("#Descript", "页面共用的片段");
  b().screenshot(shot("labels_folder_form"));
  b().click("#Submit1");
  EXPECT_EQ(alert(false), "成功提示:\n\n添加目录分类成功,继续添加目录分类吗?");
  for (int i = 0; i < 50 && b().windowHandles().size() > 1; ++i) {
    b().switchToWindow(console);
    b().waitUntil("false", std::chrono::milliseconds(100));
  }
  EXPECT_EQ(b().windowHandles().size(), 1u) << "Cancel closes the dialog";
  b().switchToWindow(console);
  const std::string folder = scalar(server_, "SELECT ID FROM QW_LabelFolder WHERE FolderName = '页面片段'").text();
  ASSERT_EQ(folder.size(), 16u);
  EXPECT_EQ(scalar(server_, "SELECT FolderType FROM QW_LabelFolder WHERE ID = ?", {Variant(folder)}).lng(), 1);

  // The browser reloads and shows the folder; a double click opens it.
  b().switchToTop();
  ASSERT_TRUE(until("try { return !!frames['MainFrame'].document.querySelector(\"span[FolderID='" + folder +
                    "']\"); } catch (e) { return false; }"));
  intoMain();
  EXPECT_NE(b().text("span[FolderID='" + folder + "']").find("页面片段"), std::string::npos);
  b().screenshot(shot("labels_folder_added"));
  b().execute("var e=document.querySelector(arguments[0]);['mousedown','click','click','dblclick'].forEach("
              "function(t){e.dispatchEvent(new MouseEvent(t,{bubbles:true}));});",
              {"span[FolderID='" + folder + "']"});
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?labeltype=1&folderid=" + folder));
  intoMain();
  EXPECT_FALSE(b().property("#button4", "disabled").get<bool>());

  // The toolbar's 新建标签 opens the editor; the label's text is made bold
  // in the rich-text editor and 保存标签 saves it.
  b().switchToTop();
  ASSERT_TRUE(until("try { return frames['BottomFrame'].document.getElementById('daohang').innerText.indexOf("
                    "'页面片段')>=0; } catch (e) { return false; }"))
      << "the toolbar shows the folder's path";
  pressToolbar(1, "新建标签");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/labeladd.asp?action=addnew"));
  pressToolbar(1, "保存标签");
  EXPECT_EQ(alert(true), "请输入标签名称!") << "the toolbar saves through the form's check";
  intoMain();
  b().type("#LabelName", "页脚");
  b().type("#Description", "每页底部");
  EXPECT_EQ(b().property("select[name=ParentID]", "value"), folder);
  c().writeBold({"MainFrame", "LabelEditor"}, "版权所有");
  b().screenshot(shot("labels_free_label_editor"));
  pressToolbar(1, "保存标签");
  EXPECT_EQ(alert(false), "成功提示:\n\n添加标签成功,继续添加标签吗?");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?labeltype=1&folderid=" + folder));
  const std::string content = scalar(server_, "SELECT LabelContent FROM QW_Label WHERE LabelName = '{LB_页脚}'").text();
  EXPECT_NE(content.find("<b>版权所有</b>"), std::string::npos) << content;
  EXPECT_EQ(scalar(server_, "SELECT FolderID FROM QW_Label WHERE LabelName = '{LB_页脚}'").text(), folder);
  intoMain();
  ASSERT_TRUE(until("return !!document.querySelector('span[LabelID]');"));
  EXPECT_EQ(b().text("span[LabelID]"), "页脚");
  EXPECT_EQ(b().attribute("span[LabelID] img", "src").value_or("").ends_with("/Images/Label/Label3.gif"), true);
  b().screenshot(shot("labels_free_label_saved"));

  // The search assistant finds the label by its name and by its content.
  struct Search {
    const char* type;
    const char* keyword;
  } searches[] = {{"0", "页脚"}, {"2", "版权"}};
  for (const Search& s : searches) {
    intoMain();
    if (!b().exists("#Submit")) {
      top("frames['MainFrame'].location.href='Template/Label_Main.asp?LabelType=1';");
      ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?labeltype=1"));
      intoMain();
    }
    b().click("#Submit");
    b().switchToTop();
    b().switchToFrame("LeftFrame");
    ASSERT_TRUE(until("var p=document.getElementById('SearchPanel'); return !!p && p.style.display!=='none';"));
    EXPECT_EQ(b().property("#SearchArea", "value"), "FreeLabel");
    b().execute("document.getElementById('SearchType').value=arguments[0];", {s.type});
    b().type("#SearchKeyWord", s.keyword);
    b().click("#SearchForm input[type=submit]");
    ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?")) << s.keyword;
    intoMain();
    ASSERT_TRUE(until("return document.body.innerText.indexOf('搜索结果')>=0;")) << s.keyword;
    EXPECT_EQ(b().findAll("span[LabelID]").size(), 1u) << s.keyword;
    EXPECT_TRUE(b().findAll("span[FolderID]").empty()) << "a search lists no folders";
    b().screenshot(shot(std::string("labels_search_") + s.type));
  }

  // Back at the top, the folder is selected and 删除目录 deletes it with its label.
  top("frames['MainFrame'].location.href='Template/Label_Main.asp?LabelType=1';");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?labeltype=1"));
  intoMain();
  b().click("span[FolderID='" + folder + "']");
  b().click("#button3");
  EXPECT_EQ(alert(true), "删除目录将同时删除其下级目录和其中的标签,确定删除吗?");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/label_main.asp?labeltype=1&folderid=0"));
  intoMain();
  EXPECT_TRUE(b().findAll("span[FolderID]").empty());
  EXPECT_EQ(scalar(server_, "SELECT COUNT(*) FROM QW_LabelFolder").lng(), 0);
  EXPECT_EQ(scalar(server_, "SELECT COUNT(*) FROM QW_Label").lng(), 0) << "the folder's label went with it";
  b().screenshot(shot("labels_folder_deleted"));

  // The menu's 自由JS管理 opens the snippet browser with its toolbar.
  clickMenuEntry("自由JS管理");
  ASSERT_TRUE(shows("frames['MainFrame']", "/admin/template/js_main.asp?jstype=1"));
  EXPECT_TRUE(until("try { return frames['BottomFrame'].document.getElementById('Button1').value==='新建 JS'; } "
                    "catch (e) { return false; }"));
  intoMain();
  EXPECT_EQ(b().execute("return document.title;"), "JS列表");
  EXPECT_EQ(b().property("#button1", "value"), "添加目录");
  b().screenshot(shot("labels_snippet_browser"));
}

// The template area for an editor whose group holds the area's module key
// and the free-label right only.
TEST_F(FreeLabels, AnEditorOfFreeLabelsOnlyGetsThoseAndNoFunctionLabel) {
  Console& c = this->c();
  c.logIn(server_.adminUser(), server_.adminPassword());
  c.addGroup("标签编辑", "只管自由标签");
  c.setGroupRights("标签编辑", {"QWTemplatePower", "QWTL10002"});
  c.addAdministrator("标签编辑", "labels", "Labels-2024", "李标签");
  ASSERT_EQ(scalar(server_, "SELECT PowerList FROM QW_AdminGroup WHERE GroupName = ?", {Variant("标签编辑")}).text(),
            "QWTL10002,QWTemplatePower");
  auto exec = [&](const std::string& sql, const std::vector<Variant>& params) {
    auto conn = server_.openSiteDb();
    conn->execute(sql, params);
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
  };
  const std::string functionLabel = "20240000000001";
  exec("INSERT INTO QW_Label (ID, LabelName, LabelContent, LabelType, FolderID) VALUES (?, ?, ?, 0, '0')",
       {Variant(functionLabel), Variant("{LB_导航}"), Variant("{QW:GetArticleNavigation}")});
  c.logOut();

  c.logIn("labels", "Labels-2024");
  ASSERT_TRUE(c.hasSection(9)) << "the template button is there";
  c.section(9);
  ASSERT_EQ(c.path("frames['LeftFrame'].frames['LeftInfoFrame']"), "/admin/template/template_left.asp");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/main.asp") << "only the super administrator starts on the labels";
  EXPECT_EQ(c.menuEntries(), std::vector<std::string>{"自由标签"});
  c.in({"LeftFrame", "LeftInfoFrame"});
  EXPECT_EQ(b().execute("return [].filter.call(document.querySelectorAll('tr[Disabled]'),function(r){"
                        "return r.offsetParent!==null;}).length;"),
            4)
      << "the other label and snippet entries and the templates are greyed";
  b().switchToTop();
  b().screenshot(shot("labels_free_only_menu"));
  c.menu("自由标签");
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/template/label_main.asp");
  c.in({"MainFrame"});
  EXPECT_EQ(b().execute("return document.title;"), "标签列表");

  // Addresses typed by hand: the function labels' browser and their save
  // need the function-label right; the free-label editor opens no other kind.
  const std::string refused = "错误提示:\n\n你没有此项操作的权限,请与系统管理员联系!";
  auto answerOf = [&](const std::string& path) {
    b().switchToTop();
    try {
      b().navigateFromPage(server_.url(path));
    } catch (const std::runtime_error&) {
    }
    auto text = b().waitForAlert();
    if (text) b().acceptAlert();
    return text.value_or("");
  };
  EXPECT_EQ(answerOf("/admin/Template/Label_Main.asp?LabelType=0"), refused);
  EXPECT_EQ(answerOf("/admin/Template/AddLabelSave.asp?Action=Edit&LabelID=" + functionLabel), refused);
  EXPECT_EQ(answerOf("/admin/Template/LabelAdd.asp?Action=EditLabel&LabelID=" + functionLabel), "参数传递出错!");
  EXPECT_EQ(scalar(server_, "SELECT LabelContent FROM QW_Label WHERE ID = ?", {Variant(functionLabel)}).text(),
            "{QW:GetArticleNavigation}");
}

}  // namespace
