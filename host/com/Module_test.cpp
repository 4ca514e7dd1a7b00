// A module's page table: finding a class by its program identifier, the
// identifiers it registers, and the registration that writes the module's
// registry lines and its block of the site's page map.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/com/Module.h"
#include "host/http/PageMap.h"
#include "tests/support/TestSupport.h"

using namespace qw;

namespace {

// Factories only compared, never called.
ObjectRef makeOne() { return nullptr; }
ObjectRef makeTwo() { return nullptr; }

// The lines of a file, each with its runs of blanks made one blank.
std::vector<std::string> linesOf(const std::string& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string w, joined;
    while (words >> w) joined += (joined.empty() ? "" : " ") + w;
    out.push_back(joined);
  }
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PageTable, FindsAClassInAnyCaseAndListsEachIdentifierOnce) {
  const com::PageRow rows[] = {
      {"/alpha/One.asp", "QW_Alpha.One", nullptr, &makeOne},
      {"/alpha/OneMore.asp", "qw_alpha.ONE", "More", &makeTwo},  // one class, a second path
      {nullptr, "QW_Alpha.Two", nullptr, &makeTwo},
  };
  EXPECT_EQ(com::progIdsOf(rows), (std::vector<std::string>{"QW_Alpha.One", "QW_Alpha.Two"}));

  struct Case {
    const char* progId;
    com::CreateFn expected;
  } cases[] = {
      {"QW_Alpha.One", &makeOne},  // the first row of an identifier wins
      {"qw_alpha.one", &makeOne},
      {"QW_ALPHA.TWO", &makeTwo},
      {"QW_Alpha.Three", nullptr},
      {"QW_Alpha", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(com::findClass(rows, c.progId), c.expected) << c.progId;
}

TEST(PageTable, RegistrationReplacesTheModulesBlockOfThePageMap) {
  test::TempDir dir;
  const std::string map = (dir / "pages.map").string(), registry = (dir / "registry").string();
  const com::PageRow alpha[] = {
      {"/alpha/One.asp", "QW_Alpha.One", nullptr, &makeOne},
      {"/alpha/Two.asp", "QW_Alpha.Two", "Show", &makeTwo},
      {nullptr, "QW_Alpha.Service", nullptr, &makeTwo},
  };
  // The same module after an upgrade: a page moved, a member renamed, a
  // page that now shows stored markup, one that now changes state.
  const com::PageRow alphaLater[] = {
      com::changesState({"/alpha/Uno.asp", "QW_Alpha.One", nullptr, &makeOne}),
      {"/alpha/Two.asp", "QW_Alpha.Two", "Display", &makeTwo, com::PageShows::StoredMarkup},
      {nullptr, "QW_Alpha.Service", nullptr, &makeTwo},
  };
  const com::PageRow beta[] = {{"/beta/Index.asp", "QW_Beta.Index", nullptr, &makeOne}};

  ASSERT_TRUE(com::startPageMap(map));
  const std::vector<std::string> header = linesOf(map);
  ASSERT_FALSE(header.empty());
  const std::vector<std::string> betaBlock = {"", "# QW_Beta", "/beta/Index.asp QW_Beta.Index Execute"};

  ASSERT_TRUE(com::registerTable(alpha, registry.c_str(), "/m/QW_Alpha.so", map.c_str(), false));
  ASSERT_TRUE(com::registerTable(beta, registry.c_str(), "/m/QW_Beta.so", map.c_str(), false));
  const auto first = header +
                     std::vector<std::string>{"", "# QW_Alpha", "/alpha/One.asp QW_Alpha.One Execute",
                                              "/alpha/Two.asp QW_Alpha.Two Show"} +
                     betaBlock;
  EXPECT_EQ(linesOf(map), first);

  ASSERT_TRUE(com::registerTable(alphaLater, registry.c_str(), "/m/QW_Alpha.so", map.c_str(), false));
  const auto later = header + betaBlock +
                     std::vector<std::string>{"", "# QW_Alpha", "/alpha/Uno.asp QW_Alpha.One Execute post",
                                              "/alpha/Two.asp QW_Alpha.Two Display markup"};
  EXPECT_EQ(linesOf(map), later);
  EXPECT_EQ(linesOf(registry),
            (std::vector<std::string>{"QW_Beta.Index /m/QW_Beta.so", "QW_Alpha.One /m/QW_Alpha.so",
                                      "QW_Alpha.Two /m/QW_Alpha.so", "QW_Alpha.Service /m/QW_Alpha.so"}));

  // The front reads what the registration wrote.
  http::PageMap front;
  ASSERT_TRUE(front.load(map));
  EXPECT_EQ(front.badLines(), 0u);
  EXPECT_EQ(front.size(), 3u);
  ASSERT_NE(front.find("/ALPHA/two.asp"), nullptr);
  EXPECT_EQ(front.find("/ALPHA/two.asp")->member, "Display");
  EXPECT_TRUE(front.find("/ALPHA/two.asp")->showsMarkup);
  ASSERT_NE(front.find("/alpha/uno.asp"), nullptr);
  EXPECT_FALSE(front.find("/alpha/uno.asp")->showsMarkup);
  EXPECT_TRUE(front.find("/alpha/uno.asp")->changesState);
  EXPECT_FALSE(front.find("/ALPHA/two.asp")->changesState);

  // Registering again changes nothing; unregistering removes the block.
  ASSERT_TRUE(com::registerTable(alphaLater, registry.c_str(), "/m/QW_Alpha.so", map.c_str(), false));
  EXPECT_EQ(linesOf(map), later);
  ASSERT_TRUE(com::registerTable(alphaLater, registry.c_str(), "/m/QW_Alpha.so", map.c_str(), true));
  EXPECT_EQ(linesOf(map), header + betaBlock);
  EXPECT_EQ(linesOf(registry), (std::vector<std::string>{"QW_Beta.Index /m/QW_Beta.so"}));

  // Without a page map only the registry is written.
  ASSERT_TRUE(com::registerTable(alpha, registry.c_str(), "/m/QW_Alpha.so", nullptr, false));
  EXPECT_EQ(linesOf(map), header + betaBlock);
}

}  // namespace
