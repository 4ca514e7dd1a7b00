#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/fs/Confine.h"
#include "tests/support/TestSupport.h"

using namespace qw;
namespace stdfs = std::filesystem;

namespace {

// site/ holds a real folder, a link to a folder outside, a dangling link
// that points outside, a link that stays inside and one that climbs out; site2/ sits beside it.
class ConfineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    site_ = dir_ / "site";
    stdfs::create_directories(site_ / "pages");
    stdfs::create_directories(dir_ / "site2");
    stdfs::create_directories(dir_ / "outside");
    stdfs::create_directory_symlink(dir_ / "outside", site_ / "out");
    stdfs::create_symlink(dir_ / "outside" / "new.txt", site_ / "dangling");
    stdfs::create_directory_symlink("pages", site_ / "alias");
    stdfs::create_directory_symlink("../../outside", site_ / "pages" / "up");
  }
  test::TempDir dir_;
  stdfs::path site_;
};

TEST_F(ConfineTest, DecidesInsideAfterResolution) {
  struct Case {
    std::string rel;  // relative to the temporary folder
    bool inside;
  } cases[] = {
      {"site", true},
      {"site/", true},
      {"site/pages/a.htm", true},
      {"site/missing/deeper/x.htm", true},
      {"site/pages/../pages/a.htm", true},
      {"site/pages/../../outside/a.htm", false},
      {"site/missing/../../site2/a.htm", false},
      {"site2/a.htm", false},     // same prefix, another folder
      {"site2", false},
      {"sit", false},
      {"site/out/a.htm", false},  // link to a folder outside
      {"site/dangling", false},   // a write would land outside
      {"site/alias/a.htm", true}, // link that stays inside
      {"site/alias/../../outside", false},
      {"site/pages/up/a.htm", false},  // a relative link that climbs out
      {"site/alias/up/../a.htm", false},
      {"site//pages/./a.htm", true},
      {"outside", false},
  };
  stdfs::path resolvedRoot = fs::resolvedPath(site_);
  for (const Case& c : cases) {
    EXPECT_EQ(fs::pathInside(site_, dir_ / c.rel), c.inside) << c.rel;
    EXPECT_EQ(fs::pathInside(site_, resolvedRoot, dir_ / c.rel), c.inside) << c.rel << " (root resolved once)";
  }
  // A root reached through a link, resolved once, decides the same.
  stdfs::create_directory_symlink(site_, dir_ / "sitelink");
  stdfs::path viaLink = dir_ / "sitelink";
  EXPECT_TRUE(fs::pathInside(viaLink, fs::resolvedPath(viaLink), viaLink / "alias" / "a.htm"));
  EXPECT_FALSE(fs::pathInside(viaLink, fs::resolvedPath(viaLink), viaLink / "out" / "a.htm"));
  EXPECT_FALSE(fs::pathInside(viaLink, fs::resolvedPath(viaLink), viaLink / ".." / "site2"));
}

TEST_F(ConfineTest, RootGivenThroughALinkOrWithDots) {
  stdfs::create_directory_symlink(site_, dir_ / "sitelink");
  EXPECT_TRUE(fs::pathInside(dir_ / "sitelink", site_ / "pages" / "a.htm"));
  EXPECT_TRUE(fs::pathInside(dir_ / "site2" / ".." / "site", site_ / "pages"));
  EXPECT_FALSE(fs::pathInside(dir_ / "sitelink", dir_ / "site2"));
}

TEST_F(ConfineTest, LinkLoopDoesNotHang) {
  stdfs::create_symlink(site_ / "loop2", site_ / "loop1");
  stdfs::create_symlink(site_ / "loop1", site_ / "loop2");
  EXPECT_TRUE(fs::pathInside(site_, site_ / "loop1" / "x"));
}

TEST_F(ConfineTest, ResolvedPathFollowsLinks) {
  EXPECT_EQ(fs::resolvedPath(site_ / "alias" / "a.htm"),
            stdfs::canonical(site_ / "pages") / "a.htm");
  EXPECT_EQ(fs::resolvedPath(site_ / "dangling"), stdfs::canonical(dir_ / "outside") / "new.txt");
}

}  // namespace
