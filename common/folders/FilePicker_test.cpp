// The file picker's pages: the file manager (FolderFileList), the dialog
// (SelectPic), the preview and the upload form, on a site whose upload
// roots are /UpFiles (the site), /UpFiles/Article (1) and /UpFiles/Pic (2).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "common/Pages.h"
#include "common/folders/FolderFileList.h"
#include "common/folders/Preview.h"
#include "common/folders/SelectPic.h"
#include "common/folders/UpFileForm.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::FolderFileList;
using qw::common::Preview;
using qw::common::SelectPic;
using qw::test::Fields;
using qw::test::PageRequest;
using qw::test::PageResult;
using qw::test::SiteFixture;
namespace fs = std::filesystem;

namespace {

// The complete answer to somebody without a login. The test for it compares the page's text by
// equality, so nothing may be written before or after this script.
constexpr const char* kRefusal = "<script>alert('对不起，权限不足!');window.close();</script>";
// The file manager shows this when a folder cannot be opened or the file system refuses an
// operation. Refusals by the upload root rules have alerts of their own, so its presence or
// absence tells the two kinds of failure apart.
constexpr const char* kConfigAlert = "alert('系统检测到网站信息配置有误,请检查!')";
// Kept without quotes or a script around it, because the same sentence turns up inside the file
// manager's alert, inside the picker button's onClick and inside the upload form's whole answer.
constexpr const char* kNoUploadRight = "系统设定此模块不允许上传文件或你没有上传文件的权限";

// Google Test builds a new fixture object for each test, so each one starts with its own site
// fixture, the tree from SetUp() and a super administrator's session. Tests about rights then call
// editor() to replace that session.
class FilePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SiteFixture::useLinked(qw::common::kPageTable);
    // The setting is stored without a leading slash and with a trailing one, while the tests ask
    // for /UpFiles/Pic; the pages have to bring both spellings together.
    f.exec("UPDATE QW_Channel SET UpFilesDir = 'UpFiles/Pic/' WHERE ChannelID = 2");
    // The lengths of these contents matter: 5 bytes here, 0 for a&b.jpg and 7 for deep/b.txt are
    // the sizes the listing test looks for.
    write("UpFiles/2026/a.jpg", "12345");
    write("UpFiles/2026/a&b.jpg", "");
    write("UpFiles/2026/x.asp", "<%%>");
    write("UpFiles/2026/README", "r");
    fs::create_directories(f.siteRoot() / "UpFiles" / "2026" / "empty");
    write("UpFiles/2026/deep/b.txt", "1234567");
    write("UpFiles/Article/202601/p.jpg", "p");
    write("UpFiles/Pic/2006/q.gif", "q");
    // These two files lie outside all upload roots. Paths that climb with ".." aim at their
    // folders, so a listing or a delete that got through would have something real to show or
    // remove.
    write("Admin/keys.txt", "secret");
    write("etc/passwd", "root");
    superAdmin();
  }

  // Overwrites a file that exists and makes the folders above it. `rel` must not begin with "/",
  // since joining an absolute path would discard the site root. The stream is a temporary, so the
  // file is closed before the next page runs.
  void write(const std::string& rel, const std::string& text) {
    fs::path p = f.siteRoot() / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  bool exists(const std::string& rel) { return fs::exists(f.siteRoot() / rel); }

  void superAdmin() {
    // The new session comes first so that neither an editor's power list nor a stored start folder
    // survives from an earlier login. No power list is set here: SuperTF alone has to carry the
    // rights.
    f.harness().newSession();
    f.session().set("Name", Variant("admin"));
    f.session().set("SuperTF", Variant(1));
  }
  // An editor with the article and picture channels' rights "by code",
  // holding `powers` (by default no upload code).
  void editor(const std::string& powers = "QWA10001,QWA10012,QWP10016") {
    // SuperTF stays unset in the new session, so the codes decide. The default list lacks
    // QWA10016, which the tests pair with article uploads, but holds QWP10016, paired with picture
    // uploads; the picker button test depends on both.
    f.harness().newSession();
    f.session().set("Name", Variant("editor"));
    f.session().set("ArticlePower", Variant("2"));
    f.session().set("PicturePower", Variant("2"));
    f.session().set("PowerList", Variant(powers));
  }

  PageResult list(const Fields& query) {
    // Each request gets a new page object, so what one listing leaves for the next, such as the
    // start folder, can only travel through the session, the database or the disk.
    return f.harness().run(std::make_shared<FolderFileList>(),
                           {.path = "/admin/Dialog/FolderFileList.asp", .query = query});
  }
  // Sends no ChannelID, as when the user moves about inside a picker that is already open.
  PageResult list(const std::string& currPath) { return list(Fields{{"CurrPath", currPath}}); }
  // One operation, posted to the operation page, then the listing of `currPath`.
  PageResult op(Fields query, const std::string& currPath = "/UpFiles/2026") {
    // `query` is a copy, so the case tables stay unchanged and need not repeat CurrPath. The
    // fields travel in the query string although the method is POST, and "Operate" names the
    // member to run.
    query.emplace_back("CurrPath", currPath);
    return f.harness().run(std::make_shared<FolderFileList>(),
                           {.method = "POST", .path = "/admin/Dialog/FolderFileOperation.asp", .query = query},
                           "Operate");
  }

  SiteFixture f;
};

