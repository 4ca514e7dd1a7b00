// The file picker as a person uses it: from the thumbnail settings, a new
// folder, three pictures uploaded with the watermark, the list and the
// previews, a rename, a delete, a refused delete of a channel's folder, a
// pick that fills the settings' picture field; then an editor without the
// article channel's upload right, who may browse and pick but not change.
//
// The checks of what the thumbnail and watermark worker made (the mark at
// the bottom right, the thumbnail 200 pixels wide) run when the
// installation's registry lists "QW_Common.Thumb"; until then the test
// checks that the receiver stored the pictures and named the missing worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::image::ImageEngine;
using qw::image::Rgb;
using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

fs::path shot(const std::string& name) { return test::buildDir() / "e2e" / (name + ".png"); }

constexpr const char* kNoUploadRight = "系统设定此模块不允许上传文件或你没有上传文件的权限";
const Rgb kSea{30, 70, 120};

std::string scalar(ServerProcess& server, const std::string& sql, const std::vector<Variant>& params = {}) {
  auto conn = server.openSiteDb();
  auto rs = conn->query(sql, params);
  std::string v = rs->eof() ? std::string() : rs->field(size_t{0}).text();
  rs->close();
  conn->close();
  db::Pool::instance().drain(server.siteConnStr());
  return v;
}

void exec(ServerProcess& server, const std::string& sql, const std::vector<Variant>& params = {}) {
  auto conn = server.openSiteDb();
  conn->execute(sql, params);
  conn->close();
  db::Pool::instance().drain(server.siteConnStr());
}

// The thumbnail and watermark worker is registered in this installation.
bool workerRegistered(ServerProcess& server) {
  std::ifstream in(server.home() / "registry");
  std::stringstream s;
  s << in.rdbuf();
  return s.str().find("QW_Common.Thumb\t") != std::string::npos;
}

// A dark picture with a light disc in its middle: its corners are plain, so
// a mark there shows.
void makePicture(const fs::path& p, int w, int h) {
  auto pic = ImageEngine::create(w, h, kSea);
  image::TextStyle style{"", h / 4, true, {250, 220, 60}};
  pic = ImageEngine::drawText(pic, w / 3, h / 3, "海", style);
  ImageEngine::save(pic, p.string(), image::Format::Jpeg, 90);
}

// Near-white pixels in the rectangle (the mark's text is white).
int lightPixels(const image::Picture& pic, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      Rgb c = ImageEngine::pixel(pic, x, y);
      if (c.r > 180 && c.g > 180 && c.b > 180) ++n;
    }
  return n;
}

std::string takeAlert(Browser& b, bool accept = true) {
  auto text = b.waitForAlert();
  if (!text) return "";
  accept ? b.acceptAlert() : b.dismissAlert();
  return *text;
}

// Clicks the context menu's entry captioned `caption` after a right click
// on `css` in the list of the picker `window`; the browser then stands in
// the list, where the entry's dialogs show.
void menuEntry(Console& c, const std::string& window, const std::string& css, const std::string& caption) {
  Browser& b = c.browser();
  c.rightClickIn(window, {"FolderList"}, css);
  c.enter(window, {"FolderList"});
  auto found = b.execute(
      "var d=document.querySelectorAll('#FolderMenu div');"
      "for (var i=0;i<d.length;i++) if (d[i].textContent===arguments[0]) { d[i].id='MenuEntry'; return true; }"
      "return false;",
      Browser::Json::array({caption}));
  ASSERT_EQ(found, true) << caption;
  b.click("#MenuEntry");
}

// Marks the current frame's page, so that a wait can tell its successor from it.
void markPage(Browser& b) { b.execute("document.documentElement.setAttribute('data-old','1');"); }
void waitForNewPage(Browser& b) {
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete' && !document.documentElement.hasAttribute('data-old')"));
}

void waitForList(Browser& b, const std::string& currPath) {
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete' && typeof CurrPath!=='undefined' && CurrPath===" +
                          Browser::Json(currPath).dump()))
      << currPath;
}

