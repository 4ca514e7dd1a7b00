// The upload receiver through the page harness, with a stand-in for the
// thumbnail and watermark worker registered as "QW_Common.Thumb": it records
// every call and acts by the picture's content ("PIC" a picture it can
// handle, "BROKEN" one it cannot read, "LIES" answers True and writes
// nothing, "OFF" answers False as with thumbnails switched off).
#include "website/upload/UpFileSave.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/page/PageComponent.h"
#include "tests/support/SiteFixture.h"
#include "website/Pages.h"

using qw::Args;
using qw::Variant;
using qw::site::UpFileSave;
using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;
using qw::test::SiteFixture;
namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as "", so comparing the result with a non-empty
// text also proves that the file exists.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The calls the stand-in received, with the site paths it was given.
std::vector<std::string> gCalls;
// Read by the registered factory each time a worker is asked for, so a test can set it after the
// suite's registration; SetUp clears it again because it outlives each test.
bool gThumbMissing = false;

// Stands in for the worker on real files below the site root: the bytes it reads choose its
// behaviour, and the bytes it writes ("thumb of " in front, "+mark" behind) let a test read from a
// file alone which steps it went through and in what order.
class FakeThumb : public qw::PageComponent {
 public:
  const qw::MemberTable& members() const override {
    using M = qw::Members<FakeThumb>;
    static const qw::MemberTable t(protocolMembers(), {M::method("CreateThumbs", &FakeThumb::CreateThumbs, 2),
                                                   M::method("AddWaterMark", &FakeThumb::AddWaterMark, 1)});
    return t;
  }
  std::string_view className() const override { return "Thumb"; }

 private:
  // The same four types as the receiver's kPictureTypes, in any letter case. A name without a dot
  // is taken whole as its own extension, because npos + 1 is 0.
  static bool picture(const std::string& name) {
    std::string ext = name.substr(name.rfind('.') + 1);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "jpg" || ext == "gif" || ext == "bmp" || ext == "png";
  }
  // The call is recorded before anything can raise or return, so gCalls also holds the attempts
  // that fail. The prefix tests on the content decide between an error, a True without a file, a
  // False, and a thumbnail really written.
  Variant CreateThumbs(Args a) {
    std::string file = a[0].text(), thumb = a[1].text();
    gCalls.push_back("CreateThumbs " + file + " " + thumb);
    // As the worker does: both arguments come back as disk paths.
    std::string disk = server().MapPath(file), thumbDisk = server().MapPath(thumb);
    // Overwriting both arguments is what makes the receiver's copies necessary: if it passed its
    // own strings, the disk path would reach the forms in place of the site path the tests look
    // for.
    a[0] = Variant(disk);
    a[1] = Variant(thumbDisk);
    if (!picture(file)) return Variant(false);
    std::string content = slurp(disk);
    if (content.rfind("BROKEN", 0) == 0) qw::raise(5, "the picture cannot be read: " + file, "Thumb");
    if (content.rfind("LIES", 0) == 0) return Variant(true);
    if (content.rfind("OFF", 0) == 0) return Variant(false);
    // The thumbnail carries the picture's bytes of this moment. A "+mark" inside it would show
    // that the mark had been drawn too early. The temporary stream closes at the end of the
    // statement, so the receiver finds the file complete.
    std::ofstream(thumbDisk, std::ios::binary) << "thumb of " << content;
    return Variant(true);
  }
  // The result is empty on each path that returns, as the receiver assumes; it has to look at the
  // file itself to tell a drawn mark from one left out.
  Variant AddWaterMark(Args a) {
    std::string file = a[0].text();
    gCalls.push_back("AddWaterMark " + file);
    std::string disk = server().MapPath(file);
    a[0] = Variant(disk);
    if (!picture(file) || !fs::exists(disk)) return {};
    if (slurp(disk).rfind("BROKEN", 0) == 0) qw::raise(5, "the picture cannot be read", "Thumb");
    // Searched anywhere in the content, unlike the prefixes above, so that one picture can steer
    // both calls: "OFF UNMARKED" gets a False from CreateThumbs and is left untouched here.
    if (slurp(disk).find("UNMARKED") != std::string::npos) return {};  // as the worker does when its settings say no
    // Appending lengthens the file by five bytes, which gives the receiver a change to notice and
    // the tests a new size to check: "PIC0" grows from 4 to 9.
    std::ofstream(disk, std::ios::binary | std::ios::app) << "+mark";
    return {};
  }
};

class UpFileSaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SiteFixture::useLinked(qw::site::kPageTable);
    // The factory runs when a page creates the object, not at registration. An error raised in it
    // therefore surfaces inside the receiver's CreateObject call, where it becomes a note on the
    // file instead of ending the page.
    qw::com::Registry::instance().addBuiltin("QW_Common.Thumb", [] {
      if (gThumbMissing) qw::raise(429, "ActiveX component can't create object", "Registry");
      return qw::ObjectRef(std::make_shared<FakeThumb>());
    });
  }
  static void TearDownTestSuite() { SiteFixture::useModule("QW_Common.Thumb"); }
  // The recorded calls and the missing flag are globals shared by the whole suite, so they are
  // reset before each test. Channel 2 gets a known upload folder here, because the tests post to
  // /UpFiles/Pic and rely on that folder belonging to the picture channel.
  void SetUp() override {
    gCalls.clear();
    gThumbMissing = false;
    f.exec("UPDATE QW_Channel SET UpFilesDir = 'UpFiles/Pic/' WHERE ChannelID = 2");
    superAdmin();
  }

  // Starts from a new session, so a test that has played a limited editor can call this to go on
  // as the super administrator.
  void superAdmin() {
    f.harness().newSession();
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(1));
  }

  // A posted file: the client's name and the bytes.
  struct Part {
    std::string name;
    std::string bytes;
    // Left empty, the field is named by position, File1 for the first part; a value given here is
    // posted as it stands.
    std::string field = "";
  };

  // Writes each part to a temporary file and posts its path, as the receiver expects to copy from
  // one. The size sent is that of the bytes given, and it is this number, not the file on disk,
  // that the receiver holds against the channel's limit.
  PageResult post(const Fields& form, const std::vector<Part>& parts) {
    PageRequest req{.method = "POST", .path = "/admin/Dialog/UpFileSave.asp", .form = form};
    int n = 0;
    for (const Part& p : parts) {
      ++n;
      // The serial number runs on over all posts of one test, so a later post never writes over
      // the temporary file of an earlier one.
      fs::path tmp = temp_.path() / ("part" + std::to_string(serial_++));
      std::ofstream(tmp, std::ios::binary) << p.bytes;
      req.files.push_back({.field = p.field.empty() ? "File" + std::to_string(n) : p.field,
                           .fileName = p.name,
                           .contentType = "application/octet-stream",
                           .tempPath = tmp.string(),
                           .size = p.bytes.size()});
    }
    return f.harness().run("QW_Site.UpFileSave", req);
  }
  // Takes the extra fields by value and puts the common ones in front, so the caller's list stays
  // unchanged. Without AutoReName the receiver falls back to rule 4, the time stamp; tests that
  // check names therefore pass a rule.
  PageResult upload(const std::string& path, const std::string& from, const std::vector<Part>& parts,
                    Fields extra = {}) {
    extra.insert(extra.begin(), {{"Path", path}, {"UpLoadFrom", from}, {"UpFileNum", std::to_string(parts.size())}});
    return post(extra, parts);
  }

  // A folder that does not exist gives an empty set, the same as an empty folder. Only the direct
  // entries are listed, subfolders among them.
  std::set<std::string> filesIn(const std::string& rel) {
    std::set<std::string> names;
    if (fs::is_directory(f.siteRoot() / rel))
      for (const auto& e : fs::directory_iterator(f.siteRoot() / rel)) names.insert(e.path().filename().string());
    return names;
  }
  std::string content(const std::string& rel) { return slurp(f.siteRoot() / rel); }
  bool exists(const std::string& rel) { return fs::exists(f.siteRoot() / rel); }

  SiteFixture f;
  qw::test::TempDir temp_;
  int serial_ = 0;
};