TEST_F(FilePickerTest, ListsEveryFileWithSizesAndTheClientScriptValues) {
  auto r = list("/UpFiles/2026");
  ASSERT_EQ(r.status, 200) << r.text;
  EXPECT_TRUE(r.contains("<title>文件和目录列表</title>"));
  EXPECT_TRUE(r.contains("onClick=\"SelectFolder();\""));
  // Subfolders first, with their total size; then every file, whatever its extension.
  size_t folder = r.text.find("Path=\"deep\""), file = r.text.find("File=\"a.jpg\"");
  // Both searches must succeed before the order is compared: npos is the largest size_t, so a
  // missing file row would otherwise satisfy folder < file.
  ASSERT_NE(folder, std::string::npos);
  ASSERT_NE(file, std::string::npos);
  EXPECT_LT(folder, file);
  EXPECT_TRUE(r.contains(">文件夹</td><td align=\"center\">7</td>")) << r.text;
  EXPECT_TRUE(r.contains(">文件夹</td><td align=\"center\">0</td>")) << "the empty folder";
  EXPECT_TRUE(r.contains("JPEG 图像</td><td align=\"center\">5字节</td>"));
  // The ampersand must be escaped in the attribute and in the visible text alike. This file is
  // also the empty one, which is where the 0 byte row comes from.
  EXPECT_TRUE(r.contains("File=\"a&amp;b.jpg\""));
  EXPECT_TRUE(r.contains(">a&amp;b.jpg</span>"));
  EXPECT_TRUE(r.contains(">0字节</td>"));
  EXPECT_TRUE(r.contains("File=\"x.asp\""));
  EXPECT_TRUE(r.contains("File=\"README\""));
  EXPECT_TRUE(r.contains("onDblClick=\"SetFile(this);\" onClick=\"SelectFile(this);\""));
  // One literal covers all five variables, so their order and line breaks are fixed as well as
  // their values. /UpFiles/2026 is below a root and is not the start folder, hence CanBackFlag is
  // 1.
  EXPECT_TRUE(r.contains("var CurrPath='/UpFiles/2026';\nvar Hypothesized='/';\nvar ShowVirtualPath='';\n"
                         "var ParentPath='/UpFiles';\nvar CanBackFlag=1;\n"));
  EXPECT_TRUE(r.contains("src=\"../Common/FolderFIleList.JS\""));
  EXPECT_FALSE(r.contains(kConfigAlert));
  // The extension is looked up as a piece of the list text, with letter case kept: "jp" is found
  // inside "jpg,gif" and "JPG" is not. An empty extension is refused, although a plain substring
  // search would find it.
  EXPECT_TRUE(FolderFileList::fileShown("jpg,gif", "jp"));
  EXPECT_FALSE(FolderFileList::fileShown("jpg,gif", "JPG"));
  EXPECT_FALSE(FolderFileList::fileShown("jpg,gif", ""));
}

TEST_F(FilePickerTest, StartFolderAndTheRowLeadingUp) {
  // A request with a channel number makes its folder the start folder, kept in the session as
  // CurrPath. The start folder itself gets no row leading up, which keeps the user from climbing
  // above it.
  auto first = list(Fields{{"ChannelID", "2"}, {"CurrPath", "/UpFiles/Pic"}, {"ShowVirtualPath", "true"}});
  EXPECT_EQ(f.session().get("CurrPath").text(), "/UpFiles/Pic");
  EXPECT_FALSE(first.contains("返回上级目录"));
  EXPECT_TRUE(first.contains("var ShowVirtualPath='true';"));
  EXPECT_TRUE(first.contains("var CanBackFlag=0;"));

  // This request relies on the start folder stored by the one before. One level below it, the row
  // up appears and points back to /UpFiles/Pic.
  auto below = list("/UpFiles/Pic/2006");
  EXPECT_TRUE(below.contains("<tr title=\"上级目录/UpFiles/Pic\">")) << below.text;
  EXPECT_TRUE(below.contains("onDblClick=\"OpenParentFolder();\">返回上级目录</span>"));
  EXPECT_TRUE(below.contains("var ParentPath='/UpFiles/Pic';\nvar CanBackFlag=1;"));

  // /UpFiles is not the stored start folder, yet it is a root, so there is no way up from it
  // either. Its parent is the site root, which is written as an empty ParentPath.
  auto site = list("/UpFiles");
  EXPECT_TRUE(site.contains("var ParentPath='';\nvar CanBackFlag=0;")) << site.text;

  list(Fields{{"ChannelID", "abc"}, {"CurrPath", "/UpFiles/2026"}});
  EXPECT_EQ(f.session().get("CurrPath").text(), "/UpFiles/Pic") << "no channel number: the start folder stays";
  list(Fields{{"ChannelID", "1"}, {"CurrPath", "/UpFiles/../Admin"}});
  EXPECT_EQ(f.session().get("CurrPath").text(), "/UpFiles/Pic") << "a refused folder is no start folder";
  // A path in other letters is the root's folder, spelt as the root is.
  auto upper = list(Fields{{"ChannelID", "1"}, {"CurrPath", "/UPFILES/article"}});
  EXPECT_TRUE(upper.contains("Path=\"202601\""));
  EXPECT_EQ(f.session().get("CurrPath").text(), "/UpFiles/Article");
}

