// The picture channel as an editor works it, by clicks from the console's
// 图片管理 button: folders, a picture group with a thumbnail picked in the
// file picker and three uploaded pictures, the second then its thumbnail, saved with Ctrl+S and 立即发布, the four display
// modes, a search, the preview of its pages, copies of the group and of a
// folder beside itself, deletes, and an editor who may only preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

using Dialogs = std::vector<std::string>;
constexpr Console::Frames kMain{"MainFrame"};
// The hex escape ends at the s because s is no hex digit; a shortcut letter from a to f here would
// be swallowed into the escape. The string is appended to typed text, so the field being typed in
// gets the shortcut.
constexpr const char* kCtrlS = "\xEE\x80\x89s\xEE\x80\x80";  // Control held, "s", released

// The prefix keeps this test's pictures apart from those of other tests: shot("form") asks for
// "picture_form".
fs::path shot(const std::string& name) { return qw::test::screenshotPath("picture_" + name); }

// The picture channel's steps, and a check that nothing failed to load.
class PictureChannel : public qw::test::ChannelConsole {
 public:
  using ChannelConsole::ChannelConsole;
  // Hides the base class's method of the same name and calls it, so a step only names the folder
  // and the one expected question is checked here. A mismatch is recorded without stopping the
  // steps.
  void addFolder(const std::string& name, const std::string& dir) {
    EXPECT_EQ(ChannelConsole::addFolder(name, dir), Dialogs{"创建成功,继续创建吗?"});
  }
  // Every document of the console answered, and no script error.
  void noFaults(const std::string& step) {
    // Redirects pass, since only a status of 400 or more counts as a failure.
    for (const Console::Loaded& d : console().documents())
      EXPECT_TRUE(d.status < 400) << step << ": " << d.url << " answered " << d.status;
    for (const auto& e : b().browserLog()) {
      // Browsers ask for the site icon by themselves, so a missing one says nothing about the
      // console's pages.
      if (e.message.find("favicon.ico") != std::string::npos) continue;
      EXPECT_NE(e.level, "SEVERE") << step << ": " << e.message;
    }
  }
};

// The steps stand in a void function of their own because a failed ASSERT returns from the
// function it is in: it ends the steps, and the test body still finishes normally.
void steps(ServerProcess& server, PictureChannel& p);

TEST(PictureChannelInTheConsole, FoldersAGroupModesSearchPreviewCopiesDeletesAndAViewer) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  auto db = server.openSiteDb();
  db->execute("UPDATE QW_Config SET WebUrl = ?", {qw::Variant(server.url(""))});
  // The channel's templates (a new installation has none: they are
  // imported first); the content template writes one page per picture.
  db->execute("INSERT INTO QW_Template (TemplateID, TemplateName, TemplateType, ChannelID, IsDefault, TemplateFileName, "
              "FsoFileName, TemplateContent) VALUES "
              "(968, '图片频道', 1, 2, 1, '', '0', '<html><body>{$GetSiteName}</body></html>'), "
              "(969, '图片栏目', 2, 2, 1, '', '0', '<html><body>{$GetSiteName}</body></html>'), "
              "(970, '分页图片', 3, 2, 1, '', '0', "
              "'<html><body><h1>{$GetPictureTitle}</h1>{$GetPictureByPage}</body></html>')");
  PictureChannel p(*browser, server);
  // An exception from the driver or the database becomes an ordinary test failure that carries the
  // server's log, which would otherwise be lost with the server.
  try {
    steps(server, p);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what() << "\n" << server.log();
    // A dialog left open would get in the way of the screenshot, so it is accepted first. Anything
    // thrown here is dropped, because the real failure is already recorded.
    try { browser->acceptAlert(); browser->screenshot(shot("failed")); } catch (...) {}
  }
}

