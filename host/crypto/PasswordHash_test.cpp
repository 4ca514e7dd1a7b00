#include "host/crypto/PasswordHash.h"

#include <gtest/gtest.h>

#include "host/crypto/Base64.h"

using qw::crypto::Base64;
using qw::crypto::PasswordHash;

namespace {

std::string fromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(PasswordHashTest, EachPasswordVerifiesAsTypedAndNoOtherDoes) {
  // Characters the legacy form stripped, blanks and case all count now.
  const std::string passwords[] = {"Pro'be-Pass", "Probe-Pass", "probe-Pass ", "密码<中文>;"};
  for (const std::string& pw : passwords) {
    std::string stored = PasswordHash::hash(pw);
    SCOPED_TRACE(stored);
    EXPECT_TRUE(stored.starts_with("$scrypt$ln=14,r=8,p=1$"));
    for (const std::string& typed : passwords) {
      // The legacy digest given plays no part for a stored form.
      PasswordHash::Verdict v = PasswordHash::check(stored, typed, stored);
      EXPECT_EQ(v.matches, typed == pw) << typed;
      EXPECT_EQ(v.replacement, "") << "the current form stays";
    }
  }
  EXPECT_NE(PasswordHash::hash("same"), PasswordHash::hash("same")) << "a fresh salt each time";
}

TEST(PasswordHashTest, ALegacyDigestMatchesOnceAndComesWithItsReplacement) {
  const std::string legacy = "0123456789abcdef";
  PasswordHash::Verdict v = PasswordHash::check(legacy, "Pro'be-Pass", legacy);
  ASSERT_TRUE(v.matches);
  ASSERT_TRUE(v.replacement.starts_with(PasswordHash::kScheme)) << v.replacement;
  EXPECT_TRUE(PasswordHash::check(v.replacement, "Pro'be-Pass", "").matches) << "the password as typed";
  EXPECT_FALSE(PasswordHash::check(v.replacement, "Probe-Pass", legacy).matches);

  struct Case {
    const char* stored;
    const char* legacyDigest;
  } refused[] = {
      {"0123456789abcdef", "0123456789abcdee"},  // another password's digest
      {"0123456789abcdef", "0123456789abcdef0"},
      {"", ""},                                   // no account: nothing matches
      {"!", ""},                                  // the unusable password a new database comes with
      {"$scrypt$x", "$scrypt$x"},                 // a damaged stored form is never a legacy digest
  };
  for (const Case& c : refused) {
    PasswordHash::Verdict r = PasswordHash::check(c.stored, "Pro'be-Pass", c.legacyDigest);
    EXPECT_FALSE(r.matches) << c.stored;
    EXPECT_EQ(r.replacement, "");
  }
}

TEST(PasswordHashTest, OtherCostFiguresVerifyAndAreReplacedAndDamagedRowsFail) {
  // RFC 7914, section 12: scrypt("password", "NaCl", N=1024, r=8, p=16, 64 bytes).
  const std::string key = fromHex(
      "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b3731622eaf30d92e22a3886ff109279d9830dac727afb9"
      "4a83ee6d8360cbdfa2cc0640");
  const std::string stored = "$scrypt$ln=10,r=8,p=16$" + Base64::encode("NaCl") + "$" + Base64::encode(key);
  PasswordHash::Verdict v = PasswordHash::check(stored, "password", "");
  ASSERT_TRUE(v.matches);
  EXPECT_TRUE(v.replacement.starts_with("$scrypt$ln=14,r=8,p=1$")) << v.replacement;
  EXPECT_FALSE(PasswordHash::check(stored, "Password", "").matches);

  // A character changed in the scheme, the figures, the salt or the key, a
  // figure out of bounds or misspelt: no match (and no derivation of a
  // gigabyte for a forged row).
  for (size_t i : {size_t{1}, size_t{12}, size_t{23}, size_t{32}, stored.size() - 3}) {
    std::string bad = stored;
    bad[i] = bad[i] == '1' ? '2' : '1';
    EXPECT_FALSE(PasswordHash::check(bad, "password", "").matches) << bad;
  }
  const std::string tail = "$" + Base64::encode("NaCl") + "$" + Base64::encode(key);
  for (const char* figures : {"ln=30,r=8,p=16", "ln=20,r=32,p=1", "ln=10,r=8,p=17", "ln=10,r=8", "ln=010,r=8,p=16",
                              "ln=10,r=8,p=16,x=1", "ln=-10,r=8,p=16", "ln=10;r=8;p=16"})
    EXPECT_FALSE(PasswordHash::check("$scrypt$" + std::string(figures) + tail, "password", "").matches) << figures;
  EXPECT_FALSE(PasswordHash::check(stored + "$", "password", "").matches);
}

TEST(PasswordHashTest, SameBytesComparesWholeValues) {
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"abcdef", "abcdef", true},
      {"abcdef", "xbcdef", false},  // first byte
      {"abcdef", "abcdex", false},  // last byte
      {"abcdef", "abcde", false},
      {std::string("ab\0c", 4), std::string("ab\0d", 4), false},  // past an embedded NUL
      {"ABCDEF", "abcdef", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PasswordHash::sameBytes(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(PasswordHash::sameBytes(c.b, c.a), c.same);
  }
}

}  // namespace