// The pictures stored in a folder by naming rule 4, and their thumbnails.
std::vector<std::string> stored(const fs::path& folder, bool thumbs) {
  std::vector<std::string> names;
  const std::regex picture(thumbs ? R"(\d{14}(_\d+)?_s\.jpg)" : R"(\d{14}(_\d+)?\.jpg)");
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), picture)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FilePickerE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    browser_ = Browser::launch(why);
    if (!browser_) GTEST_SKIP() << why;
    ASSERT_TRUE(server_.start()) << server_.log();
    console_ = std::make_unique<Console>(*browser_, server_);
    worker_ = workerRegistered(server_);
    // The article channel's folder, as its first upload makes it.
    fs::create_directories(server_.siteDir() / "UpFiles" / "Article");
    makePicture(server_.siteDir() / "UpFiles" / "Article" / "cover.jpg", 320, 240);
    makePicture(pictures_.path() / "sea.jpg", 800, 600);
    makePicture(pictures_.path() / "bay.jpg", 640, 480);
    makePicture(pictures_.path() / "cliff.jpg", 1000, 750);
  }

  void inFrame(const char* name) {
    browser_->switchToTop();
    browser_->switchToFrame(name);
  }
  // Saves through the toolbar; the settings page then stands anew in MainFrame.
  void saveSettings() {
    inFrame("MainFrame");
    markPage(*browser_);
    inFrame("BottomFrame");
    ASSERT_TRUE(browser_->waitUntil("!!document.getElementById('Button1')"));
    browser_->click("#Button1");
    EXPECT_EQ(takeAlert(*browser_), "缩略图选项设置成功!");
    inFrame("MainFrame");
    waitForNewPage(*browser_);
  }

  std::unique_ptr<Browser> browser_;
  ServerProcess server_;
  std::unique_ptr<Console> console_;
  test::TempDir pictures_;
  bool worker_ = false;
};

