/*
 * Tables pair each call with its expected result written as type and value, so a right value of
 * the wrong Variant type fails as well. Error cases run in lambdas through errorOf and compare the
 * error raised. Many rows use Chinese text, where byte and character counts differ, to catch
 * positions given in bytes.
 */
#include <gtest/gtest.h>

#include "host/core/StringFunctions.h"
#include "host/core/VariantTestUtil.h"

using namespace qw;
using qw::test::check;
using qw::test::errorOf;
using qw::test::show;

// Covers lengths and slices, including requests beyond the end, which are cut short rather than
// raised. Empty reads as "" while Null stays Null, and the four-byte emoji counts as one
// character.
TEST(StringFunctions, LengthAndSlices) {
  check({
      {Len("中文abc"), "Long:5"},
      {Len(""), "Long:0"},
      {Len(Variant()), "Long:0"},
      {Len(Variant::Null), "Null"},
      {Len(12.5), "Long:4"},
      {Len("\xF0\x9F\x98\x80x"), "Long:2"},
      {Left("中文abc", 3), "String:中文a"},
      {Left("ab", 10), "String:ab"},
      {Left("ab", 0), "String:"},
      {Left(Variant::Null, 1), "Null"},
      {Right("中文abc", 4), "String:文abc"},
      {Right("ab", 5), "String:ab"},
      {Right(Variant::Null, 1), "Null"},
      {Mid("中文abc", 2), "String:文abc"},
      {Mid("中文abc", 2, 2), "String:文a"},
      {Mid("abc", 5), "String:"},
      {Mid("abc", 2, 100), "String:bc"},
      {Mid(Variant::Null, 1, 1), "Null"},
      {Mid(Variant(), 1, 1), "String:"},
  });
}