// Runs as one long session in which each part builds on the rows, files and open folder left by
// the one before, so parts cannot be reordered or run alone. It expects a started server with the
// channel's templates already in place.
void steps(ServerProcess& server, PictureChannel& p) {
  Console& c = p.console();
  Browser& b = p.b();
  c.logIn(server.adminUser(), server.adminPassword());
  // Puts one file in the channel's upload folder before the picker is opened, so that there is
  // something to pick. An existing folder is no error for create_directories.
  fs::create_directories(server.siteDir() / "UpFiles" / "Picture");
  qw::image::ImageEngine::save(qw::image::ImageEngine::create(120, 90, {200, 180, 60}),
                               (server.siteDir() / "UpFiles" / "Picture" / "cover.jpg").string(),
                               qw::image::Format::Jpeg, 90);
  const qw::test::TempDir pictures;
  std::vector<fs::path> files;
  for (int i = 1; i <= 3; ++i) {
    files.push_back(pictures.path() / ("hill" + std::to_string(i) + ".jpg"));
    // The red value is 60, 120 and 180 for the three files, so their contents differ. The cast is
    // needed because braces do not allow an int variable to narrow to an unsigned char.
    qw::image::ImageEngine::save(qw::image::ImageEngine::create(320, 240, {static_cast<unsigned char>(60 * i), 120, 90}),
                                 files.back().string(), qw::image::Format::Jpeg, 90);
  }

  // 1. 图片管理: the totals; 风景 and below it 山水.
  EXPECT_EQ(c.section(3).dialogs, Dialogs{});
  EXPECT_NE(p.leftPanel().find("频道总数：0个"), std::string::npos) << p.leftPanel();
  p.addFolder("风景", "fengjing");
  const std::string scenery = p.folderId("风景");
  ASSERT_FALSE(scenery.empty());
  // The first folder is opened before the next is added, which is what puts 山水 below it.
  p.open(scenery);
  p.addFolder("山水", "shanshui");
  const std::string hills = p.folderId("山水");
  ASSERT_FALSE(hills.empty());
  // Goes back to the channel's top so the panel is shown afresh. Two folders exist by now but the
  // total reads 1, since 山水 lies below 风景 and is not counted.
  c.section(3);
  EXPECT_NE(p.leftPanel().find("频道总数：1个"), std::string::npos) << p.leftPanel();
  p.noFaults("folders");

  // 2. In 山水: 添加图片, a thumbnail picked, three uploaded pictures (the
  // second then the thumbnail),
  // 立即发布, Ctrl+S, 继续添加: no.
  p.open(scenery);
  p.open(hills);
  c.toolbarButton(1);  // 添加图片
  ASSERT_EQ(c.path("frames['MainFrame']"), "/admin/picture/picture_add.asp");
  // The thumbnail picked in the file picker from the channel's upload folder.
  const std::string picker = c.intoWindow(c.click(kMain, "input[name=PhotoButton]"));
  b.switchToFrame("FolderList");
  ASSERT_TRUE(b.waitUntil("!!document.querySelector(\"span[File='cover.jpg']\")"));
  EXPECT_EQ(c.doubleClickIn(picker, {"FolderList"}, "span[File='cover.jpg']").closed, Dialogs{picker})
      << "a double click picks the file and closes the picker";
  // The picker's window is gone after the double click, so the driver has to be pointed back at
  // the form's frame before the field can be read.
  c.in(kMain);
  ASSERT_TRUE(b.waitUntil("document.PictureForm.PhotoUrl.value == '/UpFiles/Picture/cover.jpg'"))
      << b.property("input[name=PhotoUrl]", "value");
  b.click("#TPSC");  // 上传图片
  b.switchToFrame("UpPhotoFrame");
  // The form is first told to offer three file fields; File1 to File3 are filled only after that.
  b.type("input[name=UpFileNum]", "3");
  b.click("input[name=Submit42]");
  for (int i = 0; i < 3; ++i) b.chooseFile("input[name=File" + std::to_string(i + 1) + "]", files[i]);
  // Names the second picture as the one the thumbnail comes from. The checks below rely on this
  // when they compare the thumbnail with options[1].
  b.execute("document.UpFileForm.DefaultUrl.value='2';");
  EXPECT_EQ(b.property("#AddWaterFlag", "checked"), true);
  c.act([&] { b.click("#BtnSubmit"); });
  c.in(kMain);
  ASSERT_TRUE(b.waitUntil("document.PictureForm.PicUrl.options.length == 3")) << "the receiver fills the list";
  // The upload is expected to have replaced the picked cover.jpg in this field, so the value is
  // read only after the list has been filled.
  const std::string thumb = b.property("input[name=PhotoUrl]", "value").get<std::string>();
  const std::string second = b.execute("return document.PictureForm.PicUrl.options[1].value;").get<std::string>();
  // Checks that the thumbnail's name, without its extension, begins with the second picture's.
  // With made-up names, "/p/12_s.jpg" becomes "/p/12_s", is cut to the 5 characters of "/p/12",
  // and equals the stem of "/p/12.jpg".
  EXPECT_EQ(thumb.substr(0, thumb.rfind('.')).substr(0, second.rfind('.')), second.substr(0, second.rfind('.')))
      << thumb << " is made from " << second;
  b.click("input[name=MakeHtml]");
  b.switchToTop();
  b.screenshot(shot("form"));
  c.in(kMain);
  // Cancel answers the closing question with no, so the main frame returns to the list, as the
  // path check further down expects. The question is the last dialog, and earlier ones may precede
  // it.
  Console::Outcome saved = c.act([&] { b.type("input[name=title]", std::string("山水风光") + kCtrlS); },
                                 Console::Confirm::Cancel);
  ASSERT_FALSE(saved.dialogs.empty());
  EXPECT_EQ(saved.dialogs.back(), "成功提示:\n\n添加图片完成,继续添加图片吗?");
  const std::string picId = p.sql("SELECT PicID FROM QW_Photo WHERE Title = '山水风光'");
  ASSERT_FALSE(picId.empty()) << saved.dialogs[0];
  EXPECT_EQ(p.sql("SELECT PhotoUrl FROM QW_Photo"), thumb);
  const std::string urls = p.sql("SELECT PicUrls FROM QW_Photo");
  EXPECT_EQ(std::count(urls.begin(), urls.end(), '|'), 3 + 2 * 3) << urls;  // 3 "name|address", 2 "|||"
  // The bar before the address ends the picture's name and the three after it start the next
  // entry, so the second picture is stored with another one following it.
  EXPECT_NE(urls.find("|" + second + "|||"), std::string::npos) << urls;
  EXPECT_EQ(p.sql("SELECT RefreshTF FROM QW_Photo"), "1") << saved.dialogs[0];
  const std::string fname = p.sql("SELECT Fname FROM QW_Photo");
  const fs::path dir = server.siteDir() / "Picture" / "fengjing" / "shanshui";
  // Splits the page name to derive those of the further pages: "a.html" gives "a" and ".html", so
  // pictures two and three are "a_2.html" and "a_3.html", while the first keeps the plain name.
  const std::string base = fname.substr(0, fname.rfind('.')), ext = fname.substr(fname.rfind('.'));
  EXPECT_TRUE(fs::exists(dir / fname)) << dir / fname;
  EXPECT_TRUE(fs::exists(dir / (base + "_2" + ext)));
  EXPECT_TRUE(fs::exists(dir / (base + "_3" + ext)));
  EXPECT_EQ(c.path("frames['MainFrame']"), "/admin/picture/picture_main.asp");
  EXPECT_EQ(p.entries("PictureID"), 1);
  p.noFaults("save");

  // 3. The four display modes; the group found by 搜索助理.
  for (int mode = 1; mode <= 4; ++mode) {
    c.in(kMain);
    // Setting selectedIndex from a script fires no event, so the change event is sent by hand. The
    // index starts at 0 and the modes at 1: mode 3 is index 2.
    c.act([&] {
      b.execute("var s=document.querySelector('select[name=DisplayModeSelect]');s.selectedIndex=" +
                std::to_string(mode - 1) + ";s.dispatchEvent(new Event('change'));");
    });
    c.in(kMain);
    EXPECT_EQ(b.execute("return DisplayMode;"), std::to_string(mode));
    EXPECT_EQ(p.entries("PictureID"), 1);
    b.switchToTop();
    b.screenshot(shot("mode_" + std::to_string(mode)));
  }
  c.click(kMain, "input[name=Submit]");  // 搜索助理
  c.in({"LeftFrame"});
  b.type("#SearchKeyWord", "风光");
  c.click({"LeftFrame"}, "#SearchForm input[type=submit]");
  c.in(kMain);
  EXPECT_NE(b.pageSource().find("标题中含有"), std::string::npos);
  EXPECT_EQ(p.entries("PictureID"), 1);
  b.switchToTop();
  b.screenshot(shot("search"));
  c.click({"LeftFrame"}, "#SearchClose");
  p.noFaults("modes and search");

  // 4. A double click previews the group's first page.
  c.section(3);
  p.open(scenery);
  p.open(hills);
  Console::Outcome preview = c.doubleClick(kMain, "[PictureID='" + picId + "']");
  ASSERT_EQ(preview.windows.size(), 1u) << (preview.dialogs.empty() ? "" : preview.dialogs[0]);
  c.enter(preview.windows[0], {});
  EXPECT_NE(b.currentUrl().find("/Picture/fengjing/shanshui/" + fname), std::string::npos) << b.currentUrl();
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete'"));
  EXPECT_NE(b.pageSource().find("山水风光"), std::string::npos) << b.pageSource().substr(0, 2000);
  b.screenshot(shot("preview"));
  c.closeWindows(preview);

  // 5. Two copies of the group beside it, 山水 copied into 风景 beside
  // itself, a group and the folder copy deleted.
  for (int i = 0; i < 2; ++i) {
    p.menu("[PictureID='" + picId + "']", "复制");
    p.menu("[PictureID='" + picId + "']", "粘贴");
  }
  EXPECT_EQ(p.sql("SELECT COUNT(*) FROM QW_Photo WHERE Title = '复制 山水风光'"), "1");
  EXPECT_EQ(p.sql("SELECT COUNT(*) FROM QW_Photo WHERE Title = '复制(1) 山水风光'"), "1");
  EXPECT_EQ(p.entries("PictureID"), 3);
  c.click(kMain, "input[value='回上一级']");
  p.menu("[FolderID='" + hills + "']", "复制");
  // The menu is opened on the page's body and not on a folder, so the paste goes into the open
  // folder 风景 and the copy lands beside 山水.
  c.rightClick(kMain, "body");
  c.in(kMain);
  auto paste = b.findByText("div", "粘贴");
  ASSERT_TRUE(paste.has_value());
  c.act([&] { b.click(*paste); });
  const std::string copied = p.sql("SELECT ID FROM QW_Class WHERE FolderName = '复制 山水'");
  ASSERT_FALSE(copied.empty());
  // The directory shanshui is taken under fengjing, so the copy gets the suffix _1. It brings
  // along all three groups, the original and its two copies.
  EXPECT_EQ(p.sql("SELECT Folder FROM QW_Class WHERE ID = '" + copied + "'"), "fengjing/shanshui_1/");
  EXPECT_EQ(p.sql("SELECT COUNT(*) FROM QW_Photo WHERE Tid = '" + copied + "'"), "3");
  p.open(hills);
  const std::string copy = p.sql("SELECT PicID FROM QW_Photo WHERE Title = '复制 山水风光'");
  c.click(kMain, "[PictureID='" + picId + "']");
  Console::Outcome deleted = c.toolbarButton(3, Console::Confirm::Ok);  // 删除图片
  EXPECT_EQ(deleted.dialogs, Dialogs{"确定删除选中的图片吗?"});
  EXPECT_EQ(p.entries("PictureID"), 2);
  EXPECT_FALSE(fs::exists(dir / fname));
  EXPECT_FALSE(fs::exists(dir / (base + "_2" + ext)));
  // The table holds five groups at this point, two here and three in the copied folder; the
  // panel's figure matches the open folder's two.
  EXPECT_NE(p.leftPanel().find("图片总数：2组"), std::string::npos) << p.leftPanel();
  c.click(kMain, "input[value='回上一级']");
  c.click(kMain, "[FolderID='" + copied + "']");
  deleted = c.click(kMain, "input[name=channeldel]", Console::Confirm::Ok);
  EXPECT_EQ(deleted.dialogs, Dialogs{"删除栏目将同时删除它的下级栏目和其中的图片,确定删除吗?"});
  EXPECT_EQ(p.sql("SELECT COUNT(*) FROM QW_Class WHERE ID = '" + copied + "'"), "0");
  // Deleting the folder takes its three groups with it: five less three leaves two. The directory
  // checked next is the original's, which must survive its copy's removal.
  EXPECT_EQ(p.sql("SELECT COUNT(*) FROM QW_Photo"), "2");
  EXPECT_TRUE(fs::exists(dir));
  b.switchToTop();
  b.screenshot(shot("after_deletes"));
  p.noFaults("copies and deletes");

  // 6. An editor holding the channel by codes, with QWP10015 alone besides
  // his two folders: adding is refused, the preview works.
  c.addGroup("图片浏览", "只能预览图片");
  // The list holds the single right and the ids of both folders, parent included, because the
  // editor has to pass through 风景 to reach 山水. The callback picks the channel's access level on
  // the same form.
  c.setGroupRights("图片浏览", {"QWP10015", scenery, hills},
                   [&] { b.click("input[name=PicturePower][value='2']"); });
  c.addAdministrator("图片浏览", "viewer", "Viewer-2026", "看图员");
  c.logOut();
  c.logIn("viewer", "Viewer-2026");
  c.section(3);
  p.open(scenery);
  p.open(hills);
  EXPECT_EQ(p.entries("PictureID"), 2);
  Console::Outcome refused = c.toolbarButton(1);  // 添加图片
  ASSERT_FALSE(refused.dialogs.empty());
  EXPECT_NE(refused.dialogs[0].find("权限"), std::string::npos) << refused.dialogs[0];
  // The dialog alone would not prove the refusal, so the row count is checked too.
  EXPECT_EQ(p.sql("SELECT COUNT(*) FROM QW_Photo"), "2");
  c.section(3);
  p.open(scenery);
  p.open(hills);
  // The group in picId was deleted above, so the preview needs one that still exists. The ordering
  // makes the choice definite, and only the directory of its address is checked afterwards.
  const std::string other = p.sql("SELECT PicID FROM QW_Photo WHERE Tid = '" + hills + "' ORDER BY ID LIMIT 1");
  preview = c.doubleClick(kMain, "[PictureID='" + other + "']");
  ASSERT_EQ(preview.windows.size(), 1u) << (preview.dialogs.empty() ? "" : preview.dialogs[0]);
  c.enter(preview.windows[0], {});
  EXPECT_NE(b.currentUrl().find("/Picture/fengjing/shanshui/"), std::string::npos) << b.currentUrl();
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete'"));
  b.screenshot(shot("viewer_preview"));
  c.closeWindows(preview);
  p.noFaults("viewer");
  (void)copy;
}

}  // namespace