TEST_F(FilePickerTest, OnASiteInASubfolder) {
  // Moving the installation moves the site's upload root to /sub/UpFiles. The folder /sub exists
  // on disk because of the file written next, so its refusal below comes from the root rule and
  // not from a missing folder.
  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  write("sub/UpFiles/s.jpg", "s");
  auto outside = list("/sub");
  EXPECT_FALSE(outside.contains("File=")) << outside.text;
  EXPECT_TRUE(outside.contains("目录不在上传文件夹之内"));
  auto root = list("/sub/UpFiles");
  EXPECT_TRUE(root.contains("File=\"s.jpg\""));
  EXPECT_TRUE(root.contains("var Hypothesized='/sub/';"));
  // ParentPath is filled in even though /sub may not be opened; CanBackFlag=0 is what tells the
  // client script not to go there.
  EXPECT_TRUE(root.contains("var ParentPath='/sub';\nvar CanBackFlag=0;")) << root.text;
}

// A new site: the download channel's root was never uploaded to. The
// picker's first list is empty, without the configuration alert, and the
// folder can take its first upload; a missing folder below a root is
// still a fault.
TEST_F(FilePickerTest, AMissingRootListsAsEmpty) {
  // A precondition of the test: if SetUp() ever made this folder, the listing would be empty for
  // the ordinary reason and the checks below would prove nothing.
  ASSERT_FALSE(exists("UpFiles/DownLoad"));
  auto r = list(Fields{{"ChannelID", "3"}, {"CurrPath", "/UpFiles/DownLoad"}, {"ShowVirtualPath", "true"}});
  EXPECT_FALSE(r.contains("alert(")) << r.text;
  EXPECT_TRUE(r.contains("var CurrPath='/UpFiles/DownLoad';"));
  EXPECT_EQ(f.session().get("CurrPath").text(), "/UpFiles/DownLoad");
  EXPECT_FALSE(exists("UpFiles/DownLoad")) << "listing makes nothing";
  EXPECT_TRUE(list("/UpFiles/2026/missing").contains(kConfigAlert));
  // The mirror form's picker starts in a folder below the root: empty too,
  // on its first load and when it lists its start folder again.
  Fields first{{"ChannelID", "3"}, {"CurrPath", "/UpFiles/DownLoad/DownPhoto"}};
  // The order of these three requests matters. The first carries a channel and stores DownPhoto as
  // the start folder; the second has no channel and is spared the alert because of that stored
  // value. The third asks for a folder below it, which gets the alert.
  EXPECT_FALSE(list(first).contains("alert("));
  EXPECT_FALSE(list("/UpFiles/DownLoad/DownPhoto").contains("alert("));
  EXPECT_TRUE(list("/UpFiles/DownLoad/DownPhoto/2026").contains(kConfigAlert));
}

TEST_F(FilePickerTest, FoldersOutsideTheRootsAreNeitherListedNorStored) {
  // A start folder is stored beforehand so that a refused request which overwrote or cleared it
  // would be noticed. The session is a super administrator's, so the refusals cannot come from
  // missing rights.
  f.session().set("CurrPath", Variant("/UpFiles/Pic"));
  // The paths cover climbing with "..", backslashes as separators, folders beside the roots, the
  // site root itself, and /UpFilesX, which shares a root's leading letters without being inside
  // it. A bare prefix comparison would let the last one through.
  for (std::string path : {"/UpFiles/../Admin", "\\UpFiles\\..\\..\\etc", "/sub", "/Admin", "/", "/UpFilesX",
                           "/UpFiles/2026/../../etc"}) {
    auto r = list(Fields{{"ChannelID", "1"}, {"CurrPath", path}});
    SCOPED_TRACE(path);
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.contains("File=")) << r.text;
    EXPECT_FALSE(r.contains("Path=\""));
    EXPECT_TRUE(r.contains("alert('错误提示:\\n\\n目录不在上传文件夹之内!')"));
    EXPECT_EQ(f.session().get("CurrPath").text(), "/UpFiles/Pic");
  }
  // A percent-encoded ".." reaches the page decoded, as "..": the same refusal. Encoded
  // twice it stays a name, of a folder that is not there.
  auto twice = list("/UpFiles/%2e%2e/Admin");
  EXPECT_FALSE(twice.contains("keys.txt"));
  EXPECT_TRUE(twice.contains(kConfigAlert));
  // No folder asked for: nothing to open.
  auto none = list(Fields{});
  EXPECT_TRUE(none.contains(kConfigAlert));
  EXPECT_FALSE(none.contains("File="));
}

