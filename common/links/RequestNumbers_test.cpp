// The request numbers and the address rules every link page relies on.
#include "common/links/RequestNumbers.h"

#include <gtest/gtest.h>

#include "common/links/LinkAddress.h"

namespace qw::common {
namespace {

TEST(RequestNumbersTest, WholeNumbersAndDefaults) {
  EXPECT_EQ(RequestNumbers::whole(" 42 "), 42);
  EXPECT_EQ(RequestNumbers::whole("-3"), -3);
  // The last entry has 16 digits, one more than allowed, and "12 3" shows that only outer blanks
  // are trimmed.
  for (const char* bad : {"", "abc", "1.5", "1e3", "1';alert(1)//", "12 3", "9999999999999999"})
    EXPECT_FALSE(RequestNumbers::whole(bad)) << bad;
  EXPECT_EQ(RequestNumbers::page("abc"), 1);
  EXPECT_EQ(RequestNumbers::page("40000"), 40000);
  // The empty entry between the commas is dropped and leaves no gap or zero in the result.
  EXPECT_EQ(RequestNumbers::keys("5,,7"), (std::vector<long long>{5, 7}));
  EXPECT_EQ(RequestNumbers::keys("a"), std::vector<long long>{});
  // Blanks round an entry are trimmed; x is no number, and 0 and -2 are numbers but no keys.
  EXPECT_EQ(RequestNumbers::keys(" 3 , x, 0, -2,9"), (std::vector<long long>{3, 9}));
}

// The cases sit on the edges of the rounding. Page 2 of 17 rows by 16 stays, as its first row has
// offset 16 and exists. Page 3 of 32 by 16 would start exactly at the total and falls back to 1,
// whereas page 5 of 40 by 16 lies further out and becomes the last page, 3.
TEST(RequestNumbersTest, PageFixedAgainstTheRowCount) {
  struct Case {
    long long asked, perPage, total, shown;
  } cases[] = {
      {0, 16, 40, 1},  {-4, 16, 40, 1}, {5, 16, 40, 3},  {3, 16, 32, 1},  {2, 16, 17, 2},
      {9, 20, 45, 3},  {3, 20, 40, 1},  {9, 20, 41, 3},  {40000, 20, 41, 3}, {2, 20, 21, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RequestNumbers::fixPage(c.asked, c.perPage, c.total), c.shown)
        << c.asked << " of " << c.total << " by " << c.perPage;
}

TEST(LinkAddressTest, WhatAnAddressALogoAndAnEmailMayBe) {
  struct Case {
    const char* value;
    bool site, logo, email;
  } cases[] = {
      {"http://example.com", true, true, false},
      {"HTTPS://例子.cn/a?b=1", true, true, false},
      {"http://", false, true, false},
      {"javascript:alert(1)", false, false, false},
      {"//evil.example", false, false, false},
      {"http:///x", false, false, false},
      {"http://a.cn/\"onmouseover=x", false, false, false},
      {"/UpFiles/logo.gif", false, true, false},
      {"x onerror=y", false, false, false},
      {"javascript:x", false, false, false},
      {"a@b.cn", false, false, true},
      {"a@b", false, false, false},
      {"a@b.cn\"><script>", false, false, false},
      {"@", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LinkAddress::isSiteAddress(c.value), c.site) << c.value;
    EXPECT_EQ(LinkAddress::isLogo(c.value), c.logo) << c.value;
    EXPECT_EQ(LinkAddress::isEmail(c.value), c.email) << c.value;
  }
  // A refused address yields the caption alone, without a link around it.
  EXPECT_EQ(LinkAddress::anchor("javascript:alert(1)", "x"), "x");
  // The caption is encoded even when no mail link is made.
  EXPECT_EQ(LinkAddress::mail("a@b", "<b>"), "&lt;b&gt;");
}

}  // namespace
}  // namespace qw::common
