// A new site's first picture, by clicks: the article form's 转为图片文章,
// its 选择图片... picker (on the channel's upload folder, which nothing has
// been uploaded to yet), then an upload through the form's own frame with
// the default settings (no thumbnails, no watermark) and 添加水印 ticked.
// The picker lists the empty folder; the receiver's answer is no error and
// says what was done and why the rest was not, and fits in its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/image/ImageEngine.h"
#include "tests/support/Browser.h"
#include "tests/support/ChannelConsole.h"
#include "tests/support/Console.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestSupport.h"

using qw::test::Browser;
using qw::test::Console;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

constexpr Console::Frames kMain{"MainFrame"};

fs::path shot(const std::string& name) { return qw::test::screenshotPath("new_site_" + name); }

TEST(NewSiteUploads, TheArticlePickerOpensOnTheEmptyFolderAndTheUploadSaysWhatItDid) {
  std::string why;
  auto browser = Browser::launch(why);
  if (!browser) GTEST_SKIP() << why;
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  ASSERT_TRUE(fs::is_directory(server.siteDir() / "UpFiles" / "Article")) << "the installation made the root";
  ASSERT_TRUE(fs::is_empty(server.siteDir() / "UpFiles" / "Article"));
  Browser& b = *browser;
  qw::test::ChannelConsole a(b, server);
  Console& c = a.console();
  c.logIn(server.adminUser(), server.adminPassword());
  const qw::test::TempDir pictures;
  const fs::path picture = pictures.path() / "cover.jpg";
  qw::image::ImageEngine::save(qw::image::ImageEngine::create(640, 480, {30, 70, 120}), picture.string(),
                               qw::image::Format::Jpeg, 90);

  c.section(2);  // 文章管理
  ASSERT_EQ(a.addFolder("新闻", "news"), std::vector<std::string>{"创建成功,继续创建吗?"});
  a.open(a.sql("SELECT ID FROM QW_Class WHERE FolderName = '新闻'"));
  c.toolbarButton(1);  // 添加文章
  c.in(kMain);
  b.click("input[name=PicNews]");  // 转为图片文章

  // 选择图片...: the picker on the channel's folder, listed empty, no alert.
  Console::Outcome opened = c.click(kMain, "input[value='选择图片...']");
  EXPECT_EQ(opened.dialogs, std::vector<std::string>{});
  ASSERT_EQ(opened.windows.size(), 1u);
  const std::string picker = c.intoWindow(opened);
  EXPECT_EQ(b.property("#FolderSelectList", "value"), "/UpFiles/Article");
  b.switchToFrame("FolderList");
  ASSERT_TRUE(b.waitUntil("document.readyState==='complete' && typeof CurrPath!=='undefined'"));
  EXPECT_EQ(b.execute("return CurrPath;"), "/UpFiles/Article");
  EXPECT_EQ(b.execute("return ShowVirtualPath;"), "true");
  EXPECT_EQ(b.execute("return document.querySelectorAll('span.FolderItem').length;"), 0);
  b.switchToTop();
  b.screenshot(shot("picker"));
  c.closeWindows(opened);

  // The upload in the form's frame: 添加水印 is ticked, the settings draw nothing.
  c.in(kMain);
  b.switchToFrame("UpPhotoFrame");
  EXPECT_EQ(b.property("#AddWaterFlag", "checked"), true);
  b.chooseFile("input[name=File1]", picture);
  Console::Outcome uploaded = c.act([&] { b.click("#BtnSubmit"); });
  ASSERT_EQ(uploaded.dialogs.size(), 1u);
  const std::string& said = uploaded.dialogs[0];
  EXPECT_EQ(said.rfind("成功提示:", 0), 0u) << said;
  EXPECT_EQ(said.find("错误"), std::string::npos) << said;
  for (const std::string& part :
       {std::string("未生成缩略图: 缩略图功能未开启"), std::string("原图已保留"),
        std::string("未添加水印: 水印功能未开启")})
    EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
  c.in(kMain);
  ASSERT_TRUE(b.waitUntil("document.NewsForm.PicUrl.value.indexOf('.jpg') > 0"));
  const std::string picUrl = b.property("input[name=PicUrl]", "value").get<std::string>();
  const fs::path file = server.siteDir() / picUrl.substr(1);
  ASSERT_TRUE(fs::exists(file)) << picUrl;
  EXPECT_NE(said.find("(" + std::to_string(fs::file_size(file)) + "字节)"), std::string::npos) << said;
  // The whole account shows in the frame, without a scroll bar.
  EXPECT_EQ(b.execute("var f=document.getElementById('UpPhotoFrame');"
                      "return f.offsetHeight >= frames['UpPhotoFrame'].document.body.scrollHeight;"),
            true);
  b.execute("document.getElementById('UpPhotoFrame').scrollIntoView();");
  b.switchToTop();
  b.screenshot(shot("upload_answer"));
}

}  // namespace
