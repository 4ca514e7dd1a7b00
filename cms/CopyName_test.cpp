#include "cms/CopyName.h"

#include <gtest/gtest.h>

#include <set>

namespace qw::cms {
namespace {

TEST(CopyName, TheHighestWholeNumberAmongTheCandidatesPlusOne) {
  const struct {
    std::vector<std::string> candidates;
    const char* expected;
  } cases[] = {
      {{}, "复制 T"},
      {{"复制 T"}, "复制(1) T"},
      {{"复制(1) T", "复制 T"}, "复制(2) T"},
      {{"复制(2) T", "复制(10) T", "复制(9) T"}, "复制(11) T"},
      {{"复制(x) T", "复制 T"}, "复制(1) T"},       // no whole number: not a copy number
      {{"复制(3) other T"}, "复制 T"},              // a longer name that ends in T is not its copy
      {{"复制(4) T"}, "复制(5) T"},
  };
  for (const auto& c : cases) EXPECT_EQ(copyName("T", c.candidates), c.expected);
}

TEST(CopyName, ThePatternMatchesOnlyTheNameItself) {
  EXPECT_EQ(copyNamePattern("50%_off"), "复制%50\\%\\_off");
}

TEST(CopyName, TheFirstFreeDirectoryName) {
  std::set<std::string> taken{"news", "news_1"};
  auto isTaken = [&](const std::string& n) { return taken.count(n) > 0; };
  EXPECT_EQ(freeDirectoryName("news", isTaken), "news_2");
  EXPECT_EQ(freeDirectoryName("other", isTaken), "other");
}

}  // namespace
}  // namespace qw::cms