// Null raises here because it stands in a number argument; as the text argument it would give
// Null. "x" is not a number, so it fails in conversion rather than in the range check.
TEST(StringFunctions, SliceArgumentErrors) {
  EXPECT_EQ(errorOf([] { Left("a", -1); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Mid("a", 0); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Mid("a", 1, -1); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Left("a", Variant::Null); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { Mid("a", "x"); }), err::TypeMismatch);
}

// Positions are characters from 1: in "中文中文" the last "中" is at 3, although it begins at byte 6.
// An empty needle gives the start position, or 0 when the start is past the end. For InStrRev the
// start bounds where a match may end, so "a,b,c" searched from 1 finds no comma.
TEST(StringFunctions, Searching) {
  check({
      {InStr("中文abc", "abc"), "Long:3"},
      {InStr("abcabc", "c"), "Long:3"},
      {InStr(4, "abcabc", "c"), "Long:6"},
      {InStr(1, "ABC", "b"), "Long:0"},
      {InStr(1, "ABC", "b", vbTextCompare), "Long:2"},
      {InStr(1, "ÀB", "à", vbTextCompare), "Long:1"},
      {InStr("abc", ""), "Long:1"},
      {InStr(3, "abc", ""), "Long:3"},
      {InStr(4, "abc", ""), "Long:0"},
      {InStr("", ""), "Long:0"},
      {InStr(5, "abc", "c"), "Long:0"},
      {InStr(Variant::Null, "a"), "Null"},
      {InStr("a", Variant::Null), "Null"},
      {InStrRev("a,b,c", ","), "Long:4"},
      {InStrRev("a,b,c", ",", 3), "Long:2"},
      {InStrRev("a,b,c", ",", 1), "Long:0"},
      {InStrRev("中文中文", "中"), "Long:3"},
      {InStrRev("abAB", "a", -1, vbTextCompare), "Long:3"},
      {InStrRev("abc", "", 2), "Long:2"},
      {InStrRev("abc", "c", 9), "Long:0"},
      {InStrRev(Variant::Null, "a"), "Null"},
  });
  EXPECT_EQ(errorOf([] { InStr(0, "a", "a"); }), err::InvalidProcedureCall);
  // A Null start raises, whereas Null text gives Null, because the start is read first.
  EXPECT_EQ(errorOf([] { InStr(Variant::Null, "a", "a"); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { InStrRev("a", "a", 0); }), err::InvalidProcedureCall);
}

// Covers match limits, dropped leading text, empty delimiters and text mode. In "İi" only the i
// matches I; İ takes two bytes, so the row would fail if folding shifted the offsets. With a limit
// of 2, Split leaves "b,c" whole as the last piece.
TEST(StringFunctions, ReplaceSplitJoin) {
  check({
      {Replace("a-b-c", "-", "+"), "String:a+b+c"},
      {Replace("aAaA", "a", "x", 1, -1, vbTextCompare), "String:xxxx"},
      {Replace("aAaA", "a", "x"), "String:xAxA"},
      {Replace("a-b-c", "-", "", 1, 1), "String:ab-c"},
      {Replace("a-b-c", "-", "+", 3), "String:b+c"},
      {Replace("abc", "", "x"), "String:abc"},
      {Replace("abc", "b", "x", 1, 0), "String:abc"},
      {Replace("abc", "b", "x", 9), "String:"},
      {Replace("中文中文", "文", "国"), "String:中国中国"},
      {Replace("İi", "I", "x", 1, -1, vbTextCompare), "String:İx"},
      {Split("a,b,,c", ","), "Array(a|b||c)"},
      {Split("a b c"), "Array(a|b|c)"},
      {Split("a,b,c", ",", 2), "Array(a|b,c)"},
      {Split("aXbxc", "x", -1, vbTextCompare), "Array(a|b|c)"},
      {Split("aXbxc", "x"), "Array(aXb|c)"},
      {Split("abc", ""), "Array(abc)"},
      {Split("", ","), "Array()"},
      {Split("a,b", ",", 0), "Array()"},
      {Join(Split("中,文", ","), "-"), "String:中-文"},
      {Join(Variant::arrayOf({1, Variant::Null, Variant(), "x"}), ","), "String:1,,,x"},
      {Join(Variant::arrayOf({"a", "b"})), "String:a b"},
  });
  // An upper bound of -1 lets a loop from 0 to the bound run zero times.
  EXPECT_EQ(Split("", ",").arr()->ubound(), -1);
  EXPECT_EQ(errorOf([] { Replace(Variant::Null, "a", "b"); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { Split(Variant::Null, ","); }), err::InvalidUseOfNull);
  // Join does not treat plain text as a one-element array.
  EXPECT_EQ(errorOf([] { Join("abc"); }), err::TypeMismatch);
}

// Only U+0020 is trimmed, so tabs, line breaks and the wide blank U+3000 stay. Case mapping
// reaches full-width letters but leaves "中" alone, and a Boolean is changed to text first.
TEST(StringFunctions, TrimAndCase) {
  check({
      {Trim("  a b  "), "String:a b"},
      {LTrim("  a  "), "String:a  "},
      {RTrim("  a  "), "String:  a"},
      {Trim("\ta\n"), "String:\ta\n"},
      {Trim("　a　"), "String:　a　"},
      {Trim(Variant::Null), "Null"},
      {Trim(Variant()), "String:"},
      {UCase("abc中ａ"), "String:ABC中Ａ"},
      {LCase("ABC中Ｚ"), "String:abc中ｚ"},
      {UCase(Variant::Null), "Null"},
      {LCase(true), "String:true"},
  });
}

// Codes from 0x8000 up come back negative: U+FF21 is 65313, and 65313 - 65536 is -223. Chr accepts
// both the signed and the unsigned form. The four-byte character given to Asc has no code in the
// page, so it yields 63.
TEST(StringFunctions, CharacterCodes) {
  check({
      {Asc("A"), "Integer:65"},
      {Asc("abc"), "Integer:97"},
      {Asc("中"), "Integer:-10544"},
      {Asc("中文"), "Integer:-10544"},
      {Asc("\xF0\xA0\x80\x80"), "Integer:63"},
      {AscW("中"), "Integer:20013"},
      {AscW("\xEF\xBC\xA1"), "Integer:-223"},   // U+FF21
      {AscW("\xF0\x9F\x98\x80"), "Integer:-10179"},  // high surrogate D83D
      {Chr(65), "String:A"},
      {Chr(-10544), "String:中"},
      {Chr(0xD6D0), "String:中"},
      {Chr(10), "String:\n"},
      {Chr(0xFFFF), "String:?"},
      {ChrW(20013), "String:中"},
      {ChrW(-223), "String:Ａ"},
      {Space(3), "String:   "},
      {Space(0), "String:"},
      {String(3, "中文"), "String:中中中"},
      {String(2, 65), "String:AA"},
      {String(2, Variant::Null), "Null"},
      {StrComp("a", "b"), "Integer:-1"},
      {StrComp("b", "a"), "Integer:1"},
      {StrComp("A", "a"), "Integer:-1"},
      {StrComp("A", "a", vbTextCompare), "Integer:0"},
      {StrComp("a", Variant::Null), "Null"},
      {StrReverse("ab中文"), "String:文中ba"},
      {StrReverse(""), "String:"},
  });
  // Characters must survive Asc followed by Chr, whatever the sign of the code in between.
  for (const char* s : {"中", "文", "A", "，", "€"}) EXPECT_EQ(Chr(Asc(s)).str(), s) << s;
  EXPECT_EQ(errorOf([] { Asc(""); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Asc(Variant::Null); }), err::InvalidUseOfNull);
  // One above the largest accepted code, 65535.
  EXPECT_EQ(errorOf([] { Chr(65536); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { ChrW(-40000); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Space(-1); }), err::InvalidProcedureCall);
  // With no first character to repeat, String raises instead of returning "".
  EXPECT_EQ(errorOf([] { String(2, ""); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { StrReverse(Variant::Null); }), err::InvalidUseOfNull);
}
