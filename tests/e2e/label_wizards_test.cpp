// The picture, download and special-topic label wizards in a real browser:
// each wizard opened from the label manager's wizard menu in a label
// folder, composed and saved by clicks, reopened with its values; the
// stored labels put into templates and the pages generated in process
// through QW_Common.Refresh on the served site (the picture and download
// consoles come with their own channels), then opened in Chromium.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "cms/LabelDispatch.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/PageHarness.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SiteFixture.h"
#include "tests/support/TestSupport.h"

using namespace qw;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;

namespace {

// save() compares the whole list of dialogs with this text, so a changed wording, a missing dialog
// or a second one all fail the save.
constexpr const char* kSaved = "成功提示:\n\n添加标签成功,继续添加标签吗?";

// Two sides share one site here. The browser works the served site through server_ and console_,
// while harness_ runs components in this process on the same site directory and database, so a
// page generated in process is a file the server can then deliver. Most helpers also move the
// browser to another window or frame, so the order of calls in a test matters.
class LabelWizardsInTheConsole : public ::testing::Test {
 protected:
  // The browser is tried first, so a machine without one skips before a server is started. The
  // server must be running before harness_ and console_ are made, since they need its site
  // directory and its login page.
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    harness_ = std::make_unique<test::PageHarness>(server_.siteDir());
    auto& app = harness_->application().values();
    // The in-process application gets the served site's own connection string, so both sides read
    // and write the same rows. DataBaseType has to agree with it: 1 for PostgreSQL, 0 otherwise.
    app.set("ConnStr", Variant(server_.siteConnStr()));
    app.set("DataBaseType", Variant(server_.postgres() ? 1 : 0));
    console_ = std::make_unique<Console>(*browser_, server_);
    console_->logIn(server_.adminUser(), server_.adminPassword());
    // openLabelFolder() and openWizard() look for the ID LF1 literally, so this row has to exist
    // before either is called.
    exec("INSERT INTO QW_LabelFolder (ID, FolderName, Description, ParentID, TS, FolderType, OrderID) "
         "VALUES ('LF1', '向导标签', '', '0', 'LF1,', 0, 1)");
  }
  void TearDown() override {
    // GoogleTest runs TearDown even when SetUp skipped or failed. harness_ is then still null, and
    // there is no site connection to drain.
    if (harness_) db::Pool::instance().drain(server_.siteConnStr());
  }

  Browser& b() { return *browser_; }
  Console& c() { return *console_; }
  // The body is wrapped in a function so that it may hold several statements and a try block; it
  // must therefore say return, or the condition stays undefined and the wait runs out.
  bool until(const std::string& body, std::chrono::milliseconds wait = std::chrono::seconds(8)) {
    return b().waitUntil("(function(){" + body + "})()", wait);
  }
  // Returns the first column of the first row as text. No row gives an empty string, so a missing
  // row and an empty value look the same to the caller.
  std::string scalar(const std::string& sql, const std::vector<Variant>& params = {}) {
    auto conn = server_.openSiteDb();
    auto rs = conn->query(sql, params);
    std::string v = rs->eof() ? "" : rs->field(size_t{0}).text();
    rs->close();
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
    return v;
  }
  void exec(const std::string& sql, const std::vector<Variant>& params = {}) {
    auto conn = server_.openSiteDb();
    conn->execute(sql, params);
    conn->close();
    db::Pool::instance().drain(server_.siteConnStr());
  }
  // Only entries of level SEVERE count, and those naming the favicon are passed over. ADD_FAILURE
  // does not stop the test, so each remaining error is reported and the steps go on.
  void noScriptErrors() {
    for (const auto& e : b().browserLog())
      if (e.level == "SEVERE" && e.message.find("favicon") == std::string::npos) ADD_FAILURE() << e.message;
  }
  // Takes the bare name as typed in the wizard; the table keeps it wrapped, so 专题列表 is looked up
  // as {LB_专题列表}.
  std::string content(const std::string& name) {
    return scalar("SELECT LabelContent FROM QW_Label WHERE LabelName = ?", {Variant("{LB_" + name + "}")});
  }
  // Counts arguments as commas plus one, so empty ones count too: "(3,,left)" has two commas and
  // gives 3. This holds only while no argument contains a comma itself.
  static size_t values(const std::string& label) { return std::count(label.begin(), label.end(), ',') + 1; }

