#include "common/services/Md5Digest.h"

#include <gtest/gtest.h>

using qw::common::Md5Digest;

TEST(Md5Digest, MatchesStandardMd5ForSingleByteText) {
  struct Case { const char* in; const char* full; } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // 55 characters fit one block, 56 need two.
      {"1234567890123456789012345678901234567890123456789012345", "c9ccf168914a1bcfc3229f1948e67da0"},
      {"12345678901234567890123456789012345678901234567890123456", "49f193adce178490e34d1b3a4ec0064c"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Md5Digest::full(c.in), c.full) << c.in;
    EXPECT_EQ(Md5Digest::shortForm(c.in), std::string(c.full).substr(8, 16)) << c.in;
  }
}

TEST(Md5Digest, PacksDoubleByteCharactersAsSignedCodes) {
  EXPECT_EQ(Md5Digest::charCode(U'中'), -10544);
  EXPECT_EQ(Md5Digest::full("中"), "6cba308f8d5f2b49971dbb43879a078c");
  EXPECT_EQ(Md5Digest::shortForm("中"), "8d5f2b49971dbb43");
  // The sign bits fill the rest of the character's word: "中" at position 0.
  auto w = Md5Digest::messageWords("中");
  EXPECT_EQ(w[0], 0xFFFFD6D0u);
  // A character in the last byte of its word keeps only its trail byte there.
  w = Md5Digest::messageWords("abc中");
  EXPECT_EQ(w[0], 0xD0636261u);
}