TEST_F(FilePickerTest, OperationsInsideTheRoots) {
  // In each row an empty `alert` means that no alert may appear, and an empty `gone` or `made`
  // means there is no such path to check.
  struct Case {
    const char* what;
    Fields query;
    const char* alert;  // "" none
    const char* gone;   // a file or folder the operation removes ("" none)
    const char* made;   // one it makes ("" none)
  } cases[] = {
      {"delete a file", {{"Type", "DelFile"}, {"Path", "/UpFiles/2026"}, {"FileName", "README"}}, "",
       "UpFiles/2026/README", ""},
      {"an empty file name changes nothing", {{"Type", "DelFile"}, {"Path", "/UpFiles/2026"}, {"FileName", ""}}, "",
       "", ""},
      {"another letter case is no operation", {{"Type", "delfolder"}, {"Path", "/UpFiles/2026/deep"}}, "", "", ""},
      {"rename a file", {{"Type", "FileReName"}, {"Path", "/UpFiles/2026"}, {"OldFileName", "a.jpg"},
                         {"NewFileName", "c.JPG"}},
       "", "UpFiles/2026/a.jpg", "UpFiles/2026/c.JPG"},
      {"a name in use keeps both files", {{"Type", "FileReName"}, {"Path", "/UpFiles/2026"},
                                          {"OldFileName", "a.jpg"}, {"NewFileName", "a&b.jpg"}},
       "", "", ""},
      {"rename a folder", {{"Type", "FolderReName"}, {"Path", "/UpFiles/2026"}, {"OldPathName", "deep"},
                           {"NewPathName", "深"}},
       "", "UpFiles/2026/deep", "UpFiles/2026/深/b.txt"},
      {"add a folder", {{"Type", "AddFolder"}, {"Path", "/UpFiles/2026/new"}}, "", "", "UpFiles/2026/new"},
      {"a folder that exists", {{"Type", "AddFolder"}, {"Path", "/UpFiles/2026/deep"}}, "alert('目录已经存在')", "",
       ""},
      {"delete a folder and all in it", {{"Type", "DelFolder"}, {"Path", "/upfiles/2026/deep"}}, "",
       "UpFiles/2026/deep", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back the files that earlier rows removed and logs in again. It does not delete what
    // earlier rows made, so a new row should make a path that no other row makes.
    SetUp();
    auto r = op(c.query);
    if (*c.alert)
      EXPECT_TRUE(r.contains(c.alert)) << r.text;
    else
      EXPECT_FALSE(r.contains("alert(")) << r.text;
    if (*c.gone) {
      EXPECT_FALSE(exists(c.gone));
    }
    if (*c.made) {
      EXPECT_TRUE(exists(c.made));
    }
    // Checked after each row, but mainly for the one that renames a.jpg to this name: a rename
    // onto a name in use must leave the existing file in place.
    EXPECT_TRUE(exists("UpFiles/2026/a&b.jpg"));
    EXPECT_TRUE(r.contains("var CurrPath='/UpFiles/2026';"));
  }
  // The list itself performs none of them: it only lists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first loop leaves c.JPG, 深 and new behind, and SetUp() would not remove them. Without
    // this wipe the checks that nothing was made would find those leftovers.
    fs::remove_all(f.siteRoot() / "UpFiles");
    SetUp();
    Fields query = c.query;
    query.emplace_back("CurrPath", "/UpFiles/2026");
    // The same fields as before, Type included, now go to the listing page by a plain request.
    // What an operation would remove must still be there and what it would make must be missing.
    auto r = list(query);
    EXPECT_TRUE(r.contains("var CurrPath='/UpFiles/2026';"));
    if (*c.gone) {
      EXPECT_TRUE(exists(c.gone));
    }
    if (*c.made) {
      EXPECT_FALSE(exists(c.made));
    }
  }
  // A folder whose parent is missing: the file system refuses, the configuration alert says so.
  auto r = op({{"Type", "AddFolder"}, {"Path", "/UpFiles/2026/no/such"}});
  // Making /UpFiles/2026/no/such must not make the missing parent on the way, so both the alert
  // and the absence of "no" are checked.
  EXPECT_TRUE(r.contains(kConfigAlert));
  EXPECT_FALSE(exists("UpFiles/2026/no"));
}

