/*
 * Tests the regular-expression object twice over: directly through its C++ methods, and late bound
 * by member name as a script would use it. Table-driven cases cover matching and replacement, and
 * single tests cover character positions, error reporting, large text and malformed UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/com/Registry.h"
#include "host/regex/Components.h"
#include "host/regex/RegExp.h"

using namespace qw;
using qw::regex::RegExp;

namespace {

// Designated initializers must follow declaration order, so a case writes .i before .g before .m.
struct Flags {
  bool i = false, g = false, m = false;
};

RegExp make(const std::string& p, Flags f = {}) { return RegExp(p, f.i, f.g, f.m); }

// Brackets keep an empty match visible: "x*" on "ab" matches at 0, 1 and 2 and gives "[][][]",
// while no match at all gives "".
std::string values(RegExp& re, const std::string& s) {
  std::string out;
  for (const auto& m : re.matches(s)) out += "[" + m.value + "]";
  return out;
}

TEST(RegExp, MatchingAndFlags) {
  struct Case {
    const char* pattern;
    Flags flags;
    const char* text;
    const char* expect;
  } cases[] = {
      {"a.c", {}, "abc a\nc a\rc", "[abc]"},                 // not global: first only
      {"a.c", {.g = true}, "abc a\nc a\rc", "[abc][a\rc]"},  // "." skips only the line feed
      {"AB", {.g = true}, "ab AB Ab", "[AB]"},
      {"AB", {.i = true, .g = true}, "ab AB Ab", "[ab][AB][Ab]"},
      {"^\\w+$", {.g = true}, "one\ntwo", ""},
      {"^\\w+$", {.g = true, .m = true}, "one\ntwo", "[one][two]"},
      {"b$", {}, "ab\n", ""},                                  // "$" only at the very end
      {"x*", {.g = true}, "ab", "[][][]"},                     // empty matches advance
      {"文章", {.g = true}, "新闻文章和文章", "[文章][文章]"},
      {"\\u6587.", {.g = true}, "文章", "[文章]"},             // script-style escape
      {"{\\$[^{\\$}]*}", {.i = true, .g = true}, "a{$Nav(1)}b{$x}", "[{$Nav(1)}][{$x}]"},
      {"<\\/*[^<>]*>", {.i = true, .g = true}, "<p>x</P>", "[<p>][</P>]"},
      {"[]", {.g = true}, "abc", ""},
      {"(a)|\\1b", {.g = true}, "b", "[b]"},                   // unset back reference matches ""
      {"É", {.i = true}, "é", "[é]"},                          // case folding beyond ASCII
  };
  for (const auto& c : cases) {
    RegExp re = make(c.pattern, c.flags);
    EXPECT_EQ(values(re, c.text), c.expect) << c.pattern;
    // An expectation of "" means no match, so test() has to agree with matches() on every row.
    EXPECT_EQ(re.test(c.text), std::string(c.expect) != "") << c.pattern;
  }
}

TEST(RegExp, PositionsCountCharactersAndSubMatches) {
  // The optional middle group never matches here, yet it must keep its slot so that the third
  // group stays at index 2.
  RegExp re("(文)(x)?(章)", false, true);
  auto list = re.matches("新闻文章abc文章");
  ASSERT_EQ(list.size(), 2u);
  // Two characters come before the match but six bytes, so a byte offset would fail here.
  EXPECT_EQ(list[0].firstIndex, 2);
  EXPECT_EQ(list[0].length, 2);
  // Four Chinese characters and "abc" come first: 4 + 3 = 7.
  EXPECT_EQ(list[1].firstIndex, 7);
  ASSERT_EQ(list[0].subMatches.size(), 3u);
  EXPECT_EQ(list[0].subMatches[0].str(), "文");
  EXPECT_TRUE(list[0].subMatches[1].isEmpty());  // did not take part
  EXPECT_EQ(list[0].subMatches[2].str(), "章");
}

TEST(RegExp, ReplaceTokens) {
  struct Case {
    const char* pattern;
    bool global;
    const char* text;
    const char* replacement;
    const char* expect;
  } cases[] = {
      {"(\\w+)@(\\w+)", true, "a@b c@d", "$2@$1", "b@a d@c"},
      {"b", true, "abc", "[$`|$&|$']", "a[a|b|c]c"},
      {"b", true, "abc", "<$0>", "a<b>c"},
      {"b", true, "abc", "$$1", "a$1c"},
      {"b", true, "abc", "$1$x$", "a$1$x$c"},                 // no group 1: literal
      {"(a)", true, "aa", "$10", "a0a0"},                      // $1 then "0" when no group 10
      {"(a)(b)?", true, "a", "[$2]", "[]"},                    // unmatched group gives ""
      {"o", false, "foo", "0", "f0o"},                         // first match only
      {"o", true, "foo", "0", "f00"},
      {"x*", true, "ab", "-", "-a-b-"},
      {"(javascript)", true, "JavaScript:go", "&#106avascript", "JavaScript:go"},
      {"章", true, "文章，章节", "[$`]", "文[文]，[文章，]节"},
  };
  for (const auto& c : cases) {
    RegExp re(c.pattern, false, c.global);
    // $` and $' are cut from the original text, not from the output so far. In the last row the
    // second match therefore inserts "文章，", although the first "章" has already been replaced.
    EXPECT_EQ(re.replace(c.text, c.replacement), c.expect) << c.pattern << " / " << c.replacement;
  }
  // The same pattern and text left the table's case-sensitive row unchanged. The replacement's
  // "&#" must come out literally, as only "$" starts a token.
  RegExp ci("(javascript)", true, true);
  EXPECT_EQ(ci.replace("JavaScript:go", "&#106avascript"), "&#106avascript:go");
}

TEST(RegExp, BadPatternRaisesWithReason) {
  // The constructor accepts a bad pattern; the error is expected only when test() needs it
  // compiled.
  RegExp re("ab(c", false, true);
  try {
    re.test("abc");
    // Reached only when nothing was thrown; FAIL() also returns from the test.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), regex::kSyntaxError);
    EXPECT_NE(e.description().find("missing closing parenthesis"), std::string::npos) << e.description();
    // The group is still open when the four-character pattern ends, hence position 4.
    EXPECT_NE(e.description().find("at character 4"), std::string::npos) << e.description();
  }
}

TEST(RegExp, RunawayMatchRaisesInsteadOfHanging) {
  // Nested repeats can split a run of 40 "a" in 2^39 ways, and the final "b" makes "$" fail for
  // each. The match has to stop at a limit and raise.
  RegExp re("(a+)+$");
  std::string text(40, 'a');
  text += 'b';
  try {
    re.test(text);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), regex::kTooComplex);
  }
}

TEST(RegExp, LazyAlternationOverLargeText) {
  std::string body;
  while (body.size() < 100 * 1024) body += "line of text 文字\r\n";
  // The inner group is entered once per character, so over 100 KiB of text makes the matcher
  // repeat it tens of thousands of times. The body's line feeds match only through the "\n"
  // branch, and "<B>" only because case is ignored.
  RegExp re("<b>((.|\\n)*?)</b>", true, true);
  auto list = re.matches("<B>" + body + "</b>");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].subMatches[0].str(), body);
}

TEST(RegExp, InvalidUtf8IsSearchedNotCrashed) {
  RegExp re("b.", false, true);
  // The literal is split after \xff because a hex escape takes every hex digit that follows, and
  // "b" is one. The text holds a stray byte, an overlong pair and an encoded surrogate.
  std::string text = "a\xff" "b\xc0\xafz\xed\xa0\x80";
  auto list = re.matches(text);
  ASSERT_EQ(list.size(), 1u);
  // C0 and AF are repaired separately, so "." takes just the first U+FFFD.
  EXPECT_EQ(list[0].value, "b\xEF\xBF\xBD");
  EXPECT_EQ(list[0].firstIndex, 2);
  EXPECT_NO_THROW(re.replace(text, "$&"));
}

TEST(RegExp, LateBoundThroughTheRegistry) {
  // The class can be created by name only after this registration.
  regex::registerComponents();
  ObjectRef re = com::Registry::instance().create("vbscript.regexp");
  re->put("Pattern", "(\\d+)-(\\d+)");
  re->put("Global", true);
  re->put("IgnoreCase", true);
  EXPECT_TRUE(re->get("Global").boolean());
  Variant matches = re->call("Execute", "1-2, 30-40");
  EXPECT_EQ(get(matches, "Count").lng(), 2);
  Variant second = get(matches, "Item", 1);
  EXPECT_EQ(Variant(second).str(), "30-40");  // Value is the default member
  // "1-2, " is five characters long, so the second match starts at 5.
  EXPECT_EQ(get(second, "FirstIndex").lng(), 5);
  EXPECT_EQ(get(second, "Length").lng(), 5);
  Variant subs = get(second, "SubMatches");
  EXPECT_EQ(get(subs, "Count").lng(), 2);
  // Items count from 0, so 1 is the second group.
  EXPECT_EQ(get(subs, "Item", 1).str(), "40");
  // Two matches have indexes 0 and 1; 2 is the first one out of range.
  EXPECT_THROW(get(matches, "Item", 2), Error);
  EXPECT_EQ(re->call("Replace", "1-2", "$2-$1").str(), "2-1");
  EXPECT_TRUE(re->call("Test", "7-8").boolean());
}

}  // namespace
