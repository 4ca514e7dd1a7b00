#include <gtest/gtest.h>

#include "host/text/CaseFold.h"
#include "host/text/CodePage.h"

using namespace qw::text;

TEST(CodePage, RoundTripsChineseAndFourByteCharacters) {
  struct Case {
    const char* utf8;
    const char* cp936;
  } cases[] = {
      {"abc", "abc"},
      {"中文", "\xD6\xD0\xCE\xC4"},
      {"新闻：测试。", "\xD0\xC2\xCE\xC5\xA3\xBA\xB2\xE2\xCA\xD4\xA1\xA3"},
      {"\xF0\xA0\x80\x80", "\x95\x32\x82\x36"},   // U+20000, outside GBK
      {"\xF0\x9F\x98\x80", "\x94\x39\xFC\x36"},   // U+1F600
      {"€", "\xA2\xE3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toCp936(c.utf8), c.cp936) << c.utf8;
    std::string back;
    EXPECT_TRUE(fromCp936(c.cp936, back)) << c.utf8;
    EXPECT_EQ(back, c.utf8);
  }
}

// A page is long runs of markup with other characters between: the whole
// gives the bytes of its pieces written one by one.
TEST(CodePage, MixedTextGivesTheBytesOfItsPieces) {
  const std::string kPieces[] = {"中文", "\xF0\xA0\x80\x80", "€", "\xFF", "a", "<p>", std::string(70, ' '),
                                 std::string(63, 'x'), std::string(200, '-')};
  unsigned seed = 936;
  for (int round = 0; round < 300; ++round) {
    std::string in, want;
    for (int i = 0; i < 40; ++i) {
      seed = seed * 1103515245u + 12345u;
      const std::string& piece = kPieces[(seed >> 16) % std::size(kPieces)];
      in += piece;
      want += toCp936(piece);
    }
    ASSERT_EQ(toCp936(in), want) << in;
  }
}

// Every character is written so that it reads back, but for the 19 Private
// Use code points a browser cannot read back from any bytes: U+E5E5 (its
// A3 A0 reads as U+3000) and the 18 whose old two-byte codes now name
// standard characters. Those become '?'.
TEST(CodePage, EveryCharacterButNineteenPrivateUsePointsSurvives) {
  const std::u32string kLost = {0xE5E5, 0xE78D, 0xE78E, 0xE78F, 0xE790, 0xE791, 0xE792, 0xE793, 0xE794, 0xE795,
                                0xE796, 0xE81E, 0xE826, 0xE82B, 0xE82C, 0xE832, 0xE843, 0xE854, 0xE864};
  std::u32string all;
  for (char32_t cp = 1; cp <= 0x10FFFF; ++cp)
    if (cp < 0xD800 || cp > 0xDFFF) all += cp;
  std::string utf8 = fromCodePoints(all), back;
  EXPECT_TRUE(fromCp936(toCp936(utf8), back));
  std::u32string got = toCodePoints(back);
  ASSERT_EQ(got.size(), all.size());
  std::u32string lost;
  for (size_t i = 0; i < all.size(); ++i) {
    if (got[i] == all[i]) continue;
    EXPECT_EQ(got[i], U'?') << std::hex << static_cast<uint32_t>(all[i]);
    lost += all[i];
  }
  EXPECT_EQ(lost, kLost);
}

// The sequences where the browsers' index and the C library's converter
// part: each reads as the browsers read it, and the character is written
// with the bytes the browsers' encoder writes for it (the first two-byte
// code that holds it, else its four-byte code).
TEST(CodePage, ReadsAndWritesWithTheBrowsersIndex) {
  struct Case {
    const char* bytes;
    char32_t cp;
    const char* written;
  } cases[] = {
      {"\xA3\xA0", 0x3000, "\xA1\xA1"},           // a second code of the ideographic space
      {"\xFE\x51", 0xE816, "\xFE\x51"},           // the six codes that stay Private Use
      {"\xFE\x52", 0xE817, "\xFE\x52"},
      {"\xFE\x53", 0xE818, "\xFE\x53"},
      {"\xFE\x6C", 0xE831, "\xFE\x6C"},
      {"\xFE\x76", 0xE83B, "\xFE\x76"},
      {"\xFE\x91", 0xE855, "\xFE\x91"},
      {"\x82\x35\x90\x39", 0x9FB6, "\xFE\x66"},   // the old four-byte code of a standard character
      {"\x82\x35\x90\x37", 0x9FB4, "\xFE\x59"},
      {"\xFE\x59", 0x9FB4, "\xFE\x59"},
      {"\x84\x31\x82\x36", 0xFE10, "\xA6\xD9"},
      {"\xA6\xD9", 0xFE10, "\xA6\xD9"},
      {"\x81\x35\xF4\x37", 0xE7C7, "\x81\x35\xF4\x37"},  // the one code outside the ranges
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(fromCp936(c.bytes, out)) << std::hex << static_cast<uint32_t>(c.cp);
    EXPECT_EQ(toCodePoints(out), std::u32string(1, c.cp)) << std::hex << static_cast<uint32_t>(c.cp);
    EXPECT_EQ(toCp936(out), c.written) << std::hex << static_cast<uint32_t>(c.cp);
  }
  // Beyond the plane, four bytes by count from U+10000: U+20087 is no
  // longer the two bytes FE 51.
  EXPECT_EQ(toCp936(fromCodePoints(U"\U00020087")), "\x95\x32\x90\x31");
}

// Every sequence that names a character is written back as bytes that read
// as that character.
TEST(CodePage, EverySequenceReadsBackAsWritten) {
  size_t named = 0;
  auto check = [&](const std::string& bytes) {
    std::string utf8, again;
    if (!fromCp936(bytes, utf8)) return;
    ++named;
    ASSERT_TRUE(fromCp936(toCp936(utf8), again)) << utf8;
    ASSERT_EQ(again, utf8);
  };
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
      check({static_cast<char>(lead), static_cast<char>(trail)});
  for (unsigned p = 0; p < 39420; ++p)
    check({static_cast<char>(0x81 + p / 12600), static_cast<char>(0x30 + p / 1260 % 10),
           static_cast<char>(0x81 + p / 10 % 126), static_cast<char>(0x30 + p % 10)});
  EXPECT_EQ(named, 23940u + 39420u);  // every two-byte code and every four-byte one of the plane
}

TEST(CodePage, ReportsInvalidBytes) {
  struct Case {
    const char* bytes;
    const char* lenient;
  } cases[] = {
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xD6", "\xEF\xBF\xBD"},                 // lead byte cut short
      {"\xD6\xD0\x81", "中\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(fromCp936(c.bytes, out));
    EXPECT_EQ(out, c.lenient);
    EXPECT_EQ(fromCp936(c.bytes), c.lenient);
  }
}

// The bytes a browser's gbk or gb18030 encoder writes, read as its decoder
// reads them: the euro sign as the lone 0x80 of the gbk encoder, characters
// outside GBK as four-byte sequences, and each sequence that names nothing
// as one U+FFFD, the byte after a bad lead read again when it can start
// something of its own.
TEST(CodePage, DecodesAsTheBrowsersGbkDecoder) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes;
    std::string utf8;
    bool clean;
  } cases[] = {
      {"\x80", "€", true},
      {"5\x80 \xA2\xE3", "5€ €", true},                   // both forms of the euro sign
      {"\x81\x80", "\xE4\xBA\x90", true},                   // 0x80 as a trail byte: U+4E90
      {"\x95\x32\x82\x36", "\xF0\xA0\x80\x80", true},     // U+20000 (CJK Extension B)
      {"\x94\x39\xFC\x36", "\xF0\x9F\x98\x80", true},     // U+1F600
      {"\x90\x30\x81\x30", "\xF0\x90\x80\x80", true},     // U+10000, the first beyond the plane
      {"\xE3\x32\x9A\x35", "\xF4\x8F\xBF\xBF", true},     // U+10FFFF, the last
      {"\xE3\x32\x9A\x36", bad, false},                    // past U+10FFFF
      {"\x81\x30\x81\x30", "\xC2\x80", true},              // U+0080, four bytes in the plane
      {"\x84\x31\xA5\x30", bad, false},                    // between the plane and U+10000: nothing
      {"\xFF", bad, false},
      {"\xFF" "a", bad + "a", false},
      {"\xD6<", bad + "<", false},                           // an ASCII byte outside the trails is read again
      {"\xD6\x7F", bad + "\x7F", false},
      {"\xD6\xFF" "a", bad + "a", false},                   // 0xFF after a lead goes with it
      {"\x81\x30" "a", bad + "0a", false},                   // no four-byte sequence: the digit is read again
      {"\x81\x30\x81<", bad + "0" + bad + "<", false},
      {"\x81\x30\xD6\xD0", bad + "0中", false},
      {"\x81\x30", bad, false},                             // cut short at the end: one character lost
      {"\x81\x30\x81", bad, false},
      {"\xD6\xD0\xD6", "中" + bad, false},
      {"\xD6" "a", "謅", true},                              // an ASCII letter is a trail byte
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(fromCp936(c.bytes, out), c.clean) << c.utf8;
    EXPECT_EQ(out, c.utf8) << c.utf8;
  }
}