// Tests the static helpers alone, without a request. Only the last dot starts an extension:
// "a.b.jpg" keeps ".jpg" under rule 2, and its number goes between "a.b" and ".jpg". The
// extension's letter case survives, and rule 9 falls to the default branch, the stamp.
TEST_F(UpFileSaveTest, NamingRules) {
  EXPECT_EQ(UpFileSave::clientFileName("C:\\fakepath\\a.jpg"), "a.jpg");
  EXPECT_EQ(UpFileSave::clientFileName("..\\..\\evil.jpg"), "evil.jpg");
  EXPECT_EQ(UpFileSave::clientFileName("/home/u/图片.jpg "), "图片.jpg");
  // Nothing follows the last separator, so the name is empty; the receiver later refuses such a
  // part as no single name.
  EXPECT_EQ(UpFileSave::clientFileName("dir/"), "");
  EXPECT_EQ(UpFileSave::ruleName(0, "a.jpg", "123", "20260101121022"), "a.jpg");
  EXPECT_EQ(UpFileSave::ruleName(1, "a.jpg", "123", "20260101121022"), "副件a.jpg");
  EXPECT_EQ(UpFileSave::ruleName(2, "a.b.jpg", "123", "20260101121022"), "123.jpg");
  EXPECT_EQ(UpFileSave::ruleName(3, "a.jpg", "123", "20260101121022"), "123a.jpg");
  EXPECT_EQ(UpFileSave::ruleName(4, "a.JPG", "123", "20260101121022"), "20260101121022.JPG");
  EXPECT_EQ(UpFileSave::ruleName(9, "a.gif", "123", "20260101121022"), "20260101121022.gif");
  EXPECT_EQ(UpFileSave::numbered("a.jpg", 0), "a.jpg");
  EXPECT_EQ(UpFileSave::numbered("a.b.jpg", 2), "a.b_2.jpg");
  EXPECT_EQ(UpFileSave::numbered("README", 1), "README_1");
}

TEST_F(UpFileSaveTest, PickerUploadStoresEachFileThenThumbnailThenMark) {
  std::vector<Part> five;
  // Each picture has bytes of its own. Were one file written over another, its content would be
  // missing from the set compared below.
  for (int i = 0; i < 5; ++i) five.push_back({"C:\\fakepath\\p" + std::to_string(i) + ".jpg", "PIC" + std::to_string(i)});
  auto r = upload("/UpFiles/2026", "0", five, {{"AutoReName", "4"}, {"AddWaterFlag", "1"}});
  ASSERT_EQ(r.status, 200) << r.text;
  // Five files of one second: five names, none replaced; each with its thumbnail.
  std::set<std::string> names = filesIn("UpFiles/2026");
  std::set<std::string> originals, contents;
  // The number of a name in use belongs to the stem, so it stands before "_s": a picture stored as
  // <stamp>_1.jpg has the thumbnail <stamp>_1_s.jpg. The first pattern cannot match a thumbnail,
  // so the two kinds separate cleanly.
  const std::regex stored(R"(\d{14}(_\d+)?\.jpg)"), thumb(R"(\d{14}(_\d+)?_s\.jpg)");
  for (const std::string& n : names) {
    if (std::regex_match(n, stored)) {
      originals.insert(n);
      contents.insert(content("UpFiles/2026/" + n));
    } else {
      EXPECT_TRUE(std::regex_match(n, thumb)) << n;
    }
  }
  EXPECT_EQ(originals.size(), 5u);
  EXPECT_EQ(names.size(), 10u);
  // Every picture was marked after its thumbnail was made from the clean picture.
  EXPECT_EQ(contents, (std::set<std::string>{"PIC0+mark", "PIC1+mark", "PIC2+mark", "PIC3+mark", "PIC4+mark"}));
  for (const std::string& n : names)
    if (std::regex_match(n, thumb)) {
      EXPECT_EQ(content("UpFiles/2026/" + n).find("+mark"), std::string::npos) << n;
    }
  ASSERT_EQ(gCalls.size(), 10u);
  // Calls come in pairs because the receiver finishes one file, thumbnail and then mark, before it
  // takes the next; a step of two looks at one file at a time.
  for (size_t i = 0; i < gCalls.size(); i += 2) {
    EXPECT_EQ(gCalls[i].rfind("CreateThumbs /UpFiles/2026/", 0), 0u) << gCalls[i];
    EXPECT_EQ(gCalls[i + 1].rfind("AddWaterMark /UpFiles/2026/", 0), 0u) << gCalls[i + 1];
  }
  // The picker's answer: the alert, its list shown anew, the dialog closed.
  EXPECT_TRUE(r.contains("alert('成功提示:\\n\\n共上传 5 个文件:")) << r.text;
  EXPECT_TRUE(r.contains("top.opener.ReloadFolderList()"));
  EXPECT_TRUE(r.contains("top.close();"));
  // The size of the stored file is the marked one's ("PIC0+mark").
  EXPECT_TRUE(r.contains("(9字节)")) << r.text;
  EXPECT_TRUE(r.contains("已生成缩略图 ") && r.contains("已添加水印"));
}

