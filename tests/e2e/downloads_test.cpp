// The download channel as an editor works it, by clicks from the console's
// 下载管理 button: the channel's settings and a mirror server, folders, a
// download with an uploaded picture and file published in mirror mode, its
// preview, the keyword, origin and author lists, a copy and the deletes;
// then an editor without the mirror right.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <string>
#include <vector>

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ServerProcess.h"

using qw::test::Browser;
using qw::test::ChannelConsole;
using qw::test::Console;
using qw::test::LoopbackHttpServer;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};
constexpr Console::Frames kLeft{"LeftFrame", "LeftInfoFrame"};
constexpr int kDownloads = 4;  // the top bar's 下载管理

// The prefix sets this test's pictures apart by name: shot("form") asks for download_form.
fs::path shot(const std::string& name) { return qw::test::screenshotPath("download_" + name); }

// Declared here because the test calls it from inside a try block and the body follows below. It
// returns void since the ASSERT macros leave the function they stand in with a plain return; a
// failed one goes back to the test without passing through the catch.
void steps(Browser& b, ServerProcess& server, ChannelConsole& p, LoopbackHttpServer& mirror);

TEST(DownloadChannelInTheConsole, SettingsMirrorFoldersADownloadPreviewDictionariesCopyDelete) {
  std::string why;
  auto browser = Browser::launch(why);
  // With no browser to drive, the test is skipped with the reason, before a server is started.
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  server.openSiteDb()->execute("UPDATE QW_Config SET WebUrl = ?", {qw::Variant(server.url(""))});
  // A new installation has no templates of the download channel: the
  // administrator's import of them, as rows.
  for (const auto& [id, name, type, body] :
       {std::tuple{200, "下载频道模板", 1, "<html><body>{$GetSiteName}</body></html>"},
        std::tuple{201, "下载栏目模板", 2, "<html><body>{$GetSiteName}</body></html>"},
        std::tuple{202, "下载内容模板", 3,
                   "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>"
                   "<body><h1>{$GetDownTitle}</h1>{$GetDownPhoto}<div id=\"mirrors\">{$GetDownAddress}</div>"
                   "</body></html>"}})
    server.openSiteDb()->execute(
        "INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
        "FsoFileName, TemplateContent) VALUES (?, ?, ?, 3, 1, '', '0', ?)",
        {qw::Variant(id), qw::Variant(name), qw::Variant(type), qw::Variant(body)});
  // Declared in the test itself, so the mirror keeps answering until steps has returned; the
  // preview fetches both the logo and the file from it.
  LoopbackHttpServer mirror;
  const qw::test::TempDir logoDir;
  const fs::path logoFile = logoDir.path() / "logo.png";
  // The width of 40 is checked again in step 3, where the preview waits for an image with
  // naturalWidth 40. Change both together.
  qw::image::ImageEngine::save(qw::image::ImageEngine::create(40, 20, {200, 30, 30}), logoFile.string(),
                               qw::image::Format::Png);
  std::string logo;
  {
    // Binary mode keeps the PNG bytes as they are on every platform.
    std::ifstream in(logoFile, std::ios::binary);
    logo.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The bytes are captured by value, so the answer depends neither on the local string nor on the
  // file in logoDir.
  mirror.on("/logo.png", [logo](const LoopbackHttpServer::Req&) {
    return LoopbackHttpServer::Resp{200, {{"Content-Type", "image/png"}}, logo};
  });
  // Served as plain text despite its name, so the browser shows it in the window and step 3 can
  // read the words from the page body.
  mirror.on("/soft/a.zip", [](const LoopbackHttpServer::Req&) {
    return LoopbackHttpServer::Resp::text("the mirrored file", "text/plain");
  });
  ChannelConsole p(*browser, server);
  // An exception from a browser command would otherwise end the test with little to go on. Here it
  // becomes one failure carrying the browser's log and the server's.
  try {
    steps(*browser, server, p, mirror);
  } catch (const std::exception& e) {
    std::string log;
    // Reading the log can fail too, for example when the browser is gone. That error is dropped so
    // that the first one still gets reported.
    try { for (const auto& entry : browser->browserLog()) log += entry.message + "\n"; } catch (...) {}
    ADD_FAILURE() << e.what() << "\n" << log << server.log();
    // An open alert blocks other browser commands, so it is accepted before the picture is taken.
    // The failure is already recorded by now, so errors here are ignored.
    try { browser->acceptAlert(); browser->screenshot(shot("failed")); } catch (...) {}
  }
}

// The steps form one chain and can't be reordered freely: the category and width of step 1 are
// used in steps 2 and 3, and the folder ids, downId and page of step 2 are needed up to step 5.
void steps(Browser& b, ServerProcess& server, ChannelConsole& p, LoopbackHttpServer& mirror) {
  Console& c = p.console();
  // Values come back as text, which is why numbers are compared as strings such as "300".
  auto sql = [&](const std::string& q) { return server.siteScalar(q); };
  c.logIn(server.adminUser(), server.adminPassword());
  const qw::test::TempDir files;
  // At 640 the picture is wider than the 300 set in step 1, so a width of 300 in the preview can't
  // be its own size.
  const fs::path picture = files.path() / "shot.jpg";
  qw::image::ImageEngine::save(qw::image::ImageEngine::create(640, 480, {30, 120, 70}), picture.string(),
                               qw::image::Format::Jpeg, 90);
  // The content is a few plain characters; the test checks only that the upload adds an entry to
  // the list DownUrl.
  const fs::path archive = files.path() / "tool.zip";
  { std::ofstream(archive) << "PK archive"; }

  // 1. 下载管理; 下载参数设置: a category, width 300, 显示图标.
  c.section(kDownloads);
  c.menu("下载参数设置");
  c.in(kMain);
  // Adds a line to the categories already there instead of replacing them. Step 2 picks the same
  // text from the form's list, so the two must match.
  b.execute("var t=document.DownParamForm.DownLb;t.value=t.value+'\\r\\n绿色软件';");
  b.execute("var w=document.DownParamForm.Width;w.value='';");
  b.type("input[name=Width]", "300");
  b.click("input[name=ShowServerFlag][value='1']");
  // Toolbar buttons are counted from 1, and the number means whatever the toolbar shows at that
  // moment: here it saves, in a list it adds.
  Console::Outcome saved = c.toolbarButton(1);  // 保存设置
  EXPECT_EQ(saved.dialogs, Dialogs{"下载参数修改成功!"});
  EXPECT_EQ(sql("SELECT Width FROM QW_DownParam"), "300");
  EXPECT_EQ(sql("SELECT ShowServerFlag FROM QW_DownParam"), "1");
  EXPECT_NE(sql("SELECT DownLB FROM QW_DownParam").find("绿色软件"), std::string::npos);
  //    镜像服务器管理: 上海镜像 at the loopback server, with a logo.
  c.menu("镜像服务器管理");
  c.toolbarButton(1);  // 添服务器
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/download/down_serveradd.asp");
  c.in(kMain);
  b.type("input[name=ServerName]", "上海镜像");
  // The address ends in a slash because the item stores only the rest: this address plus
  // soft/a.zip gives the link that step 3 looks for.
  b.type("input[name=ServerUrl]", mirror.url("/"));
  b.type("input[name=ServerLogo]", mirror.url("/logo.png"));
  // Cancel answers the question about adding another with no, which brings back the list whose
  // buttons are checked next.
  saved = c.toolbarButton(1, Console::Confirm::Cancel);  // 确定增加; 继续添加: no
  EXPECT_EQ(saved.dialogs, Dialogs{"增加服务器成功!继续添加吗?"});
  EXPECT_EQ(c.toolbar(), (std::vector<std::string>{"添服务器", "改服务器", "删服务器"})) << "the list's own buttons";
  EXPECT_TRUE(c.panelCommands().empty()) << "the channel's commands are dimmed over the list";
  c.in(kMain);
  EXPECT_NE(b.pageSource().find("上海镜像"), std::string::npos);
  b.switchToTop();
  b.screenshot(shot("mirrors"));

  // 2. 软件 and below it 工具.
  c.section(kDownloads);
  EXPECT_EQ(p.addFolder("软件", "soft"), Dialogs{"创建成功,继续创建吗?"});
  // Rows are selected by id, so the id is looked up by the folder's name. An empty id means the
  // folder wasn't created and nothing after it could work.
  const std::string soft = p.folderId("软件");
  ASSERT_FALSE(soft.empty());
  // The parent must be open when 工具 is added, since new folders go into the open one. The page's
  // path soft/tools confirms the nesting later.
  p.open(soft);
  EXPECT_EQ(p.addFolder("工具", "tools"), Dialogs{"创建成功,继续创建吗?"});
  const std::string tools = p.folderId("工具");
  ASSERT_FALSE(tools.empty());
  p.open(tools);

  //    添加下载: its picture (同时生成缩略图), its file, the category, platforms,
  //    镜像服务器方式 with soft/a.zip, 立即发布.
  c.toolbarButton(1);  // 添加下载
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/download/down_add.asp");
  c.in(kMain);
  b.type("input[name=title]", "下载工具");
  b.type("input[name=DownVerSion]", "2.0");
  // The upload form has a frame of its own inside MainFrame, so the test goes into it and
  // afterwards returns to fill in the main form.
  b.switchToFrame("UpPhotoFrame");
  // The box must be ticked when the form opens, as the test submits it untouched.
  EXPECT_EQ(b.property("input[name=DefaultUrl]", "checked"), true);
  b.chooseFile("input[name=File1]", picture);
  c.act([&] { b.click("#BtnSubmit"); });
  c.in(kMain);
  // The upload's answer fills this field by script, so reading it at once could give an empty
  // value.
  ASSERT_TRUE(b.waitUntil("document.DownForm.BigPhoto.value.indexOf('.jpg') > 0")) << "the receiver fills BigPhoto";
  const std::string bigPhoto = b.property("input[name=BigPhoto]", "value").get<std::string>();
  b.execute("var s=document.DownForm.DownLB;for(var i=0;i<s.options.length;i++)if(s.options[i].value=='绿色软件')"
            "s.selectedIndex=i;");
  // Emptied first so that the result comes from the two clicks alone: WinXP, then a slash and
  // Linux.
  b.execute("document.DownForm.DownPT.value='';");
  b.click("a[href=\"javascript:SetDownPT('WinXP');\"]");
  b.click("a[href=\"javascript:SetDownPT('Linux');\"]");
  EXPECT_EQ(b.property("input[name=DownPT]", "value"), "WinXP/Linux");
  b.click("#TPSC");  // the tab 下载地址
  b.switchToFrame("UpFileFrame");
  b.chooseFile("input[name=File1]", archive);
  c.act([&] { b.click("#BtnSubmit"); });
  c.in(kMain);
  ASSERT_TRUE(b.waitUntil("document.DownForm.DownUrl.options.length == 1")) << "the receiver adds the file";
  b.click("input[name=FlagUrl][value='1']");
  b.type("input[name=ServerUrls]", "soft/a.zip");
  b.click("#GJXX");  // 高级选项
  // The same word is added to the keyword list in step 4, where this item must be counted under
  // it.
  b.type("input[name=KeyWords]", "工具");
  b.click("input[name=MakeHtml]");
  b.switchToTop();
  b.screenshot(shot("form"));
  saved = c.toolbarButton(1, Console::Confirm::Cancel);  // 保存下载; 继续添加: no
  // Guards the uses of back() and [0] below. Saving may raise more than one alert; the last one is
  // the question about adding another.
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加下载完成,继续添加下载吗?");
  const std::string downId = sql("SELECT DownID FROM QW_DownLoad WHERE Title = '下载工具'");
  ASSERT_FALSE(downId.empty());
  // These queries need no WHERE because the table holds a single row until step 5 makes a copy. In
  // mirror mode DownUrls keeps just the typed path, without the uploaded archive.
  EXPECT_EQ(sql("SELECT DownUrls FROM QW_DownLoad"), "soft/a.zip");
  EXPECT_EQ(sql("SELECT FlagUrl FROM QW_DownLoad"), "1");
  EXPECT_EQ(sql("SELECT DownLB FROM QW_DownLoad"), "绿色软件");
  EXPECT_EQ(sql("SELECT DownPT FROM QW_DownLoad"), "WinXP/Linux");
  EXPECT_EQ(sql("SELECT BigPhoto FROM QW_DownLoad"), bigPhoto);
  EXPECT_EQ(sql("SELECT RefreshTF FROM QW_DownLoad"), "1") << saved.dialogs[0];
  const std::string fname = sql("SELECT Fname FROM QW_DownLoad");
  // The path follows the folders' English names, then the file name stored in the row. Step 5
  // checks that this same file is gone.
  const fs::path page = server.siteDir() / "DownLoad" / "soft" / "tools" / fname;
  EXPECT_TRUE(fs::exists(page)) << page;

  // 3. The preview: the large picture 300 wide, the mirror shown by its logo, leading to the file.
  c.in(kMain);
  Console::Outcome preview = c.doubleClick(kMain, "[DownID='" + downId + "']");
  ASSERT_EQ(preview.windows.size(), 1u) << (preview.dialogs.empty() ? "" : preview.dialogs[0]);
  c.enter(preview.windows[0], {});
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete'"));
  EXPECT_NE(b.currentUrl().find("/DownLoad/soft/tools/"), std::string::npos) << b.currentUrl();
  // The image is found by the part after the last slash, so any address in front of it is
  // accepted. A missing image gives an empty string instead of a script error.
  EXPECT_EQ(b.execute("var i=document.querySelector('img[src*=\"" + bigPhoto.substr(bigPhoto.rfind('/') + 1) +
                      "\"]');return i?i.getAttribute('width'):'';"),
            "300");
  // Only single quotes are used inside the selector, because it is placed in double-quoted script
  // strings below.
  const std::string link = "a[href='" + mirror.url("/soft/a.zip") + "'] img[src='" + mirror.url("/logo.png") + "']";
  EXPECT_EQ(b.execute("return document.querySelectorAll(\"" + link + "\").length;"), 1) << b.pageSource().substr(0, 4000);
  // naturalWidth is 0 until the image has loaded, so 40 shows that the logo really arrived.
  EXPECT_TRUE(b.waitUntil("(function(){var i=document.querySelector(\"" + link + "\");return i&&i.naturalWidth==40;})()"))
      << "the logo comes from the mirror";
  b.screenshot(shot("preview"));
  b.click(link);
  ASSERT_TRUE(b.waitUntil("document.body && document.body.innerText.indexOf('the mirrored file') >= 0"));
  c.closeWindows(preview);

  // 4. The keyword list counts the item; an origin and an author added and
  //    deleted; the picture channel's origin list shows its own rows only.
  c.section(kDownloads);
  c.menu("关键字管理");
  c.toolbarButton(1);  // 增关键字
  c.in(kMain);
  b.type("input[name=KeyWordText]", "工具");
  saved = c.toolbarButton(1, Console::Confirm::Cancel);
  EXPECT_EQ(saved.dialogs, Dialogs{"关键字增加成功,继续添加吗?"});
  c.in(kMain);
  // The cell after the name must read 1, for the one download saved with this keyword.
  EXPECT_NE(b.pageSource().find(" 工具</span></td><td align=\"center\">1</td>"), std::string::npos) << b.pageSource();
  // Both lists store their rows in QW_Origin and use the same field name, so one loop serves for
  // both.
  for (const auto& [entry, field, name] : {std::tuple{"来源管理", "OriginName", "下载之家"},
                                           std::tuple{"作者/开发商管理", "OriginName", "某软件公司"}}) {
    SCOPED_TRACE(entry);
    c.menu(entry);
    c.toolbarButton(1);
    c.in(kMain);
    b.type(std::string("input[name=") + field + "]", name);
    saved = c.toolbarButton(1, Console::Confirm::Cancel);
    ASSERT_FALSE(saved.dialogs.empty());
    c.in(kMain);
    ASSERT_NE(b.pageSource().find(name), std::string::npos);
    const std::string id = sql(std::string("SELECT ID FROM QW_Origin WHERE OriginName = '") + name + "'");
    // The two lists mark their rows with different attributes, so the selector names both and
    // matches whichever is present.
    c.click(kMain, "[OriginID='" + id + "'],[AuthorID='" + id + "']");
    Console::Outcome removed = c.toolbarButton(3, Console::Confirm::Ok);
    ASSERT_FALSE(removed.dialogs.empty());
    EXPECT_EQ(sql(std::string("SELECT COUNT(*) FROM QW_Origin WHERE OriginName = '") + name + "'"), "0");
  }
  // The two rows differ in ChannelID but share OriginType 0, so the channel alone can keep them
  // apart in the list.
  server.openSiteDb()->execute(
      "INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType, AddDate) VALUES ('p1', '图片来源', 2, 0, ?)",
      {qw::Now()});
  server.openSiteDb()->execute(
      "INSERT INTO QW_Origin (ID, OriginName, ChannelID, OriginType, AddDate) VALUES ('d1', '下载来源', 3, 0, ?)",
      {qw::Now()});
  // Sections are counted along the top bar and are not channel ids: pictures are section 3 but
  // ChannelID 2, downloads section 4 but ChannelID 3.
  c.section(3);  // 图片管理
  c.menu("来源管理");
  c.in(kMain);
  // Finding this row first shows that the list has loaded, which gives the absence checked next
  // its meaning.
  EXPECT_NE(b.pageSource().find("图片来源"), std::string::npos);
  EXPECT_EQ(b.pageSource().find("下载来源"), std::string::npos);

  // 5. A copy into its own folder, then the item (its page goes) and the folder deleted.
  c.section(kDownloads);
  p.open(soft);
  p.open(tools);
  p.menu("[DownID='" + downId + "']", "复制");
  // Pasted in the folder it was copied from, so the copy lands beside the original and is told
  // apart by the 复制 in its title.
  p.menu("[DownID='" + downId + "']", "粘贴");
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_DownLoad WHERE Title = '复制 下载工具'"), "1");
  c.click(kMain, "[DownID='" + downId + "']");
  Console::Outcome deleted = c.toolbarButton(3, Console::Confirm::Ok);  // 删除下载
  ASSERT_FALSE(deleted.dialogs.empty());
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_DownLoad WHERE DownID = '" + downId + "'"), "0");
  EXPECT_FALSE(fs::exists(page));
  // A folder is deleted from its parent's list, so the view goes up from 工具 to 软件 first.
  c.click(kMain, "input[value='回上一级']");
  c.click(kMain, "[FolderID='" + tools + "']");
  deleted = c.click(kMain, "input[name=channeldel]", Console::Confirm::Ok);
  ASSERT_FALSE(deleted.dialogs.empty());
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_Class WHERE ID = '" + tools + "'"), "0");
  // The copy was still in 工具, so a count of 0 shows that deleting the folder removes the items in
  // it.
  EXPECT_EQ(sql("SELECT COUNT(*) FROM QW_DownLoad"), "0");
  EXPECT_FALSE(fs::exists(server.siteDir() / "DownLoad" / "soft" / "tools"));
  b.switchToTop();
  b.screenshot(shot("after_deletes"));

  // 6. An editor without QWD20004: the mirror entry is grey, its address refused.
  auto db = server.openSiteDb();
  db->execute("INSERT INTO QW_AdminGroup (GroupName, PowerList, ArticlePower, PicturePower, DownLoadPower, SuperTF) "
              "VALUES ('下载组', 'QWD10001,QWD20000,QWD20001', 0, 0, 2, 0)");
  // The stored password is copied from the administrator's row, so the new editor logs in with the
  // same password and the test needn't know how it is stored.
  db->execute("INSERT INTO QW_Admin (UserName, GroupID, PassWord, SuperTF) SELECT 'downer', g.GroupID, a.PassWord, 0 "
              "FROM QW_AdminGroup g, QW_Admin a WHERE g.GroupName = '下载组' AND a.UserName = ?",
              {qw::Variant(server.adminUser())});
  c.logOut();
  c.logIn("downer", server.adminPassword());
  c.section(kDownloads);
  const std::vector<std::string> entries = c.menuEntries();
  // An entry this editor may use must be there, so that a menu that failed to load can't pass for
  // a refusal.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "下载参数设置"), entries.end());
  EXPECT_EQ(std::find(entries.begin(), entries.end(), "镜像服务器管理"), entries.end()) << "grey, no click";
  b.switchToTop();
  b.screenshot(shot("editor"));
  EXPECT_FALSE(c.hasSection(5)) << "the closed shop stays grey for an editor of the download channel";
  // The mirror list's address, as a link in the console's main frame
  // would open it (the console answers only its own pages' requests).
  c.in({"MainFrame"});
  Console::Outcome refused = c.act([&] {
    b.execute("location.href = arguments[0];", Browser::Json::array({server.url("/admin/DownLoad/Down_ServerMain.asp")}));
  });
  ASSERT_FALSE(refused.dialogs.empty());
  EXPECT_NE(refused.dialogs[0].find("你没有此项操作的权限"), std::string::npos) << refused.dialogs[0];
}

}  // namespace