TEST(CodePage, InvalidUtf8BecomesQuestionMark) {
  EXPECT_EQ(toCp936("a\xFF中"), "a?\xD6\xD0");
  EXPECT_EQ(toCp936("\xED\xA0\x80"), "???");  // an encoded surrogate is not UTF-8
}

TEST(CodePage, CharsetLabels) {
  std::string out;
  for (const char* label : {"gb2312", "GBK", "cp936", "x-gbk", " GB18030 "}) {
    ASSERT_TRUE(decode("\xD6\xD0", label, out)) << label;
    EXPECT_EQ(out, "中") << label;
    ASSERT_TRUE(encode("中", label, out)) << label;
    EXPECT_EQ(out, "\xD6\xD0") << label;
  }
  ASSERT_TRUE(decode("\xA4\xA4", "big5", out));
  EXPECT_EQ(out, "中");
  ASSERT_TRUE(decode("ok\xFF", "utf-8", out));
  EXPECT_EQ(out, "ok\xEF\xBF\xBD");
  EXPECT_FALSE(decode("x", "no-such-charset", out));
  EXPECT_FALSE(encode("x", "no-such-charset", out));
}

TEST(CodePage, Utf8Helpers) {
  EXPECT_TRUE(isValidUtf8("中文abc\xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC0\x80", "\xE4\xB8", "\xF5\x80\x80\x80", "\xED\xB0\x80", "\x80"})
    EXPECT_FALSE(isValidUtf8(bad)) << bad;
  EXPECT_EQ(charCount("中文abc\xF0\x9F\x98\x80"), 6u);
  EXPECT_EQ(charCount("a\xFF" "b"), 3u);
  std::u32string cps = toCodePoints("a中\xF0\x9F\x98\x80");
  EXPECT_EQ(cps, (std::u32string{U'a', 0x4E2D, 0x1F600}));
  EXPECT_EQ(fromCodePoints(cps), "a中\xF0\x9F\x98\x80");
  EXPECT_EQ(toCodePoints("\xFF"), std::u32string(1, 0xFFFD));
}

