#include <gtest/gtest.h>

#include "host/text/AsciiText.h"

using namespace qw::text;

// Only the ASCII letters fold: neighbours that differ by the case bit
// ("@" and "`", "[" and "{"), other bytes and UTF-8 letters stay apart.
TEST(AsciiText, CaseBlindCompareOfNames) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"Content-Length", "content-LENGTH", true},
      {"", "", true},
      {"abc", "abcd", false},
      {"a@b", "a`b", false},
      {"[x]", "{x}", false},
      {"\xC3\xA9", "\xC3\x89", false},  // é and É
      {"name\xFF", "NAME\xFF", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equalsNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(equalsNoCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
  EXPECT_TRUE(startsWithNoCase("HTTPS://Site/", "https://"));
  EXPECT_TRUE(startsWithNoCase("abc", ""));
  EXPECT_FALSE(startsWithNoCase("http:/", "http://"));
  EXPECT_FALSE(startsWithNoCase("xhttp://", "http://"));
  EXPECT_TRUE(endsWithNoCase("Index.HTM", ".htm"));
  EXPECT_FALSE(endsWithNoCase("htm", ".htm"));
  EXPECT_FALSE(endsWithNoCase("a.html", ".htm"));
}
