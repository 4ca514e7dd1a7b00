// Script snippets in a real browser, reached by clicking: the template
// area's snippet entries, the toolbar's 新建 JS and the editor frame page; a
// free HTML snippet written in the rich-text editor, a word snippet and a
// column-list snippet composed in their wizards, each saved with the
// console toolbar and its file written at once; the stored word snippet
// opened again and changed.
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
#include "tests/support/Console.h"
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
    console_ = std::make_unique<test::Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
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
  // Presses the toolbar's button `n` (the first: 新建 JS of the browsers,
  // the save of JSADD and JSEDIT) once it shows `caption`.
  void press(const std::string& caption, int n = 1) {
    const std::string button = "Button" + std::to_string(n);
    ASSERT_TRUE(topUntil("try { var e=frames['BottomFrame'].document.getElementById('" + button +
                         "'); return e && e.value==='" + caption + "'; } catch (e) { return false; }"))
        << caption << ": " << top("return frames['BottomFrame'].location.href;").dump();
    b().switchToTop();
    b().switchToFrame("BottomFrame");
    b().click("#" + button);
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
  // The template button, then the area menu's entry `caption`: the snippet
  // browser with its toolbar.
  void openBrowser(const std::string& caption, const std::string& page) {
    b().switchToTop();
    b().switchToFrame("FrameTop");
    b().click("td[onclick='Td_Click(this,9);']");
    ASSERT_TRUE(loaded("frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/template/template_left.asp"));
    b().switchToFrame("LeftFrame");
    b().switchToFrame("LeftInfoFrame");
    auto entry = b().findByText("span[onclick]", caption);
    ASSERT_TRUE(entry) << "the menu's entry " << caption;
    b().click(*entry);
    ASSERT_TRUE(loaded("frames['MainFrame']", page));
    ASSERT_TRUE(topUntil("try { var e=frames['BottomFrame'].document.getElementById('Button1'); "
                         "return e && e.value==='新建 JS'; } catch (e) { return false; }"));
  }
  // Back in the snippet browser: the snippet's cell selected, then 修改 JS.
  void editFromBrowser(const std::string& jsid) {
    ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js_main.asp"));
    b().switchToFrame("MainFrame");
    b().click("span[JSID='" + jsid + "']");
    press("修改 JS", 2);
  }
  // The snippet file as the snippet folder of the site's settings holds it.
  std::string snippetFile(const std::string& name) {
    std::string folder = scalar("SELECT JSDir FROM QW_Config");
    EXPECT_EQ(folder, "JSFiles/") << "a new installation's snippet folder";
    std::ifstream in(server_.siteDir() / folder / name, std::ios::binary);
    EXPECT_TRUE(in) << folder << name;
    std::stringstream s;
    s << in.rdbuf();
    return text::fromCp936(s.str());
  }

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<test::Console> console_;
};

TEST_F(SnippetsInTheConsole, FreeHtmlSnippetIsWrittenAsOneStatement) {
  openBrowser("自由JS管理", "/admin/template/js_main.asp");
  b().switchToTop();
  b().screenshot(shot("snippets_menu"));
  press("新建 JS");
  intoEditor("/admin/template/js/addextjs.asp");
  b().type("#JSName", "公告条");
  b().type("#JSFileName", "gg.js");
  console_->writeBold({"MainFrame", "JSFrame", "JSEditor"}, "本周六停电");
  b().screenshot(shot("snippets_free_html"));
  press("确定增加");
  EXPECT_EQ(takeAlert(false), "成功提示:\n\n添加JS成功,继续添加吗?");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js_main.asp")) << "back to the snippet browser";
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile WHERE JSName = '{JS_公告条}'"), "GetExtJS,<b>本周六停电</b>");
  // One statement on one line, which writes the HTML when a page runs it.
  const std::string file = snippetFile("gg.js");
  EXPECT_TRUE(file.starts_with("document.write('") && file.ends_with("');")) << file;
  EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos) << file;
  EXPECT_EQ(b().execute("var out=''; new Function('document', arguments[0])({write: function (s) { out += s; }});"
                        "return out;",
                        {file}),
            "<b>本周六停电</b>");
  b().switchToFrame("MainFrame");
  ASSERT_TRUE(until("return !!document.querySelector('span[JSID]');"));
  EXPECT_EQ(b().text("span[JSID]"), "公告条");
}