TEST(CodePage, DisplayWidth) {
  EXPECT_EQ(displayWidth("中文abc"), 7u);
  EXPECT_EQ(displayWidth(""), 0u);
  EXPECT_EQ(displayWidth("，。ＡＢ"), 8u);
  EXPECT_EQ(displayWidth("é"), 2u);                    // GBK holds it as two bytes
  EXPECT_EQ(displayWidth("\xF0\xA0\x80\x80"), 2u);     // four bytes in GB18030
  EXPECT_EQ(charWidth(U'a'), 1);
  EXPECT_EQ(charWidth(0x4E2D), 2);
  EXPECT_EQ(charWidth(0xD800), 1);                     // a lone surrogate cannot be written
}

TEST(CaseFold, MapsLettersAndKeepsByteLength) {
  struct Case {
    const char* in;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"abcXYZ 123", "ABCXYZ 123", "abcxyz 123"},
      {"中文Ab", "中文AB", "中文ab"},
      {"àéÖ", "ÀÉÖ", "àéö"},
      {"āǎ", "Āǎ", "āǎ"},   // U+01CE is outside the covered block and stays
      {"Ωω Жж", "ΩΩ ЖЖ", "ωω жж"},
      {"ａＢ", "ＡＢ", "ａｂ"},
      {"a\xFF", "A\xFF", "a\xFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUpper(c.in), c.upper) << c.in;
    EXPECT_EQ(toLower(c.in), c.lower) << c.in;
    EXPECT_EQ(toUpper(c.in).size(), std::string(c.in).size());
  }
}
