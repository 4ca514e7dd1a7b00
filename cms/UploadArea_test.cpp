/*
 * Checks the upload path rules on settings given as literals, without a server or a database. Two
 * sample areas serve most tests: one installed at "/" with all three channel folders, one in
 * "/sub/" with the third left empty. The tests follow a path's way through the class, from tidying
 * and building the roots to locating a path, and end with names and extensions. diskPath,
 * channelNumber and mayUpload are not exercised here.
 */
#include "cms/UploadArea.h"

#include <gtest/gtest.h>

using qw::cms::UploadArea;

namespace {

const std::vector<std::string> kRootChannels = {"/UpFiles/Article", "/UpFiles/Pic", "/Files/Down"};

UploadArea atRoot() { return UploadArea("/", "UpFiles/", kRootChannels); }
// These channel folders have no leading slash, because the constructor puts "/sub/" straight in
// front of them.
UploadArea inSub() { return UploadArea("/sub/", "UpFiles/", {"UpFiles/Article", "UpFiles/Pic", ""}); }

TEST(UploadArea, TidiesClientPathsOrRefusesThem) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  } cases[] = {
      {"/UpFiles", "/UpFiles"},
      {"/UpFiles/", "/UpFiles"},
      {"\\UpFiles\\2026\\", "/UpFiles/2026"},
      {"//UpFiles///a/./b", "/UpFiles/a/b"},
      {"/UpFiles/../Admin", "/Admin"},
      {"/UpFiles/a/..", "/UpFiles"},
      {"/", "/"},
      {"\\UpFiles\\..\\..\\etc", nullptr},  // climbs above the site
      {"/..", nullptr},
      {"UpFiles", nullptr},  // not a site path
      {"", nullptr},
      {"/UpFiles/a\x01", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    auto got = UploadArea::tidy(c.in);
    // A refused path turns into "<refused>", so a wrong refusal fails with a readable message
    // instead of reading an empty optional.
    if (c.out)
      EXPECT_EQ(got.value_or("<refused>"), c.out);
    else
      EXPECT_FALSE(got) << *got;
  }
  // The explicit length of 12 keeps the zero byte and the "y" after it; built from the bare
  // literal, the string would end after "x" and be accepted.
  EXPECT_FALSE(UploadArea::tidy(std::string("/UpFiles/x\0y", 12)));
}

TEST(UploadArea, RootsFromTheSettings) {
  auto a = atRoot();
  // One site folder plus three channels, with the site folder at index 0, so here each index
  // equals its channel number.
  ASSERT_EQ(a.roots().size(), 4u);
  EXPECT_EQ(a.siteFolder(), "/UpFiles");
  EXPECT_EQ(a.roots()[2].path, "/UpFiles/Pic");
  EXPECT_EQ(a.roots()[3].path, "/Files/Down");
  auto s = inSub();
  EXPECT_EQ(s.installDir(), "/sub/");
  EXPECT_EQ(s.siteFolder(), "/sub/UpFiles");
  ASSERT_EQ(s.roots().size(), 3u);  // the download channel has no folder set
  EXPECT_EQ(s.roots()[1].path, "/sub/UpFiles/Article");

  // Empty settings would make the site root or the installation folder a root: left out.
  UploadArea empty("/sub/", "", {"/", "", ""});
  // The channel folder "/" composes to "/sub//", which tidies to the installation folder itself
  // and is dropped.
  EXPECT_TRUE(empty.roots().empty());
  EXPECT_FALSE(empty.locate("/sub/x"));
  // Dropping the last character of "/" leaves no site folder, so there is no root that could hold
  // "/etc".
  EXPECT_FALSE(UploadArea("/", "/", {"", "", ""}).locate("/etc"));
}

// Only one final separator is dropped, and the backslash inside "UpFiles\Pic" stays for tidy to
// turn. In the address the two Chinese characters are encoded as two GBK bytes each, not as UTF-8.
TEST(UploadArea, ChannelFoldersAndThePickersAddress) {
  struct Case {
    const char* stored;
    const char* installDir;
    const char* folder;
  } cases[] = {{"UpFiles/Article/", "/", "/UpFiles/Article"}, {"UpFiles\\Pic\\", "/", "/UpFiles\\Pic"},
               {"UpFiles/Down", "/sub/", "UpFiles/Down"},      {"", "/", ""},
               {"/", "/", ""}};
  for (const Case& c : cases) EXPECT_EQ(UploadArea::channelFolder(c.stored, c.installDir), c.folder) << c.stored;
  // Every opener asks for addresses below the installation folder.
  EXPECT_EQ(UploadArea::pickerAddress("../Dialog/", 1, "/UpFiles/文章"),
            "../Dialog/SelectPic.asp?ChannelID=1&CurrPath=%2FUpFiles%2F%CE%C4%D5%C2&ShowVirtualPath=true");
  // Channel 0 leaves the ChannelID parameter out altogether.
  EXPECT_EQ(UploadArea::pickerAddress("../../Dialog/", 0, "UpFiles"),
            "../../Dialog/SelectPic.asp?CurrPath=UpFiles&ShowVirtualPath=true");
}