TEST_F(FilePickerTest, RefusedOperationsSayWhyAndTouchNothing) {
  const std::string root = "alert('错误提示:\\n\\n上传根目录不能删除、新建或重命名!')";
  // Left open after the first words, so the rest of the message is not compared; the other three
  // alerts are matched up to their closing bracket.
  const std::string badName = "alert('错误提示:\\n\\n名称不合法";
  const std::string outside = "alert('错误提示:\\n\\n目录不在上传文件夹之内!')";
  const std::string type = "alert('错误提示:\\n\\n文件扩展名不在此模块允许的类型之内!')";
  // Roots must be recognised in other letters, with a trailing slash and through "..":
  // /UpFiles/2026/.. is /UpFiles again. A rename is refused when either its old or its new name is
  // a root, as with Pic to P2 and 2026 to Article.
  struct Case {
    Fields query;
    std::string alert;
  } cases[] = {
      {{{"Type", "DelFolder"}, {"Path", "/UpFiles/Article"}}, root},
      {{{"Type", "DelFolder"}, {"Path", "/UpFiles/article/"}}, root},
      {{{"Type", "DelFolder"}, {"Path", "/UpFiles"}}, root},
      {{{"Type", "DelFolder"}, {"Path", "/UpFiles/2026/.."}}, root},
      {{{"Type", "AddFolder"}, {"Path", "/UpFiles/Pic"}}, root},
      {{{"Type", "FolderReName"}, {"Path", "/UpFiles"}, {"OldPathName", "Pic"}, {"NewPathName", "P2"}}, root},
      {{{"Type", "FolderReName"}, {"Path", "/UpFiles"}, {"OldPathName", "2026"}, {"NewPathName", "Article"}}, root},
      {{{"Type", "DelFolder"}, {"Path", "/Admin"}}, outside},
      {{{"Type", "DelFile"}, {"Path", "/UpFiles/../Admin"}, {"FileName", "keys.txt"}}, outside},
      {{{"Type", "DelFile"}, {"Path", "/UpFiles/2026"}, {"FileName", "../../Admin/keys.txt"}}, badName},
      {{{"Type", "AddFolder"}, {"Path", "/UpFiles/2026/c:x"}}, badName},
      {{{"Type", "FileReName"}, {"Path", "/UpFiles/2026"}, {"OldFileName", "a.jpg"}, {"NewFileName", ".."}}, badName},
      {{{"Type", "FileReName"}, {"Path", "/UpFiles/2026"}, {"OldFileName", "a.jpg"}, {"NewFileName", "a/b"}}, badName},
      {{{"Type", "FileReName"}, {"Path", "/UpFiles/2026"}, {"OldFileName", "a.jpg"}, {"NewFileName", "c:x"}}, badName},
      {{{"Type", "FileReName"}, {"Path", "/UpFiles/2026"}, {"OldFileName", "a.jpg"}, {"NewFileName", "x.asp"}}, type},
      {{{"Type", "FileReName"}, {"Path", "/UpFiles/2026"}, {"OldFileName", "a.jpg"}, {"NewFileName", "a.html"}}, type},
      {{{"Type", "FolderReName"}, {"Path", "/UpFiles/2026"}, {"OldPathName", ".."}, {"NewPathName", "x"}}, badName},
  };
  for (const Case& c : cases) {
    // The trace reads the first two fields, so each row has to begin with Type and Path.
    SCOPED_TRACE(c.query[0].second + " " + c.query[1].second);
    auto r = op(c.query);
    EXPECT_TRUE(r.contains(c.alert)) << r.text;
    // The refusal must come from the rules before the disk is touched; the configuration alert
    // would mean that the operation had been tried and had failed.
    EXPECT_FALSE(r.contains(kConfigAlert));
  }
  // Nothing is restored between the rows, so damage done by one of them is still visible here.
  for (const char* kept : {"UpFiles/Article/202601/p.jpg", "UpFiles/Pic/2006/q.gif", "UpFiles/2026/a.jpg",
                           "UpFiles/2026/deep/b.txt", "Admin/keys.txt"})
    EXPECT_TRUE(exists(kept)) << kept;
  // These are the paths that the refused renames would have left: ".." to x, Pic to P2, and 2026
  // moved into Article.
  EXPECT_FALSE(exists("UpFiles/2026/x") || exists("UpFiles/P2") || exists("UpFiles/Article/2026"));
}

