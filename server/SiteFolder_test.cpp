/*
 * Checks the conversion to installed bytes on small samples, the write-if-different rule in a
 * temporary folder, and then the real site folder of the source tree. The last test reads files
 * from disk, so a site file saved in the wrong encoding fails here without any code change.
 */
#include "server/SiteFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/http/StaticFiles.h"
#include "host/text/CodePage.h"
#include "tests/support/TestSupport.h"

using qw::server::SiteFolder;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool hasNonAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

TEST(SiteFolderTest, TextFilesAreInstalledInCodePage936UnlessTheyDeclareAnother) {
  const std::string gbk = qw::text::toCp936("alert('请选择要修改的管理员组!');");
  // The i.gif bytes after "GIF89a" are valid UTF-8 for one Chinese character, so only the file
  // type keeps them from being converted. The bom.js literals are split after \xBF because a hex
  // escape would otherwise swallow the "a" of alert.
  struct Case {
    const char* name;
    std::string source;
    std::string installed;
  } cases[] = {
      {"AdminFunction.JS", "alert('请选择要修改的管理员组!');", gbk},
      {"a.js", gbk, gbk},                                            // already code page 936
      {"s.css", "body { font-family: \"宋体\"; }", qw::text::toCp936("body { font-family: \"宋体\"; }")},
      {"p.htm", "<meta charset=\"gb2312\"><p>中文</p>", qw::text::toCp936("<meta charset=\"gb2312\"><p>中文</p>")},
      {"u.html", "<meta charset=\"utf-8\"><p>中文</p>", "<meta charset=\"utf-8\"><p>中文</p>"},
      {"u.css", "@charset \"UTF-8\";\nb::after { content: \"中\"; }",
       "@charset \"UTF-8\";\nb::after { content: \"中\"; }"},
      {"bom.js", "\xEF\xBB\xBF" "alert('中');", "\xEF\xBB\xBF" "alert('中');"},
      {"ascii.js", "alert(1);", "alert(1);"},
      {"notes.txt", "中文", "中文"},                                  // not a type a page loads
      {"i.gif", "GIF89a\xE4\xB8\xAD", "GIF89a\xE4\xB8\xAD"},
  };
  for (const auto& c : cases) EXPECT_EQ(SiteFolder::installedBytes(c.name, c.source), c.installed) << c.name;
}

TEST(SiteFolderTest, RefreshWritesOnlyWhatDiffersInItsInstalledForm) {
  qw::test::TempDir dir;
  fs::create_directories(dir / "src");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // refreshFile reads it.
  std::ofstream(dir / "src" / "a.js", std::ios::binary) << "alert('中');";
  // The out folder does not exist yet, so this also covers its creation.
  EXPECT_TRUE(SiteFolder::refreshFile(dir / "src" / "a.js", dir / "out" / "a.js"));
  EXPECT_EQ(slurp(dir / "out" / "a.js"), qw::text::toCp936("alert('中');"));
  // Source and copy still differ byte for byte here, UTF-8 against code page 936; false shows that
  // the installed form is what gets compared.
  EXPECT_FALSE(SiteFolder::refreshFile(dir / "src" / "a.js", dir / "out" / "a.js"));
}

// Every text file of the site folder that a gb2312 page loads reaches the
// browser as code page 936 text: installed so, it decodes as GB18030 and is
// not UTF-8 (which the browser would show as mojibake).
TEST(SiteFolderTest, TheSourceTreesSiteFolderIsAndInstallsAsCodePage936) {
  qw::test::TempDir dir;
  SiteFolder::copyTree(qw::test::sourceDir() / "site", dir / "site");
  // The tree stores its text files as the browser reads them; the
  // installed copy is the same.
  for (const fs::path& root : {qw::test::sourceDir() / "site", dir / "site"}) {
    // Names the folder in a failure, since the same checks run on the source tree and on the copy.
    SCOPED_TRACE(root.string());
    int chinese = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file() || !qw::http::StaticFiles::isText(e.path())) continue;
      SCOPED_TRACE(fs::relative(e.path(), root).string());
      std::string bytes = slurp(e.path()), decoded;
      std::string declared = qw::http::StaticFiles::declaredCharset(e.path(), bytes);
      EXPECT_TRUE(declared.empty() || declared == "gb2312") << "declares " << declared;
      EXPECT_TRUE(qw::text::fromCp936(bytes, decoded)) << "does not decode as GB18030";
      // Plain ASCII is valid UTF-8 as well, so it would fail the check below.
      if (!hasNonAscii(bytes)) continue;
      ++chinese;
      EXPECT_FALSE(qw::text::isValidUtf8(bytes)) << "still UTF-8";
    }
    // Counted per folder, so an empty or wrongly located tree cannot pass just by having nothing
    // to check.
    EXPECT_GE(chinese, 5) << "the console's scripts and pages hold Chinese text";
  }
  std::string script;
  // Decodes one known script from the copy and looks for its text, as bytes can decode without
  // error and still give the wrong characters.
  ASSERT_TRUE(qw::text::fromCp936(slurp(dir / "site" / "admin" / "Common" / "AdminFunction.JS"), script));
  EXPECT_NE(script.find("请选择要修改的管理员组!"), std::string::npos);
}

}  // namespace