// Six parts are posted and four stored: the empty name and ".." are refused. "a.jpg" is on disk
// already, so the second part becomes a_1.jpg; the sixth finds both names taken and becomes
// a_2.jpg.
TEST_F(UpFileSaveTest, ClientNamesAndNamesInUse) {
  fs::create_directories(f.siteRoot() / "UpFiles" / "2026");
  std::ofstream(f.siteRoot() / "UpFiles" / "2026" / "a.jpg") << "old";
  auto r = upload("/UpFiles/2026", "0",
                  {{"..\\..\\evil.jpg", "PIC e"}, {"C:\\fakepath\\a.jpg", "PIC a"}, {"", "PIC none"},
                   {"图片.jpg", "PIC z"}, {"dir\\..", "PIC dots"}, {"a.jpg", "PIC a2"}},
                  {{"AutoReName", "0"}});
  EXPECT_EQ(content("UpFiles/2026/evil.jpg"), "PIC e");
  // The site root is where "..\..\" would lead from UpFiles/2026 if the client's folders were
  // kept.
  EXPECT_FALSE(exists("evil.jpg"));
  EXPECT_EQ(content("UpFiles/2026/a.jpg"), "old") << "a name in use is never replaced";
  EXPECT_EQ(content("UpFiles/2026/a_1.jpg"), "PIC a");
  EXPECT_EQ(content("UpFiles/2026/a_2.jpg"), "PIC a2");
  EXPECT_EQ(content("UpFiles/2026/图片.jpg"), "PIC z");
  EXPECT_TRUE(r.contains("文件名不合法,未上传")) << r.text;
  EXPECT_TRUE(r.contains("<li>文件3<br>")) << "a part without a name is named by its field";
  EXPECT_TRUE(r.contains("<li>..<br>"));
  EXPECT_TRUE(r.contains("alert('错误提示:\\n\\n共上传 4 个文件:"));

  // Rules 1 to 3 make their own names; a random name in use is numbered too.
  upload("/UpFiles/2026", "0", {{"b.gif", "PIC b"}}, {{"AutoReName", "1"}});
  EXPECT_EQ(content("UpFiles/2026/副件b.gif"), "PIC b");
  upload("/UpFiles/2026", "0", {{"c.gif", "PIC c"}}, {{"AutoReName", "3"}});
  bool found = false;
  // Rule 3 puts ten random digits before the client's name, so the test can only match a pattern,
  // not a fixed name.
  for (const std::string& n : filesIn("UpFiles/2026")) found = found || std::regex_match(n, std::regex(R"(\d{10}c\.gif)"));
  EXPECT_TRUE(found);
}