// Every write of the file manager, in every root, for administrators who
// hold the upload right of one root each and for one who holds none: done
// exactly where the right is held, refused and untouched elsewhere, while
// browsing stays open to all.
TEST_F(FilePickerTest, EveryWriteNeedsTheUploadRightOfItsRoot) {
  // The position in this array is the number that Writer::root refers to, so the two tables must
  // be kept in step.
  struct Root {
    const char* folder;  // a folder inside the root, without the leading "/"
  } roots[] = {{"UpFiles/2026"}, {"UpFiles/Article/202601"}, {"UpFiles/Pic/2006"}};
  struct Writer {
    const char* who;
    const char* powerList;
    int root;  // the root he may write in; -1 none
  } writers[] = {
      {"no right", "QWA10001,QWP10001", -1},
      {"friend links (the site folder's picker)", "QWConventionPower,QWCT10001", 0},
      {"article uploads", "QWA10001,QWA10016", 1},
      {"picture uploads", "QWP10016", 2},
  };
  // `query` builds the request for a folder given with its leading "/". `gone` and `made` are
  // relative to that folder, which lets one table serve all three roots.
  struct Write {
    const char* what;
    std::function<Fields(const std::string& folder)> query;
    const char* gone;  // below the folder: what the write removes
    const char* made;  // what it makes
  } writes[] = {
      {"delete a file", [](auto& d) { return Fields{{"Type", "DelFile"}, {"Path", d}, {"FileName", "w.jpg"}}; },
       "w.jpg", ""},
      {"delete a folder", [](auto& d) { return Fields{{"Type", "DelFolder"}, {"Path", d + "/sub"}}; }, "sub", ""},
      {"add a folder", [](auto& d) { return Fields{{"Type", "AddFolder"}, {"Path", d + "/new"}}; }, "", "new"},
      {"rename a file",
       [](auto& d) {
         return Fields{{"Type", "FileReName"}, {"Path", d}, {"OldFileName", "w.jpg"}, {"NewFileName", "v.jpg"}};
       },
       "w.jpg", "v.jpg"},
      {"rename a folder",
       [](auto& d) {
         return Fields{{"Type", "FolderReName"}, {"Path", d}, {"OldPathName", "sub"}, {"NewPathName", "sub2"}};
       },
       "sub", "sub2"},
  };
  // Four writers, three roots and five writes give 60 combinations. The loop variable is named op_
  // because `op` would hide the fixture's method, which is called inside.
  for (const Writer& w : writers)
    for (int root = 0; root < 3; ++root)
      for (const Write& op_ : writes) {
        SCOPED_TRACE(std::string(w.who) + " / " + roots[root].folder + " / " + op_.what);
        const std::string folder = roots[root].folder, path = "/" + folder;
        // Restores the start state, since an earlier writer may have succeeded here: w.jpg and sub
        // must exist, while new, sub2 and v.jpg must not. Removing a path that is absent is no
        // error.
        write(folder + "/w.jpg", "w");
        fs::create_directories(f.siteRoot() / folder / "sub");
        fs::remove_all(f.siteRoot() / folder / "new");
        fs::remove_all(f.siteRoot() / folder / "sub2");
        fs::remove(f.siteRoot() / folder / "v.jpg");
        editor(w.powerList);

        // Run for writers without the right too, and before the operation, while w.jpg is certain
        // to be there.
        EXPECT_TRUE(list(path).contains("File=\"w.jpg\"")) << "browsing stays open";
        auto r = op(op_.query(path), path);
        const bool may = w.root == root;
        // Comparing two booleans checks both directions at once: the message appears when the
        // right is missing and is absent when it is held. The checks on disk below work the same
        // way.
        EXPECT_EQ(r.contains(kNoUploadRight), !may) << r.text;
        if (*op_.gone) {
          EXPECT_EQ(exists(folder + "/" + op_.gone), !may);
        }
        if (*op_.made) {
          EXPECT_EQ(exists(folder + "/" + op_.made), may);
        }
      }

  // The switch off: refused even to the super administrator.
  superAdmin();
  // The loop ended in an editor's session, hence the new login above. With the channel's switch
  // off, even SuperTF does not open its folder for writing.
  f.exec("UPDATE QW_Channel SET UpFilesTF = 0 WHERE ChannelID = 2");
  auto off = op({{"Type", "DelFile"}, {"Path", "/UpFiles/Pic/2006"}, {"FileName", "q.gif"}});
  EXPECT_TRUE(off.contains(kNoUploadRight));
  EXPECT_TRUE(exists("UpFiles/Pic/2006/q.gif"));
}

TEST_F(FilePickerTest, PagesRefuseAVisitorWhoIsNotLoggedIn) {
  f.harness().newSession();
  auto r = op({{"Type", "DelFile"}, {"Path", "/UpFiles/2026"}, {"FileName", "README"}});
  // Equality also shows that no listing follows the refusal, which an operation by a logged-in
  // user would get.
  EXPECT_EQ(r.text, kRefusal);
  EXPECT_TRUE(exists("UpFiles/2026/README"));
  EXPECT_TRUE(f.session().get("CurrPath").isEmpty());
  for (const char* progId : {"QW_Common.SelectPic", "QW_Common.UpFileForm"})
    EXPECT_EQ(f.harness().run(progId, {.path = "/admin/Dialog/x.asp"}).text, kRefusal) << progId;
}

TEST_F(FilePickerTest, FileManagerMemberByName) {
  // Goes through the program name and the member name as text, the way a script page reaches the
  // object. The results follow the same substring rule as fileShown(): "if" is inside "gif", while
  // "Gif" differs in case.
  auto page = f.page();
  auto list = page.create("QW_Common.FolderFileList");
  EXPECT_TRUE(list->call("CheckFileShowTF", "jpg,gif", "if").boolean());
  EXPECT_FALSE(list->call("CheckFileShowTF", "jpg,gif", "Gif").boolean());
}

// --- the dialog ---

