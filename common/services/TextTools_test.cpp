/*
 * Drives the text and key members through Common's late-bound call, so the conversion of the
 * arguments is tested together with the code behind it; the last test calls the native forms
 * directly. Each test gets a fresh fixture, and the key tests steer the database lookup by storing
 * rows or by changing the ConnStr value. Random results are checked by length, alphabet and
 * distinctness, never by exact value.
 */
#include "common/services/TextTools.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "host/core/DateFunctions.h"
#include "tests/support/SiteFixture.h"

using qw::Variant;
using qw::common::Common;
using qw::common::TextTools;
using qw::test::SiteFixture;

namespace {

// The order of the members matters: the page is made from f and c from the page, so each must be
// declared after the one it needs.
struct TextToolsTest : ::testing::Test {
  SiteFixture f;
  qw::test::SitePage page = f.page();
  Common& c = f.common(page);
  std::string call(std::string_view m, Variant a) { return c.call(m, a).str(); }
  std::string call(std::string_view m, Variant a, Variant b) { return c.call(m, a, b).str(); }
};

// True for an empty string too, so a length has to be checked separately.
bool allDigits(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

TEST_F(TextToolsTest, GotTopicCutsToADisplayWidth) {
  // The cut falls after the character that brings the total up to the limit, so one character
  // stays even at width 0 or -3. In "ab中文字" the running widths are 1, 2, 4, 6: limit 5 is first
  // reached at 文, limit 4 at 中. "&amp;" is not decoded and counts five, which makes the "<" the
  // sixth. Empty text returns before the width is read, so "abc" raises nothing there.
  struct Case { const char* in; Variant width; const char* want; } cases[] = {
      {"abcdef", Variant(6), "abcdef"},
      {"abcdef", Variant(5), "abcde"},
      {"abcdef", Variant(0), "a"},
      {"abcdef", Variant(-3), "a"},
      {"abcdef", Variant("4.5"), "abcd"},  // halves go to the even number
      {"ab中文字", Variant(5), "ab中文"},   // the double-width character straddling the limit stays
      {"ab中文字", Variant(4), "ab中"},
      {"a&nbsp;b", Variant(3), "a&nbsp;b"},
      {"a b", Variant(10), "a&nbsp;b"},
      {"<b>\"x\"", Variant(10), "&lt;b&gt;&quot;x&quot;"},
      {"&amp;&lt;", Variant(6), "&amp;&lt;"},
      {"", Variant(5), ""},
      {"", Variant("abc"), ""},
  };
  for (auto& k : cases) EXPECT_EQ(call("GotTopic", k.in, k.width), k.want) << k.in << "/" << k.width.text();
  EXPECT_THROW(call("GotTopic", "abc", "wide"), qw::Error);
  // By value: the caller's text is untouched.
  Variant title("a b");
  c.call("GotTopic", title, 2);
  EXPECT_EQ(title.str(), "a b");
}

TEST_F(TextToolsTest, ListTitleSplitsALongTitle) {
  // Half the width is compared with a count of characters, not with display width: ten
  // double-width characters are not more than 20 / 2 and stay on one line. Width 7 cuts the
  // trimmed text to "abcdefg"; half is 3.5, which rounds to the even 4, giving "abcd" and "efg".
  struct Case { const char* in; int width; const char* want; } cases[] = {
      {"abcdefghijklmnopqrst", 20, "abcdefghij<br>klmnopqrst"},
      {"一二三四五六七八九十", 20, "一二三四五六七八九十"},
      {"  abcdefghijkl  ", 7, "abcd<br>efg"},
      {"abc", 10, "abc"},
  };
  for (auto& k : cases) EXPECT_EQ(call("ListTitle", k.in, k.width), k.want) << k.in;
  // The title is short enough for one line, but the width is read by the first cut and raises
  // before the lengths are compared.
  EXPECT_THROW(call("ListTitle", "abc", "x"), qw::Error);
}

TEST_F(TextToolsTest, StrLengthCountsDoubleWidthTwice) {
  // "中文a" is 2 + 2 + 1. The number is measured by its text form, and the full-width "ａ" counts two
  // although it is a Latin letter.
  struct Case { Variant in; long want; } cases[] = {
      {Variant("中文a"), 5}, {Variant(""), 0}, {Variant(12345), 5}, {Variant::Null, 0}, {Variant("ａ"), 2},
  };
  for (auto& k : cases) EXPECT_EQ(c.call("strLength", k.in).lng(), k.want) << k.in.text();
}

TEST_F(TextToolsTest, ReplaceBadCharRemovesUnsafeCharacters) {
  EXPECT_EQ(call("ReplaceBadChar", "<script>alert('x');</script>"), "scriptalertxscript");
  // The character with code 0 is added on its own because a plain literal converted to std::string
  // would end at it.
  EXPECT_EQ(call("ReplaceBadChar", std::string("a'%^&?()<>[]{}/\\;:\"") + '\0' + "b 中 -_."), "ab 中 -_.");
  EXPECT_EQ(call("ReplaceBadChar", Variant::Null), "");
  EXPECT_EQ(call("ReplaceBadChar", Variant()), "");
}

TEST_F(TextToolsTest, IsValidEmail) {
  // The last label must have two or three characters, so "info" and "c" both fail, and a domain
  // without a dot has no such label. Capitals pass because they are folded before the lookup; "+"
  // and the apostrophe are not in the allowed set.
  struct Case { const char* in; bool want; } cases[] = {
      {"user@example.com", true},     {"User.Name@Example.COM", true}, {"a_b-c@mail.example.cn", true},
      {"a+b@example.com", false},      {"a@example.info", false},       {"a@localhost", false},
      {"a@b@example.com", false},      {"a..b@example.com", false},     {".a@example.com", false},
      {"a@example.com.", false},       {"@example.com", false},         {"a@", false},
      {"", false},                     {"用户@example.com", false},     {"a@example.c", false},
      {"a'--@example.com", false},
  };
  for (auto& k : cases) EXPECT_EQ(c.call("IsValidEmail", k.in).boolean(), k.want) << k.in;
}

TEST_F(TextToolsTest, RandomDigitsAndCharacters) {
  // Counts below 1 become 0 and a non-number becomes -1; either way the loop runs zero times. 2.7
  // is floored to 2.
  EXPECT_EQ(call("MakeRandom", 0), "");
  EXPECT_EQ(call("MakeRandom", -2), "");
  EXPECT_EQ(call("MakeRandom", "abc"), "");
  EXPECT_EQ(call("MakeRandom", 2.7).size(), 2u);
  EXPECT_EQ(call("MakeRandomChar", "abc"), "");
  EXPECT_EQ(call("MakeRandomChar", 0), "");

  // Calls within one clock tick still differ (no reseeding from the clock).
  std::set<std::string> keys, texts;
  std::set<char> seen;
  for (int i = 0; i < 200; ++i) {
    std::string digits = call("MakeRandom", 12), chars = call("MakeRandomChar", 12);
    ASSERT_EQ(digits.size(), 12u);
    EXPECT_TRUE(allDigits(digits)) << digits;
    keys.insert(digits);
    texts.insert(chars);
    seen.insert(chars.begin(), chars.end());
  }
  // 200 draws make 19,900 pairs over 10^12 possible values, so a repeat by chance is next to
  // impossible.
  EXPECT_EQ(keys.size(), 200u);
  EXPECT_EQ(texts.size(), 200u);
  std::string alphabet = "abcdefghijklmnopqrstuvwxyz123456789-_@!ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char ch : seen) EXPECT_NE(alphabet.find(ch), std::string::npos) << ch;
  EXPECT_EQ(seen.count('0'), 0u);
  EXPECT_GT(seen.size(), 55u);  // 2400 draws from 65 letters reach nearly all
}

TEST_F(TextToolsTest, GetFileNameByPathCode) {
  Variant date = qw::DateSerial(2006, 3, 3);
  // The random part has 5 + (0 to 9) characters, hence {5,14}. Month and day carry no leading
  // zero, so 3 March 2006 runs together as "200633". The code may come as text ("2"), and one that
  // matches no case gives the date alone, without a random part.
  struct Case { Variant code; const char* pattern; } cases[] = {
      {Variant(1), R"(2006/3-3/\d{5,14}\.html)"}, {Variant("2"), R"(2006/3/3/\d{5,14}\.html)"},
      {Variant(3), R"(2006-3-3/\d{5,14}\.html)"}, {Variant(4), R"(2006/3/\d{5,14}\.html)"},
      {Variant(5), R"(2006-3/\d{5,14}\.html)"},   {Variant(6), R"(200633/\d{5,14}\.html)"},
      {Variant(7), R"(2006/\d{5,14}\.html)"},     {Variant(8), R"(200633\d{5,14}\.html)"},
      {Variant(9), R"(\d{5,14}\.html)"},          {Variant(10), R"([a-zA-Z1-9_@!-]{5,14}\.html)"},
      {Variant(0), R"(200633\.html)"},            {Variant("abc"), R"(200633\.html)"},
  };
  for (auto& k : cases) {
    std::string path = c.call("GetFileName", k.code, date, ".html").str();
    EXPECT_TRUE(std::regex_match(path, std::regex(k.pattern))) << k.code.text() << ": " << path;
  }
  // A date given as text is converted first. 2006, 11 and 1 join to "2006111", the same digits
  // that 11 January would give.
  EXPECT_EQ(c.call("GetFileName", 6, "2006-11-1", ".htm").str().substr(0, 7), "2006111");
  // The date is split before the code is looked at, so a bad date raises for every code.
  EXPECT_THROW(c.call("GetFileName", 1, "not a date", ".html"), qw::Error);
}

TEST_F(TextToolsTest, GetClassIdIsAFreshYearKey) {
  std::string year = qw::Year(qw::Now()).str();
  std::set<std::string> keys;
  for (int i = 0; i < 20; ++i) {
    std::string key = c.call("GetClassID").str();
    // Four digits of the year and ten random ones.
    ASSERT_EQ(key.size(), 14u);
    EXPECT_EQ(key.substr(0, 4), year);
    EXPECT_TRUE(allDigits(key));
    keys.insert(key);
  }
  // GetClassID stores nothing, so the keys differ by the random draw alone, not because of the
  // lookup.
  EXPECT_EQ(keys.size(), 20u);
  f.application().values().set("ConnStr", Variant("Provider=SQLite;Data Source=/nonexistent/x/site.db"));
  // Unlike GetInfoID, GetClassID lets a failed connection through to the caller instead of
  // returning an unchecked key.
  EXPECT_THROW(c.call("GetClassID"), qw::Error);
}

// Every key of the next few seconds but those ending in "777" is taken, so
// a key made then must be one of the free ones (or from a later second).
TEST_F(TextToolsTest, GetInfoIdSkipsTakenKeys) {
  // Repeats the key prefix that GetInfoID builds and must change together with it: only minutes
  // and seconds are padded. 9:05:07 on 3 March 2006 gives "20063390507".
  auto stamp = [](const Variant& t) {
    char ms[8];
    std::snprintf(ms, sizeof ms, "%02d%02d", qw::Minute(t).lng(), qw::Second(t).lng());
    return qw::Year(t).str() + qw::Month(t).str() + qw::Day(t).str() + qw::Hour(t).str() + ms;
  };
  Variant now = qw::Now();
  std::set<std::string> blocked;
  // One transaction takes all 2,997 inserts, and it is committed before the call so that the
  // lookup can find the rows.
  f.db().beginTrans();
  for (int s = 0; s < 3; ++s) {
    std::string prefix = stamp(qw::DateAdd("s", s, now));
    blocked.insert(prefix);
    for (int r = 0; r < 1000; ++r) {
      if (r == 777) continue;
      char tail[4];
      std::snprintf(tail, sizeof tail, "%03d", r);
      f.exec("INSERT INTO QW_Article (NewsID) VALUES (?)", {Variant(prefix + tail)});
    }
  }
  f.db().commitTrans();
  std::string key = c.call("GetInfoID", 1).str();
  std::string prefix = key.substr(0, key.size() - 3);
  // If the clock has already passed the three prepared seconds, any ending is right; the count
  // below holds in both cases.
  if (blocked.count(prefix)) {
    EXPECT_EQ(key.substr(key.size() - 3), "777") << key;
  }
  EXPECT_EQ(f.scalar("SELECT COUNT(*) FROM QW_Article WHERE NewsID = ?", {Variant(key)}).lng(), 0);
  EXPECT_TRUE(allDigits(key));
}

TEST_F(TextToolsTest, GetInfoIdWithoutADatabaseGivesAnUncheckedKey) {
  // Without ConnStr the lookup fails inside ignoreErrors and the first key is kept. Channels 9 and
  // "abc" name no table and return before the database is tried.
  f.application().values().remove("ConnStr");
  for (Variant channel : {Variant(1), Variant(2), Variant(3), Variant(9), Variant("abc")}) {
    std::string key = c.call("GetInfoID", channel).str();
    // The shortest key is 4 digits of year, one each for month, day and hour, 4 for minutes and
    // seconds and 3 random: 14.
    EXPECT_GE(key.size(), 14u) << channel.text();
    EXPECT_TRUE(allDigits(key)) << key;
  }
}

TEST(TextToolsNative, CutToWidthMatchesTheMember) {
  EXPECT_EQ(TextTools::cutToWidth("标题很长的文章", Variant(6)), "标题很");
  EXPECT_EQ(TextTools::randomDigits(0), "");
  EXPECT_TRUE(TextTools::validEmail("a@b.cn"));
}

}  // namespace