// Covers absolute paths outside the roots, ".." with both kinds of slash, a relative path that
// climbs out, and the empty path, which the receiver does not put below the installation folder.
TEST_F(UpFileSaveTest, FolderMustLieInsideTheRoots) {
  struct Case {
    const char* path;
    const char* from;
  } refused[] = {{"/etc", "0"}, {"/UpFiles/../Admin", "0"}, {"\\UpFiles\\..\\..\\etc", "0"}, {"/sub", "0"},
                 {"../x", "11"}, {"", "0"}};
  for (const Case& c : refused) {
    auto r = upload(c.path, c.from, {{"a.jpg", "PIC"}});
    EXPECT_TRUE(r.contains("上传目录不在上传文件夹之内")) << c.path << "\n" << r.text;
  }
  // The place is checked before any folder is made, so a refused path must leave no trace on disk.
  EXPECT_FALSE(exists("etc") || exists("Admin") || exists("x") || exists("sub"));
  EXPECT_TRUE(gCalls.empty());

  // A channel form's folder below the installation, with its final "/", on a site at /sub/.
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  auto r = upload("UpFiles/Article/202601/", "11", {{"p.jpg", "PIC"}}, {{"AutoReName", "0"}});
  EXPECT_EQ(content("sub/UpFiles/Article/202601/p.jpg"), "PIC") << r.text;
  // The form gets the file's site path: a page writes it as it stands.
  EXPECT_TRUE(r.contains("f.PicUrl.value='/sub/UpFiles/Article/202601/p.jpg'")) << r.text;
  auto back = upload("\\sub\\UpFiles\\Article\\202601", "1", {{"q.jpg", "PIC"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(exists("sub/UpFiles/Article/202601/q.jpg")) << back.text;
}

TEST_F(UpFileSaveTest, RightsOfTheCallerAndOfTheFoldersChannel) {
  // A session without a name is no login, which is tested before the caller's code or the folder
  // is looked at.
  f.harness().newSession();
  auto anonymous = upload("/UpFiles/2026", "0", {{"a.jpg", "PIC"}});
  EXPECT_TRUE(anonymous.contains("alert('对不起，权限不足!')")) << anonymous.text;

  f.session().set("Name", Variant("editor"));
  f.session().set("ArticlePower", Variant("2"));
  f.session().set("PicturePower", Variant("2"));
  f.session().set("PowerList", Variant("QWA10001,QWP10016"));
  const std::string refused = "系统设定此模块不允许上传文件或你没有上传文件的权限";
  // From a picker without channel, or of the picture channel, into the article root.
  EXPECT_TRUE(upload("/UpFiles/Article", "0", {{"a.jpg", "PIC"}}).contains(refused));
  // The caller's own channel, 2, passes for this editor, so the refusal comes from the folder's
  // channel. The next line is the reverse: the folder's channel passes and the article form's does
  // not. Together they show that both tests are needed.
  EXPECT_TRUE(upload("/UpFiles/Article/202601", "2", {{"a.jpg", "PIC"}}).contains(refused));
  EXPECT_TRUE(upload("/UpFiles/Pic", "11", {{"a.jpg", "PIC"}}).contains(refused));
  // The rights are tested before the folders are created, so the article folder must not even
  // exist.
  EXPECT_FALSE(exists("UpFiles/Article") || exists("UpFiles/Pic/a.jpg"));
  // Its own channel's root; the site folder needs a right of its own pickers.
  upload("/UpFiles/Pic/202601", "21", {{"a.jpg", "PIC"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(exists("UpFiles/Pic/202601/a.jpg"));
  EXPECT_TRUE(upload("/UpFiles/2026", "0", {{"b.jpg", "PIC"}}, {{"AutoReName", "0"}}).contains(refused));
  EXPECT_TRUE(upload("/UpFiles", "2", {{"b.jpg", "PIC"}}, {{"AutoReName", "0"}}).contains(refused));
  EXPECT_FALSE(exists("UpFiles/2026/b.jpg") || exists("UpFiles/b.jpg"));
  // The same upload that was refused above now succeeds; only the session's list of rights has
  // changed.
  f.session().set("PowerList", Variant("QWA10001,QWP10016,QWConventionPower,QWCT10001"));
  upload("/UpFiles/2026", "0", {{"b.jpg", "PIC"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(exists("UpFiles/2026/b.jpg"));

  // The switch off refuses even the super administrator.
  superAdmin();
  // Channel 2's switch is turned off while the caller has no channel, so the refusal again comes
  // from the folder's side.
  f.exec("UPDATE QW_Channel SET UpFilesTF = 0 WHERE ChannelID = 2");
  EXPECT_TRUE(upload("/UpFiles/Pic", "0", {{"c.jpg", "PIC"}}).contains(refused));
  // An unknown caller.
  auto unknown = upload("/UpFiles/2026", "99", {{"d.jpg", "PIC"}});
  EXPECT_TRUE(unknown.contains("上传来源参数错误")) << unknown.text;
  // An unknown code is answered like a form in a frame: back to the form, with no attempt to close
  // a dialog.
  EXPECT_TRUE(unknown.contains("history.back();"));
  EXPECT_FALSE(exists("UpFiles/Pic/c.jpg") || exists("UpFiles/2026/d.jpg"));
}

TEST_F(UpFileSaveTest, TypesAndSizesFromTheChannelSettings) {
  // The picture channel's picture list for its own form.
  auto r = upload("/UpFiles/Pic/202601", "21",
                  {{"a.html", "<script>"}, {"a.svg", "<svg/>"}, {"a.asp", "<%%>"}, {"a.zip", "PK"}, {"b.JPG", "PIC"}},
                  {{"AutoReName", "0"}});
  // The whole folder is compared, so a refused file stored under any other name would fail too.
  // "b.JPG" shows that the extension is matched in any letter case while the stored name keeps its
  // own.
  EXPECT_EQ(filesIn("UpFiles/Pic/202601"), (std::set<std::string>{"b.JPG"})) << r.text;
  EXPECT_TRUE(r.contains("a.svg<br><font color=\"red\">文件类型不在此模块允许上传的类型之内,未上传</font>"));
  // A picker of the same channel may send any of the channel's five lists.
  upload("/UpFiles/Pic/202601", "2", {{"a.zip", "PK"}, {"a.html", "<p>"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(exists("UpFiles/Pic/202601/a.zip"));
  EXPECT_FALSE(exists("UpFiles/Pic/202601/a.html"));
  // The site folder takes the site's default lists.
  upload("/UpFiles", "0", {{"n.pdf", "%PDF"}, {"n.js", "x"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(exists("UpFiles/n.pdf"));
  EXPECT_FALSE(exists("UpFiles/n.js"));

  // The limit in KB; 0 leaves only the front's cap.
  f.exec("UPDATE QW_Channel SET UpFilesSize = 1 WHERE ChannelID = 2");
  // 3 + 1100 = 1103 bytes is more than 1 * 1024, so the first file is refused; the second is still
  // handled, because a refusal ends only its own file.
  auto big = upload("/UpFiles/Pic", "2", {{"big.jpg", "PIC" + std::string(1100, 'x')}, {"small.jpg", "PIC"}},
                    {{"AutoReName", "0"}});
  EXPECT_FALSE(exists("UpFiles/Pic/big.jpg"));
  EXPECT_TRUE(exists("UpFiles/Pic/small.jpg"));
  EXPECT_TRUE(big.contains("文件大小超过了允许的 1 KB,未上传")) << big.text;
  f.exec("UPDATE QW_Channel SET UpFilesSize = 0 WHERE ChannelID = 2");
  upload("/UpFiles/Pic", "2", {{"big.jpg", "PIC" + std::string(1100, 'x')}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(exists("UpFiles/Pic/big.jpg"));

  // A new installation lists nothing that a browser would run from the console's origin.
  auto rows = f.query("SELECT AllowUpPhotoType || '|' || AllowUpFlashType || '|' || AllowUpMediaType || '|' || "
                      "AllowUpRealType || '|' || AllowUpOtherType FROM QW_Channel");
  // Each list is closed by "|" on both sides, so the search for "|htm|" finds that whole entry
  // only and is not misled by a longer one that begins with the same letters.
  std::string all = "|" + f.scalar("SELECT DefaultAllowUpFilesType FROM QW_Config").text() + "|";
  for (; !rows->eof(); rows->moveNext()) all += rows->field(size_t{0}).text() + "|";
  for (const char* ext : {"html", "htm", "svg", "js", "asp"})
    EXPECT_EQ(all.find(std::string("|") + ext + "|"), std::string::npos) << ext;
}

TEST_F(UpFileSaveTest, APictureTheWorkerCannotHandleKeepsItsFileAndTheBatchGoesOn) {
  auto r = upload("/UpFiles/2026", "0",
                  {{"text.jpg", "BROKEN text"}, {"cut.jpg", "BROKEN truncated"}, {"huge.png", "BROKEN 30000x30000"},
                   {"good.jpg", "PIC good"}},
                  {{"AutoReName", "0"}, {"AddWaterFlag", "1"}});
  for (const char* n : {"text.jpg", "cut.jpg", "huge.png"}) {
    EXPECT_TRUE(exists(std::string("UpFiles/2026/") + n)) << n;
    EXPECT_TRUE(r.contains(std::string("<li>") + n + " &rarr; 已保存为 /UpFiles/2026/" + n)) << n;
  }
  EXPECT_FALSE(exists("UpFiles/2026/text_s.jpg"));
  EXPECT_TRUE(r.contains("未能生成缩略图: the picture cannot be read: /UpFiles/2026/text.jpg")) << r.text;
  EXPECT_TRUE(r.contains("未能添加水印: the picture cannot be read"));
  EXPECT_EQ(content("UpFiles/2026/good.jpg"), "PIC good+mark");
  // The thumbnail lacks "+mark" although the picture has it: it was made from the picture before
  // the mark was drawn.
  EXPECT_EQ(content("UpFiles/2026/good_s.jpg"), "thumb of PIC good");
  EXPECT_TRUE(r.contains("alert('错误提示:\\n\\n共上传 4 个文件:"));
}

// With nothing failing, the answer says under a heading that is no error
// what was done to each file and why the rest was not, by the settings the
// worker followed.
TEST_F(UpFileSaveTest, TheAnswerSaysWhatWasDoneAndWhyNot) {
  // One row of settings, one upload and the phrases its answer must contain.
  struct Case {
    const char* settings;
    const char* from;
    const char* name;
    Fields form;
    std::vector<const char*> said;
  } cases[] = {
      {"ThumbComponent = 0, MarkComponent = 0", "11", "UNMARKED.jpg", {{"DefaultUrl", "1"}, {"AddWaterFlag", "1"}},
       {"成功提示:", "已保存为 UNMARKED.jpg (12字节)",
        "未生成缩略图: 缩略图功能未开启(缩略图选项中的缩略图组件为不使用)", "原图已保留",
        "未添加水印: 水印功能未开启(缩略图选项中的水印组件为不使用)"}},
      {"ThumbComponent = 1, MarkComponent = 1, MarkType = 1, MarkText = ' '", "11", "a.jpg", {{"AddWaterFlag", "1"}},
       {"成功提示:", "未生成缩略图: 未选择生成缩略图", "未添加水印: 水印文字为空"}},
      {"MarkComponent = 2", "0", "a.png", {{"AddWaterFlag", "1"}},
       {"未生成缩略图: 缩略图组件未能处理此图片", "未添加水印: 所选水印组件不处理png图片"}},
      {"MarkComponent = 1, MarkType = 0, MarkPicture = ''", "0", "a.gif", {{"AddWaterFlag", "1"}},
       {"未添加水印: 未设置水印图片"}},
      {"MarkComponent = 1, MarkType = 1, MarkText = 'qw'", "0", "a.bmp", {}, {"未添加水印: 未选择添加水印"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The cases build on each other, since each changes only the columns it names. The png case
    // sets MarkComponent alone; ThumbComponent is still 1 from the case before, which is why its
    // answer blames the component and not a switched-off setting. Reordering the cases would
    // change the reasons given.
    f.exec(std::string("UPDATE QW_Thumb SET ") + c.settings);
    const std::string folder = std::string(c.from) == "11" ? "/UpFiles/Article/d" : "/UpFiles/d";
    Fields form = c.form;
    form.emplace_back("AutoReName", "0");
    // A numbered folder per case keeps the names free of "_1". The content makes the worker answer
    // False and draw nothing, without raising: no failure is noted, so the heading must stay the
    // success one whatever was left undone.
    auto r = upload(folder + std::to_string(++n), c.from, {{c.name, "OFF UNMARKED"}}, form);
    EXPECT_FALSE(r.contains("错误提示")) << r.text;
    for (const char* text : c.said) EXPECT_TRUE(r.contains(text)) << text << "\n" << r.text;
  }
}

TEST_F(UpFileSaveTest, ArticleFormPictureAndItsThumbnail) {
  // DefaultUrl 1: the thumbnail takes the picture's place once it is there, and gets the mark.
  auto r = upload("/UpFiles/Article/202601/", "11", {{"p.jpg", "PIC p"}},
                  {{"AutoReName", "0"}, {"DefaultUrl", "1"}, {"AddWaterFlag", "1"}});
  EXPECT_EQ(filesIn("UpFiles/Article/202601"), (std::set<std::string>{"p_s.jpg"})) << r.text;
  EXPECT_EQ(content("UpFiles/Article/202601/p_s.jpg"), "thumb of PIC p+mark");
  EXPECT_TRUE(r.contains("var f=parent.document.forms['NewsForm']; if (f && f.PicUrl) "
                         "f.PicUrl.value='/UpFiles/Article/202601/p_s.jpg';"))
      << r.text;
  EXPECT_TRUE(r.contains("history.back()"));
  // No thumbnail written, whatever the worker answered: the picture stays and the answer says so.
  for (const char* bytes : {"LIES", "OFF", "BROKEN"}) {
    // Three ways to end without a thumbnail: True with no file written, a plain False, and an
    // error. The receiver deletes the original only after a True and a file with content, so in
    // each case the form must get the original's address.
    auto kept = upload("/UpFiles/Article/202601", "11", {{std::string(bytes) + ".jpg", bytes}},
                       {{"AutoReName", "0"}, {"DefaultUrl", "1"}});
    EXPECT_TRUE(exists(std::string("UpFiles/Article/202601/") + bytes + ".jpg")) << bytes;
    EXPECT_TRUE(kept.contains("原图已保留")) << bytes << kept.text;
    EXPECT_TRUE(kept.contains(std::string("f.PicUrl.value='/UpFiles/Article/202601/") + bytes + ".jpg'"));
  }
  EXPECT_FALSE(exists("UpFiles/Article/202601/LIES_s.jpg")) << "the worker's empty claim is not kept";
  // Without DefaultUrl: no thumbnail at all.
  gCalls.clear();
  // Neither a thumbnail nor a mark is asked for, so the worker is not even created.
  upload("/UpFiles/Article/202601", "11", {{"q.jpg", "PIC q"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(exists("UpFiles/Article/202601/q.jpg"));
}

TEST_F(UpFileSaveTest, PictureAndDownloadFormsGetTheirAddresses) {
  auto pics = upload("/UpFiles/Pic/202601/", "21", {{"a.jpg", "PIC a"}, {"b.jpg", "PIC b"}, {"c.jpg", "PIC c"}},
                     {{"AutoReName", "0"}, {"DefaultUrl", "2"}});
  // DefaultUrl 2 means the file posted as File2, so only b.jpg gets a thumbnail. Comparing the
  // whole list also shows that no mark was attempted.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"CreateThumbs /UpFiles/Pic/202601/b.jpg /UpFiles/Pic/202601/b_s.jpg"}));
  // The list takes the full pictures, b.jpg included, even though that one has a thumbnail; only
  // PhotoUrl shows the small one.
  for (const char* n : {"a.jpg", "b.jpg", "c.jpg"})
    EXPECT_TRUE(pics.contains(std::string("f.PicUrl.options.add(new Option('") + n + "','/UpFiles/Pic/202601/" + n +
                              "'));"))
        << n << pics.text;
  EXPECT_TRUE(pics.contains("f.PhotoUrl.value='/UpFiles/Pic/202601/b_s.jpg';"));

  auto photo = upload("/UpFiles/DownLoad/DownPhoto/202601/", "31", {{"s.gif", "PIC s"}},
                      {{"AutoReName", "0"}, {"DefaultUrl", "1"}});
  EXPECT_TRUE(photo.contains("forms['DownForm']"));
  // With the same DefaultUrl 1 that makes the article form drop its original, this form keeps both
  // files: the thumbnail is shown and the original stays as the big photo.
  EXPECT_TRUE(photo.contains("f.PhotoUrl.value='/UpFiles/DownLoad/DownPhoto/202601/s_s.gif';")) << photo.text;
  EXPECT_TRUE(photo.contains("f.BigPhoto.value='/UpFiles/DownLoad/DownPhoto/202601/s.gif';"));

  gCalls.clear();
  auto file = upload("/UpFiles/DownLoad/DownUrl/202601/", "32", {{"setup.zip", "PK"}}, {{"AutoReName", "0"}});
  EXPECT_TRUE(gCalls.empty()) << "a download file gets no thumbnail";
  EXPECT_TRUE(file.contains("f.DownUrl.options.add(new Option('setup.zip','/UpFiles/DownLoad/DownUrl/202601/setup.zip'));"))
      << file.text;
}

TEST_F(UpFileSaveTest, WithoutTheWorkerFilesAreStoredAndTheAnswerSaysSo) {
  // Must be set before the post, as the receiver asks for the worker once per request and
  // remembers the failure. Every file that needed it then carries the same note, and its stored
  // bytes stay as they were sent.
  gThumbMissing = true;
  auto r = upload("/UpFiles/2026", "0", {{"a.jpg", "PIC a"}, {"b.jpg", "PIC b"}},
                  {{"AutoReName", "0"}, {"AddWaterFlag", "1"}});
  EXPECT_EQ(content("UpFiles/2026/a.jpg"), "PIC a");
  EXPECT_EQ(content("UpFiles/2026/b.jpg"), "PIC b");
  EXPECT_TRUE(r.contains("缩略图和水印组件不可用")) << r.text;
}

}  // namespace
