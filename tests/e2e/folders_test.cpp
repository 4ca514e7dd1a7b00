/*
 * Drives the console's folder forms and its template-file picker in a real browser against a
 * server started for the test, then compares what the pages say with the QW_Class rows and the
 * disk. One long test carries it all: the ID of the top folder made first is the parent in later
 * steps, its sub-folder is edited near the end, and the template IDs inserted at the start are the
 * ones the saves must store. Site reads and writes the database beside the running server, while
 * the free functions act on whichever window and frame the browser stands in. Steps therefore
 * depend on their order and on every frame switch before them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {


// Holds the server by reference, so the server must outlive it. Each call opens its own connection
// instead of keeping one between page actions.
struct Site {
  ServerProcess& server;
  // The result is stored before the connection closes, so f must return a value, not void, and
  // nothing that still needs the connection.
  template <class F>
  auto with(F f) {
    auto conn = server.openSiteDb();
    auto result = f(*conn);
    conn->close();
    db::Pool::instance().drain(server.siteConnStr());
    return result;
  }
  // Gives the first column of the first row, or a default Variant when the query finds no row; a
  // missing record thus shows as a failed comparison in the caller.
  Variant scalar(const std::string& sql, const std::vector<Variant>& params = {}) {
    return with([&](db::Connection& conn) {
      auto rs = conn.query(sql, params);
      Variant v = rs->eof() ? Variant() : rs->field(size_t{0});
      rs->close();
      return v;
    });
  }
  long long exec(const std::string& sql, const std::vector<Variant>& params = {}) {
    return with([&](db::Connection& conn) { return conn.execute(sql, params); });
  }
  std::string classField(const std::string& id, const std::string& column) {
    // A placeholder can stand for a value but not for a column name, so the column is joined into
    // the text and callers pass literals; the ID is bound.
    return scalar("SELECT " + column + " FROM QW_Class WHERE ID = ?", {Variant(id)}).text();
  }
};

// Fills the add form and presses its OK button.
void fillAdd(Browser& b, const std::string& name, const std::string& englishName) {
  b.type("input[name=FolderName]", name);
  b.type("input[name=FolderEname]", englishName);
  // The answer comes as an alert, which is left open here: the caller must take it before going on
  // with the page.
  b.click("input[name=Submit]");
}

// Reads the text before closing the alert. If none appears the result is "", which fails the
// caller's comparison with the expected message. Pass false to press Cancel, as where accepting
// would reopen the form.
std::string takeAlert(Browser& b, bool accept = true) {
  auto text = b.waitForAlert();
  if (!text) return "";
  if (accept)
    b.acceptAlert();
  else
    b.dismissAlert();
  return *text;
}

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The unnamed stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(p, std::ios::binary) << text;
}

// A template in QW_Template for the article channel; its ID.
long addTemplate(Site& site, const std::string& name, int type, bool isDefault) {
  site.exec("INSERT INTO QW_Template (TemplateName, TemplateType, ChannelID, IsDefault) VALUES (?, ?, 1, ?)",
            {Variant(name), Variant(type), Variant(isDefault ? 1 : 0)});
  // The highest ID is the new row's as long as IDs ascend and nothing else inserts a template in
  // between.
  return site.scalar("SELECT MAX(TemplateID) FROM QW_Template").lng();
}

// A user's double click: two clicks, then the double click.
void doubleClick(Browser& b, const std::string& css) {
  // The events bubble so that handlers on enclosing elements get them too. The element must
  // already be there: a null from querySelector would throw in the script.
  b.execute("var e=document.querySelector(arguments[0]);"
            "['click','click','dblclick'].forEach(function(t){e.dispatchEvent(new MouseEvent(t,{bubbles:true}));});",
            {css});
}

// Presses the opener's button and switches into the picker page of the
// dialog window it opens.
void openPicker(Browser& b, const std::string& opener) {
  b.click("#Pick");
  std::string popup;
  // Up to 50 rounds with a pause of 100 ms each, about 5 seconds. Any handle other than the
  // opener's is taken for the picker, so no third window may be open.
  for (int i = 0; i < 50 && popup.empty(); ++i) {
    for (const auto& h : b.windowHandles())
      if (h != opener) popup = h;
    if (popup.empty()) b.waitUntil("false", std::chrono::milliseconds(100));  // a short pause
  }
  // ASSERT macros need a function that returns void, so the picker is handed over as the browser's
  // current frame and not as a result.
  ASSERT_FALSE(popup.empty()) << "the picker opens in its own window";
  b.switchToWindow(popup);
  b.find("iframe");
  // The iframe is given an id so that switchToFrame can address it by name.
  b.execute("document.querySelector('iframe').id='DialogPage';");
  b.switchToFrame("DialogPage");
  b.find("#FolderSelectList");
}

TEST(ConsoleChannelFolders, AddEditRefuseAndPickTemplateFile) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  Site site{server};
  Browser& b = *browser;

  site.exec("DELETE FROM QW_Template");  // the test's own templates instead of those of a new installation
  addTemplate(site, "频道首页", 1, true);
  const long listTemplate = addTemplate(site, "栏目列表", 2, true);
  const long pageTemplate = addTemplate(site, "文章内容", 3, true);
  // A second template of type 3 that is not the default, so a choice stored from the form can be
  // told from the default: the sub-folder takes this one, the top folder keeps pageTemplate.
  const long otherPageTemplate = addTemplate(site, "文章内容二", 3, false);
  test::Console(b, server).logIn(server.adminUser(), server.adminPassword());

  // The folder forms are opened by their addresses: this test is about the
  // forms and their saves; the channel tests (downloads_test) reach the
  // same forms by clicks, from the channel browser's folder button.
  // A top folder through the add form.
  b.navigateFromPage(server.url("/admin/Article/Article_CreateFolder.asp"));
  EXPECT_EQ(b.text("legend"), "创建新频道");
  EXPECT_TRUE(b.exists("input[name=TopFlag][value='1']:checked"));
  EXPECT_NE(b.text("#ShowAS1").find("分类目录/"), std::string::npos) << "the scheme preview shows at load";
  b.type("input[name=FolderDomain]", "http://news.example.com/");
  b.type("input[name=FolderName]", "新闻中心");
  b.type("input[name=FolderEname]", "news");
  b.screenshot(test::screenshotPath("folder_add_top"));
  b.click("input[name=Submit]");
  ASSERT_EQ(takeAlert(b, false), "创建成功,继续创建吗?");
  const std::string top = site.scalar("SELECT ID FROM QW_Class WHERE FolderName = ?", {"新闻中心"}).text();
  ASSERT_EQ(top.size(), 14u);
  EXPECT_EQ(site.classField(top, "TN"), "0");
  EXPECT_EQ(site.classField(top, "TJ"), "1");
  EXPECT_EQ(site.classField(top, "TS"), top + ",");
  EXPECT_EQ(site.classField(top, "Folder"), "news/");
  EXPECT_EQ(site.classField(top, "TopFlag"), "1");
  EXPECT_EQ(site.classField(top, "FolderDomain"), "http://news.example.com/");
  EXPECT_EQ(site.classField(top, "FolderTemplateID"), std::to_string(site.scalar(
      "SELECT TemplateID FROM QW_Template WHERE TemplateType = 1").lng()));
  EXPECT_EQ(site.classField(top, "Creater"), server.adminUser());

  // A sub-folder below it; accepting the prompt reopens the form for the same parent.
  b.navigateFromPage(server.url("/admin/Article/Article_CreateFolder.asp?FolderID=" + top));
  EXPECT_EQ(b.text("legend"), "创建新栏目");
  EXPECT_EQ(b.property("select[name=parentID]", "value"), top);
  EXPECT_FALSE(b.exists("input[name=TopFlag]"));
  EXPECT_EQ(b.property("input[name=tj]", "value"), "2");
  b.execute("var s=document.querySelector('select[name=ArticleTemplateID]');s.value=arguments[0];",
            {std::to_string(otherPageTemplate)});
  // Setting a value by script fires no change event, so one is sent by hand to make the preview
  // follow the new scheme.
  b.execute("var s=document.querySelector('select[name=ArticleFsoType]');s.value='1';"
            "s.dispatchEvent(new Event('change'));");
  EXPECT_NE(b.text("#ShowAS1").find("-"), std::string::npos) << "scheme 1 previews Y/M-D/R";
  b.type("#FolderOrder2", "7");
  b.type("input[name=FolderName]", "国内新闻");
  b.type("input[name=FolderEname]", "china");
  b.screenshot(test::screenshotPath("folder_add_sub"));
  b.click("input[name=Submit]");
  ASSERT_EQ(takeAlert(b), "创建成功,继续创建吗?");
  // The refusals below are typed into this reopened form, so the browser must have arrived there
  // first.
  ASSERT_TRUE(b.waitUntil("location.search.indexOf('FolderID=" + top + "') >= 0")) << b.currentUrl();
  const std::string sub = site.scalar("SELECT ID FROM QW_Class WHERE FolderName = ?", {"国内新闻"}).text();
  ASSERT_EQ(sub.size(), 14u);
  // The row continues its parent's: TJ goes from 1 to 2, TS is the parent's value with this ID and
  // a comma added, and Folder is "news/" followed by "china/".
  EXPECT_EQ(site.classField(sub, "TN"), top);
  EXPECT_EQ(site.classField(sub, "TJ"), "2");
  EXPECT_EQ(site.classField(sub, "TS"), top + "," + sub + ",");
  EXPECT_EQ(site.classField(sub, "Folder"), "news/china/");
  EXPECT_EQ(site.classField(sub, "TopFlag"), "0");
  EXPECT_EQ(site.classField(sub, "FolderDomain"), "http://news.example.com/") << "a sub-folder takes its parent's";
  EXPECT_EQ(site.classField(sub, "FolderTemplateID"), std::to_string(listTemplate));
  EXPECT_EQ(site.classField(sub, "ArticleTemplateID"), std::to_string(otherPageTemplate));
  EXPECT_EQ(site.classField(sub, "ArticleFsoType"), "1");
  EXPECT_EQ(site.classField(sub, "FolderOrder"), "7");
  // Directories come with the first generated page, not with the record.
  EXPECT_FALSE(fs::exists(server.siteDir() / "Article" / "news"));

  // Bad input: the form's own check, then the save's refusals, which lead back to the form.
  b.type("input[name=FolderName]", "坏名字");
  b.type("input[name=FolderEname]", "a/b");
  b.click("input[name=Submit]");
  EXPECT_NE(takeAlert(b).find("栏目的英文名称"), std::string::npos);
  EXPECT_EQ(site.scalar("SELECT COUNT(*) FROM QW_Class").lng(), 2);
  // Here the name repeats and the English name is new; the next attempt turns this round with a
  // new name and "china". Each refusal thus has a single cause.
  fillAdd(b, "国内新闻", "china2");
  ASSERT_EQ(takeAlert(b), "名称已存在,请用其它名称!");
  ASSERT_TRUE(b.waitUntil("location.pathname.indexOf('Article_CreateFolder.asp') >= 0 && "
                          "location.search.indexOf('FolderID=" + top + "') >= 0")) << b.currentUrl();
  b.find("input[name=FolderName]");
  b.screenshot(test::screenshotPath("folder_add_refused"));
  fillAdd(b, "国际新闻", "china");
  EXPECT_EQ(takeAlert(b), "英文名称已存在,请用其它英文名称!");
  b.navigateFromPage(server.url("/admin/Article/Article_CreateFolder.asp"));
  fillAdd(b, "新闻中心", "news2");
  EXPECT_EQ(takeAlert(b), "名称已存在,请用其它名称!");
  // Still the top folder and its sub-folder: none of the four refused attempts left a row.
  EXPECT_EQ(site.scalar("SELECT COUNT(*) FROM QW_Class").lng(), 2);

  // Editing the top folder: a new name and domain, the template left as stored.
  b.navigateFromPage(server.url("/admin/Article/Article_FolderEdit.asp?FolderID=" + top));
  EXPECT_EQ(b.text("legend"), "编辑频道");
  EXPECT_EQ(b.property("input[name=FolderName]", "value"), "新闻中心");
  EXPECT_EQ(b.property("#folder_add", "value"), "news");
  EXPECT_EQ(b.property("select[name=ArticleTemplateID]", "value"), std::to_string(pageTemplate));
  EXPECT_NE(b.text("#ShowAS1").find("分类目录/"), std::string::npos);
  b.type("input[name=FolderName]", "新闻频道");
  b.type("input[name=FolderDomain]", "http://www.example.com/news/");
  b.screenshot(test::screenshotPath("folder_edit_top"));
  b.click("input[name=Submit]");
  ASSERT_EQ(takeAlert(b), "成功提示:\n\n修改目录属性资料成功!");
  EXPECT_EQ(site.classField(top, "FolderName"), "新闻频道");
  EXPECT_EQ(site.classField(top, "ArticleTemplateID"), std::to_string(pageTemplate));
  // The new name changes FolderName alone; the directory stays the one built from the English
  // name.
  EXPECT_EQ(site.classField(top, "Folder"), "news/");
  EXPECT_EQ(site.classField(sub, "FolderDomain"), "http://www.example.com/news/") << "copied to the subtree";

  // Editing the sub-folder to a name its sibling already has.
  b.navigateFromPage(server.url("/admin/Article/Article_CreateFolder.asp?FolderID=" + top));
  // This name was refused earlier because of its English name "china", so it is still free and is
  // now saved with "world".
  fillAdd(b, "国际新闻", "world");
  ASSERT_EQ(takeAlert(b, false), "创建成功,继续创建吗?");
  b.navigateFromPage(server.url("/admin/Article/Article_FolderEdit.asp?FolderID=" + sub));
  EXPECT_EQ(b.text("legend"), "编辑栏目");
  EXPECT_EQ(b.property("select[name=ArticleTemplateID]", "value"), std::to_string(otherPageTemplate));
  b.type("input[name=FolderName]", "国际新闻");
  b.screenshot(test::screenshotPath("folder_edit_sub"));
  b.click("input[name=Submit]");
  EXPECT_EQ(takeAlert(b), "错误提示:\n\n存在相同的名称!");
  EXPECT_EQ(site.classField(sub, "FolderName"), "国内新闻");

  // The template-file picker, opened from a form the way the template pages open it.
  ASSERT_TRUE(fs::is_directory(server.siteDir() / "Templates")) << "a fresh site has its template folder";
  // Four cases for the listing: a plain .html file, an extension in capitals, a .txt file that
  // must be left out, and a sub-folder with an .htm file.
  writeFile(server.siteDir() / "Templates" / "index.html", "<html></html>");
  writeFile(server.siteDir() / "Templates" / "Upper.HTML", "<html></html>");
  writeFile(server.siteDir() / "Templates" / "notes.txt", "x");
  writeFile(server.siteDir() / "Templates" / "list" / "list.htm", "<html></html>");
  // The picker's opener: a form written into a console page of the
  // Dialog folder (the console answers only its own pages' requests, so the
  // dialog's opener must be one).
  b.navigateFromPage(server.url("/admin/Dialog/Preview.asp"));
  // Writing into the open document keeps its address, so "../JS/Common.js" and "Frame.asp" resolve
  // against the Dialog folder.
  b.execute("document.open(); document.write(arguments[0]); document.close();",
            Browser::Json::array({"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
            "<script src=\"../JS/Common.js\"></script></head><body><form name=\"F\">"
            "<input name=\"TemplateFileName\" id=\"TemplateFileName\" size=\"40\">"
            "<input type=\"button\" id=\"Pick\" value=\"...\" onclick=\"OpenThenSetValue("
            "'Frame.asp?FileName=SelectTemplate.asp&PageTitle=pick&CurrPath=/Templates',450,350,window,"
            "document.F.TemplateFileName);\"></form></body></html>"}));
  ASSERT_TRUE(b.waitUntil("typeof OpenThenSetValue === 'function' && !!document.getElementById('Pick')"));
  const std::string opener = b.windowHandle();
  openPicker(b, opener);
  EXPECT_EQ(b.property("#FolderSelectList", "value"), "/Templates");
  b.switchToFrame("FolderList");
  EXPECT_TRUE(b.exists("span[File='index.html']") || b.waitUntil("!!document.querySelector(\"span[File='index.html']\")"));
  EXPECT_TRUE(b.exists("span[File='Upper.HTML']"));
  // This means something only after index.html has been seen: in a list not yet loaded, every file
  // would be absent.
  EXPECT_FALSE(b.exists("span[File='notes.txt']"));
  EXPECT_TRUE(b.exists("span[Path='list']"));
  b.switchToParentFrame();
  // Nothing is selected yet, so OK must answer with a prompt and leave the dialog open for the
  // steps that follow.
  b.click("input[name=Submit]");
  EXPECT_EQ(takeAlert(b), "操作提示:\n\n请先选择模板文件!");
  b.switchToFrame("FolderList");
  b.click("span[File='index.html']");
  EXPECT_EQ(b.attribute("span[File='index.html']", "class").value_or(""), "FolderSelectItem");
  b.screenshot(test::screenshotPath("template_picker"));
  doubleClick(b, "span[Path='list']");
  b.switchToParentFrame();
  ASSERT_TRUE(b.waitUntil("document.getElementById('FolderSelectList').value === '/Templates/list'"));
  b.switchToFrame("FolderList");
  b.click("span[File='list.htm']");
  b.screenshot(test::screenshotPath("template_picker_subfolder"));
  b.switchToParentFrame();
  b.click("input[name=Submit]");
  b.switchToWindow(opener);
  // The field starts empty, so any text in it shows that the pick has arrived.
  ASSERT_TRUE(b.waitUntil("document.getElementById('TemplateFileName').value !== ''"));
  EXPECT_EQ(b.property("#TemplateFileName", "value"), "/Templates/list/list.htm");
  b.screenshot(test::screenshotPath("template_picked"));

  // A double click on a file confirms the dialog at once.
  openPicker(b, opener);
  b.switchToFrame("FolderList");
  b.find("span[File='Upper.HTML']");
  doubleClick(b, "span[File='Upper.HTML']");
  b.switchToWindow(opener);
  // The field still holds the first pick, /Templates/list/list.htm, so waiting for any text would
  // succeed at once; the exact path is awaited instead.
  ASSERT_TRUE(b.waitUntil("document.getElementById('TemplateFileName').value === '/Templates/Upper.HTML'"))
      << b.property("#TemplateFileName", "value");

  // Paths outside the template folder list the template folder.
  b.navigateFromPage(server.url("/admin/Dialog/FolderList.asp?CurrPath=/Templates/../admin"));
  EXPECT_TRUE(b.exists("span[File='index.html']") || b.waitUntil("!!document.querySelector(\"span[File='index.html']\")"));
  EXPECT_EQ(b.execute("return CurrPath;"), "/Templates");

  // Without its folder on disk the listing is the picker's own, empty.
  fs::rename(server.siteDir() / "Templates", server.siteDir() / "Templates.away");
  b.navigateFromPage(server.url("/admin/Dialog/FolderList.asp"));
  EXPECT_EQ(b.text("body").find("The server could not complete this page."), std::string::npos);
  EXPECT_EQ(b.execute("return CurrPath;"), "/Templates");
  EXPECT_FALSE(b.exists("span.FolderItem"));
  b.screenshot(test::screenshotPath("template_picker_no_folder"));
  // The checks since the first rename are EXPECTs, which carry on after a failure, so a failed one
  // does not keep the folder from being put back.
  fs::rename(server.siteDir() / "Templates.away", server.siteDir() / "Templates");
}

}  // namespace
