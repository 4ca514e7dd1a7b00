/*
 * Checks sealing and opening with explicit keys, then with the process key, and the hex form of
 * keys. The process key outlives a single test, so the test that expects none to be set depends on
 * no earlier one having stored a key. Failed opens are checked for their effect on the output
 * string as well as for their result.
 */
#include "host/crypto/SecretBox.h"

#include <gtest/gtest.h>

#include "host/core/Error.h"

using qw::crypto::SecretBox;

namespace {

// The two keys differ in just the lowest bit of each byte.
const std::string kKey(32, '\x5a');
const std::string kOtherKey(32, '\x5b');

TEST(SecretBoxTest, SealedTextOpensToTheOriginal) {
  for (std::string plain : {std::string(""), std::string("smtp-Pass_1"), std::string("邮件密码：中文"),
                            std::string("a\0b", 3), std::string(1000, 'x')}) {
    std::string sealed = SecretBox::seal(plain, kKey);
    EXPECT_TRUE(sealed.starts_with("enc1:"));
    EXPECT_TRUE(SecretBox::isSealed(sealed));
    // An empty string is found at position 0 of any text, so the search makes sense only for a
    // non-empty plaintext.
    if (!plain.empty()) {
      EXPECT_EQ(sealed.find(plain), std::string::npos);
    }
    std::string opened = "left over";
    ASSERT_TRUE(SecretBox::open(sealed, kKey, opened)) << sealed;
    EXPECT_EQ(opened, plain);
  }
}

TEST(SecretBoxTest, EachSealUsesAFreshNonce) {
  EXPECT_NE(SecretBox::seal("same", kKey), SecretBox::seal("same", kKey));
}

TEST(SecretBoxTest, TamperedOrForeignValuesDoNotOpen) {
  std::string sealed = SecretBox::seal("secret", kKey);
  std::string opened = "untouched";
  EXPECT_FALSE(SecretBox::open(sealed, kOtherKey, opened));
  EXPECT_FALSE(SecretBox::open(sealed, "short key", opened));

  // Every character of the encoded nonce, ciphertext and tag counts,
  // padding included: changing any one of them to any other base64
  // character must be noticed (many seals, so that the random nonce puts
  // every kind of character at the end).
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  // "secret" makes a 34-byte box, so the text ends in "==" and the character before it carries
  // four unused bits. Each round tries 48 positions with 64 other characters, 3072 opens; index 5
  // is the first after the prefix.
  for (int round = 0; round < 20; ++round) {
    std::string s = SecretBox::seal("secret", kKey);
    for (size_t i = 5; i < s.size(); ++i)
      for (char c : alphabet) {
        if (c == s[i]) continue;
        std::string bad = s;
        bad[i] = c;
        EXPECT_FALSE(SecretBox::open(bad, kKey, opened)) << bad;
      }
  }
  // The cases fail at different steps: no prefix, empty body, 3 decoded bytes, invalid base64, a
  // wrong prefix. The value cut by four characters still decodes, to 33 bytes, so only the tag
  // comparison can refuse it.
  for (std::string bad : {std::string("secret"), std::string("enc1:"), std::string("enc1:AAAA"),
                          std::string("enc1:not base64!"), sealed.substr(0, sealed.size() - 4),
                          "enc2:" + sealed.substr(5)})
    EXPECT_FALSE(SecretBox::open(bad, kKey, opened)) << bad;
  EXPECT_EQ(opened, "untouched");
}

TEST(SecretBoxTest, IsSealedLooksOnlyAtThePrefix) {
  EXPECT_TRUE(SecretBox::isSealed("enc1:anything"));
  for (const char* plain : {"", "enc1", "ENC1:x", " enc1:x", "old-password"}) EXPECT_FALSE(SecretBox::isSealed(plain));
}

TEST(SecretBoxTest, KeysMustBeThirtyTwoBytes) {
  EXPECT_THROW(SecretBox::seal("x", "short"), qw::Error);
  // The length check raises before anything is stored, so this leaves the process key unset.
  EXPECT_THROW(SecretBox::setKey(std::string(31, 'k')), qw::Error);
}

TEST(SecretBoxTest, ProcessKeySealsAndOpens) {
  ASSERT_FALSE(SecretBox::hasKey());
  std::string opened;
  EXPECT_THROW(SecretBox::seal("x"), qw::Error);
  // The value is sealed with an explicit key and is well formed; it fails to open because no
  // process key is set.
  EXPECT_FALSE(SecretBox::open(SecretBox::seal("x", kKey), opened));

  SecretBox::setKey(kKey);
  EXPECT_TRUE(SecretBox::hasKey());
  std::string sealed = SecretBox::seal("口令");
  // Opening with the explicit key shows that the keyless seal() produces the same form under the
  // same key.
  ASSERT_TRUE(SecretBox::open(sealed, kKey, opened));
  EXPECT_EQ(opened, "口令");
  ASSERT_TRUE(SecretBox::open(sealed, opened));
  EXPECT_EQ(opened, "口令");
}

TEST(SecretBoxTest, HexKeys) {
  std::string hex = SecretBox::newKeyHex();
  ASSERT_EQ(hex.size(), 64u);
  EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(hex, SecretBox::newKeyHex());
  std::string key;
  ASSERT_TRUE(SecretBox::keyFromHex(hex, key));
  EXPECT_EQ(key.size(), 32u);

  // Mixed case is accepted, and the last pair must land in the last byte.
  ASSERT_TRUE(SecretBox::keyFromHex(std::string(62, '0') + "Ff", key));
  EXPECT_EQ(key, std::string(31, '\0') + "\xff");
  for (std::string bad : {std::string(""), std::string(63, 'a'), std::string(66, 'a'), std::string(63, 'a') + "g"})
    EXPECT_FALSE(SecretBox::keyFromHex(bad, key)) << bad;
}

}  // namespace
