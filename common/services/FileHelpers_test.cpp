/*
 * Drives the file members by name through Common's call, against a fixture site with real folders
 * and its own configuration row. The page is served from /admin/, which decides where relative
 * paths land. Results are checked in three places: the returned value, the argument as the call
 * leaves it, and the disk or page output. Files placed in f.root(), one level above the site,
 * serve to show that nothing outside is read, changed or removed.
 */
#include "common/services/FileHelpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "host/core/Error.h"
#include "host/text/CodePage.h"
#include "host/text/Escape.h"
#include "tests/support/SiteFixture.h"

namespace stdfs = std::filesystem;
using qw::Variant;
using qw::common::Common;
using qw::test::SiteFixture;

namespace {

// The member order matters: page is built from f, and c from both, and C++ initialises members in
// the order they are declared.
struct FileHelpersTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();  // served from /admin/, so its folder is site/admin
  Common& c = f.common(page);

  stdfs::path site(const std::string& rel) const { return f.siteRoot() / rel; }
  // Creates the parent folders as well, so a test can place a file at a path whose folders do not
  // exist yet.
  void touch(const stdfs::path& p, const std::string& bytes = "x") {
    stdfs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Reads raw bytes in binary mode, so that a comparison covers the encoding on disk and not just
  // the text.
  static std::string slurp(const stdfs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The arguments are named variables because the member writes the normalised path back into them.
// The empty path returns before that step and stays empty.
TEST_F(FileHelpersTest, CreateListFolderMakesEachLevelAndRewritesItsArgument) {
  Variant empty("");
  EXPECT_FALSE(c.call("CreateListFolder", empty).boolean());
  EXPECT_EQ(empty.text(), "");

  // Has neither a leading nor a closing slash and uses a backslash, so it passes through all three
  // normalising steps. The leading slash makes it a path from the site root, not from /admin/.
  Variant path("a\\b");
  EXPECT_TRUE(c.call("CreateListFolder", path).boolean());
  EXPECT_EQ(path.text(), "/a/b/");
  EXPECT_TRUE(stdfs::is_directory(site("a/b")));

  Variant again("/a/b/");
  EXPECT_TRUE(c.call("CreateListFolder", again).boolean());
  EXPECT_TRUE(stdfs::is_directory(site("a/b")));

  // A level that is a file cannot become a folder.
  touch(site("file"));
  // FolderExists is false for "/file" because it is a plain file, so CreateFolder is tried there
  // and fails. That one failure is enough for False.
  Variant blocked("/file/sub");
  EXPECT_FALSE(c.call("CreateListFolder", blocked).boolean());
}

// The relative form gains a leading slash before mapping, so "../../escape" is tried as
// "/../../escape/" and refused like the others.
TEST_F(FileHelpersTest, CreateListFolderStaysInsideTheSite) {
  for (const char* p : {"/../escape/", "../../escape", "/a/../../escape"}) {
    Variant v(p);
    EXPECT_FALSE(c.call("CreateListFolder", v).boolean()) << p;
  }
  // The folder would appear here, beside the site folder, if one ".." too many were followed.
  EXPECT_FALSE(stdfs::exists(f.root() / "escape"));
  // An absolute path is a site path: it lands under the site root.
  Variant abs("/tmp/inside");
  EXPECT_TRUE(c.call("CreateListFolder", abs).boolean());
  EXPECT_TRUE(stdfs::is_directory(site("tmp/inside")));
}

// The cases run in order on one site, so later rows see what earlier ones deleted. "/Article/news"
// goes first and leaves "/Article" empty, and the later "/Article/" must still be refused.
TEST_F(FileHelpersTest, DeleteFolderRemovesOrdinaryFoldersOnly) {
  stdfs::create_directories(site("Article/news/2024"));
  touch(site("Article/news/2024/index.html"));
  stdfs::create_directories(site("Templates"));
  stdfs::create_directories(site("UpFiles/Article"));
  stdfs::create_directories(site("keep"));
  touch(f.root() / "outside/x.txt");

  // A true result does not prove a deletion, because a missing folder also reports success; the
  // survives column and the checks after the loop look at the disk itself.
  struct Case {
    const char* path;
    bool result;
    const char* survives;  // folder that must still be there ("" none)
  } cases[] = {
      {"/Article/news", true, ""},          // below a top folder: an ordinary folder
      {"/never/was", true, ""},             // nothing to delete is no failure
      {"", false, ""},
      {"/", false, "keep"},                 // the site root
      {"\\", false, "keep"},
      {"/Article/", false, "Article"},      // configured top folders
      {"article", true, "Article"},         // relative to the page: site/admin/article
      {"/Templates", false, "Templates"},
      {"/UpFiles/Article/", false, "UpFiles/Article"},  // a channel's upload folder
      {"/UpFiles", false, "UpFiles"},
      {"/admin/..", false, "keep"},         // the root by another name
      {"/../outside", false, ""},           // leaves the site
      {"/k*", false, "keep"},               // no wildcards
  };
  for (const Case& k : cases) {
    Variant v(k.path);
    EXPECT_EQ(c.call("DeleteFolder", v).boolean(), k.result) << k.path;
    // An empty string means there is no folder to look for, so the disk check is skipped.
    if (*k.survives) {
      EXPECT_TRUE(stdfs::is_directory(site(k.survives))) << k.path;
    }
  }
  // The first case must really have removed the folder, together with the subfolder and file in
  // it.
  EXPECT_FALSE(stdfs::exists(site("Article/news")));
  EXPECT_TRUE(stdfs::exists(f.root() / "outside/x.txt"));
}

// Moves the installation folder to "/sub/", so SpecialDir "Topics/" now stands for "/sub/Topics/".
// "/sub" is refused with and without its closing slash.
TEST_F(FileHelpersTest, DeleteFolderGuardsTheInstallationFolderAndWhatHoldsIt) {
  f.exec("UPDATE QW_Config SET InstallDir = ?, SpecialDir = ?", {Variant("/sub/"), Variant("Topics/")});
  stdfs::create_directories(site("sub/Topics"));
  stdfs::create_directories(site("Topics/old"));
  for (const char* p : {"/sub", "/sub/", "/sub/Topics"}) {
    Variant v(p);
    EXPECT_FALSE(c.call("DeleteFolder", v).boolean()) << p;
  }
  EXPECT_TRUE(stdfs::is_directory(site("sub/Topics")));
  // The same name at the site root is not the configured folder.
  Variant other("/Topics/old");
  EXPECT_TRUE(c.call("DeleteFolder", other).boolean());
}

// The write bits are taken off one of two files, so that a deletion without force has to fail on
// it.
TEST_F(FileHelpersTest, DeleteFolderRewritesBackslashesAndDoesNotForce) {
  touch(site("ro/a.txt"));
  touch(site("ro/locked.txt"));
  stdfs::permissions(site("ro/locked.txt"), stdfs::perms::owner_write | stdfs::perms::group_write |
                                                 stdfs::perms::others_write,
                     stdfs::perm_options::remove);
  Variant v("\\ro");
  EXPECT_FALSE(c.call("DeleteFolder", v).boolean());
  // The slash is rewritten before the deletion is tried, so the argument changes although the call
  // fails.
  EXPECT_EQ(v.text(), "/ro");
  EXPECT_TRUE(stdfs::exists(site("ro/locked.txt")));
}

// The read-only file is the counterpart of the folder test above: here the deletion is forced and
// succeeds. "/f/none.txt" does not exist and still gives True.
TEST_F(FileHelpersTest, DeleteFileForcesButStaysInsideTheSite) {
  touch(site("f/locked.txt"));
  stdfs::permissions(site("f/locked.txt"), stdfs::perms::owner_write, stdfs::perm_options::remove);
  touch(site("f/a1.txt"));
  touch(f.root() / "outside.txt");
  struct Case {
    const char* path;
    bool result;
  } cases[] = {{"/f/locked.txt", true}, {"/f/none.txt", true},     {"", false},
               {"/../outside.txt", false}, {"../../outside.txt", false}, {"/f/a*.txt", false}};
  for (const Case& k : cases) {
    Variant v(k.path);
    EXPECT_EQ(c.call("DeleteFile", v).boolean(), k.result) << k.path;
  }
  EXPECT_FALSE(stdfs::exists(site("f/locked.txt")));
  // This name matches the refused pattern "/f/a*.txt", so it would be gone if the wildcard had
  // been expanded.
  EXPECT_TRUE(stdfs::exists(site("f/a1.txt")));
  EXPECT_TRUE(stdfs::exists(f.root() / "outside.txt"));
}

// The list is searched as one string and is not split at the bars. That is why "jp" matches inside
// "jpg", and "g|g" matches across the bar in "jpg|gif".
TEST_F(FileHelpersTest, CheckFileShowOrNotIsACaseSensitiveSubstringTest) {
  struct Case {
    const char *list, *ext;
    bool want;
  } cases[] = {{"jpg|gif", "", false}, {"jpg|gif", "jp", true}, {"jpg|gif", "JPG", false},
               {"jpg|gif", "g|g", true}, {"", "jpg", false}};
  for (const Case& k : cases)
    EXPECT_EQ(c.call("CheckFileShowOrNot", k.list, k.ext).boolean(), k.want) << k.list << " / " << k.ext;
}

// The second text is shorter than the first, so bytes left over from the old content would show in
// the comparison. The bytes are compared in code page 936, and reading back must give the original
// text.
TEST_F(FileHelpersTest, WriteReadAndCheckTextFiles) {
  stdfs::create_directories(site("tpl"));
  EXPECT_TRUE(c.call("WriteTOFile", "/tpl/a.htm", "一段很长的旧内容 old").boolean());
  EXPECT_TRUE(c.call("WriteTOFile", "/tpl/a.htm", "模板 {$Title}").boolean());
  EXPECT_EQ(slurp(site("tpl/a.htm")), qw::text::toCp936("模板 {$Title}"));
  EXPECT_TRUE(c.call("CheckFile", "/tpl/a.htm").boolean());
  EXPECT_EQ(c.call("ReadFromFile", "/tpl/a.htm").text(), "模板 {$Title}");

  // No folder is made, and nothing is written outside the site.
  EXPECT_FALSE(c.call("WriteTOFile", "/nofolder/a.htm", "x").boolean());
  EXPECT_FALSE(stdfs::exists(site("nofolder")));
  EXPECT_FALSE(c.call("WriteTOFile", "/../evil.htm", "x").boolean());
  EXPECT_FALSE(stdfs::exists(f.root() / "evil.htm"));

  touch(f.root() / "secret.txt", "TOPSECRET");
  EXPECT_FALSE(c.call("CheckFile", "/../secret.txt").boolean());
  EXPECT_FALSE(c.call("CheckFile", "/tpl/none.htm").boolean());
  // The path exists but is a folder, which CheckFile does not count as a file.
  EXPECT_FALSE(c.call("CheckFile", "/tpl").boolean());
  EXPECT_EQ(c.call("ReadFromFile", "/../secret.txt").text(), "");
  // The refused read does write an alert to the page, so the check is that the file's content is
  // not in it.
  EXPECT_EQ(page.output().find("TOPSECRET"), std::string::npos);
}

// Both calls return an empty string, so the page output is what tells an empty file from a missing
// one.
TEST_F(FileHelpersTest, ReadFromFileAlertsOnlyForAMissingFile) {
  touch(site("tpl/empty.htm"), "");
  Variant got = c.call("ReadFromFile", "/tpl/empty.htm");
  // The result must be a string holding no characters, not an empty Variant.
  EXPECT_TRUE(got.isString());
  EXPECT_EQ(got.text(), "");
  // The apostrophe would end the alert's script string early if the path were written unescaped.
  Variant missing = c.call("ReadFromFile", "/tpl/it's.htm");
  EXPECT_EQ(missing.text(), "");
  const std::string& out = page.output();
  EXPECT_EQ(out.find("empty.htm"), std::string::npos);
  // The disk path is named, escaped for the script string.
  std::string path = qw::text::jsEncode((f.siteRoot() / "tpl/it's.htm").string());
  EXPECT_NE(out.find("alert('错误提示:\\n\\n[" + path + "]文件不存在')"), std::string::npos) << out;
}

// Uses one variable for two calls: CheckDir turns "bak" into a disk path although the folder is
// missing, and MakeNewsDir then creates exactly that path.
TEST_F(FileHelpersTest, CheckDirAndMakeNewsDirWorkBesideThePage) {
  Variant bak("bak");
  EXPECT_FALSE(c.call("CheckDir", bak).boolean());
  EXPECT_EQ(bak.text(), (f.siteRoot() / "admin").string() + "/bak");
  // CreateFolder makes a single level, so the page's own folder has to exist before "bak" can be
  // made in it.
  stdfs::create_directories(site("admin"));
  EXPECT_TRUE(c.call("MakeNewsDir", bak).boolean());
  EXPECT_TRUE(stdfs::is_directory(site("admin/bak")));
  Variant again("bak");
  EXPECT_TRUE(c.call("CheckDir", again).boolean());
  // An existing folder fails the call, as do paths outside the site.
  EXPECT_THROW(c.call("MakeNewsDir", bak), qw::Error);
  EXPECT_THROW(c.call("MakeNewsDir", (f.root() / "out").string()), qw::Error);
  // MakeNewsDir takes disk paths, so a bare name is not placed beside the page but refused.
  EXPECT_THROW(c.call("MakeNewsDir", "relative"), qw::Error);
  EXPECT_FALSE(stdfs::exists(f.root() / "out"));
  // From site/admin, three steps up pass the site folder and the folder that holds it.
  Variant up("../../..");
  EXPECT_THROW(c.call("CheckDir", up), qw::Error);
}

// The object's name is read from the configuration at the call, so a bad name reaches each member.
// The first three turn the error into False; CheckDir lets it through.
TEST_F(FileHelpersTest, AWrongFileSystemObjectNameFailsQuietlyOrLoudlyAsEachMemberDoes) {
  f.exec("UPDATE QW_Config SET FsoObjName = ?", {Variant("No.Such.Object")});
  Variant folder("/x");
  EXPECT_FALSE(c.call("CreateListFolder", folder).boolean());
  EXPECT_FALSE(c.call("CheckFile", "/x").boolean());
  EXPECT_FALSE(c.call("WriteTOFile", "/x.txt", "x").boolean());
  Variant dir("x");
  EXPECT_THROW(c.call("CheckDir", dir), qw::Error);
  EXPECT_FALSE(stdfs::exists(site("x")));
}

// Follows a whole backup: "bak" does not exist, so it is created under admin, and the copy must
// match the source byte for byte. The folder argument comes back as a disk path because CheckDir
// rewrites it.
TEST_F(FileHelpersTest, BackUpDataCopiesTheSiteDatabaseBesideThePage) {
  if (f.onPostgres()) GTEST_SKIP() << "backs up the site database's file, which the server database has not";
  stdfs::create_directories(site("admin"));
  std::string db = (f.dataDir() / "site.db").string();
  Variant src(db), folder("bak"), name("site_bak.db");
  c.call("BackUpData", src, folder, name);
  std::string target = (f.siteRoot() / "admin").string() + "/bak/site_bak.db";
  EXPECT_EQ(slurp(target), slurp(db));
  EXPECT_EQ(folder.text(), (f.siteRoot() / "admin").string() + "/bak");
  EXPECT_EQ(page.output(), "<table height='490'><tr><td>备份数据库成功，您备份的数据库路径为" + target +
                               "</td></tr></table>");
}

// The first two blocks fail on the source and the last two on the target, so the page ends with
// two messages of each kind, in that order.
TEST_F(FileHelpersTest, BackUpDataRefusesOtherSourcesAndTargets) {
  if (f.onPostgres()) GTEST_SKIP() << "backs up the site database's file, which the server database has not";
  stdfs::create_directories(site("admin"));
  touch(f.root() / "private.key", "k");
  std::string db = (f.dataDir() / "site.db").string();
  {
    Variant src((f.root() / "missing.db").string()), folder("bak"), name("a.db");
    c.call("BackUpData", src, folder, name);
  }
  {
    // A file outside the site that is not the site database.
    Variant src((f.root() / "private.key").string()), folder("bak"), name("a.db");
    c.call("BackUpData", src, folder, name);
  }
  {
    // The name is refused for its slashes before the folder step, so "bak" is not created.
    // Followed literally from admin/bak it would land in f.root().
    Variant src(db), folder("bak"), name("../../../stolen.db");
    c.call("BackUpData", src, folder, name);
  }
  {
    // The name is plain, but CheckDir raises for the folder, which would put the file beside
    // f.root() itself.
    Variant src(db), folder("../../.."), name("stolen.db");
    c.call("BackUpData", src, folder, name);
  }
  EXPECT_FALSE(stdfs::exists(site("admin/bak")));
  EXPECT_FALSE(stdfs::exists(f.root() / "stolen.db"));
  EXPECT_FALSE(stdfs::exists(f.root().parent_path() / "stolen.db"));
  EXPECT_EQ(page.output(),
            "找不到您所需要备份的文件。找不到您所需要备份的文件。"
            "<table height='490'><tr><td>备份数据库失败，请检查备份文件夹和文件名。</td></tr></table>"
            "<table height='490'><tr><td>备份数据库失败，请检查备份文件夹和文件名。</td></tr></table>");
}

}  // namespace