PageResult picker(SiteFixture& f, const Fields& query) {
  return f.harness().run("QW_Common.SelectPic", {.path = "/admin/Dialog/SelectPic.asp", .query = query});
}

TEST_F(FilePickerTest, PickerWithoutChannelOffersUploadsAndStartsAtTheOpenersFolder) {
  auto r = picker(f, {{"CurrPath", "/UpFiles"}, {"ShowVirtualPath", "true"}});
  EXPECT_TRUE(r.contains("<title>选择文件</title>"));
  EXPECT_TRUE(r.contains("<option value=\"/UpFiles\" selected>/UpFiles</option>"));
  // The folder is encoded twice for two readers: first percent-encoded as a query value, then with
  // &amp; between the fields for the HTML attribute. A missing ChannelID is passed on as 0.
  EXPECT_TRUE(r.contains("src=\"FolderFileList.asp?ChannelID=0&amp;CurrPath=%2FUpFiles&amp;ShowVirtualPath=true\""))
      << r.text;
  EXPECT_TRUE(r.contains("var ChannelID=0;"));
  EXPECT_TRUE(r.contains("title=\"上传新文件\" border=\"0\" onClick=\"UpFile();\""));
  EXPECT_TRUE(r.contains("src=\"Preview.asp\""));
  EXPECT_TRUE(r.contains("title=\"添加新目录\" border=\"0\" onClick=\"frames['FolderList'].AddFolderOperation();\""));

  f.exec("UPDATE QW_Config SET InstallDir = '/sub/'");
  // The opener may leave out the leading slash. Either way the installation folder is put in front
  // with exactly one slash between, so "/sub/" and "/UpFiles" give /sub/UpFiles, and "/" adds
  // nothing.
  auto sub = picker(f, {{"CurrPath", "UpFiles"}});
  EXPECT_TRUE(sub.contains("<option value=\"/sub/UpFiles\" selected>")) << sub.text;
  EXPECT_EQ(SelectPic::startFolder("/sub/", "/UpFiles"), "/sub/UpFiles");
  EXPECT_EQ(SelectPic::startFolder("/", "/UpFiles"), "/UpFiles");
  // Quotes are dropped from the request values; what is left is escaped.
  auto quoted = picker(f, {{"CurrPath", "UpFiles\"<b>'"}});
  EXPECT_TRUE(quoted.contains("value=\"/sub/UpFiles&lt;b&gt;\"")) << quoted.text;
}

TEST_F(FilePickerTest, PickerUploadButtonFollowsTheChannelsSwitchAndRight) {
  // A refused user still gets the button, but a click shows the reason instead of calling
  // UpFile().
  const std::string refused = "onClick=\"alert('" + std::string(kNoUploadRight) + "');\"";
  f.exec("UPDATE QW_Channel SET UpFilesTF = 0 WHERE ChannelID = 2");
  // Runs before editor(), so this is the super administrator: the channel's switch outranks his
  // rights.
  EXPECT_TRUE(picker(f, {{"ChannelID", "2"}, {"CurrPath", "/UpFiles/Pic"}}).contains(refused));
  editor();
  auto article = picker(f, {{"ChannelID", "1"}, {"CurrPath", "/UpFiles/Article"}});
  EXPECT_TRUE(article.contains(refused));
  EXPECT_TRUE(article.contains("var ChannelID=1;"));
  EXPECT_TRUE(article.contains("ChannelID=1&amp;CurrPath=%2FUpFiles%2FArticle"));
  f.exec("UPDATE QW_Channel SET UpFilesTF = 1 WHERE ChannelID = 2");
  // The switch is on again and the editor's default list holds QWP10016, so the same button now
  // opens the upload.
  EXPECT_TRUE(picker(f, {{"ChannelID", "2"}}).contains("onClick=\"UpFile();\""));
  // Without a channel (or with another number) the site folder's rights decide.
  EXPECT_TRUE(picker(f, {{"CurrPath", "/UpFiles"}}).contains(refused));
  EXPECT_TRUE(picker(f, {{"ChannelID", "7"}}).contains(refused));
  // Changes the power list within the same session. The same two requests that were refused just
  // above now pass, so the code list alone decides.
  f.session().set("PowerList", Variant("QWSystemPower,QWST10004"));
  EXPECT_TRUE(picker(f, {{"CurrPath", "/UpFiles"}}).contains("onClick=\"UpFile();\""));
  EXPECT_TRUE(picker(f, {{"ChannelID", "7"}}).contains("onClick=\"UpFile();\""));
}

// --- the preview ---