TEST_F(FilePickerE2E, ThumbnailSettingsPickerUploadsManagesAndPicks) {
  Browser& b = *browser_;
  Console& c = *console_;
  const fs::path folder = server_.siteDir() / "UpFiles" / "2026";
  c.logIn(server_.adminUser(), server_.adminPassword());

  // 1. The thumbnail settings: component 1, width 200, the text mark at the bottom right.
  c.menu("缩略图选项设置");
  inFrame("MainFrame");
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete' && !!document.getElementById('ThumbComponent')"));
  b.click("#ThumbComponent option[value='1']");
  b.click("input[name=RateTF][value='0']");
  b.type("#ThumbWidth", "200");
  b.type("#ThumbHeight", "0");
  b.click("#MarkComponent option[value='1']");
  b.click("#MarkType option[value='1']");
  b.type("#MarkText", "版权 A&B");
  b.type("#MarkFontSize", "24");
  b.click("#MarkPosition option[value='5']");
  b.switchToTop();
  b.screenshot(shot("picker_1_settings"));
  saveSettings();
  EXPECT_EQ(scalar(server_, "SELECT ThumbComponent || ',' || RateTF || ',' || ThumbWidth || ',' || MarkComponent || "
                            "',' || MarkPosition || ',' || MarkText FROM QW_Thumb"),
            "1,0,200,1,5,版权 A&B");

  // 2. The picture field's picker: a new folder 2026, three pictures with the mark and rule 4.
  inFrame("MainFrame");
  b.click("#MarkType option[value='2']");
  const std::string settings = b.windowHandle();
  const std::string picker = c.intoWindow(c.click({"MainFrame"}, "input[value='选择图片地址...']"));
  EXPECT_EQ(b.property("#FolderSelectList", "value"), "/UpFiles");
  b.switchToFrame("FolderList");
  waitForList(b, "/UpFiles");
  b.switchToParentFrame();
  b.click("img[title='添加新目录']");
  ASSERT_TRUE(b.waitForAlert());
  b.answerPrompt("2026");
  b.acceptAlert();
  b.switchToFrame("FolderList");
  b.find("span[Path='2026']");
  EXPECT_TRUE(fs::is_directory(folder));
  c.doubleClickIn(picker, {"FolderList"}, "span[Path='2026']");
  c.enter(picker, {"FolderList"});
  waitForList(b, "/UpFiles/2026");
  b.switchToParentFrame();
  EXPECT_EQ(b.property("#FolderSelectList", "value"), "/UpFiles/2026");

  const std::string dialog = c.intoWindow(c.clickIn(picker, {}, "img[title='上传新文件']"));
  b.find("iframe");
  b.execute("document.querySelector('iframe').id='DialogPage';");
  b.switchToFrame("DialogPage");
  b.type("#UpFileNum", "3");
  b.click("input[name=Submit42]");
  b.find("input[name=File3]");
  EXPECT_FALSE(b.exists("input[name=File4]"));
  EXPECT_EQ(b.property("#AddWaterFlag", "checked"), true);
  EXPECT_EQ(b.property("input[name=AutoReName][value='4']", "checked"), true);
  b.chooseFile("input[name=File1]", pictures_.path() / "sea.jpg");
  b.chooseFile("input[name=File2]", pictures_.path() / "bay.jpg");
  b.chooseFile("input[name=File3]", pictures_.path() / "cliff.jpg");
  b.switchToTop();
  b.screenshot(shot("picker_2_upload_form"));
  const Console::Outcome uploaded = c.clickIn(dialog, {"DialogPage"}, "#BtnSubmit");
  ASSERT_EQ(uploaded.dialogs.size(), 1u);
  const std::string& answer = uploaded.dialogs.front();
  EXPECT_NE(answer.find("共上传 3 个文件"), std::string::npos) << answer;
  if (!worker_) {
    EXPECT_NE(answer.find("缩略图和水印组件不可用"), std::string::npos) << answer;
  }
  ASSERT_EQ(uploaded.closed, std::vector<std::string>{dialog}) << "the upload dialog closes itself";

  const std::vector<std::string> pictures = stored(folder, false);
  ASSERT_EQ(pictures.size(), 3u);
  b.switchToWindow(picker);
  b.switchToFrame("FolderList");
  waitForList(b, "/UpFiles/2026");
  for (const std::string& name : pictures) {
    SCOPED_TRACE(name);
    const std::string span = "span[File='" + name + "']";
    ASSERT_TRUE(b.waitUntil("!!document.querySelector(\"" + span + "\")"));
    std::string row =
        b.execute("return document.querySelector(arguments[0]).closest('tr').innerText;", {span}).get<std::string>();
    EXPECT_NE(row.find(std::to_string(fs::file_size(folder / name)) + "字节"), std::string::npos) << row;
    b.click(span);
    b.switchToParentFrame();
    EXPECT_EQ(b.property("#FileUrl", "value"), "/UpFiles/2026/" + name);
    b.switchToFrame("PreviewArea");
    ASSERT_TRUE(b.waitUntil("!!document.querySelector('img') && document.querySelector('img').complete && "
                            "document.querySelector('img').naturalWidth > 0"));
    EXPECT_EQ(b.attribute("img", "src").value_or(""), "/UpFiles/2026/" + name);
    b.switchToParentFrame();
    b.switchToFrame("FolderList");
  }
  b.switchToTop();
  b.screenshot(shot("picker_3_list_and_preview"));

  // 4. A rename, a delete, the article channel's folder refused, and a pick.
  c.rightClickIn(picker, {"FolderList"}, "span[File='" + pictures[0] + "']");
  c.enter(picker, {"FolderList"});
  b.find("#FolderMenu");
  b.switchToTop();
  b.screenshot(shot("picker_3b_context_menu"));
  menuEntry(c, picker, "span[File='" + pictures[0] + "']", "重命名");
  ASSERT_TRUE(b.waitForAlert());
  b.answerPrompt("renamed.jpg");
  b.acceptAlert();
  b.find("span[File='renamed.jpg']");
  EXPECT_TRUE(fs::exists(folder / "renamed.jpg"));
  EXPECT_FALSE(fs::exists(folder / pictures[0]));
  menuEntry(c, picker, "span[File='" + pictures[1] + "']", "删除");
  EXPECT_NE(takeAlert(b).find("确定要删除文件"), std::string::npos);
  ASSERT_TRUE(b.waitUntil("!document.querySelector(\"span[File='" + pictures[1] + "']\") && document.readyState==='complete'"));
  EXPECT_FALSE(fs::exists(folder / pictures[1]));

  b.switchToParentFrame();
  b.click("img[title='返回上一级目录']");
  b.switchToFrame("FolderList");
  waitForList(b, "/UpFiles");
  markPage(b);
  menuEntry(c, picker, "span[Path='Article']", "删除");
  EXPECT_NE(takeAlert(b).find("确定要删除目录"), std::string::npos);
  EXPECT_EQ(takeAlert(b), "错误提示:\n\n上传根目录不能删除、新建或重命名!");
  waitForNewPage(b);
  EXPECT_TRUE(fs::exists(server_.siteDir() / "UpFiles" / "Article" / "cover.jpg"));
  b.switchToTop();
  b.screenshot(shot("picker_4_root_refused"));

  c.doubleClickIn(picker, {"FolderList"}, "span[Path='2026']");
  c.enter(picker, {"FolderList"});
  waitForList(b, "/UpFiles/2026");
  ASSERT_EQ(c.doubleClickIn(picker, {"FolderList"}, "span[File='renamed.jpg']").closed,
            std::vector<std::string>{picker})
      << "a double click picks the file and closes the picker";
  b.switchToWindow(settings);
  inFrame("MainFrame");
  ASSERT_TRUE(b.waitUntil("document.form.MarkPicture.value!==' ' && document.form.MarkPicture.value!==''"));
  EXPECT_EQ(b.property("#MarkPicture", "value"), "/UpFiles/2026/renamed.jpg");
  b.click("#MarkType option[value='1']");  // the mark stays the text
  b.switchToTop();
  b.screenshot(shot("picker_5_picked"));
  saveSettings();
  EXPECT_EQ(scalar(server_, "SELECT MarkPicture || ',' || MarkType FROM QW_Thumb"), "/UpFiles/2026/renamed.jpg,1");

  // 3. The picture and its thumbnail, as the worker made them.
  b.navigate(server_.url("/UpFiles/2026/renamed.jpg"));
  b.screenshot(shot("picker_6_marked_picture"));
  const std::vector<std::string> thumbs = stored(folder, true);
  if (worker_) {
    // The worker's work: enable by registering QW_Common.Thumb (the checks run by themselves then).
    ASSERT_EQ(thumbs.size(), 3u) << "each picture has its thumbnail, the deleted one's included";
    b.navigate(server_.url("/UpFiles/2026/" + thumbs[0]));
    b.screenshot(shot("picker_7_thumbnail"));
    auto marked = ImageEngine::load((folder / "renamed.jpg").string());
    const int w = marked.width(), h = marked.height();
    EXPECT_GT(lightPixels(marked, w - 220, h - 40, w, h), 20) << "the mark at the bottom right";
    EXPECT_EQ(lightPixels(marked, 0, 0, 220, 40), 0) << "and nowhere else";
    for (const std::string& t : thumbs) {
      auto thumb = ImageEngine::load((folder / t).string());
      EXPECT_EQ(thumb.width(), 200) << t;
      EXPECT_EQ(lightPixels(thumb, thumb.width() - 60, thumb.height() - 20, thumb.width(), thumb.height()), 0)
          << t << ": the thumbnail is made from the clean picture";
    }
  } else {
    EXPECT_TRUE(thumbs.empty());
  }
}

