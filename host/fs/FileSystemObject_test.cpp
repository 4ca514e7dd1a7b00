/*
 * Exercises the file-system object on a small tree of real files, mostly through calls by member
 * name as a script would make them, and checks the outcome on disk independently of the object.
 * FsoTest makes a new temporary tree for each test and holds one object in two ways: `fso_` for
 * calls by name and `native_` for its C++ methods. Failures are compared by error number through
 * errorOf. The text tests compare raw bytes, so encoding and the moment a write becomes visible
 * are checked as well. The FsoNames tests work on names alone and need no tree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "host/page/HostComponents.h"
#include "host/com/Registry.h"
#include "host/fs/Drive.h"
#include "host/fs/File.h"
#include "host/fs/FileIO.h"
#include "host/fs/FileSystemObject.h"
#include "host/fs/Folder.h"
#include "host/fs/TextStream.h"
#include "host/fs/Confine.h"
#include "host/fs/FsUtil.h"
#include "tests/support/TestSupport.h"

using namespace qw;
namespace stdfs = std::filesystem;

namespace {

// Returns 0 when nothing was raised, so a step that wrongly succeeds shows up as a mismatch with
// its expected number. Exceptions other than Error pass through.
long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// A file that cannot be read is recorded as a failure and yields an empty string, so the test goes
// on.
std::string slurp(const stdfs::path& p) {
  std::string b;
  EXPECT_TRUE(fs::readFile(p.string(), b)) << p;
  return b;
}

void spit(const stdfs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Takes the write permission from the owner too, which is what the object treats as read-only.
void makeReadOnly(const stdfs::path& p) { ::chmod(p.c_str(), 0444); }

// Searches the whole tree, since copies and moves also write into subfolders.
bool anyTempFile(const stdfs::path& dir) {
  for (auto& e : stdfs::recursive_directory_iterator(dir))
    if (e.path().filename().string().find(".qwtmp-") != std::string::npos) return true;
  return false;
}

// root/a.txt, root/ro.txt (read-only), root/sub/b.txt, root/sub/deep/c.htm
class FsoTest : public ::testing::Test {
 protected:
  // The components have to be registered before the registry can create one by name. A fatal
  // failure here keeps the test body from running, so tests may use `native_` without checking it.
  void SetUp() override {
    registerHostComponents();
    fso_ = com::Registry::instance().create("scripting.filesystemobject");
    native_ = as<fs::FileSystemObject>(Variant(fso_));
    ASSERT_TRUE(native_);
    stdfs::create_directories(root() / "sub" / "deep");
    spit(root() / "a.txt", "aaaa");
    spit(root() / "ro.txt", "r");
    // Comes after the contents are written, because the mode would stop an ordinary user from
    // opening the file for writing.
    makeReadOnly(root() / "ro.txt");
    spit(root() / "sub" / "b.txt", "bbbbbbbbbb");
    // The sizes are relied on later: 10 and 100 bytes make "sub" 110, and a.txt and ro.txt add 4
    // and 1.
    spit(root() / "sub" / "deep" / "c.htm", std::string(100, 'c'));
  }
  stdfs::path root() const { return dir_.path(); }
  // The result has no separator at its end for names like "sub"; tests that mean "into this
  // folder" append one themselves.
  std::string at(const std::string& rel) const { return (root() / rel).string(); }

  // Declared first and so destroyed last: the tree outlives the object references.
  test::TempDir dir_;
  ObjectRef fso_;
  std::shared_ptr<fs::FileSystemObject> native_;
};

TEST_F(FsoTest, ErrorNumbers) {
  // The steps run in table order on one tree, so a refused step must leave nothing behind. If a
  // failed copy to "x" created it, for instance, later steps with the same target would start from
  // another state.
  struct Case {
    const char* what;
    std::function<void()> step;
    long number;
  } cases[] = {
      {"create existing folder", [&] { fso_->call("CreateFolder", at("sub")); }, 58},
      {"create two levels", [&] { fso_->call("CreateFolder", at("x/y")); }, 76},
      {"delete missing file", [&] { fso_->call("DeleteFile", at("nope.txt")); }, 53},
      {"delete in missing folder", [&] { fso_->call("DeleteFile", at("no/x.txt")); }, 76},
      {"delete read-only", [&] { fso_->call("DeleteFile", at("ro.txt")); }, 70},
      {"delete no wildcard match", [&] { fso_->call("DeleteFile", at("*.zip")); }, 53},
      {"delete folder as file", [&] { fso_->call("DeleteFile", at("sub")); }, 53},
      {"delete missing folder", [&] { fso_->call("DeleteFolder", at("nope")); }, 76},
      {"copy missing", [&] { fso_->call("CopyFile", at("nope"), at("x")); }, 53},
      {"copy no overwrite", [&] { fso_->call("CopyFile", at("a.txt"), at("sub/b.txt"), false); }, 58},
      {"copy over read-only", [&] { fso_->call("CopyFile", at("a.txt"), at("ro.txt")); }, 70},
      {"copy into missing folder", [&] { fso_->call("CopyFile", at("a.txt"), at("none") + "/"); }, 76},
      {"copy onto a folder", [&] { fso_->call("CopyFile", at("a.txt"), at("sub")); }, 70},
      {"copy onto itself", [&] { fso_->call("CopyFile", at("a.txt"), at("a.txt")); }, 70},
      {"copy folder into itself", [&] { fso_->call("CopyFolder", at("sub"), at("sub/deep/x")); }, 70},
      {"copy folder no overwrite",
       [&] {
         // This first copy has to succeed: it makes the "sub2" that the second call then refuses
         // to overwrite. An error here would also be caught and compared with 58.
         fso_->call("CopyFolder", at("sub"), at("sub2"));
         fso_->call("CopyFolder", at("sub"), at("sub2"), false);
       },
       58},
      {"move onto existing", [&] { fso_->call("MoveFile", at("a.txt"), at("sub/b.txt")); }, 58},
      {"move missing", [&] { fso_->call("MoveFile", at("nope"), at("x")); }, 53},
      {"move folder into itself", [&] { fso_->call("MoveFolder", at("sub"), at("sub/deep/x")); }, 70},
      {"move folder missing", [&] { fso_->call("MoveFolder", at("nope"), at("x")); }, 76},
      {"get missing file", [&] { fso_->call("GetFile", at("nope")); }, 53},
      {"get missing folder", [&] { fso_->call("GetFolder", at("nope")); }, 76},
      {"get folder of a file", [&] { fso_->call("GetFolder", at("a.txt")); }, 76},
      {"read missing", [&] { fso_->call("OpenTextFile", at("nope.txt")); }, 53},
      {"read in missing folder", [&] { fso_->call("OpenTextFile", at("no/x.txt")); }, 76},
      {"write missing, no create", [&] { fso_->call("OpenTextFile", at("n.txt"), 2); }, 53},
      {"create text no overwrite", [&] { fso_->call("CreateTextFile", at("a.txt"), false); }, 58},
      {"create text missing folder", [&] { fso_->call("CreateTextFile", at("no/x.txt")); }, 76},
      {"create text over folder", [&] { fso_->call("CreateTextFile", at("sub")); }, 70},
      {"rename onto existing", [&] { fso_->call("GetFile", at("a.txt")).obj()->put("Name", "ro.txt"); }, 58},
      {"wrong argument count", [&] { fso_->call("CopyFile", at("a.txt")); }, 450},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.step), c.number) << c.what;
  // Nothing was lost on the way.
  EXPECT_EQ(slurp(root() / "a.txt"), "aaaa");
  EXPECT_EQ(slurp(root() / "sub" / "b.txt"), "bbbbbbbbbb");
  EXPECT_TRUE(stdfs::exists(root() / "ro.txt"));
}

TEST_F(FsoTest, CreateDeleteAndExistence) {
  Variant created = fso_->call("CreateFolder", at("new"));
  // CreateFolder returns the new folder as an object, not just a success value.
  EXPECT_EQ(created.obj()->get("Name").str(), "new");
  EXPECT_TRUE(fso_->call("FolderExists", at("new")).boolean());
  EXPECT_FALSE(fso_->call("FileExists", at("new")).boolean());
  EXPECT_TRUE(fso_->call("FileExists", at("a.txt")).boolean());
  EXPECT_FALSE(fso_->call("FolderExists", at("a.txt")).boolean());

  fso_->call("DeleteFile", at("ro.txt"), true);  // force takes read-only files
  EXPECT_FALSE(stdfs::exists(root() / "ro.txt"));

  // A read-only file inside is enough to refuse the deletion of the folder around it, unless
  // forced.
  makeReadOnly(root() / "sub" / "deep" / "c.htm");
  EXPECT_EQ(errorOf([&] { fso_->call("DeleteFolder", at("sub/deep")); }), 70);
  // Deletes the parent this time, so force has to reach a read-only file two levels down.
  fso_->call("DeleteFolder", at("sub"), true);
  EXPECT_FALSE(stdfs::exists(root() / "sub"));
}

TEST_F(FsoTest, WildcardsPickInTheLastComponent) {
  spit(root() / "x1.htm", "");
  // The upper-case extension shows that patterns match without regard to case.
  spit(root() / "x22.HTM", "");
  spit(root() / "y1.htm", "");
  fso_->call("CopyFile", at("x*.htm"), at("sub"));  // a wildcard source copies into
  EXPECT_TRUE(stdfs::exists(root() / "sub" / "x1.htm"));
  EXPECT_TRUE(stdfs::exists(root() / "sub" / "x22.HTM"));
  // "?" stands for exactly one character: x1.htm matches, x22.HTM does not.
  fso_->call("DeleteFile", at("x?.htm"));
  EXPECT_FALSE(stdfs::exists(root() / "x1.htm"));
  EXPECT_TRUE(stdfs::exists(root() / "x22.HTM"));
  fso_->call("DeleteFile", at("*.htm"));
  EXPECT_FALSE(stdfs::exists(root() / "x22.HTM"));
  EXPECT_FALSE(stdfs::exists(root() / "y1.htm"));
  EXPECT_TRUE(stdfs::exists(root() / "a.txt"));
  stdfs::create_directories(root() / "tmpA");
  stdfs::create_directories(root() / "tmpB");
  fso_->call("DeleteFolder", at("tmp*"));
  EXPECT_FALSE(stdfs::exists(root() / "tmpA"));
  EXPECT_FALSE(stdfs::exists(root() / "tmpB"));
  EXPECT_TRUE(stdfs::exists(root() / "sub"));
}

TEST_F(FsoTest, CopyAndMoveWithBackslashesAndTrailingSeparators) {
  // Mixes "/" from the temporary folder's path with "\", so both must be taken as separators in
  // one path.
  std::string win = dir_.str() + "\\sub\\";
  fso_->call("CopyFile", at("a.txt"), win);  // into the folder
  EXPECT_EQ(slurp(root() / "sub" / "a.txt"), "aaaa");
  // The source now differs from the copy made above, so the next check can tell an overwrite from
  // a copy that did nothing.
  spit(root() / "a.txt", "changed");
  fso_->call("CopyFile", at("a.txt"), at("sub/a.txt"));  // overwrite by default
  EXPECT_EQ(slurp(root() / "sub" / "a.txt"), "changed");

  fso_->call("CopyFolder", at("sub"), at("copy"));  // a new folder named copy
  EXPECT_EQ(slurp(root() / "copy" / "deep" / "c.htm").size(), 100u);
  stdfs::create_directories(root() / "into");
  // The separator at the end makes the difference from the copy above: there "copy" became the new
  // folder's own name, here "sub" keeps its name inside "into".
  fso_->call("CopyFolder", at("sub"), at("into") + "/");  // into/sub
  EXPECT_TRUE(stdfs::exists(root() / "into" / "sub" / "deep" / "c.htm"));

  fso_->call("MoveFile", at("a.txt"), at("moved.txt"));
  EXPECT_FALSE(stdfs::exists(root() / "a.txt"));
  EXPECT_EQ(slurp(root() / "moved.txt"), "changed");
  // A backslash at the end means "into the folder" just as "/" does.
  fso_->call("MoveFolder", at("copy"), at("into") + "\\");
  EXPECT_TRUE(stdfs::exists(root() / "into" / "copy" / "b.txt"));
  EXPECT_FALSE(stdfs::exists(root() / "copy"));
  EXPECT_FALSE(anyTempFile(root()));
}

TEST_F(FsoTest, DeletingAFolderNeverFollowsLinksOut) {
  test::TempDir outside;
  spit(outside / "keep.txt", "keep");
  // One link to a folder and one to a file, both leading out of the tree, since a recursive delete
  // could go wrong on either.
  stdfs::create_directory_symlink(outside.path(), root() / "sub" / "link");
  stdfs::create_symlink(outside / "keep.txt", root() / "sub" / "filelink");
  // 10 bytes of b.txt and 100 of c.htm; following either link would add the 4 bytes of keep.txt.
  EXPECT_EQ(native_->getFolder(at("sub"))->size(), 10u + 100u);  // links not counted
  fso_->call("DeleteFolder", at("sub"), true);
  EXPECT_FALSE(stdfs::exists(root() / "sub"));
  // The links went with the folder, but what they pointed to is still whole.
  EXPECT_EQ(slurp(outside / "keep.txt"), "keep");
}

TEST_F(FsoTest, FolderObject) {
  // The separator at the end of the request must not show up in Name or Path.
  Variant f = fso_->call("GetFolder", at("sub") + "/");
  ObjectRef folder = f.obj();
  EXPECT_EQ(folder->get("Name").str(), "sub");
  EXPECT_EQ(folder->get("Path").str(), at("sub"));
  EXPECT_EQ(f.str(), at("sub"));  // default member
  EXPECT_EQ(folder->get("Size").lng(), 110);
  // The whole root counts recursively: a.txt 4, ro.txt 1 and "sub" 110, together 115.
  EXPECT_EQ(fso_->call("GetFolder", dir_.str()).obj()->get("Size").lng(), 4 + 1 + 110);
  EXPECT_EQ(folder->get("ParentFolder").obj()->get("Path").str(), dir_.str());
  EXPECT_TRUE(folder->get("DateLastModified").isDate());
  EXPECT_FALSE(folder->get("IsRootFolder").boolean());
  // The root has no parent, which comes back as a null object rather than an error.
  EXPECT_TRUE(fso_->call("GetFolder", "/").obj()->get("ParentFolder").obj() == nullptr);

  ObjectRef files = folder->get("Files").obj();
  // Only direct children are counted: c.htm lies one level deeper, in "deep".
  EXPECT_EQ(files->get("Count").lng(), 1);
  EXPECT_EQ(files->get("Item", "b.txt").obj()->get("Size").lng(), 10);
  // The lookup ignores case, but the object reports the name as spelled on disk.
  EXPECT_EQ(files->get("Item", "B.TXT").obj()->get("Name").str(), "b.txt");
  EXPECT_EQ(errorOf([&] { files->get("Item", "zz"); }), 5);
  ObjectRef subs = folder->get("SubFolders").obj();
  // Items is an array of objects; "deep" is the only subfolder.
  Variant items = subs->get("Items");
  ASSERT_EQ(items.arr()->data.size(), 1u);
  EXPECT_EQ(items.arr()->data[0].obj()->get("Name").str(), "deep");

  // Native iteration.
  std::vector<std::string> names;
  auto rootFiles = native_->getFolder(dir_.str())->files();
  for (const auto& file : *rootFiles) names.push_back(file->name());
  // A directory listing comes in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "ro.txt"}));

  // Renaming also moves the object on to the new path, so the Copy and Delete below act on
  // "renamed".
  folder->put("Name", "renamed");
  EXPECT_EQ(folder->get("Path").str(), at("renamed"));
  EXPECT_TRUE(stdfs::exists(root() / "renamed" / "b.txt"));
  folder->call("Copy", at("again"));
  // The copy was made before this, so "again" has to survive the deletion of its source.
  folder->call("Delete");
  EXPECT_FALSE(stdfs::exists(root() / "renamed"));
  EXPECT_TRUE(stdfs::exists(root() / "again" / "deep" / "c.htm"));
}

TEST_F(FsoTest, FolderSizePassesThirtyTwoBits) {
  // A sparse file: large size, no disk use.
  std::string big = at("sub/big.bin");
  {
    std::ofstream o(big, std::ios::binary);
    // Writing one byte at offset 5 GiB - 1 gives a size of exactly 5368709120 bytes, above the
    // 4294967296 that 32 bits can count.
    o.seekp((5LL << 30) - 1);
    o.put('x');
  }
  EXPECT_EQ(native_->getFolder(at("sub"))->size(), (5ULL << 30) + 110);
  // Through the script interface the size is read as a double, which holds whole numbers of this
  // size exactly.
  EXPECT_DOUBLE_EQ(fso_->call("GetFolder", at("sub")).obj()->get("Size").dbl(),
                   static_cast<double>((5ULL << 30) + 110));
}

TEST_F(FsoTest, FileObject) {
  ObjectRef f = fso_->call("GetFile", at("a.txt")).obj();
  EXPECT_EQ(f->get("Size").lng(), 4);
  EXPECT_EQ(f->get("Type").str(), "文本文档");
  EXPECT_EQ(f->get("ParentFolder").obj()->get("Path").str(), dir_.str());
  // The lowest bit of Attributes marks a read-only file: clear for a.txt, set for ro.txt.
  EXPECT_EQ(f->get("Attributes").lng() & 1, 0);
  EXPECT_EQ(fso_->call("GetFile", at("ro.txt")).obj()->get("Attributes").lng() & 1, 1);
  f->put("Name", "b.txt");
  EXPECT_EQ(f->get("Path").str(), at("b.txt"));
  EXPECT_FALSE(stdfs::exists(root() / "a.txt"));
  EXPECT_EQ(slurp(root() / "b.txt"), "aaaa");
  f->call("Copy", at("c.txt"));
  // The file is called b.txt since the rename, and the fixture already has a sub/b.txt. The
  // refused move must leave the object on its old path, because the next move starts from there.
  EXPECT_EQ(errorOf([&] { f->call("Move", at("sub") + "/"); }), 58);  // sub/b.txt exists
  f->call("Move", at("sub/deep") + "/");
  // After a move the object stands for the file in its new place, so the later Delete removes that
  // one.
  EXPECT_EQ(f->get("Path").str(), at("sub/deep/b.txt"));
  EXPECT_EQ(slurp(root() / "sub" / "deep" / "b.txt"), "aaaa");
  EXPECT_EQ(slurp(root() / "c.txt"), "aaaa");
  f->call("Delete");
  EXPECT_FALSE(stdfs::exists(root() / "sub" / "deep" / "b.txt"));
}

TEST(FsoNames, TypeDescriptions) {
  struct Case {
    const char* name;
    const char* type;
  } cases[] = {
      {"a.jpg", "JPEG 图像"}, {"a.JPEG", "JPEG 图像"}, {"a.gif", "GIF 图像"},
      {"a.txt", "文本文档"},  {"a.htm", "HTML 文档"},  {"a.html", "HTML 文档"},
      {"a.asp", "ASP 文件"},  {"a.Mdb", "MDB 文件"},   {"noext", "文件"},
  };
  // Known extensions match in any case ("a.JPEG"); an unlisted one is shown in upper case, so
  // "a.Mdb" gives "MDB 文件", and a name without one gets the bare word.
  for (const Case& c : cases) EXPECT_EQ(fs::typeDescription(c.name), c.type) << c.name;
}

TEST(FsoNames, PathTextFunctions) {
  using F = fs::FileSystemObject;
  // The rows cover the edges: backslashes come back as "/" in the parent, a separator at the end
  // is ignored, only the last of several dots counts, and "/top" has the parent "/" while a bare
  // name has none.
  struct Case {
    const char* path;
    const char* ext;
    const char* base;
    const char* file;
    const char* parent;
  } cases[] = {
      {"/a/b/page.htm", "htm", "page", "page.htm", "/a/b"},
      {"c\\d\\x.tar.gz", "gz", "x.tar", "x.tar.gz", "c/d"},
      {"/a/b/", "", "b", "b", "/a"},
      {"/top", "", "top", "top", "/"},
      {"name", "", "name", "name", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(F::getExtensionName(c.path), c.ext) << c.path;
    EXPECT_EQ(F::getBaseName(c.path), c.base) << c.path;
    EXPECT_EQ(F::getFileName(c.path), c.file) << c.path;
    EXPECT_EQ(F::getParentFolderName(c.path), c.parent) << c.path;
  }
  EXPECT_EQ(F::buildPath("/a", "b.htm"), "/a/b.htm");
  EXPECT_EQ(F::buildPath("/a/", "b.htm"), "/a/b.htm");
  // Both sides carry a separator and the name's is dropped. The backslash stays because buildPath
  // does not translate.
  EXPECT_EQ(F::buildPath("/a\\", "\\b.htm"), "/a\\b.htm");
  // "." falls away, "b/.." cancels out and the separator at the end is dropped.
  EXPECT_EQ(F::getAbsolutePathName("/a/./b/../c/"), "/a/c");
  std::string t = F::getTempName();
  // "rad", five hex digits and ".tmp": 3 + 5 + 4.
  EXPECT_EQ(t.size(), 12u);
  EXPECT_TRUE(t.starts_with("rad") && t.ends_with(".tmp"));
}

TEST_F(FsoTest, DriveAndSpecialFolder) {
  ObjectRef d = fso_->call("GetDrive", dir_.str()).obj();
  EXPECT_EQ(d->get("DriveLetter").str(), "");
  EXPECT_TRUE(d->get("IsReady").boolean());
  // Read as doubles because disk sizes in bytes soon pass the range of a 32-bit integer.
  double total = d->get("TotalSize").dbl(), avail = d->get("AvailableSpace").dbl();
  EXPECT_GT(total, 0);
  EXPECT_LE(avail, d->get("FreeSpace").dbl());
  EXPECT_LE(avail, total);
  EXPECT_TRUE(fs::pathInside(d->get("Path").str(), dir_.path()));
  ObjectRef tmp = fso_->call("GetSpecialFolder", 2).obj();
  // The Path value goes back in as it came out, so a property result must be usable directly as an
  // argument.
  EXPECT_TRUE(fso_->call("FolderExists", tmp->get("Path")).boolean());
}

TEST_F(FsoTest, TextRoundTripInCodePage936) {
  ObjectRef w = fso_->call("CreateTextFile", at("t.txt")).obj();
  w->call("WriteLine", "中文标题");
  w->call("Write", "第二行");
  // Ends the line that Write left open, so "end" starts the third line and no empty line appears
  // in the file.
  w->call("WriteBlankLines", 1);
  w->call("Write", "end");
  w->call("Close");
  std::string bytes = slurp(root() / "t.txt");
  EXPECT_TRUE(bytes.starts_with("\xD6\xD0\xCE\xC4")) << "中文 in GBK";
  // These three bytes are 中 in UTF-8, the encoding the strings have in memory.
  EXPECT_EQ(bytes.find("\xE4\xB8\xAD"), std::string::npos) << "no UTF-8 on disk";

  ObjectRef r = fso_->call("OpenTextFile", at("t.txt"), 1).obj();
  EXPECT_EQ(r->call("ReadLine").str(), "中文标题");
  EXPECT_EQ(r->get("Line").lng(), 2);
  // Read counts characters, not bytes: these two take four bytes on disk.
  EXPECT_EQ(r->call("Read", 2).str(), "第二");
  // Columns count from 1 and in characters, so after two characters the next one is column 3.
  EXPECT_EQ(r->get("Column").lng(), 3);
  EXPECT_FALSE(r->get("AtEndOfLine").boolean());
  // Skips 行, the last character of the line. The stream then stands before the line break, which
  // SkipLine passes over.
  r->call("Skip", 1);
  EXPECT_TRUE(r->get("AtEndOfLine").boolean());
  r->call("SkipLine");
  EXPECT_EQ(r->call("ReadAll").str(), "end");
  EXPECT_TRUE(r->get("AtEndOfStream").boolean());
  // Reading past the end raises 62, and writing to a stream opened for reading raises 54.
  EXPECT_EQ(errorOf([&] { r->call("ReadAll"); }), 62);
  EXPECT_EQ(errorOf([&] { r->call("Write", "x"); }), 54);
  r->call("Close");

  // The whole file back through the native helpers and through File.
  std::string text;
  // The strict reader would refuse any byte sequence that is not code page 936, so this also
  // proves the file is valid throughout.
  ASSERT_TRUE(fs::readTextFileStrict(at("t.txt"), text));
  EXPECT_EQ(text, "中文标题\r\n第二行\r\nend");
  ObjectRef viaFile = fso_->call("GetFile", at("t.txt")).obj()->call("OpenAsTextStream").obj();
  EXPECT_EQ(viaFile->call("ReadAll").str(), text);
}

TEST_F(FsoTest, EmptyFileIsAtEndAtOnce) {
  spit(root() / "empty.txt", "");
  ObjectRef r = fso_->call("OpenTextFile", at("empty.txt")).obj();
  // The end has to be reported before any read is tried, or a loop that tests it first would run
  // once on an empty file.
  EXPECT_TRUE(r->get("AtEndOfStream").boolean());
  EXPECT_EQ(errorOf([&] { r->call("ReadLine"); }), 62);
}

TEST_F(FsoTest, InvalidCodePageBytesDecodeLeniently) {
  // 0xFF starts no character in code page 936, and the plain text on both sides must come through
  // the faulty bytes unharmed.
  spit(root() / "bad.txt", "ok\xFF\xFF!");
  ObjectRef r = fso_->call("OpenTextFile", at("bad.txt")).obj();
  std::string all = r->call("ReadAll").str();
  EXPECT_TRUE(all.starts_with("ok"));
  EXPECT_NE(all.find("\xEF\xBF\xBD"), std::string::npos);  // U+FFFD
  EXPECT_TRUE(all.ends_with("!"));
  std::string text;
  EXPECT_TRUE(fs::readTextFile(at("bad.txt"), text));
  // The same file separates the two readers: the lenient one accepts it with U+FFFD in place, the
  // strict one reports it.
  EXPECT_FALSE(fs::readTextFileStrict(at("bad.txt"), text));
  EXPECT_FALSE(fs::readTextFile(at("missing.txt"), text));
}

TEST_F(FsoTest, WholeWritesAreSeenOnlyWhenClosed) {
  spit(root() / "page.htm", "old page");
  ObjectRef w = fso_->call("OpenTextFile", at("page.htm"), 2).obj();
  w->call("Write", "new ");
  // A reader meanwhile sees the old page whole, and listings show no
  // temporary file.
  EXPECT_EQ(slurp(root() / "page.htm"), "old page");
  // The three are a.txt, ro.txt and page.htm.
  EXPECT_EQ(native_->getFolder(dir_.str())->files()->size(), 3u);
  w->call("Write", "page");
  w->call("Close");
  EXPECT_EQ(slurp(root() / "page.htm"), "new page");
  EXPECT_FALSE(anyTempFile(root()));

  // A stream dropped without Close still lands.
  fso_->call("CreateTextFile", at("dropped.htm")).obj()->call("Write", "x");
  // The stream was a temporary and died at the end of the statement above, which put its file in
  // place.
  EXPECT_EQ(slurp(root() / "dropped.htm"), "x");

  // A page that fails half-way leaves the old file.
  try {
    // The stream dies here while the exception unwinds the block. Unlike an ordinary drop, that
    // must discard the bytes written so far.
    Variant ts = fso_->call("CreateTextFile", at("page.htm"));
    ts.obj()->call("Write", "half");
    raise(5, "generation failed");
  } catch (const Error&) {
  }
  EXPECT_EQ(slurp(root() / "page.htm"), "new page");

  fs::writeTextFile(at("native.htm"), "页面");
  // The two characters take two bytes each in code page 936.
  EXPECT_EQ(slurp(root() / "native.htm"), "\xD2\xB3\xC3\xE6");
  EXPECT_FALSE(anyTempFile(root()));
  EXPECT_EQ(errorOf([&] { fs::writeFileAtomic(at("none/x.htm"), "x"); }), 76);
}

TEST_F(FsoTest, AppendWritesInPlace) {
  ObjectRef a = fso_->call("OpenTextFile", at("a.txt"), 8).obj();
  a->call("Write", "中");
  // Checked before Close, since appending bypasses the temporary file that whole writes use. The
  // new character joins the old contents in code page 936.
  EXPECT_EQ(slurp(root() / "a.txt"), "aaaa\xD6\xD0");  // visible at once
  a->call("Close");
  // With `create` set, appending to a missing file starts a new one; WriteLine ends the line with
  // "\r\n".
  fso_->call("OpenTextFile", at("log.txt"), 8, true).obj()->call("WriteLine", "x");
  EXPECT_EQ(slurp(root() / "log.txt"), "x\r\n");
}

TEST_F(FsoTest, UnicodeTextFiles) {
  ObjectRef w = fso_->call("CreateTextFile", at("u.txt"), true, true).obj();
  w->call("Write", "A中");
  w->call("Close");
  // The mark FF FE, then "A" as 41 00 and 中 (U+4E2D) as 2D 4E, low byte first. The length is given
  // because the text contains a zero byte, and the literal is split because "A" would otherwise be
  // read as part of the hex escape.
  EXPECT_EQ(slurp(root() / "u.txt"), std::string("\xFF\xFE" "A\0\x2D\x4E", 6));
  EXPECT_EQ(fso_->call("OpenTextFile", at("u.txt"), 1, false, -1).obj()->call("ReadAll").str(),
            "A中");
  // With format -2 the call does not ask for UTF-16, so the encoding has to be recognised from the
  // file itself.
  EXPECT_EQ(fso_->call("OpenTextFile", at("u.txt"), 1, false, -2).obj()->call("ReadAll").str(),
            "A中");
}

}  // namespace
