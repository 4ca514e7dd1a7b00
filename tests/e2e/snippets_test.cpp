// Script snippets in a real browser: the template area's snippet entry,
// the editor frame page, a word snippet and a column-list snippet composed
// in their wizards and saved with the console toolbar, the file written at
// once, and the stored word snippet opened again and changed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/text/CodePage.h"
#include "tests/support/Browser.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::test::Browser;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

fs::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

class SnippetsInTheConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    b().navigate(server_.url("/admin/login.asp"));
    b().type("#UserName", server_.adminUser());
    b().type("#PassWord", server_.adminPassword());
    b().click("#LoginSubmit");
    ASSERT_TRUE(until("return location.pathname.toLowerCase()==='/admin/index.asp';")) << b().currentUrl();
    ASSERT_TRUE(loaded("frames['FrameTop']", "/admin/head.asp"));
  }

  Browser& b() { return *browser_; }
  // Waits for a condition of the current frame, written as a function body.
  bool until(const std::string& body, std::chrono::milliseconds wait = std::chrono::seconds(8)) {
    return b().waitUntil("(function(){" + body + "})()", wait);
  }
  // The same from the top window.
  bool topUntil(const std::string& body) {
    b().switchToTop();
    return until(body);
  }
  // From the top window: `frame` shows `path` (lower case), loaded.
  bool loaded(const std::string& frame, const std::string& path) {
    b().switchToTop();
    return until("try { var f=" + frame + "; return f.location.pathname.toLowerCase()==='" + path +
                 "' && f.document.readyState==='complete'; } catch (e) { return false; }");
  }
  Browser::Json top(const std::string& script) {
    b().switchToTop();
    return b().execute(script);
  }
  // The editor in MainFrame's frame "JSFrame", loaded, as the current frame.
  void intoEditor(const std::string& editorPath) {
    ASSERT_TRUE(loaded("frames['MainFrame'].frames['JSFrame']", editorPath));
    b().switchToFrame("MainFrame");
    b().switchToFrame("JSFrame");
  }
  // Presses the toolbar's first button (the save of JSADD and JSEDIT) once it shows `caption`.
  void save(const std::string& caption) {
    ASSERT_TRUE(topUntil("try { var e=frames['BottomFrame'].document.getElementById('Button1'); return e && e.value==='" +
                      caption + "'; } catch (e) { return false; }"))
        << top("return frames['BottomFrame'].location.href;").dump();
    b().switchToTop();
    b().switchToFrame("BottomFrame");
    b().click("#Button1");
  }
  std::string takeAlert(bool accept) {
    auto text = b().waitForAlert();
    if (!text) return "<no dialog>";
    accept ? b().acceptAlert() : b().dismissAlert();
    return *text;
  }
  std::string scalar(const std::string& sql) {
    auto conn = server_.openSiteDb();
    auto rs = conn->query(sql);
    std::string v = rs->eof() ? "" : rs->field(size_t{0}).text();
    rs->close();
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
    return v;
  }
  void exec(const std::string& sql) {
    auto conn = server_.openSiteDb();
    conn->execute(sql);
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
  }
  std::string snippetFile(const std::string& name) {
    std::ifstream in(server_.siteDir() / "JSFiles" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return text::fromCp936(s.str());
  }

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
};

