// The upload receiver on a running server, with the real front (its
// multipart receiver decodes the file names from code page 936) and the
// real thumbnail and watermark engine: good pictures among files the
// engine cannot read (a text file named .jpg, a truncated JPEG, a PNG that
// claims 30000 x 30000 pixels) and a picture named in Chinese. No browser:
// the requests are sent byte for byte, as a browser on a gb2312 page sends
// them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/image/ImageEngine.h"
#include "host/text/CodePage.h"
#include "tests/support/RawHttpConnection.h"
#include "tests/support/ServerProcess.h"

using namespace qw;
using qw::image::ImageEngine;
using qw::test::RawHttpConnection;
using qw::test::ServerProcess;
namespace fs = std::filesystem;

namespace {

std::string jpeg(int w, int h) {
  test::TempDir dir;
  std::string p = (dir.path() / "p.jpg").string();
  ImageEngine::save(ImageEngine::create(w, h, {30, 70, 120}), p, image::Format::Jpeg, 90);
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Part {
  std::string field, fileName, bytes;  // a file when fileName is not empty
};

std::string multipart(const std::vector<Part>& parts, const std::string& boundary) {
  std::string body;
  for (const Part& p : parts) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + p.field + "\"";
    if (!p.fileName.empty()) body += "; filename=\"" + p.fileName + "\"\r\nContent-Type: application/octet-stream";
    body += "\r\n\r\n" + p.bytes + "\r\n";
  }
  return body + "--" + boundary + "--\r\n";
}

TEST(UploadReceiver, BadPicturesKeepTheirFilesAndTheBatchGoesOnWithTheRealEngine) {
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  {
    auto conn = server.openSiteDb();
    conn->execute("UPDATE QW_Thumb SET ThumbComponent = 1, RateTF = 0, ThumbWidth = 200, ThumbHeight = 0, "
                  "MarkComponent = 1, MarkType = 1, MarkText = ?, MarkFontSize = 24, MarkPosition = 5",
                  {Variant("A&B <站>")});
    conn->close();
    db::Pool::instance().drain(server.siteConnStr());
  }

  // Log in: the session comes back in its cookie.
  RawHttpConnection login(server.port());
  ASSERT_TRUE(login.ok());
  const std::string form = "UserName=" + server.adminUser() + "&PassWord=" + server.adminPassword();
  // Each request as the console's pages send it, with the page as its Referer.
  ASSERT_TRUE(login.send("POST /admin/login.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                         "Referer: http://127.0.0.1/admin/login.asp\r\nContent-Type: "
                         "application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(form.size()) + "\r\n\r\n" + form));
  auto logged = login.read();
  ASSERT_TRUE(logged);
  ASSERT_EQ(logged->status, 302) << logged->head << logged->body;
  std::string cookie = logged->header("Set-Cookie");
  cookie = cookie.substr(0, cookie.find(';'));
  ASSERT_FALSE(cookie.empty());

  const std::string good = jpeg(800, 600);
  const std::string boundary = "----qwcmsUploadBoundary7MA4YWxk";
  const std::string body = multipart(
      {{"Path", "", "/UpFiles/2026"},
       {"UpLoadFrom", "", "0"},
       {"AutoReName", "", "0"},
       {"AddWaterFlag", "", "1"},
       {"UpFileNum", "", "6"},
       {"File1", "C:\\fakepath\\text.jpg", "just some text, no picture"},
       {"File2", "cut.jpg", good.substr(0, good.size() / 3)},
       {"File3", "huge.png", test::pngClaiming(30000, 30000)},
       {"File4", text::toCp936("图片.jpg"), good},
       {"File5", "..\\..\\later.jpg", good},
       {"File6", "", ""}},  // a field left empty
      boundary);
  RawHttpConnection up(server.port());
  ASSERT_TRUE(up.ok());
  ASSERT_TRUE(up.send("POST /admin/Dialog/UpFileSave.asp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Referer: http://127.0.0.1/admin/Dialog/UpFileForm.asp\r\nCookie: " + cookie +
                      "\r\nContent-Type: multipart/form-data; boundary=" + boundary +
                      "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
  auto reply = up.read();
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200) << reply->head;
  std::string answer;
  ASSERT_TRUE(text::fromCp936(reply->body, answer));

  const fs::path folder = server.siteDir() / "UpFiles" / "2026";
  // Every file is stored, under its own last name part.
  for (const char* name : {"text.jpg", "cut.jpg", "huge.png", "图片.jpg", "later.jpg"})
    EXPECT_TRUE(fs::exists(folder / name)) << name << "\n" << answer;
  EXPECT_FALSE(fs::exists(server.siteDir() / "later.jpg"));
  // The pictures the engine cannot read: no thumbnail, and the answer says so; the good ones
  // after them still get theirs, 200 pixels wide, and the mark.
  for (const char* name : {"text_s.jpg", "cut_s.jpg", "huge_s.png"}) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const char* name : {"text.jpg", "cut.jpg", "huge.png"}) {
    const std::string line = std::string(name) + " -\\x3E 已保存为 " + name + " (" +
                             std::to_string(fs::file_size(folder / name)) + "字节)\\n    未能生成缩略图";
    EXPECT_NE(answer.find(line), std::string::npos) << line << "\n" << answer;
  }
  for (const char* name : {"图片_s.jpg", "later_s.jpg"}) {
    ASSERT_TRUE(fs::exists(folder / name)) << name << "\n" << answer;
    EXPECT_EQ(ImageEngine::load((folder / name).string()).width(), 200) << name;
  }
  auto marked = ImageEngine::load((folder / "later.jpg").string());
  bool light = false;
  for (int x = 800 - 200; x < 800 && !light; ++x)
    for (int y = 600 - 30; y < 600 && !light; ++y) {
      auto c = ImageEngine::pixel(marked, x, y);
      light = c.r > 180 && c.g > 180 && c.b > 180;
    }
  EXPECT_TRUE(light) << "the mark at the bottom right";
  // The answer gives the size of the marked file, as it is stored.
  EXPECT_NE(answer.find("later.jpg (" + std::to_string(fs::file_size(folder / "later.jpg")) + "字节)\\n    已生成缩略图 "
                        "later_s.jpg\\n    已添加水印"),
            std::string::npos)
      << answer;
  EXPECT_NE(answer.find("alert('错误提示:"), std::string::npos) << "three pictures failed";
  EXPECT_NE(answer.find("共上传 5 个文件"), std::string::npos) << answer;
}

// The files below the site's upload folders (the site's and each
// channel's, as the settings name them) and below the folder pictures of
// other sites are copied to are served so that none can run script on the
// site's origin; the site's own files are not touched.
TEST(UploadReceiver, UploadedFilesAreServedSandboxedAndDocumentsAsAttachments) {
  ServerProcess server;
  ASSERT_TRUE(server.start()) << server.log();
  for (const char* name : {"UpFiles/Article/page.html", "UpFiles/DownLoad/map.svg", "UpFiles/2026/feed.xml",
                           "UpFiles/2026/photo.jpg", "BeyondPic/2026-01/copied.svg"}) {
    fs::create_directories((server.siteDir() / name).parent_path());
    std::ofstream(server.siteDir() / name) << "<script>parent.location='/admin/'</script>";
  }
  struct Case {
    const char* path;
    const char* policy;
    const char* disposition;
  };
  const Case cases[] = {{"/UpFiles/Article/page.html", "sandbox", "attachment"},
               {"/upfiles/download/MAP.svg", "sandbox", "attachment"},
               {"/UpFiles/2026/feed.xml", "sandbox", "attachment"},
               {"/UpFiles/2026/photo.jpg", "sandbox", ""},
               {"/BeyondPic/2026-01/copied.svg", "sandbox", "attachment"},  // copied from another site
               {"/index.html", "", ""}};
  auto check = [&](const auto& table) {
    for (const auto& c : table) {
      RawHttpConnection conn(server.port());
      auto r = conn.get(c.path);
      ASSERT_TRUE(r) << c.path;
      EXPECT_EQ(r->status, 200) << c.path;
      EXPECT_EQ(r->header("Content-Security-Policy"), c.policy) << c.path;
      EXPECT_EQ(r->header("Content-Disposition"), c.disposition) << c.path;
    }
  };
  check(cases);

  // The site moved to a sub-folder and the picture channel's uploads to a
  // folder of their own: the folders the settings now name, and the same
  // folders at the root, where the files uploaded before the move stay.
  {
    auto conn = server.openSiteDb();
    conn->execute("UPDATE QW_Config SET InstallDir = '/sub/'");
    conn->execute("UPDATE QW_Channel SET UpFilesDir = 'Files/Pic/' WHERE ChannelID = 2");
    conn->close();
  }
  for (const char* name : {"sub/UpFiles/a.html", "sub/Files/Pic/b.svg", "Files/Pic/c.html", "sub/Files/d.html"}) {
    fs::create_directories((server.siteDir() / name).parent_path());
    std::ofstream(server.siteDir() / name) << "<script>parent.location='/admin/'</script>";
  }
  server.kill();  // serve again under the new settings
  ASSERT_TRUE(server.restart()) << server.log();
  const Case moved[] = {{"/sub/UpFiles/a.html", "sandbox", "attachment"},
                                      {"/sub/Files/Pic/b.svg", "sandbox", "attachment"},
                                      {"/Files/Pic/c.html", "sandbox", "attachment"},
                                      {"/UpFiles/Article/page.html", "sandbox", "attachment"},
                                      {"/sub/Files/d.html", "", ""}};
  check(moved);
}

}  // namespace