TEST(PreviewTest, PicturesShowThemselvesOtherFilesTheirIcon) {
  // Whether a picture shows itself depends on letter case, but the choice of icon does not:
  // photo.jpg is shown, photo.JPG gets the jpg icon. The empty path gives the default picture,
  // which does not count as an icon and so is not drawn at icon size.
  struct Case {
    const char* path;
    const char* src;
    bool icon;
  } cases[] = {
      {"", "../images/FileIcon/DefaultPreview.gif", false},
      {"a/b/photo.jpg", "a/b/photo.jpg", false},
      {"a/b/photo.JPG", "../images/FileIcon/jpg.gif", true},
      {"a/b/photo.jpeg", "../images/FileIcon/jpg.gif", true},
      {"a/b/logo.png", "a/b/logo.png", false},
      {"a/b/readme", "../images/FileIcon/unknown.gif", true},
      {"a/b/song.mp3", "../images/FileIcon/unknown.gif", true},
      {"a/b/x.HTM", "../images/FileIcon/html.gif", true},
      {"a/b/pack.gz", "../images/FileIcon/zip.gif", true},
      {"a/b/run.BAT", "../images/FileIcon/script.gif", true},
      {"g", "g", false},  // the whole path is the extension, and "g" is in "jpg,gif"
  };
  for (const Case& c : cases) {
    auto got = Preview::imageFor(c.path);
    EXPECT_EQ(got.src, c.src) << c.path;
    EXPECT_EQ(got.icon, c.icon) << c.path;
  }
}

TEST_F(FilePickerTest, PreviewPageWritesTheImage) {
  // The quotes in this path would close the src attribute and add another one. The file is no
  // picture, so its path never reaches the tag and the icon's address stands there instead.
  auto r = f.harness().run("QW_Common.Preview", {.path = "/admin/Dialog/Preview.asp",
                                                 .query = {{"FilePath", "/UpFiles/a\"onerror=\"x.txt"}}});
  EXPECT_TRUE(r.contains("<title>预览</title>"));
  EXPECT_TRUE(r.contains("<img src=\"../images/FileIcon/txt.gif\" width=\"30\" height=\"30\""));
  auto pic = f.harness().run("QW_Common.Preview", {.path = "/admin/Dialog/Preview.asp",
                                                   .query = {{"FilePath", "/UpFiles/a\"b.jpg"}}});
  // For a picture the path itself is written, so here the quote has to be escaped. The picker
  // drops quotes from its values, while the preview keeps them.
  EXPECT_TRUE(pic.contains("<img src=\"/UpFiles/a&quot;b.jpg\" border=\"0\">")) << pic.text;
}

// --- the upload form ---

PageResult form(SiteFixture& f, const Fields& query) {
  return f.harness().run("QW_Common.UpFileForm", {.path = "/admin/Dialog/UpFileForm.asp", .query = query});
}

TEST_F(FilePickerTest, UploadFormPostsTheReceiversFields) {
  auto r = form(f, {{"Path", "/UpFiles/图片/2026"}});
  EXPECT_TRUE(r.contains("action=\"UpFileSave.asp\""));
  EXPECT_TRUE(r.contains("enctype=\"multipart/form-data\""));
  // The path goes through unchanged, Chinese characters included, because the receiving page reads
  // the target folder from this field. UpLoadFrom carries the channel number, 0 when none was
  // given.
  EXPECT_TRUE(r.contains("<input type=\"hidden\" name=\"Path\" id=\"Path\" value=\"/UpFiles/图片/2026\">"));
  EXPECT_TRUE(r.contains("name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"0\""));
  EXPECT_TRUE(r.contains("id=\"UpFileNum\" value=\"5\" size=\"6\""));
  EXPECT_TRUE(r.contains("id=\"AddWaterFlag\" value=\"1\" checked>添加水印"));
  EXPECT_TRUE(r.contains("value=\"4\" checked>20060101121022"));
  EXPECT_TRUE(r.contains("value=\"1\">&quot; 副件&quot;+文件名"));
  EXPECT_TRUE(r.contains("<legend>命名规则</legend>"));
  EXPECT_TRUE(r.contains("ChooseOption();\n</script>"));
  EXPECT_TRUE(form(f, {{"ChannelID", "3"}, {"Path", "/x\"y"}}).contains("id=\"Path\" value=\"/x&quot;y\">"));
  EXPECT_TRUE(form(f, {{"ChannelID", "3"}}).contains("id=\"UpLoadFrom\" value=\"3\""));
}

TEST_F(FilePickerTest, UploadFormRefusesWithoutTheChannelsUploadRight) {
  editor();
  // Replaces the list set by editor(): article uploads are now allowed, and QWP10001 is a picture
  // code that gives no upload right. Channel 2 is therefore refused while channel 1 gets the form.
  f.session().set("PowerList", Variant("QWA10016,QWP10001"));
  auto refused = form(f, {{"ChannelID", "2"}, {"Path", "/UpFiles/Pic"}});
  EXPECT_EQ(refused.text, "<script>alert('" + std::string(kNoUploadRight) + "');window.close();</script>");
  EXPECT_TRUE(form(f, {{"ChannelID", "1"}}).contains("action=\"UpFileSave.asp\""));
  // Without a channel: the site folder's rights.
  EXPECT_EQ(form(f, {}).text, refused.text);
  f.session().set("PowerList", Variant("QWTemplatePower,QWTL10001"));
  EXPECT_TRUE(form(f, {}).contains("value=\"0\""));
}

}  // namespace
