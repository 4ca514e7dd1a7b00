/*
 * Pins down the value rules with tables of inputs and expected results, covering conversions,
 * comparison, printing, operators, number parsing, arrays and the date range. Most checks go
 * through show(), which puts the type before the text so that a right value of the wrong type
 * still fails, or through errorOf(), which turns a raised error into its number. Each test builds
 * its own values, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "host/core/ConversionFunctions.h"
#include "host/core/VariantTestUtil.h"

using namespace qw;
using qw::test::errorOf;
using qw::test::show;

TEST(Variant, EmptyNullAndEmptyTextStayDistinct) {
  // The three values start from different constructors: the default one, the NullTag one and the
  // text one.
  Variant empty, null = Variant::Null, blank("");
  EXPECT_EQ(empty.type(), VType::Empty);
  EXPECT_EQ(null.type(), VType::Null);
  EXPECT_EQ(blank.type(), VType::String);
  EXPECT_EQ(empty.str(), "");
  EXPECT_EQ(errorOf([&] { null.str(); }), err::InvalidUseOfNull);
  EXPECT_EQ(null.text(), "");
  EXPECT_EQ(empty.dbl(), 0);
  // Empty reads as 0, but "" is text that neither the number nor the date parser is expected to
  // accept.
  EXPECT_EQ(errorOf([&] { blank.dbl(); }), err::TypeMismatch);
  EXPECT_FALSE(empty.truthy());
  EXPECT_FALSE(null.truthy());
  EXPECT_TRUE(equals(empty, blank));
  // Together with the line above this shows that equality is not transitive: the table in the next
  // test has "" greater than 0.
  EXPECT_TRUE(equals(empty, 0));
  // compare() returns 2 for Null, so Null does not even equal itself.
  EXPECT_FALSE(equals(null, null));
  EXPECT_EQ(compare(null, empty), 2);
  EXPECT_EQ(show(concat(null, null)), "Null");
  EXPECT_EQ(show(concat(null, "a")), "String:a");
  EXPECT_EQ(show(concat(empty, empty)), "String:");
  EXPECT_EQ(show(add(null, 1)), "Null");
}

TEST(Variant, Compare) {
  struct Case {
    Variant a, b;
    int want;
    // Rows that leave this out compare by bytes, where "a" (97) follows "B" (66). With folding,
    // the same pair gives -1.
    bool text = false;
  } cases[] = {
      {1, 2, -1},
      {2.5, Variant::integer(2), 1},
      {"10", 9, 1},            // numeric text against a number compares as a number
      {"10", 10, 0},
      {" 1e1 ", 10, 0},
      {9, "10", -1},
      {"abc", 100000, 1},      // other text is greater than any number
      {-5, "abc", -1},
      {"", 0, 1},              // "" is not numeric text
      {"10", "9", -1},         // text against text compares as text
      {"a", "B", 1},
      {"a", "B", -1, true},
      {"中文", "中文", 0},
      {"ABC", "abc", 0, true},
      {"Ä", "ä", 0, true},
      {true, -1, 0},
      {false, 0, 0},
      {Variant::date(45000), 45000, 0},
      {Variant::date(45000.5), Variant::date(45000), 1},
      {Variant(), "", 0},
      {Variant(), "a", -1},
      {Variant(), 0, 0},
      {Variant(), -1, 1},
      {Variant::Null, 1, 2},
      {"a", Variant::Null, 2},
  };
  // Both operands are printed on failure, since the rows carry no names.
  for (const auto& c : cases)
    EXPECT_EQ(compare(c.a, c.b, c.text), c.want) << show(c.a) << " vs " << show(c.b);
}

TEST(Variant, Printing) {
  struct Case {
    // The value is printed through str(), so the date rows also cover the choice between date
    // alone and date with time: 45351 has no fraction, while adding 13/24 + 5/1440 gives 13:05:00.
    Variant v;
    const char* text;
  } cases[] = {
      {3.0, "3"},
      {2.5, "2.5"},
      {-0.75, "-0.75"},
      {1e20, "1E+20"},
      {0.1 + 0.2, "0.3"},
      {100.0 / 3, "33.3333333333333"},
      {1.5f, "1.5"},
      {Variant(0.1f), "0.1"},
      {Variant::integer(-5), "-5"},
      {Variant(2147483648LL), "2147483648"},
      {true, "True"},
      {false, "False"},
      {Variant::date(45351), "2024-2-29"},
      {Variant::date(45351.0 + 13.0 / 24 + 5.0 / 1440), "2024-2-29 13:05:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.str(), c.text);
  // The printed digits alone would not reveal that a value one past the Long range is held as a
  // Double.
  EXPECT_EQ(Variant(2147483648LL).type(), VType::Double);
}

TEST(Variant, Arithmetic) {
  struct Case {
    // A plain literal such as 1 becomes a Long, so rows about 16-bit results must use
    // Variant::integer(). The operators run while the table is built, before any row is checked.
    Variant got;
    const char* want;
  } cases[] = {
      {add(Variant::integer(1), Variant::integer(2)), "Integer:3"},
      {add(Variant::integer(32767), Variant::integer(1)), "Long:32768"},
      {add(1, 2), "Long:3"},
      {add(2147483647, 1), "Double:2147483648"},
      {add("1", "2"), "String:12"},
      {add("1", 2), "Double:3"},
      {add(Variant::date(45000), 1), "Date:2023-3-16"},
      {sub(Variant::date(45001), Variant::date(45000)), "Double:1"},
      {mul(3, 4), "Long:12"},
      {divide(1, 4), "Double:0.25"},
      {divide(4, 2), "Double:2"},
      {intDivide(7, 2), "Long:3"},
      {intDivide(Variant::integer(7), Variant::integer(2)), "Integer:3"},
      {intDivide(7.5, 2), "Long:4"},   // 7.5 rounds to 8 first
      {mod(7, 3), "Long:1"},
      {mod(-7, 3), "Long:-1"},
      {negate(Variant()), "Integer:0"},
      {negate(true), "Integer:1"},
      {negate(Variant::integer(-32768)), "Long:32768"},
      {negate(2.5), "Double:-2.5"},
      {concat(1.5, true), "String:1.5True"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(show(cases[i].got), cases[i].want) << i;
  EXPECT_EQ(errorOf([] { divide(1, 0); }), err::DivisionByZero);
  EXPECT_EQ(errorOf([] { mod(1, 0); }), err::DivisionByZero);
  // "a" with a number is addition, not joining, so the text has to convert and fails.
  EXPECT_EQ(errorOf([] { add("a", 1); }), err::TypeMismatch);
}

TEST(Variant, ParseNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},     {" -1.5 ", true, -1.5}, {"+3", true, 3},     {"1e3", true, 1000},
      {"2.5D2", true, 250}, {".5", true, 0.5},      {"&H1F", true, 31},  {"&O17", true, 15},
      {"&HFFFF", true, -1}, {"", false, 0},         {" ", false, 0},     {"1e", false, 0},
      {"12abc", false, 0},  {"1 2", false, 0},      {"&HZ", false, 0},   {"-", false, 0},
  };
  for (const auto& c : cases) {
    // Set afresh for each row, and compared only on success, because a failed parse gives out no
    // meaning.
    double d = 0;
    EXPECT_EQ(parseNumber(c.text, d), c.ok) << c.text;
    if (c.ok) {
      // Exact comparison works because every expected value, such as -1.5 or 250, has an exact
      // binary form.
      EXPECT_EQ(d, c.value) << c.text;
    }
  }
}

TEST(Variant, Arrays) {
  Variant a = Variant::array2(2, 3);
  // arr() hands out the shared array, so this write is seen by the next call.
  a.arr()->at(1, 2) = "x";
  EXPECT_EQ(a.arr()->data[5].str(), "x");  // column-major
  // Each index is checked against its own dimension: the first may be 0 or 1, even though offset 2
  // exists in the data.
  EXPECT_EQ(errorOf([&] { a.arr()->at(2, 0); }), err::SubscriptOutOfRange);
  // One index on a two-dimensional array raises and does not address the flat storage.
  EXPECT_EQ(errorOf([&] { a.arr()->at(0); }), err::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { a.str(); }), err::TypeMismatch);
  EXPECT_EQ(errorOf([] { Variant(1).arr(); }), err::TypeMismatch);
}

// Found by fuzzing: numeric text became a Date whatever its size, and
// printing 1e308 as a date cast it to a day count it cannot be.
TEST(Variant, DatesHoldOnlyTheCalendarsRange) {
  struct Case {
    Variant v;
    const char* text;  // nullptr: overflow when read
  } cases[] = {
      {Variant("1e308"), nullptr},
      {Variant("-2147483648.5"), nullptr},
      {Variant(-657435.0), nullptr},                       // 99-12-31
      {Variant(-657434.5), "100-1-1 12:00:00"},            // the first day's noon
      {Variant("-657434"), "100-1-1"},
      {Variant(2958465.0 + 86399.0 / 86400), "9999-12-31 23:59:59"},
      {Variant(2958465.9999999), nullptr},                 // rounds to 10000-1-1
      {add(Variant::date(2958465), 1), nullptr},           // computed past the end
      {negate(Variant::date(2958465)), nullptr},
      {Variant::date(1e308), nullptr},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Rows with text must convert and print; the others must overflow. In -657434.5 the whole part
    // names the day and the fraction still counts forward from midnight, hence noon.
    if (c.text) {
      EXPECT_EQ(CDate(c.v).str(), c.text) << i;
    } else {
      EXPECT_EQ(errorOf([&] { CDate(c.v); }), err::Overflow) << i;
      // Only rows that already hold a Date are printed directly, since str() on the text and
      // number rows does not read them as dates. Variant::date() and date arithmetic store any
      // serial, so printing must raise as well.
      if (c.v.isDate()) {
        EXPECT_EQ(errorOf([&] { c.v.str(); }), err::Overflow) << i;
      }
    }
  }
}