TEST_F(SnippetsInTheConsole, WordSnippetThroughItsWizardAndTheToolbar) {
  // The template button, then the menu's free snippet entry: its toolbar.
  b().switchToFrame("FrameTop");
  b().click("td[onclick='Td_Click(this,9);']");
  ASSERT_TRUE(loaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/template/template_left.asp"));
  b().switchToFrame("LeftFrame");
  b().switchToFrame("LeftInfoFrame");
  bool clicked = false;
  for (auto& span : b().findAll("span[onclick]"))
    if (b().text(span) == "自由JS管理") {
      b().click(span);
      clicked = true;
      break;
    }
  ASSERT_TRUE(clicked) << "the menu's free snippet entry";
  ASSERT_TRUE(topUntil("try { var e=frames['BottomFrame'].document.getElementById('Button1'); return e && e.value==='新建 JS'; }"
                    " catch (e) { return false; }"));
  b().screenshot(shot("snippets_menu"));

  // The browser's "新建 JS" (AddJS of the snippet browser's script) opens the
  // editor frame page for the browser's type and folder; the browser comes
  // with its own branch, so the test opens that page as AddJS will.
  top("frames['MainFrame'].location.href='/admin/Template/JS/JSEditFrame.asp?JSType=1&FolderID=0&Page=1';");
  intoEditor("/admin/template/js/addextjs.asp");
  b().switchToParentFrame();
  b().click("input[name='AddWordJS.asp']");
  intoEditor("/admin/template/js/addwordjs.asp");
  EXPECT_EQ(b().property("select[name=WordCss]", "value"), "A");
  EXPECT_EQ(b().property("#ArticleListNumber", "value"), "5");
  EXPECT_TRUE(until("return document.getElementById('ViewStylePicArea').innerHTML.indexOf('文章标题')>=0;"))
      << "the style preview shows at load";
  b().type("#JSName", "公告条");
  b().type("#JSFileName", "gg.js");
  b().type("#TxtNavi", "·");
  b().execute("var s=document.myform.NavType; s.value='1'; s.onchange();");
  EXPECT_EQ(b().execute("return document.getElementById('NavPic').style.display;"), "");
  EXPECT_EQ(b().execute("return document.getElementById('NavWord').style.display;"), "none");
  b().execute("var s=document.myform.NavType; s.value='0'; s.onchange();");
  b().screenshot(shot("snippets_word_wizard"));

  // A comma in a value is refused before anything is posted.
  b().execute("document.myform.TitleCss.value='a,b';");
  save("确定增加");
  EXPECT_EQ(takeAlert(true), "错误提示:\n\n属性值中不能含有逗号(,)!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM QW_JSFile"), "0");
  intoEditor("/admin/template/js/addwordjs.asp");
  EXPECT_EQ(b().execute("return document.activeElement.name;"), "TitleCss") << "the field to mend has the focus";
  b().execute("document.myform.TitleCss.value='';");
  save("确定增加");
  EXPECT_EQ(takeAlert(false), "成功提示:\n\n添加JS成功,继续添加吗?");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js_main.asp")) << "back to the snippet browser";
  EXPECT_TRUE(topUntil("try { return frames['BottomFrame'].document.getElementById('Button1').value==='新建 JS'; }"
                    " catch (e) { return false; }"));

  const std::string jsid = scalar("SELECT JSID FROM QW_JSFile WHERE JSName = '{JS_公告条}'");
  ASSERT_EQ(jsid.size(), 16u);
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile"), "GetWordJS,A,1,,5,20,20,50,0,·,0,,,0,left,,,,");
  EXPECT_EQ(snippetFile("gg.js"), "document.write('');");

  // Opened again (as the browser's Edit will): the stored values, the edit toolbar.
  top("frames['MainFrame'].location.href='/admin/Template/JS/JSEditFrame.asp?JSType=1&JSID=" + jsid + "';");
  intoEditor("/admin/template/js/addwordjs.asp");
  EXPECT_EQ(b().property("#TxtNavi", "value"), "·");
  EXPECT_EQ(b().property("#JSFileName", "disabled"), true);
  b().type("#ColNumber", "2");
  b().screenshot(shot("snippets_word_edit"));
  save("确定修改");
  EXPECT_EQ(takeAlert(true), "成功提示:\n\n修改JS成功!");
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile"), "GetWordJS,A,2,,5,20,20,50,0,·,0,,,0,left,,,,");
  EXPECT_EQ(scalar("SELECT JSFileName FROM QW_JSFile"), "gg.js");

  // Its articles: the button of the editor frame page lists them; one is
  // moved out, and the snippet is published again.
  exec("INSERT INTO QW_Article (NewsID, Title, Verific, JSID) VALUES ('n1', '头条一', 1, '" + jsid + ",'), "
       "('n2', '头条二', 1, '9," + jsid + ",')");
  top("frames['MainFrame'].location.href='/admin/Template/JS/JSEditFrame.asp?JSType=1&JSID=" + jsid + "';");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js/jseditframe.asp"));
  b().switchToFrame("MainFrame");
  b().click("input[name=ViewArticles]");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/jsfreeview.asp"));
  b().switchToFrame("MainFrame");
  EXPECT_NE(b().text("#JSTitle").find("共2篇"), std::string::npos) << b().text("#JSTitle");
  b().click("input[name=NewsID][value=n2]");
  b().screenshot(shot("snippets_free_view"));
  b().click("input[name=MoveOutButton]");
  EXPECT_EQ(takeAlert(true), "确定要把选中的文章移出此JS吗?");
  ASSERT_TRUE(topUntil("try { var d=frames['MainFrame'].document; return d.readyState==='complete' && "
                       "d.getElementById('JSTitle').innerText.indexOf('共1篇')>=0; } catch (e) { return false; }"));
  EXPECT_EQ(scalar("SELECT JSID FROM QW_Article WHERE NewsID = 'n2'"), "9,");
  EXPECT_EQ(scalar("SELECT JSID FROM QW_Article WHERE NewsID = 'n1'"), jsid + ",");
}

TEST_F(SnippetsInTheConsole, ColumnListSnippetUnderSystemSnippets) {
  top("frames['MainFrame'].location.href='/admin/Template/JS/JSEditFrame.asp?JSType=0&FolderID=0';");
  intoEditor("/admin/template/js/addclassjs.asp");
  EXPECT_EQ(b().property("#ArticleListNumber", "value"), "10");
  b().type("#JSName", "栏目列表");
  b().type("#JSFileName", "list.js");
  b().click("input[name=ShowClassName][value=true]");
  b().screenshot(shot("snippets_class_wizard"));
  save("确定增加");
  EXPECT_EQ(takeAlert(false), "成功提示:\n\n添加JS成功,继续添加吗?");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js_main.asp"));
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile WHERE JSType = 0"),
            "GetArticleList,0,true,true,,0,10,20,30,ID Desc,1,false,0,,0,,,0,left,,");
  EXPECT_EQ(snippetFile("list.js"), "document.write('');");
}

}  // namespace