TEST_F(FilePickerE2E, EditorWithoutTheUploadRightBrowsesAndPicksOnly) {
  Browser& b = *browser_;
  Console& c = *console_;
  exec(server_, "INSERT INTO QW_AdminGroup (GroupName, PowerList, ArticlePower, PicturePower, DownLoadPower, SuperTF) "
                "VALUES ('编辑组', 'QWA10001,QWA10012', 2, 0, 0, 0)");
  // The editor shares the administrator's password: its digest is copied.
  exec(server_, "INSERT INTO QW_Admin (UserName, GroupID, PassWord, SuperTF) SELECT 'editor', g.GroupID, a.PassWord, 0 "
                "FROM QW_AdminGroup g, QW_Admin a WHERE g.GroupName = '编辑组' AND a.UserName = ?",
       {Variant(server_.adminUser())});
  c.logIn("editor", server_.adminPassword());

  b.navigateFromPage(server_.url("/admin/Dialog/SelectPic.asp?ChannelID=1&CurrPath=/UpFiles/Article"));
  b.click("img[title='上传新文件']");
  EXPECT_EQ(takeAlert(b), kNoUploadRight);
  b.switchToFrame("FolderList");
  waitForList(b, "/UpFiles/Article");
  markPage(b);
  const std::string window = b.windowHandle();
  menuEntry(c, window, "span[File='cover.jpg']", "删除");
  EXPECT_NE(takeAlert(b).find("cover.jpg"), std::string::npos);
  EXPECT_EQ(takeAlert(b), std::string("错误提示:\n\n") + kNoUploadRight);
  EXPECT_TRUE(fs::exists(server_.siteDir() / "UpFiles" / "Article" / "cover.jpg"));
  waitForNewPage(b);
  b.click("span[File='cover.jpg']");
  b.switchToParentFrame();
  EXPECT_EQ(b.property("#FileUrl", "value"), "/UpFiles/Article/cover.jpg");
  b.screenshot(shot("picker_8_editor"));
  c.doubleClickIn(window, {"FolderList"}, "span[File='cover.jpg']");
  c.enter(window, {});
  EXPECT_EQ(b.execute("return window.returnValue;"), "/UpFiles/Article/cover.jpg");
}

}  // namespace
