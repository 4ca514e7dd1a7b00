/*
 * Drives the admin console's template area in a real browser against a freshly started server, and
 * checks each outcome in the page, in the file on disk and in the site database. The helpers at
 * the top share one Browser and move its current window and frame, so what a call can reach
 * depends on where the one before it left off. The waiting helpers go back to the top window
 * first, and the clicking and selecting ones then walk down the named frames. Each test skips when
 * no browser can be launched, prepares files or rows, logs in, opens the template list through the
 * menus and works on rows by name. Database connections opened here are closed and the pool
 * drained before the browser goes on, so the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/Connection.h"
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

// Returns the first column of the first row, or an empty Variant when the query finds no row. The
// recordset and the connection are closed before the pool is drained; draining while they were
// still open would leave this connection out of it.
Variant scalar(ServerProcess& server, const std::string& sql, const std::vector<Variant>& params = {}) {
  auto conn = server.openSiteDb();
  auto rs = conn->query(sql, params);
  Variant v = rs->eof() ? Variant() : rs->field(size_t{0});
  rs->close();
  conn->close();
  db::Pool::instance().drain(server.siteConnStr());
  return v;
}

// Binary mode keeps \r\n as it stands, and the decoding from code page 936 makes the result
// comparable with the string literals in this source.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return text::fromCp936(s.str());
}

// Waits for a dialog and closes it, returning its text, or "" when none came. With accept false
// the dialog is dismissed, which answers a confirm with Cancel.
std::string takeAlert(Browser& b, bool accept = true) {
  auto text = b.waitForAlert();
  if (!text) return "";
  if (accept)
    b.acceptAlert();
  else
    b.dismissAlert();
  return *text;
}

// From the top window, into a chain of frames.
void into(Browser& b, std::initializer_list<const char*> frames) {
  // Frame names are looked up from the current frame, so starting at the top makes the list a full
  // path wherever the driver stood before.
  b.switchToTop();
  for (const char* f : frames) b.switchToFrame(f);
}

// From the top window: the frame (a JS expression) shows `path` (lower case)
// and has finished loading.
bool loaded(Browser& b, const std::string& frame, const std::string& path) {
  // Leaves the driver in the top window, so callers enter their frame again afterwards. The
  // script's catch turns a frame that is missing or still being replaced into false, and the wait
  // goes on. The pathname has no query string: Template_Main.asp?TemplateType=0 is matched by
  // "/admin/template/template_main.asp".
  b.switchToTop();
  return b.waitUntil("(function(){try{var f=" + frame + ";return f.location.pathname.toLowerCase()==='" + path +
                     "'&&f.document.readyState==='complete';}catch(e){return false;}})()");
}

// Expressions for page script, valid only when evaluated from the top window. The driver itself
// reaches the same frames through the name lists given to into().
const char* kList = "frames['MainFrame'].frames['TemplateListFrame']";
const char* kForm = "frames['MainFrame'].frames['AddTemplateFrame']";

// Whether the bottom toolbar comes to show `caption` on a button it enables.
bool toolbarShows(Browser& b, int button, const std::string& caption) {
  // The toolbar sits in a frame of its own and its captions change with the page in the main
  // frame, so the caption is polled for, not read once. It is pasted into a single-quoted script
  // string and must not contain a quote.
  b.switchToTop();
  return b.waitUntil("(function(){try{var e=frames['BottomFrame'].document.getElementById('Button" +
                     std::to_string(button) + "');return !!e&&e.value==='" + caption + "'&&!e.disabled;}"
                     "catch(x){return false;}})()");
}

// Presses a button of the bottom toolbar once it shows `caption`.
void toolbar(Browser& b, int button, const std::string& caption) {
  // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs
  // on.
  ASSERT_TRUE(toolbarShows(b, button, caption)) << "toolbar button " << button << " is not " << caption;
  into(b, {"BottomFrame"});
  b.click("#Button" + std::to_string(button));
}

// The list row of a template name, selected as a user's press selects it.
void selectRow(Browser& b, const std::string& name) {
  // Ends inside the list frame, which callers rely on when they send further events to the row
  // without entering it again.
  ASSERT_TRUE(loaded(b, kList, "/admin/template/template.asp"));
  into(b, {"MainFrame", "TemplateListFrame"});
  // The name travels as a script argument and so needs no escaping. It must equal the row's
  // trimmed text in full; with no such row, s is undefined and the script throws.
  b.execute("var n=arguments[0],s=[].find.call(document.querySelectorAll('span[SelectObjID]'),function(e){"
            "return e.textContent.trim()===n;});"
            "s.dispatchEvent(new MouseEvent('mousedown',{bubbles:true,button:0}));",
            {name});
}

// The list's default mark of a template name ("√", "×" or "").
std::string markOf(Browser& b, const std::string& name) {
  // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(loaded(b, kList, "/admin/template/template.asp"));
  into(b, {"MainFrame", "TemplateListFrame"});
  // The mark is the text of the row's second cell. An absent row gives 'missing', which keeps it
  // apart from a row whose mark is empty.
  return b.execute("var n=arguments[0],s=[].find.call(document.querySelectorAll('span[SelectObjID]'),function(e){"
                   "return e.textContent.trim()===n;});"
                   "return s ? s.closest('tr').cells[1].textContent.trim() : 'missing';",
                   {name})
      .get<std::string>();
}

// The site manager's road through the template area: open it from the top
// bar, import a home-page template through the picker, edit it, save it
// with the toolbar, make it the default and delete templates.
TEST(ConsoleTemplates, ImportEditSetDefaultAndDelete) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Browser& b = *browser;
  {
    // The file is only placed on disk here, with no database row, so the template can enter the
    // list only through the import below. Its text is written in code page 936, the encoding
    // readFile decodes later.
    fs::create_directories(server.siteDir() / "Templates" / "home");
    std::ofstream(server.siteDir() / "Templates" / "home" / "home2.htm", std::ios::binary)
        << text::toCp936("<html><head><title>第二首页</title></head><body><p>原有内容</p></body></html>");
  }

  test::Console(b, server).logIn(server.adminUser(), server.adminPassword());
  // The left frame first shows the system menu. Waiting for it to finish means the template menu
  // awaited below is a new page and not a race with the first load.
  ASSERT_TRUE(loaded(b, "frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/system/system_left.asp"));

  // The top bar's template button opens the area's menu.
  into(b, {"FrameTop"});
  b.click("td[onclick='Td_Click(this,9);']");
  ASSERT_TRUE(loaded(b, "frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/template/template_left.asp"));
  into(b, {"LeftFrame", "LeftInfoFrame"});
  // offsetParent is null for an element inside a closed (display:none) group, so false means the
  // link is in the page but not shown.
  EXPECT_FALSE(b.execute("return document.querySelector(\"span[onclick*='TemplateType=0']\").offsetParent!==null;")
                   .get<bool>())
      << "the template subgroups start closed";
  // The group has to be opened first, since the driver refuses to click an element that is not
  // displayed.
  b.click("span[onclick*=\"ShowChildClass('TemplateLastCommon')\"]");
  b.click("span[onclick*=\"'Template_Main.asp?TemplateType=0'\"]");
  b.screenshot(shot("template_menu"));
  ASSERT_TRUE(loaded(b, "frames['MainFrame']", "/admin/template/template_main.asp"));
  EXPECT_EQ(markOf(b, "网站首页默认模板"), "√") << "a new installation has its home-page template";
  b.screenshot(shot("template_list_fresh"));

  // Import: the toolbar opens the form tab, the picker fills the file.
  toolbar(b, 1, "导入模板");
  ASSERT_TRUE(loaded(b, kForm, "/admin/template/template_add.asp"));
  into(b, {"MainFrame", "AddTemplateFrame"});
  // Kept for two uses: to tell the picker's window from this one, and to come back once the picker
  // is done.
  const std::string console = b.windowHandle();
  b.click("input[name=Submit]");
  std::string popup;
  // Looks for a second window up to 50 times, about 5 seconds in total.
  for (int i = 0; i < 50 && popup.empty(); ++i) {
    for (const auto& h : b.windowHandles())
      if (h != console) popup = h;
    // A condition that can never hold makes this wait a plain pause of 100 ms.
    if (popup.empty()) b.waitUntil("false", std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(popup.empty()) << "the picker opens in its own window";
  b.switchToWindow(popup);
  b.find("iframe");
  // Gives the picker's iframe an id so that the next line can address it by that name.
  b.execute("document.querySelector('iframe').id='DialogPage';");
  b.switchToFrame("DialogPage");
  b.switchToFrame("FolderList");
  b.click("span[Path='home']");
  b.execute("document.querySelector(\"span[Path='home']\").dispatchEvent(new MouseEvent('dblclick',{bubbles:true}));");
  b.switchToParentFrame();
  // The folder box belongs to the frame around the list, hence the step up to the parent. Its new
  // value shows that the double click opened the folder, and only then is the file looked for.
  ASSERT_TRUE(b.waitUntil("document.getElementById('FolderSelectList').value === '/Templates/home'"));
  b.switchToFrame("FolderList");
  b.click("span[File='home2.htm']");
  b.switchToParentFrame();
  b.click("input[name=Submit]");
  // The driver does not follow windows by itself and stays bound to the picker until it is told to
  // switch.
  b.switchToWindow(console);

  // The form reloads with the file's text in the editor; edit it and save.
  b.switchToTop();
  // The file name in the field is what tells the reloaded form from the one the picker was opened
  // from.
  ASSERT_TRUE(b.waitUntil(std::string("(function(){try{return ") + kForm +
                          ".document.TemplateForm.TemplateFileName.value==='/Templates/home/home2.htm';}"
                          "catch(e){return false;}})()"));
  into(b, {"MainFrame", "AddTemplateFrame"});
  b.type("form[name=TemplateForm] input[name=TemplateName]", "第二首页");
  b.switchToFrame("TemplateContent");
  // Both conditions are needed: the text shows that the document has arrived, and design mode must
  // be on before editing commands work on it.
  ASSERT_TRUE(b.waitUntil("(function(){try{return frames['QW_EditArea'].document.body.innerText.indexOf('原有内容')>=0"
                          "&&frames['QW_EditArea'].document.designMode==='on';}catch(e){return false;}})()"));
  b.switchToFrame("QW_EditArea");
  // Selects the paragraph's contents by script, in place of a user's drag with the mouse.
  b.execute("var p=document.querySelector('p');var r=document.createRange();r.selectNodeContents(p);"
            "var s=getSelection();s.removeAllRanges();s.addRange(r);");
  // The bold button belongs to the editor around the edit area, so the driver steps out for the
  // click and in again afterwards.
  b.switchToParentFrame();
  b.click("button[data-command=bold]");  // the user's bold button on the selected text
  b.switchToFrame("QW_EditArea");
  // insertHTML replaces the current selection, so the paragraph's text gives way to this markup.
  b.execute("document.execCommand('insertHTML',false,'<b>原有内容</b><p>新加的一段</p>');");
  b.switchToTop();
  b.screenshot(shot("template_form"));
  toolbar(b, 1, "保存模板");
  // The dialog asks whether to add another template. Dismissing it declines, and the list comes
  // back, which the wait for template_main.asp below depends on.
  ASSERT_EQ(takeAlert(b, false), "成功提示:\n\n模板添加成功,继续添加吗?");
  const std::string file = readFile(server.siteDir() / "Templates" / "home" / "home2.htm");
  // The document as edited, its own <html> start tag first: nothing is wrapped around it.
  EXPECT_EQ(file.rfind("<html><head><title>第二首页</title></head>", 0), 0u) << file;
  EXPECT_NE(file.find("<b>原有内容</b>"), std::string::npos) << file;
  EXPECT_NE(file.find("新加的一段"), std::string::npos) << file;
  // The closing tags are 7 + 7 = 14 characters. On a file shorter than that the subtraction wraps
  // round and substr throws.
  EXPECT_EQ(file.substr(file.size() - 14), "</body></html>");
  // The content is kept twice, in the row and in the file; a save must leave both with the same
  // text.
  EXPECT_EQ(scalar(server, "SELECT TemplateContent FROM QW_Template WHERE TemplateName = ?", {Variant("第二首页")}).text(),
            file);
  ASSERT_TRUE(loaded(b, "frames['MainFrame']", "/admin/template/template_main.asp"));
  EXPECT_EQ(markOf(b, "第二首页"), "×") << "the home page keeps its default";
  EXPECT_TRUE(toolbarShows(b, 1, "导入模板")) << "back on the list, the toolbar is the list's";
  b.switchToTop();
  b.screenshot(shot("template_list_added"));

  // The new template becomes the default through the list's menu.
  selectRow(b, "第二首页");
  // The event goes to the document, at a point 5 pixels inside the first listed row. The row meant
  // is the one selected just before, and the alert below confirms it by name.
  b.execute("var s=document.querySelector('span[SelectObjID]');var r=s.getBoundingClientRect();"
            "document.dispatchEvent(new MouseEvent('contextmenu',{bubbles:true,cancelable:true,clientX:r.left+5,"
            "clientY:r.top+5}));");
  b.screenshot(shot("template_menu_default"));
  b.execute("[].find.call(document.querySelectorAll('[data-menu-item=on]'),function(e){"
            "return e.textContent==='设为默认';}).click();");
  EXPECT_EQ(takeAlert(b), "成功将[第二首页]设置为默认模板!");
  // The two marks are checked together because a type's default has to move: setting the new one
  // must clear the old one.
  EXPECT_EQ(markOf(b, "第二首页"), "√");
  EXPECT_EQ(markOf(b, "网站首页默认模板"), "×");
  b.switchToTop();
  b.screenshot(shot("template_list_default"));

  // A double click opens the edit form of the row; its file stays fixed.
  selectRow(b, "第二首页");
  // A scripted dblclick brings no mousedown with it, so selectRow has to come first to make the
  // row the selected one.
  b.execute("var n='第二首页',s=[].find.call(document.querySelectorAll('span[SelectObjID]'),function(e){"
            "return e.textContent.trim()===n;});s.dispatchEvent(new MouseEvent('dblclick',{bubbles:true}));");
  ASSERT_TRUE(loaded(b, kForm, "/admin/template/template_add.asp"));
  into(b, {"MainFrame"});
  EXPECT_EQ(b.text("#TemplateAdd"), "修改模板");
  into(b, {"MainFrame", "AddTemplateFrame"});
  EXPECT_TRUE(b.property("form[name=TemplateLoadForm] input[name=Submit]", "disabled").get<bool>());
  b.type("form[name=TemplateForm] input[name=TemplateName]", "第二首页(改)");
  b.switchToFrame("TemplateContent");
  ASSERT_TRUE(b.waitUntil("(function(){try{return frames['QW_EditArea'].document.body.innerText.indexOf('新加的一段')>=0;}"
                          "catch(e){return false;}})()"));
  // The source view is no state to save from; back in design mode it is.
  b.click("#EditorModeButton");
  EXPECT_NE(b.property("#EditorSource", "value").get<std::string>().find("<b>原有内容</b>"), std::string::npos);
  toolbar(b, 1, "保存模板");
  EXPECT_EQ(takeAlert(b), "提示信息:\n\n要保存模板，请切换到设计模式");
  // Pressing the toolbar left the driver in the bottom frame, so the editor is entered again from
  // the top.
  into(b, {"MainFrame", "AddTemplateFrame", "TemplateContent"});
  b.click("#EditorModeButton");
  toolbar(b, 1, "保存模板");
  EXPECT_EQ(takeAlert(b), "成功提示:模板修改成功!");
  EXPECT_TRUE(toolbarShows(b, 1, "导入模板"));
  EXPECT_EQ(markOf(b, "第二首页(改)"), "√") << "an edit keeps the default";

  // The default cannot be deleted; the other one can, and its file stays.
  selectRow(b, "第二首页(改)");
  toolbar(b, 3, "删除模板");
  // Two dialogs follow each other here: the question is accepted first, and only then does the
  // server's rule about the default answer with its refusal.
  EXPECT_NE(takeAlert(b).find("确定要删除选中的模板吗?"), std::string::npos);
  EXPECT_EQ(takeAlert(b), "对不起,默认模板不能删除!");
  EXPECT_EQ(markOf(b, "第二首页(改)"), "√");
  selectRow(b, "网站首页默认模板");
  toolbar(b, 3, "删除模板");
  // Accepts the same question as above; its text has been checked there.
  takeAlert(b);
  b.switchToTop();
  ASSERT_TRUE(loaded(b, kList, "/admin/template/template.asp"));
  EXPECT_EQ(markOf(b, "网站首页默认模板"), "missing");
  // The installed template is gone and the imported one is left, which makes one row of type 0.
  EXPECT_EQ(scalar(server, "SELECT COUNT(*) FROM QW_Template WHERE TemplateType = 0").lng(), 1);
  EXPECT_TRUE(fs::exists(server.siteDir() / "Templates" / "Index.htm"));
  b.switchToTop();
  b.screenshot(shot("template_list_deleted"));
}

// Templates saved through the editor keep their first lines: a doctype, a
// comment, conditional comments, blanks before them. Opened from the list
// and saved untouched, a template's file is the same bytes; edited in the
// design view, it keeps what stands before its <html> element and that tag.
TEST(ConsoleTemplates, SavedThroughTheEditorATemplateKeepsItsFirstLines) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Browser& b = *browser;
  // The common tail of the cases ends in a line break after </html>. An untouched save must keep
  // that break, while the edited case ends at the tag itself.
  const std::string rest = "<head><title>模板</title></head>\r\n<body><p>正文</p></body>\r\n</html>\r\n";
  // Rows are found by name, so the names must differ from each other and from those of the
  // installed templates.
  struct Case {
    std::string name;
    std::string text;
    bool edit;  // make the paragraph bold before the save
  } cases[] = {
      {"首行文档类型", "<!DOCTYPE html>\r\n<html>\r\n" + rest, false},
      {"首行旧文档类型",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
       "<html>\r\n" + rest,
       false},
      {"首行注释", "<!-- 网站首页模板 -->\r\n<!DOCTYPE html>\r\n<html lang=\"zh-CN\">\r\n" + rest, false},
      {"首行条件注释",
       "<!DOCTYPE html>\r\n<!--[if IE]><html class=\"ie\"><![endif]-->\r\n<!--[if !IE]><!--><html><!--<![endif]-->\r\n" +
           rest,
       false},
      {"首行空白", "\r\n\r\n  \t<!DOCTYPE html>\r\n<html>\r\n" + rest, false},
      {"首行编辑后", "\r\n<!DOCTYPE html>\r\n<!-- 模板 -->\r\n<html lang=\"zh\">\r\n" + rest, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string file = "/Templates/first/" + std::to_string(++n) + ".htm";
    fs::create_directories(server.siteDir() / "Templates" / "first");
    // substr(1) drops the leading slash. Joined as it stands, a rooted path would replace the site
    // directory instead of extending it.
    std::ofstream(server.siteDir() / file.substr(1), std::ios::binary) << text::toCp936(c.text);
    auto conn = server.openSiteDb();
    // The row gets the text itself and the file its code page 936 form, so the two copies agree
    // before the editor touches them.
    conn->execute("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
                  "FsoFileName, TemplateContent) VALUES (?, 0, 0, 0, ?, '0', ?)",
                  {Variant(c.name), Variant(file), Variant(c.text)});
    conn->close();
  }
  db::Pool::instance().drain(server.siteConnStr());

  test::Console(b, server).logIn(server.adminUser(), server.adminPassword());
  ASSERT_TRUE(loaded(b, "frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/system/system_left.asp"));
  into(b, {"FrameTop"});
  b.click("td[onclick='Td_Click(this,9);']");
  ASSERT_TRUE(loaded(b, "frames['LeftFrame'].frames['LeftInfoFrame']", "/admin/template/template_left.asp"));
  into(b, {"LeftFrame", "LeftInfoFrame"});
  b.click("span[onclick*=\"ShowChildClass('TemplateLastCommon')\"]");
  b.click("span[onclick*=\"'Template_Main.asp?TemplateType=0'\"]");
  ASSERT_TRUE(loaded(b, "frames['MainFrame']", "/admin/template/template_main.asp"));

  // Counting starts again so that each case meets the file written for it: the first is
  // /Templates/first/1.htm in both loops.
  n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = "/Templates/first/" + std::to_string(++n) + ".htm";
    // A double click on the row opens its edit form, the file's text in the editor.
    selectRow(b, c.name);
    b.execute("var n=arguments[0],s=[].find.call(document.querySelectorAll('span[SelectObjID]'),function(e){"
              "return e.textContent.trim()===n;});s.dispatchEvent(new MouseEvent('dblclick',{bubbles:true}));",
              {c.name});
    ASSERT_TRUE(loaded(b, kForm, "/admin/template/template_add.asp"));
    into(b, {"MainFrame", "AddTemplateFrame", "TemplateContent"});
    // Saving before the text has arrived would store an unfinished document, so the wait asks for
    // design mode and for the body text.
    ASSERT_TRUE(b.waitUntil("(function(){try{return frames['QW_EditArea'].document.designMode==='on'&&"
                            "frames['QW_EditArea'].document.body.innerText.indexOf('正文')>=0;}"
                            "catch(e){return false;}})()"));
    if (c.edit) {
      b.switchToFrame("QW_EditArea");
      b.execute("var p=document.querySelector('p');var r=document.createRange();r.selectNodeContents(p);"
                "var s=getSelection();s.removeAllRanges();s.addRange(r);");
      b.switchToParentFrame();
      b.click("button[data-command=bold]");
    }
    toolbar(b, 1, "保存模板");
    ASSERT_EQ(takeAlert(b), "成功提示:模板修改成功!");
    // The list must be back before the next round selects its row.
    ASSERT_TRUE(loaded(b, "frames['MainFrame']", "/admin/template/template_main.asp"));
    // Read raw and not through readFile, so that the untouched cases are compared in their encoded
    // bytes and decoding cannot hide a difference.
    std::ifstream in(server.siteDir() / file.substr(1), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!c.edit) {
      EXPECT_EQ(bytes.str(), text::toCp936(c.text)) << "byte for byte";
      continue;
    }
    const std::string written = text::fromCp936(bytes.str());
    // The document inside is written anew from the design view: the line
    // break after the start tag, which no document keeps, is gone.
    const std::string head = "\r\n<!DOCTYPE html>\r\n<!-- 模板 -->\r\n<html lang=\"zh\"><head><title>模板</title></head>";
    // rfind from position 0 can match only at the very start, so 0 means that the text begins with
    // head; otherwise the result is npos.
    EXPECT_EQ(written.rfind(head, 0), 0u) << written;
    EXPECT_NE(written.find("<b>正文</b>"), std::string::npos) << written;
    EXPECT_EQ(written.substr(written.size() - 7), "</html>") << written;
  }
  b.switchToTop();
  b.screenshot(shot("template_first_lines"));
}

}  // namespace

namespace {

// The design view of a shipped template (its style sheet linked below the
// site address label) loads the site's style sheet and shows the template
// styled, for a site at the root and in a sub-folder; the saved template
// keeps its label.
TEST(ConsoleTemplates, TheDesignViewShowsTheTemplateInTheSitesStyle) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Browser& b = *browser;
  const std::string stored =
      scalar(server, "SELECT TemplateContent FROM QW_Template WHERE TemplateName = ?", {Variant("网站首页默认模板")}).text();
  // The checks after the save look for this label again, so they mean something only if the
  // installed template has it to begin with.
  ASSERT_NE(stored.find("{$GetSiteUrl}Skin/Style.css"), std::string::npos) << stored;
  test::Console console(b, server);
  console.logIn(server.adminUser(), server.adminPassword());
  // The second round opens what the first one saved, so a label lost at "/" would also spoil the
  // round for "/sub/".
  for (const char* dir : {"/", "/sub/"}) {
    SCOPED_TRACE(dir);
    // The temporary connection handle ends with this statement, before the pool is drained on the
    // next line.
    server.openSiteDb()->execute("UPDATE QW_Config SET InstallDir = ?", {Variant(dir)});
    db::Pool::instance().drain(server.siteConnStr());
    console.section(9);
    into(b, {"LeftFrame", "LeftInfoFrame"});
    b.click("span[onclick*=\"ShowChildClass('TemplateLastCommon')\"]");
    console.click({"LeftFrame", "LeftInfoFrame"}, "span[onclick*=\"'Template_Main.asp?TemplateType=0'\"]");
    selectRow(b, "网站首页默认模板");
    b.execute("var n='网站首页默认模板',s=[].find.call(document.querySelectorAll('span[SelectObjID]'),function(e){"
              "return e.textContent.trim()===n;});s.dispatchEvent(new MouseEvent('dblclick',{bubbles:true}));");
    ASSERT_TRUE(loaded(b, kForm, "/admin/template/template_add.asp"));
    into(b, {"MainFrame", "AddTemplateFrame", "TemplateContent"});
    // The computed colour proves that the style sheet was applied and not merely linked. Until an
    // element of class Top exists the condition is false and the wait goes on.
    ASSERT_TRUE(b.waitUntil("(function(){try{var d=frames['QW_EditArea'].document;return d.designMode==='on'&&"
                            "!!d.querySelector('.Top')&&getComputedStyle(d.querySelector('.Top')).backgroundColor==="
                            "'rgb(31, 78, 140)';}catch(e){return false;}})()"))
        << "the template shows in the site's style";
    b.switchToFrame("QW_EditArea");
    // Resource timings belong to one document, so the script runs inside the edit area. It lists
    // what link elements loaded as pairs of address and status; where no status is reported, 0
    // stands in and fails the check for 200.
    const auto sheets = b.execute(
        "return performance.getEntriesByType('resource').filter(function(e){return e.initiatorType==='link';})"
        ".map(function(e){return [e.name, e.responseStatus||0];});");
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(sheets.empty());
    for (const auto& s : sheets) {
      EXPECT_EQ(s[1].get<int>(), 200) << s[0].get<std::string>();
      // The address must carry the folder: for "/sub/" the text looked for is
      // "/sub/Skin/Style.css".
      EXPECT_NE(s[0].get<std::string>().find(std::string(dir) + "Skin/Style.css"), std::string::npos)
          << s[0].get<std::string>();
    }
    b.switchToTop();
    // dir[1] is the terminating zero for "/" and 's' for "/sub/", so the two rounds write separate
    // pictures.
    b.screenshot(shot(std::string("template_design_view") + (dir[1] ? "_sub" : "")));
    toolbar(b, 1, "保存模板");
    EXPECT_EQ(takeAlert(b), "成功提示:模板修改成功!");
    const std::string saved =
        scalar(server, "SELECT TemplateContent FROM QW_Template WHERE TemplateName = ?", {Variant("网站首页默认模板")})
            .text();
    // The design view needs a real address to load the sheet, but the stored text must have the
    // label back, or the template would stay tied to one install folder.
    EXPECT_NE(saved.find("{$GetSiteUrl}Skin/Style.css"), std::string::npos) << "the label is stored again:\n" << saved;
    EXPECT_EQ(saved.find("data-qw-editor"), std::string::npos) << saved;
    // The opening quote ties the search to the start of an attribute value, where the resolved
    // address would stand in place of the label.
    EXPECT_EQ(saved.find(std::string("\"") + dir + "Skin/Style.css"), std::string::npos) << saved;
    for (const auto& d : console.documents()) EXPECT_LT(d.status, 400) << d.url;
  }
}

}  // namespace
