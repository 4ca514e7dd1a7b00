/*
 * Checks the disk usage page on three levels: the two static helpers with plain numbers, the
 * rendered page on a site root filled with files of known size, and the methods called by name.
 * The expected figures follow from the byte counts each test writes, so changing a file size means
 * working them out again.
 */
#include "common/settings/System_WebUseInfo.h"

#include <fstream>
#include <regex>

#include "common/settings/SettingsPageTest.h"

namespace qw::test {
namespace {

using common::System_WebUseInfo;

class DiskUsageTest : public SettingsPageTest {
 protected:
  PageResult page() { return run("QW_Common.System_WebUseInfo", {.path = "/admin/System/System_WebUseInfo.asp"}); }
  void file(const std::filesystem::path& rel, size_t bytes) {
    std::filesystem::create_directories((f.siteRoot() / rel).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the full size is on
    // disk before a page is run. Binary mode keeps the byte count exact.
    std::ofstream(f.siteRoot() / rel, std::ios::binary) << std::string(bytes, 'x');
  }
};

TEST(DiskUsageText, SizesAndShares) {
  // Covers both sides of the first limit, the dropped remainder at 5000, fractions in MB, and a
  // size that needs more than 32 bits.
  struct Size {
    uint64_t bytes;
    const char* text;
  } sizes[] = {{0, "0&nbsp;Byte"},
               {1024, "1024&nbsp;Byte"},
               {1025, "1&nbsp;KB"},
               {5000, "4&nbsp;KB"},
               {1500000, "1.4296875&nbsp;MB"},
               {10000000, "9.5361328125&nbsp;MB"},
               {3ull << 30, "3&nbsp;GB"}};
  for (const auto& s : sizes)
    EXPECT_EQ(System_WebUseInfo::sizeText(s.bytes), std::string("<font face=verdana>") + s.text + "</font>");

  // 12.5 goes to 12 and 13.5 to 14, which tells rounding half to even from rounding half up; the
  // total of 0 must not divide.
  struct Share {
    uint64_t part, total;
    long percent;
  } shares[] = {{4, 1000, 0}, {996, 1000, 100}, {125, 1000, 12}, {135, 1000, 14}, {5, 0, 0}, {1ull << 33, 1ull << 34, 50}};
  for (const auto& s : shares) EXPECT_EQ(System_WebUseInfo::share(s.part, s.total), s.percent) << s.part;
}

TEST_F(DiskUsageTest, RefusedWithoutTheCode) {
  loginWith("QWSystemPower,QWST10008");
  auto r = page();
  EXPECT_TRUE(r.contains(kDenied));
  EXPECT_FALSE(r.contains("系统空间使用情况"));
}

TEST_F(DiskUsageTest, OneBarPerFolderCyclingAfterTen) {
  loginWith("QWSystemPower,QWST10007");
  for (int i = 0; i < 12; ++i) file("d" + std::to_string(i) + "/f.txt", 100);
  // The root file alone gives 1 KB. The folders show 100 Byte each, and the total of 2225 bytes
  // shows 2 KB, so the text checked below can only come from the root's row.
  file("index.html", 1025);
  auto r = page();
  // The d and digits in bold limit the match to folder rows and leave out the fixed bar8 of the
  // root's files.
  std::regex bar(R"(<b>d\d+</b>&nbsp; 占用空间：&nbsp;<img src="../Images/pic/bar(\d+)\.gif")");
  std::vector<std::string> bars;
  for (std::sregex_iterator it(r.text.begin(), r.text.end(), bar), end; it != end; ++it) bars.push_back((*it)[1]);
  EXPECT_EQ(bars, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "2"}));
  EXPECT_TRUE(r.contains("程序文件占用空间：&nbsp;<img src=\"../Images/pic/bar8.gif\""));
  EXPECT_TRUE(r.contains("<font face=verdana>1&nbsp;KB</font>"));  // the root's own file
  EXPECT_TRUE(r.contains("系统占用空间总计："));
}

TEST_F(DiskUsageTest, RootWithoutFilesOrFolders) {
  loginSuper();
  auto r = page();
  // With a total of 0 the width comes from the zero check in share.
  EXPECT_TRUE(r.contains("bar8.gif\" width=\"0\" height=\"10\">&nbsp;<font face=verdana>0&nbsp;Byte</font>"));
  EXPECT_FALSE(r.contains("bar1.gif"));
}

TEST_F(DiskUsageTest, HelpersAnswerLateBound) {
  loginSuper();
  file("big/a.bin", 3000);
  file("small/b.bin", 1000);
  auto p = f.page();
  // Wrapped in a Variant so that the calls below go by name through the member table, reaching
  // methods that are private in C++.
  Variant page(p.create("QW_Common.System_WebUseInfo"));
  // 3000 of 4000 bytes is 75 percent; the root has no files of its own, hence the 0 after it.
  EXPECT_EQ(qw::call(page, "Drawbar", "big").lng(), 75);
  EXPECT_EQ(qw::call(page, "Drawspecialbar").lng(), 0);
  qw::call(page, "ShowSpaceInfo", "big");
  qw::call(page, "Showspecialspaceinfo", "All");
  // Only the two writing methods leave output: 3000 bytes print as 2 KB, and all 4000 as 3 KB.
  EXPECT_EQ(p.output(), "<font face=verdana>2&nbsp;KB</font><font face=verdana>3&nbsp;KB</font>");
}

}  // namespace
}  // namespace qw::test