TEST_F(SnippetsInTheConsole, WordSnippetThroughItsWizardAndTheToolbar) {
  // The free snippet browser's 新建 JS opens the editor frame page; its
  // buttons offer the other free editors.
  openBrowser("自由JS管理", "/admin/template/js_main.asp");
  press("新建 JS");
  intoEditor("/admin/template/js/addextjs.asp");
  b().switchToParentFrame();
  b().click("input[name='AddWordJS.asp']");
  intoEditor("/admin/template/js/addwordjs.asp");
  EXPECT_EQ(b().property("select[name=WordCss]", "value"), "A");
  EXPECT_EQ(b().property("#ArticleListNumber", "value"), "5");
  EXPECT_TRUE(until("return document.getElementById('ViewStylePicArea').innerHTML.indexOf('文章标题')>=0;"))
      << "the style preview shows at load";
  b().type("#JSName", "头条文字");
  b().type("#JSFileName", "words.js");
  b().type("#TxtNavi", "·");
  b().execute("var s=document.myform.NavType; s.value='1'; s.onchange();");
  EXPECT_EQ(b().execute("return document.getElementById('NavPic').style.display;"), "");
  EXPECT_EQ(b().execute("return document.getElementById('NavWord').style.display;"), "none");
  b().execute("var s=document.myform.NavType; s.value='0'; s.onchange();");
  b().screenshot(shot("snippets_word_wizard"));

  // A comma in a value is refused before anything is posted.
  b().execute("document.myform.TitleCss.value='a,b';");
  press("确定增加");
  EXPECT_EQ(takeAlert(true), "错误提示:\n\n属性值中不能含有逗号(,)!");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM QW_JSFile"), "0");
  intoEditor("/admin/template/js/addwordjs.asp");
  EXPECT_EQ(b().execute("return document.activeElement.name;"), "TitleCss") << "the field to mend has the focus";
  b().execute("document.myform.TitleCss.value='';");
  press("确定增加");
  EXPECT_EQ(takeAlert(false), "成功提示:\n\n添加JS成功,继续添加吗?");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js_main.asp")) << "back to the snippet browser";
  EXPECT_TRUE(topUntil("try { return frames['BottomFrame'].document.getElementById('Button1').value==='新建 JS'; }"
                    " catch (e) { return false; }"));

  const std::string jsid = scalar("SELECT JSID FROM QW_JSFile WHERE JSName = '{JS_头条文字}'");
  ASSERT_EQ(jsid.size(), 16u);
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile"), "GetWordJS,A,1,,5,20,20,50,0,·,0,,,0,left,,,,");
  EXPECT_EQ(snippetFile("words.js"), "document.write('');");

  // Selected in the browser and opened again with 修改 JS: the stored
  // values, the edit toolbar.
  editFromBrowser(jsid);
  intoEditor("/admin/template/js/addwordjs.asp");
  EXPECT_EQ(b().property("#TxtNavi", "value"), "·");
  EXPECT_EQ(b().property("#JSFileName", "disabled"), true);
  b().type("#ColNumber", "2");
  b().screenshot(shot("snippets_word_edit"));
  press("确定修改");
  EXPECT_EQ(takeAlert(true), "成功提示:\n\n修改JS成功!");
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile"), "GetWordJS,A,2,,5,20,20,50,0,·,0,,,0,left,,,,");
  EXPECT_EQ(scalar("SELECT JSFileName FROM QW_JSFile"), "words.js");

  // Its articles: the button of the editor frame page lists them; one is
  // moved out, and the snippet is published again.
  exec("INSERT INTO QW_Article (NewsID, Title, Verific, JSID) VALUES ('n1', '头条一', 1, '" + jsid + ",'), "
       "('n2', '头条二', 1, '9," + jsid + ",')");
  editFromBrowser(jsid);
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
  openBrowser("系统JS管理", "/admin/template/js_main.asp");
  press("新建 JS");
  intoEditor("/admin/template/js/addclassjs.asp");
  EXPECT_EQ(b().property("#ArticleListNumber", "value"), "10");
  b().type("#JSName", "栏目列表");
  b().type("#JSFileName", "list.js");
  b().click("input[name=ShowClassName][value=true]");
  b().screenshot(shot("snippets_class_wizard"));
  press("确定增加");
  EXPECT_EQ(takeAlert(false), "成功提示:\n\n添加JS成功,继续添加吗?");
  ASSERT_TRUE(loaded("frames['MainFrame']", "/admin/template/js_main.asp"));
  EXPECT_EQ(scalar("SELECT JSConfig FROM QW_JSFile WHERE JSType = 0"),
            "GetArticleList,0,true,true,,0,10,20,30,ID Desc,1,false,0,,0,,,0,left,,");
  EXPECT_EQ(snippetFile("list.js"), "document.write('');");
}

}  // namespace
