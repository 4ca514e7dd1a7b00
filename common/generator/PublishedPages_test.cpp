// The published-page records: a record holds the mark of the file its own
// build wrote, so that two builds of one page at once never leave a record
// that vouches for the other build's file.
#include "common/generator/PublishedPages.h"

#include <gtest/gtest.h>

#include "cms/SiteFile.h"
#include "common/generator/GeneratorTestSite.h"

namespace qw::common::test {
namespace {

using PublishedPagesTest = GeneratorEngineTest;

TEST_P(PublishedPagesTest, ARecordHoldsTheMarkOfTheFileItsBuildWrote) {
  auto page = f.page();
  const std::string disk = (f.siteRoot() / "p.html").string();
  auto files = [&] { return publishedpages::PageFiles{f.siteRoot().string(), {"/p.html"}, {disk}, {}}; };
  static constexpr std::string_view kWhole[] = {"QW_Config"}, kShown[] = {"QW_Article"};
  auto note = [&](uint64_t signature, const publishedpages::PageFiles& built) {
    publishedpages::note(page.context(), f.db(), {kWhole, kShown, signature}, 0, built);
  };
  auto unchanged = [&](uint64_t signature) {
    return publishedpages::find(page.context(), f.db(), {kWhole, kShown, signature}, files()).current;
  };
  constexpr uint64_t kA = 1, kB = 2;

  // Two builds of the page at once: B writes, A writes, A notes, B notes.
  auto a = files(), b = files();
  cms::writeMappedSiteFile(disk, "built by B", &b.marks.emplace_back());
  cms::writeMappedSiteFile(disk, "built by A", &a.marks.emplace_back());
  note(kA, a);
  note(kB, b);
  EXPECT_FALSE(unchanged(kB)) << "the file holds A's page, not B's";

  // A build that finds its bytes there already vouches for that file.
  auto again = files();
  cms::writeMappedSiteFile(disk, "built by A", &again.marks.emplace_back());
  note(kA, again);
  EXPECT_TRUE(unchanged(kA));
}

// Every file of a page counts, the first and those after it, wherever the
// build wrote them: another writer's change to any of them makes the record
// miss.
TEST_P(PublishedPagesTest, EveryFileOfAPageCountsWhereverItWasWritten) {
  auto page = f.page();
  static constexpr std::string_view kWhole[] = {"QW_Config"}, kShown[] = {"QW_Article"};
  const std::string site = f.siteRoot().string();
  std::filesystem::create_directories(f.siteRoot() / "elsewhere");
  struct Case {
    const char* what;
    std::vector<std::string> sitePaths, diskPaths;
    size_t touched;  // the file another writer changes
  } cases[] = {
      {"the second of two files", {"/two.html", "/two_2.html"}, {site + "/two.html", site + "/two_2.html"}, 1},
      {"a file written elsewhere", {"/away.html"}, {site + "/elsewhere/away.html"}, 0},
  };
  for (const Case& c : cases) {
    publishedpages::PageFiles built{site, c.sitePaths, c.diskPaths, {}};
    for (const std::string& disk : c.diskPaths) cms::writeMappedSiteFile(disk, "page", &built.marks.emplace_back());
    publishedpages::note(page.context(), f.db(), {kWhole, kShown, 7}, 0, built);
    auto found = [&] {
      return publishedpages::find(page.context(), f.db(), {kWhole, kShown, 7}, {site, c.sitePaths, {}, {}}).current;
    };
    EXPECT_TRUE(found()) << c.what;
    cms::writeMappedSiteFile(c.diskPaths[c.touched], "changed by another writer");
    EXPECT_FALSE(found()) << c.what;
  }
}

QW_GENERATOR_ENGINES(PublishedPagesTest);

}  // namespace
}  // namespace qw::common::test