  // 模板管理 (top bar), the label folder opened by a double click.
  void openLabelFolder() {
    // The ASSERT macros return from this function alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    b().switchToTop();
    b().switchToFrame("FrameTop");
    c().act([&] { b().click("td[onclick='Td_Click(this,9);']"); });
    // Reading the frame while it is being replaced can throw; the catch turns that into "not yet"
    // and the wait tries again.
    ASSERT_TRUE(until("try { return !!top.frames['MainFrame'].document.querySelector(\"span[FolderID='LF1']\"); }"
                      " catch (e) { return false; }"));
    c().doubleClick({"MainFrame"}, "span[FolderID='LF1']");
    b().switchToTop();
    // The page shown before the double click is also complete, so readyState alone would pass too
    // early. The page's FolderID variable tells the opened folder from the one left behind.
    ASSERT_TRUE(until("try { var d=top.frames['MainFrame']; return d.FolderID==='LF1' && "
                      "d.document.readyState==='complete'; } catch (e) { return false; }"));
  }
  // The wizard menu (新建标签 in the folder), then its link to `function`;
  // the browser stands in the wizard. Returns the dialog's window.
  std::string openWizard(const std::string& function) {
    // Opens the menu in a new window and follows one link inside it, so the menu's window becomes
    // the wizard's window.
    auto menu = c().toolbarButton(1);
    EXPECT_EQ(menu.windows.size(), 1u);
    // The function returns a value, so it can't use ASSERT. If no window opened, at(0) throws and
    // the test ends there instead of reading past an empty list.
    const std::string window = menu.windows.at(0);
    c().enter(window, {"LabelFrameMain"});
    // The href must start with the wizard's name and carry FolderID=LF1, which also checks that
    // the menu passes on the folder it was opened in.
    c().clickIn(window, {"LabelFrameMain"}, "a[href^='" + function + ".asp?FolderID=LF1']");
    // The click loads another page into the frame, so the frame is entered again before anything
    // is read from it.
    c().enter(window, {"LabelFrameMain"});
    // Both sides are lowered because the link's spelling, such as GetPictureList.asp, may reach
    // the address bar in mixed case.
    EXPECT_TRUE(until("return location.pathname.toLowerCase()==='/admin/template/label/" + text::asciiLower(function) +
                      ".asp' && document.readyState==='complete';"))
        << function;
    return window;
  }
  // 确定 in the wizard, declining another label; the stored text.
  std::string save(const std::string& window, const std::string& name) {
    // Cancel answers no to the question about adding another label. The result is then read from
    // the database, not from the page, so it is what was really stored.
    auto saved = c().clickIn(window, {"LabelFrameMain"}, "#SubmitBtn", Console::Confirm::Cancel);
    EXPECT_EQ(saved.dialogs, (std::vector<std::string>{kSaved})) << name;
    // The browser was left in the wizard's window, so it is moved to the first window and its top
    // frame before the next step.
    b().switchToWindow(c().browser().windowHandles().front());
    c().in({});
    return content(name);
  }
  // A double click on the stored label in the folder's list; the browser
  // stands in its wizard.
  Console::Outcome reopen(const std::string& name, const std::string& function) {
    // The list marks its rows by ID, not by name, so the ID is fetched first and then used to find
    // the span.
    const std::string id = scalar("SELECT ID FROM QW_Label WHERE LabelName = ?", {Variant("{LB_" + name + "}")});
    // The list is reloaded because it may have been drawn before the label was saved; the wait
    // below then looks for this label's own row.
    c().act([&] {
      b().switchToTop();
      b().execute("frames['MainFrame'].location.reload();");
    });
    EXPECT_TRUE(until("try { return !!top.frames['MainFrame'].document.querySelector(\"span[LabelID='" + id +
                      "']\"); } catch (e) { return false; }"))
        << name;
    auto opened = c().doubleClick({"MainFrame"}, "span[LabelID='" + id + "']");
    EXPECT_EQ(opened.windows.size(), 1u);
    c().enter(opened.windows.at(0), {"LabelFrameMain"});
    EXPECT_TRUE(until("return location.pathname.toLowerCase()==='/admin/template/label/" + text::asciiLower(function) +
                      ".asp' && document.readyState==='complete';"));
    // The outcome goes back to the caller, who needs its dialogs for checks and its windows for
    // closeWindows().
    return opened;
  }
  // One generation request: `build` gets the request's Refresh component.
  template <class F>
  void generate(F&& build) {
    // Each call gets a fresh context. The component is created from that context's Server and used
    // before endRequest(), and the response is finished last.
    auto ctx = harness_->makeContext();
    Variant refresh(ctx->Server().CreateObject("QW_Common.Refresh"));
    build(refresh);
    ctx->endRequest();
    ctx->Response().finish();
  }
  std::string shownText() { return b().execute("return document.body.innerText;").get<std::string>(); }