TEST(UploadArea, LocatesAPathInItsInnermostRootInTheRootsSpelling) {
  auto a = atRoot();
  struct Case {
    const char* in;
    int channel;       // -1: outside every root
    const char* path;  // as the pages use it
  } cases[] = {
      {"/UpFiles", 0, "/UpFiles"},
      {"/UpFiles/2026", 0, "/UpFiles/2026"},
      {"/upfiles/article/2026/Img", 1, "/UpFiles/Article/2026/Img"},
      {"/UPFILES/PIC", 2, "/UpFiles/Pic"},
      {"/UpFiles/Picture", 0, "/UpFiles/Picture"},  // only a name that begins like a root
      {"/UpFiles/Article/../Pic/x", 2, "/UpFiles/Pic/x"},
      {"/Files/Down/soft", 3, "/Files/Down/soft"},
      {"/Files", -1, ""},
      {"/UpFiles/../Admin", -1, ""},
      {"/UpFilesX", -1, ""},
      {"/sub", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    auto p = a.locate(c.in);
    // A channel of -1 marks a path that must lie outside every root; the streamed path is read
    // only when the check fails, which is when there is one.
    if (c.channel < 0) {
      EXPECT_FALSE(p) << p->path;
      continue;
    }
    ASSERT_TRUE(p);
    EXPECT_EQ(p->root.channel, c.channel);
    EXPECT_EQ(p->path, c.path);
  }
  EXPECT_TRUE(a.locate("/UpFiles/Pic")->isRoot());
  // isRoot compares lengths only, which is enough because a located path begins with its root.
  EXPECT_FALSE(a.locate("/UpFiles/Pic/2026")->isRoot());

  auto s = inSub();
  EXPECT_FALSE(s.locate("/sub"));
  EXPECT_EQ(s.locate("/sub/UpFiles")->root.channel, 0);
  // The part up to "Article" takes the root's letters, and the rest is kept as the client sent it.
  EXPECT_EQ(s.locate("/SUB/upfiles/Article/202601")->path, "/sub/UpFiles/Article/202601");
}

TEST(UploadArea, APathHoldsARootWhenItIsOneOrLiesAboveOne) {
  auto a = atRoot();
  EXPECT_TRUE(a.holdsRoot("/UpFiles"));
  EXPECT_TRUE(a.holdsRoot("/upfiles/article"));
  // "/Files" is no root itself, but channel 3's "/Files/Down" lies below it.
  EXPECT_TRUE(a.holdsRoot("/Files"));
  EXPECT_TRUE(a.holdsRoot("/"));
  EXPECT_FALSE(a.holdsRoot("/UpFiles/2026"));
  EXPECT_FALSE(a.holdsRoot("/UpFiles/Article/2026"));
  // The name only begins like "/UpFiles/Pic", and nothing below it is a root.
  EXPECT_FALSE(a.holdsRoot("/UpFiles/Pictures"));
}

TEST(UploadArea, NamesAndExtensions) {
  // Only the exact names "." and ".." are refused, so dots at either end of a longer name pass.
  for (const char* ok : {"a.jpg", "图片.jpg", "..a", "a..", "a b", "x.asp"}) EXPECT_TRUE(UploadArea::singleName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x", "a\tb"}) EXPECT_FALSE(UploadArea::singleName(bad)) << bad;

  EXPECT_EQ(UploadArea::extensionOf("a.b.JPG"), "JPG");
  EXPECT_EQ(UploadArea::extensionOf("readme"), "");
  // The blanks around "png" and the dot before "bmp" are there on purpose: listed strips both from
  // an entry.
  const char* lists = "gif|jpg| png |.bmp|swf|rar";
  for (const char* ok : {"a.jpg", "A.JPG", "x.png", "y.bmp", "z.tar.rar"}) EXPECT_TRUE(UploadArea::listed(ok, lists)) << ok;
  // "jpg" has no dot and "a." has nothing after it, so neither has an extension to match.
  for (const char* bad : {"a.jpeg", "a.html", "a.svg", "a.asp", "a.js", "jpg", "a.", "a.jp"})
    EXPECT_FALSE(UploadArea::listed(bad, lists)) << bad;
  EXPECT_FALSE(UploadArea::listed("a.jpg", ""));
}

}  // namespace