  // Members are destroyed in reverse order. console_ was built on *browser_ and server_, so it
  // must stay declared after both, and the server outlives the browser.
  qw::test::SiteFixture registrar_;  // makes the built modules' classes creatable here
  ServerProcess server_;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<test::PageHarness> harness_;
};

// Goes through the whole path twice over: wizard to stored label for each entry of the menu, then
// stored label to template to generated page for a picture group and a download folder.
TEST_F(LabelWizardsInTheConsole, EveryPictureAndDownloadWizardSavesItsCountAndTheListsShow) {
  // P1 lies in channel 2 and the D folders in channel 3. D11 is a child of D1, with TS 'D1,D11,'
  // and depth 2, so that D1's page has a subfolder to show.
  exec("INSERT INTO QW_Class (ID, FolderName, Folder, TN, TS, TJ, ChannelID, FolderOrder) VALUES "
       "('P1', '山水', 'shanshui/', '0', 'P1,', 1, 2, 1), ('D1', '软件', 'soft/', '0', 'D1,', 1, 3, 1), "
       "('D11', '工具', 'soft/tools/', 'D1', 'D1,D11,', 2, 3, 2)");
  ASSERT_NO_FATAL_FAILURE(openLabelFolder());

  std::vector<std::string> wizards;
  {
    auto menu = c().toolbarButton(1);
    ASSERT_EQ(menu.windows.size(), 1u);
    c().enter(menu.windows[0], {"LabelFrameMain"});
    // Each link is cut at ".asp", so "GetPictureList.asp?FolderID=LF1" becomes "GetPictureList",
    // the name used for the page, the label and the lookup in labelFunction().
    for (const auto& link : b().execute("return Array.from(document.querySelectorAll('fieldset:nth-of-type(3) "
                                        "a[href]')).map(function(a){return a.getAttribute('href').split('.asp')[0];});"))
      wizards.push_back(link.get<std::string>());
    c().closeWindows(menu);
  }
  // The order counts as well as the names. A wizard added to this part of the menu stops the test
  // here until the list is extended.
  ASSERT_EQ(wizards, (std::vector<std::string>{"GetPictureList", "GetLastPictureList", "GetCirPictureList",
                                                "GetCorrelativePicture", "GetStripPicture", "GetSlidePicture",
                                                "GetMarqueePicture", "GetDownLoadList", "GetLastDownLoadList",
                                                "GetCirDownLoadList", "GetCorrelativeDownLoad"}));

  for (const std::string& w : wizards) {
    SCOPED_TRACE(w);
    const std::string window = openWizard(w);
    noScriptErrors();
    b().screenshot(test::screenshotPath("label_wizards_new_" + w));
    // The label name is built from the wizard's name, so later steps can form each tag again from
    // the wizards list alone.
    b().type("#LabelName", "标签" + w);
    if (w == "GetPictureList") {
      // The defaults of a new picture list.
      EXPECT_EQ(b().execute("var s=document.myform.ClassList; return s.options[s.selectedIndex].text;"), "- 不指定栏目 -");
      EXPECT_EQ(b().property("#PicWidth", "value"), "130");
      EXPECT_EQ(b().property("#PicHeight", "value"), "90");
      EXPECT_EQ(b().property("#PicStyle", "value"), "1");
      // 山水, style 3, text navigation "·" and the more link "更多".
      b().execute("var f=document.myform; f.ClassList.value='P1'; f.ClassList.onchange();"
                  "f.PicStyle.value='3'; f.PicStyle.onchange();");
      b().type("#TxtNavi", "·");
      b().type("#MoreLinkWord", "更多");
      EXPECT_NE(b().text("#ViewStylePicArea").find("③"), std::string::npos);
      // A value that would break the label is refused, by its field's name.
      b().execute("document.myform.TitleCss.value='a,b';");
      // A comma inside a value would shift the arguments after it, since the label is a plain
      // comma-separated list. The message has to name the field, 标题样式.
      auto refused = c().clickIn(window, {"LabelFrameMain"}, "#SubmitBtn");
      EXPECT_EQ(refused.dialogs, (std::vector<std::string>{"错误提示:\n\n标题样式中不能含有逗号(,)、{、}、$或双引号!"}));
      c().enter(window, {"LabelFrameMain"});
      // The field is emptied again, otherwise the save below would be refused for the same reason.
      b().execute("document.myform.TitleCss.value='';");
    }
    const std::string label = save(window, "标签" + w);
    ASSERT_TRUE(label.starts_with("{$" + w + "(")) << label;
    // Fatal on purpose, because the next line dereferences the result.
    ASSERT_NE(cms::labelFunction(w), nullptr);
    // The wizard and the label's declared parameters must agree in number. The picture list below
    // has 19 commas, so 20 values, with empty ones included.
    EXPECT_EQ(values(label), cms::labelFunction(w)->params.size()) << label;
    EXPECT_EQ(scalar("SELECT FolderID FROM QW_Label WHERE LabelName = ?", {Variant("{LB_标签" + w + "}")}), "LF1");
    if (w == "GetPictureList") {
      // The choices made above show up in place: P1 first, style 3 as the seventh value, 更多 as the
      // thirteenth and "·" as the seventeenth.
      EXPECT_EQ(label, "{$GetPictureList(P1,true,130,90,,0,3,50,30,10,ID Desc,0,更多,5,,0,·,,0,left)}");
      EXPECT_EQ(scalar("SELECT LabelFlag FROM QW_Label WHERE LabelName = '{LB_标签GetPictureList}'"), "1");
    }
    if (w == "GetCorrelativeDownLoad") {
      EXPECT_TRUE(label.starts_with("{$GetCorrelativeDownLoad(3,10,20,30,1,")) << label;
    }
    if (w == "GetCirDownLoadList") {
      EXPECT_EQ(scalar("SELECT LabelFlag FROM QW_Label WHERE LabelName = ?", {Variant("{LB_标签" + w + "}")}), "1");
    }
  }

  // The picture list reopened (a double click in the list): every field as chosen.
  auto reopened = reopen("标签GetPictureList", "GetPictureList");
  // Edit shows that the double click opened the stored label and not a blank form for a new one.
  EXPECT_EQ(b().property("#Action", "value"), "Edit");
  EXPECT_EQ(b().property("#LabelName", "value"), "标签GetPictureList");
  EXPECT_EQ(b().property("#ClassList", "value"), "P1");
  EXPECT_EQ(b().property("#PicStyle", "value"), "3");
  EXPECT_EQ(b().property("#TxtNavi", "value"), "·");
  EXPECT_EQ(b().property("#MoreLinkWord", "value"), "更多");
  // The test never set this number: the default 10 was stored with the label and has to come back
  // from it.
  EXPECT_EQ(b().property("#PicPictureNumber", "value"), "10");
  EXPECT_NE(b().text("#ViewStylePicArea").find("③"), std::string::npos);
  noScriptErrors();
  b().screenshot(test::screenshotPath("label_wizards_reopened_GetPictureList"));
  c().closeWindows(reopened);

  // The lists on generated pages: a picture group's page with the picture
  // list and the related pictures (and every label saved above, each of
  // which expands); a download folder's page with its boxes.
  std::string all;
  // Joining every tag puts all the saved labels on one page, so the searches for "{$" and "{LB_"
  // further down cover each wizard.
  for (const std::string& w : wizards) all += "{LB_标签" + w + "}";
  // The IDs tie these rows to what follows: the picture groups name template 970, and folder D1 is
  // given 971.
  exec("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateFileName, TemplateContent, TemplateType, ChannelID) "
       "VALUES (970, '图片内容', '', ?, 3, 2), (971, '下载栏目', '', ?, 2, 3)",
       {Variant("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>"
                "<h1>{$GetPictureTitle}</h1><div id=\"list\">{LB_标签GetPictureList}</div>"
                "<div id=\"related\">{LB_标签GetCorrelativePicture}</div><div id=\"all\">" + all + "</div></body></html>"),
        Variant("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>"
                "<div id=\"boxes\">{LB_标签GetCirDownLoadList}</div></body></html>")});
  // Keywords are split by "|". g2 shares 山 with g1 and 水 with g3, while g1 and g3 share nothing,
  // so g2's related list must match on either word to show both.
  const char* groups[][3] = {{"g1", "黄山云海", "山|云"}, {"g2", "桂林山水", "山|水"}, {"g3", "漓江竹筏", "水"}};
  for (auto& g : groups)
    exec("INSERT INTO QW_Photo (PicID, Tid, Title, PicUrls, PhotoUrl, Fname, TemplateID, Verific, KeyWords) "
         "VALUES (?, 'P1', ?, '图|/Skin/Default/nopic.gif', '/Skin/Default/nopic.gif', ?, 970, 1, ?)",
         {Variant(g[0]), Variant(g[1]), Variant(std::string(g[0]) + ".html"), Variant(g[2])});
  exec("UPDATE QW_Class SET FolderTemplateID = 971 WHERE ID = 'D1'");
  // The download sits in the child folder D11, not in D1, so it appears on D1's page only if the
  // boxes reach into the subfolders.
  exec("INSERT INTO QW_DownLoad (DownID, Tid, Title, DownVersion, Fname, TemplateID, Verific, FlagUrl, DownUrls) "
       "VALUES ('x1', 'D11', '压缩工具', '2.0', 'x1.html', 0, 1, 0, '本地下载|/files/tool.zip')");
  generate([&](Variant& refresh) {
    // conn is declared before the recordsets and so is destroyed after them; they stay usable for
    // the whole of both calls.
    auto conn = server_.openSiteDb();
    Variant group(conn->query("SELECT * FROM QW_Photo WHERE PicID = 'g2'"));
    call(refresh, "RefreshPictureContent", group);
    Variant folder(conn->query("SELECT * FROM QW_Class WHERE ID = 'D1'"));
    call(refresh, "RefreshDownLoadFolder", folder);
  });

  b().navigate(server_.url("/Picture/shanshui/g2.html"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  // The two areas are read separately because the page's heading and picture list also contain
  // g2's title; searching the whole page could not show that the related list leaves it out.
  const std::string list = b().text("#list"), related = b().text("#related");
  for (auto& g : groups) EXPECT_NE(list.find(g[1]), std::string::npos) << list;
  EXPECT_NE(list.find("更多"), std::string::npos) << list;
  EXPECT_NE(related.find("黄山云海"), std::string::npos) << related;
  EXPECT_NE(related.find("漓江竹筏"), std::string::npos) << related;
  EXPECT_EQ(related.find("桂林山水"), std::string::npos) << "not the group itself";
  EXPECT_EQ(shownText().find("标签参数溢出！"), std::string::npos);
  // The page source is searched rather than the visible text, so a tag left inside an attribute or
  // a script is found too.
  EXPECT_EQ(b().pageSource().find("{$"), std::string::npos) << "every label expanded";
  EXPECT_EQ(b().pageSource().find("{LB_"), std::string::npos);
  noScriptErrors();
  b().screenshot(test::screenshotPath("label_wizards_picture_page"));

  b().navigate(server_.url("/DownLoad/soft/index.html"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  const std::string boxes = b().text("#boxes");
  EXPECT_NE(boxes.find("工具"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("压缩工具"), std::string::npos) << boxes;
  EXPECT_EQ(shownText().find("标签参数溢出！"), std::string::npos);
  b().screenshot(test::screenshotPath("label_wizards_download_folder"));
}

// The label is written straight into the table, so its style argument can hold text that is not a
// style number. Opening it must treat that text as data and fall back to style 1.
TEST_F(LabelWizardsInTheConsole, AStoredPictureStyleThatWouldRunCodeOpensAsStyleOne) {
  // The seventh argument is "1);alert(1);//". It contains no comma, so the label still has its 20
  // values and the others keep their places.
  exec("INSERT INTO QW_Label (ID, LabelName, Description, LabelContent, LabelFlag, FolderID, LabelType, OrderID) "
       "VALUES ('2026000000000001', '{LB_坏样式}', '', ?, 1, 'LF1', 0, 1)",
       {Variant("{$GetPictureList(0,true,130,90,,0,1);alert(1);//,50,30,10,ID Desc,0,,5,,0,,,0,left)}")});
  ASSERT_NO_FATAL_FAILURE(openLabelFolder());
  auto opened = reopen("坏样式", "GetPictureList");
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(opened.dialogs.empty()) << opened.dialogs.front();
  EXPECT_FALSE(b().alertText().has_value());
  EXPECT_EQ(b().property("#PicStyle", "value"), "1");
  // The call stands without an argument, so nothing from the stored style reaches the script and
  // its own default draws the preview.
  EXPECT_NE(b().pageSource().find("SelectPicStyle();"), std::string::npos);
  EXPECT_NE(b().text("#ViewStylePicArea").find("①"), std::string::npos) << "the script's default style";
  noScriptErrors();
  b().screenshot(test::screenshotPath("label_wizards_bad_style"));
  c().closeWindows(opened);
}

TEST_F(LabelWizardsInTheConsole, TopicLabelsAreComposedReopenedAndListTheTopicsArticles) {
  exec("INSERT INTO QW_Class (ID, FolderName, Folder, TN, TS, TJ, ChannelID, FolderOrder) VALUES "
       "('A1', '新闻', 'news/', '0', 'A1,', 1, 1, 1)");
  exec("INSERT INTO QW_Special (ID, ChannelID, FolderID, SpecialName, SpecialEName, TemplateID, FsoSpecialIndex) "
       "VALUES ('T1', 1, 'A1', '春节特辑', 'spring2026', 106, 'index.html')");
  // Articles 1 to 5 belong to topic T1; the sixth has SpecialID "0" and serves to show that
  // articles outside the topic stay off its page.
  for (int i = 1; i <= 6; ++i)
    exec("INSERT INTO QW_Article (NewsID, Tid, Title, ArticleContent, Fname, Verific, SpecialID) "
         "VALUES (?, 'A1', ?, '正文', ?, 1, ?)",
         {Variant("n" + std::to_string(i)), Variant("春节新闻" + std::to_string(i)),
          Variant("n" + std::to_string(i) + ".html"), Variant(i <= 5 ? "T1" : "0")});
  ASSERT_NO_FATAL_FAILURE(openLabelFolder());

  // 专题文章列表 for the topic, 5 articles.
  std::string window = openWizard("GetSpecialArticleList");
  noScriptErrors();
  EXPECT_EQ(b().execute("var s=document.myform.SpecialList; return s.options[s.selectedIndex].text;"), "- 不指定专题 -");
  b().execute("var s=document.myform.SpecialList; s.value='T1'; s.onchange();");
  b().execute("document.myform.ArticleListNumber.value='';");
  b().type("#ArticleListNumber2", "5");
  b().type("#MoreLinkWord", "更多专题");
  b().type("#LabelName", "专题列表");
  b().screenshot(test::screenshotPath("label_wizards_topic_list_new"));
  std::string label = save(window, "专题列表");
  // The chosen topic is the first value and the typed 5 the fourth. The two empty values at the
  // end still count, which makes 18 with 17 commas.
  EXPECT_EQ(label, "{$GetSpecialArticleList(T1,false,,5,20,30,ID Desc,1,false,0,,0,更多专题,,0,left,,)}");
  EXPECT_EQ(values(label), 18u);

  auto reopened = reopen("专题列表", "GetSpecialArticleList");
  EXPECT_EQ(b().property("#SpecialList", "value"), "T1");
  EXPECT_EQ(b().property("#ArticleListNumber2", "value"), "5");
  EXPECT_EQ(b().property("#MoreLinkWord", "value"), "更多专题");
  // An empty display means no inline style hides the row; the label for the current topic below
  // must give "none" at the same place.
  EXPECT_EQ(b().execute("return document.getElementById('MoreLinkArea').style.display;"), "");
  noScriptErrors();
  b().screenshot(test::screenshotPath("label_wizards_topic_list_reopened"));
  c().closeWindows(reopened);

  // One for the topic being published (当前专题): the more-link row hides, also when reopened.
  window = openWizard("GetSpecialArticleList");
  // The value -1 stands for the topic being published, and it is stored as such, so reopening must
  // hide the row again without a change event from the user.
  b().execute("var s=document.myform.SpecialList; s.value='-1'; s.onchange();");
  EXPECT_EQ(b().execute("return document.getElementById('MoreLinkArea').style.display;"), "none");
  b().type("#LabelName", "当前专题列表");
  label = save(window, "当前专题列表");
  EXPECT_TRUE(label.starts_with("{$GetSpecialArticleList(-1,")) << label;
  reopened = reopen("当前专题列表", "GetSpecialArticleList");
  EXPECT_EQ(b().property("#SpecialList", "value"), "-1");
  EXPECT_EQ(b().execute("return document.getElementById('MoreLinkArea').style.display;"), "none");
  b().screenshot(test::screenshotPath("label_wizards_topic_current_reopened"));
  c().closeWindows(reopened);

  // 分页显示专题文章, 3 a page, put into the default topic-page template; the topic published.
  window = openWizard("GetLastSpecialArticle");
  noScriptErrors();
  b().execute("document.myform.PerPageNumber.value='';");
  b().type("#PerPageNumber2", "3");
  b().type("#LabelName", "专题分页");
  label = save(window, "专题分页");
  EXPECT_EQ(label, "{$GetLastSpecialArticle(3,20,true,,30,ID Desc,0,,,0,left,,)}");
  EXPECT_EQ(scalar("SELECT LabelFlag FROM QW_Label WHERE LabelName = '{LB_专题分页}'"), "1");
  // This is an UPDATE, so it relies on template 106 being in the site's database already. T1 was
  // inserted with TemplateID 106, which is how its page comes to use this content.
  exec("UPDATE QW_Template SET TemplateFileName = '', TemplateContent = ? WHERE TemplateID = 106",
       {Variant("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head><body>"
                "<div id=\"articles\">{LB_专题分页}</div></body></html>")});
  generate([&](Variant& refresh) {
    auto conn = server_.openSiteDb();
    Variant topic(conn->query("SELECT * FROM QW_Special WHERE ID = 'T1'"));
    call(refresh, "RefreshSpecials", topic);
  });
  // The address names only the directory, so the server has to answer with index.html, the file
  // name given in T1's row.
  b().navigate(server_.url("/Special/spring2026/"));
  ASSERT_TRUE(b().waitUntil("document.readyState==='complete'"));
  const std::string shown = b().text("#articles");
  // The label sorts by ID Desc with three articles a page, so the first page holds articles 5, 4
  // and 3, and 2 and 1 fall to the second.
  EXPECT_NE(shown.find("春节新闻5"), std::string::npos) << shown;
  EXPECT_NE(shown.find("春节新闻3"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("春节新闻2"), std::string::npos) << "on the second page: " << shown;
  EXPECT_EQ(shown.find("春节新闻6"), std::string::npos) << "not in the topic";
  EXPECT_EQ(shownText().find("标签参数溢出！"), std::string::npos);
  b().screenshot(test::screenshotPath("label_wizards_topic_page"));
}

}  // namespace
