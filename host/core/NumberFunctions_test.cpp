/*
 * Tests the conversion, number and type functions, largely through tables whose expected text
 * names both type and value, so the right number in the wrong type fails. A plain int literal
 * makes a Long, so rows that need an Integer build it with Variant::integer. The last test passes
 * small stub objects to show which functions read an object's default member and which look at the
 * object itself.
 */
#include <gtest/gtest.h>

#include "host/com/Dispatch.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/NumberFunctions.h"
#include "host/core/StringFunctions.h"
#include "host/core/TypeFunctions.h"
#include "host/core/VariantTestUtil.h"

using namespace qw;
using qw::test::check;
using qw::test::errorOf;
using qw::test::show;

// Conversions to whole numbers round ties to even, so 2.5 gives 2 and 3.5 gives 4. "&HFFFF" is -1
// because four hex digits are read as a signed 16-bit value, even when the result is a Long. CStr
// prints 15 significant digits, which turns 0.1 + 0.2 into 0.3, and 1e15 already shows an
// exponent.
TEST(Conversions, ValuesAndBankersRounding) {
  check({
      {CInt(2.5), "Integer:2"},
      {CInt(3.5), "Integer:4"},
      {CInt(-2.5), "Integer:-2"},
      {CInt(2.6), "Integer:3"},
      {CInt("  12 "), "Integer:12"},
      {CInt(true), "Integer:-1"},
      {CInt(Variant()), "Integer:0"},
      {CInt(32767.4), "Integer:32767"},
      {CLng(1.5), "Long:2"},
      {CLng(0.5), "Long:0"},
      {CLng("&H10"), "Long:16"},
      {CLng("&HFFFF"), "Long:-1"},
      {CLng("1e3"), "Long:1000"},
      {CDbl("1.25"), "Double:1.25"},
      {CDbl(".5"), "Double:0.5"},
      {CSng(0.1), "Single:0.1"},
      {CStr(3.0), "String:3"},
      {CStr(0.1 + 0.2), "String:0.3"},
      {CStr(1.0 / 3), "String:0.333333333333333"},
      {CStr(123456789012345.0), "String:123456789012345"},
      {CStr(1e15), "String:1E+15"},
      {CStr(1e-5), "String:1E-05"},
      {CStr(-0.0), "String:0"},
      {CStr(Variant()), "String:"},
      {CStr(true), "String:True"},
      {CBool("true"), "Boolean:True"},
      {CBool(" FALSE "), "Boolean:False"},
      {CBool("0"), "Boolean:False"},
      {CBool(2), "Boolean:True"},
      {CBool(Variant()), "Boolean:False"},
      {CDate("2024-2-29 13:05:00"), "Date:2024-2-29 13:05:00"},
      {CDate(45000), "Date:2023-3-15"},
  });
}

TEST(Conversions, Errors) {
  struct ErrCase {
    std::function<void()> step;
    long number;
  } cases[] = {
      {[] { CInt(32767.6); }, err::Overflow},
      {[] { CInt(32767.5); }, err::Overflow},
      {[] { CInt(-32768.6); }, err::Overflow},
      {[] { CLng(2147483647.5); }, err::Overflow},
      {[] { CSng(1e300); }, err::Overflow},
      {[] { CInt("abc"); }, err::TypeMismatch},
      {[] { CDbl(""); }, err::TypeMismatch},
      {[] { CBool("yes"); }, err::TypeMismatch},
      {[] { CDate("2023-2-29"); }, err::TypeMismatch},
      {[] { CStr(Variant::Null); }, err::InvalidUseOfNull},
      {[] { CLng(Variant::Null); }, err::InvalidUseOfNull},
      {[] { CDate(Variant::Null); }, err::InvalidUseOfNull},
      {[] { CDate(1e10); }, err::Overflow},
  };
  // The index identifies the failing row, since a lambda has nothing to print.
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(errorOf(cases[i].step), cases[i].number) << i;
  // The lower edge: -32768.4 rounds to -32768, the smallest Integer.
  EXPECT_EQ(CInt(-32768.4).integer(), -32768);
}

// Hex and Oct use the width of the argument's type, so -1 is FFFF as an Integer and FFFFFFFF as a
// Long. Fractions round first: 15.5 becomes 16, which is 10 in hex. Val reads as much of the text
// as forms a number, skipping spaces, and gives 0 when nothing does.
TEST(Conversions, HexOctVal) {
  check({
      {Hex(255), "String:FF"},
      {Hex(Variant::integer(-1)), "String:FFFF"},
      {Hex(-1), "String:FFFFFFFF"},
      {Hex(0), "String:0"},
      {Hex(Variant()), "String:0"},
      {Hex(15.5), "String:10"},
      {Hex(Variant::Null), "Null"},
      {Oct(8), "String:10"},
      {Oct(Variant::integer(-1)), "String:177777"},
      {Val("12abc"), "Double:12"},
      {Val(" 1 2"), "Double:12"},
      {Val("&H10"), "Double:16"},
      {Val("&HFFFF"), "Double:-1"},
      {Val("&o17"), "Double:15"},
      {Val("-1.5e2x"), "Double:-150"},
      {Val("1.2.3"), "Double:1.2"},
      {Val("1e"), "Double:1"},
      {Val("abc"), "Double:0"},
      {Val(""), "Double:0"},
      {Val(".5"), "Double:0.5"},
      {Val(42), "Double:42"},
  });
  // Hex returns Null for Null, but Val raises.
  EXPECT_EQ(errorOf([] { Val(Variant::Null); }), err::InvalidUseOfNull);
}

// Int and Fix differ below zero: -2.5 gives -3 and -2. Int of the date 45000.75 drops the time and
// stays a Date. Abs of the smallest Integer has to widen, since 32768 does not fit.
TEST(NumberFunctions, IntFixRoundAbsSgn) {
  check({
      {Int(2.7), "Double:2"},
      {Int(-2.5), "Double:-3"},
      {Fix(-2.5), "Double:-2"},
      {Int(Variant::integer(7)), "Integer:7"},
      {Int("3.9"), "Double:3"},
      {Int(Variant::Null), "Null"},
      {Fix(Variant::Null), "Null"},
      {Int(Variant::date(45000.75)), "Date:2023-3-15"},
      {Round(2.5), "Double:2"},
      {Round(3.5), "Double:4"},
      {Round(-2.5), "Double:-2"},
      {Round(2.6), "Double:3"},
      {Round(1.005, 2), "Double:1"},
      {Round(2.675, 2), "Double:2.68"},
      {Round(0.125, 2), "Double:0.12"},
      {Round(1.23456, 3), "Double:1.235"},
      {Round(Variant::integer(5)), "Integer:5"},
      {Round(Variant::Null), "Null"},
      {Abs(-3), "Long:3"},
      {Abs(Variant::integer(-32768)), "Long:32768"},
      {Abs(-1.5), "Double:1.5"},
      {Abs("-2"), "Double:2"},
      {Abs(Variant()), "Integer:0"},
      {Abs(Variant::Null), "Null"},
      {Sgn(-0.1), "Integer:-1"},
      {Sgn(0), "Integer:0"},
      {Sgn("5"), "Integer:1"},
  });
  EXPECT_EQ(errorOf([] { Round(1.5, -1); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { Sgn(Variant::Null); }), err::InvalidUseOfNull);
}

// Ties go away from zero, unlike Round: 0.125 gives 0.13 here and 0.12 there. The 999.996 row
// checks that a carry which adds a digit happens before grouping.
TEST(NumberFunctions, FormatNumber) {
  check({
      {FormatNumber(1234567.891), "String:1,234,567.89"},
      {FormatNumber(1234.5, 0), "String:1,235"},
      {FormatNumber(0.125, 2), "String:0.13"},
      {FormatNumber(2.675, 2), "String:2.68"},
      {FormatNumber(-0.5, 2), "String:-0.50"},
      {FormatNumber(0.5, 2, vbFalse), "String:.50"},
      {FormatNumber(-1234.5, 1, vbTrue, vbTrue), "String:(1,234.5)"},
      {FormatNumber(1234.5, 1, vbTrue, vbFalse, vbFalse), "String:1234.5"},
      {FormatNumber(-0.001, 2), "String:0.00"},
      {FormatNumber(999.996, 2), "String:1,000.00"},
      {FormatNumber(0, 3), "String:0.000"},
      {FormatNumber("12", 1), "String:12.0"},
      {FormatNumber(1e20, 0), "String:100,000,000,000,000,000,000"},
  });
  EXPECT_EQ(errorOf([] { FormatNumber(Variant::Null); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { FormatNumber("x"); }), err::TypeMismatch);
}

// Upper bounds are one less than the sizes passed in, so array1(3) ends at 2. In these rows dates
// and numbers exclude each other: a Date is not numeric, and neither is date text, although IsDate
// accepts it.
TEST(TypeFunctions, InspectionAndBounds) {
  Variant arr = Variant::array1(3);
  Variant grid = Variant::array2(2, 5);
  struct Row {
    Variant v;
    bool numeric, date, null, empty, array;
    const char* type;
    int varType;
  } rows[] = {
      {Variant(), true, false, false, true, false, "Empty", 0},
      {Variant::Null, false, false, true, false, false, "Null", 1},
      {Variant(""), false, false, false, false, false, "String", 8},
      {Variant(" 12 "), true, false, false, false, false, "String", 8},
      {Variant("1e3"), true, false, false, false, false, "String", 8},
      {Variant("12a"), false, false, false, false, false, "String", 8},
      {Variant("2024-2-29"), false, true, false, false, false, "String", 8},
      {Variant("2023-2-29"), false, false, false, false, false, "String", 8},
      {Variant(true), true, false, false, false, false, "Boolean", 11},
      {Variant::integer(1), true, false, false, false, false, "Integer", 2},
      {Variant(1), true, false, false, false, false, "Long", 3},
      {Variant(1.5f), true, false, false, false, false, "Single", 4},
      {Variant(1.5), true, false, false, false, false, "Double", 5},
      {Variant::date(1), false, true, false, false, false, "Date", 7},
      {arr, false, false, false, false, true, "Variant()", 8204},
  };
  for (const auto& r : rows) {
    std::string label = show(r.v);
    EXPECT_EQ(IsNumeric(r.v), r.numeric) << label;
    EXPECT_EQ(IsDate(r.v), r.date) << label;
    EXPECT_EQ(IsNull(r.v), r.null) << label;
    EXPECT_EQ(IsEmpty(r.v), r.empty) << label;
    EXPECT_EQ(IsArray(r.v), r.array) << label;
    EXPECT_FALSE(IsObject(r.v)) << label;
    EXPECT_EQ(TypeName(r.v).str(), r.type) << label;
    EXPECT_EQ(VarType(r.v).lng(), r.varType) << label;
  }
  // A reference to no object still counts as an object.
  EXPECT_TRUE(IsObject(Variant(ObjectRef())));
  EXPECT_EQ(TypeName(Variant(ObjectRef())).str(), "Nothing");
  check({
      {UBound(arr), "Long:2"},
      {LBound(arr), "Long:0"},
      {UBound(grid, 2), "Long:4"},
      {UBound(grid, 1), "Long:1"},
  });
  // Dimensions count from 1, so 0 is refused as well as 3 on a two-dimensional array.
  EXPECT_EQ(errorOf([&] { UBound(grid, 3); }), err::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([&] { UBound(arr, 0); }), err::SubscriptOutOfRange);
  EXPECT_EQ(errorOf([] { UBound("abc"); }), err::TypeMismatch);
}

namespace {

// A record field: its default member is its value.
class FieldStub : public Dispatch {
 public:
  explicit FieldStub(Variant v) : value_(std::move(v)) {}
  const MemberTable& members() const override {
    // Built on the first call and shared by the instances of this class.
    static const MemberTable t{Members<FieldStub>::get("", &FieldStub::Value)};
    return t;
  }
  Variant Value(Args) { return value_; }

 private:
  Variant value_;
};

// An object with no default member.
class PlainStub : public Dispatch {
 public:
  const MemberTable& members() const override {
    static const MemberTable t{Members<PlainStub>::method("Run", &PlainStub::Run, 0)};
    return t;
  }
  Variant Run(Args) { return Variant(); }
};

}  // namespace

// IsObject looks at the variant itself, while IsNull, VarType, Len and CLng look through to the
// default member, so nullField is both an object and Null. Without a default member IsNull and
// IsNumeric answer False instead of raising, and VarType gives 9.
TEST(TypeFunctions, ObjectsReadThroughTheirDefaultMember) {
  Variant nullField(std::make_shared<FieldStub>(Variant::Null));
  Variant numField(std::make_shared<FieldStub>(Variant("42")));
  Variant plainObj(std::make_shared<PlainStub>());
  EXPECT_TRUE(IsNull(nullField));
  EXPECT_TRUE(IsObject(nullField));
  EXPECT_EQ(VarType(nullField).lng(), 1);
  EXPECT_EQ(show(Len(nullField)), "Null");
  EXPECT_TRUE(IsNumeric(numField));
  EXPECT_EQ(show(CLng(numField)), "Long:42");
  EXPECT_EQ(show(Mid(numField, 2)), "String:2");
  EXPECT_FALSE(IsNull(plainObj));
  EXPECT_FALSE(IsNumeric(plainObj));
  EXPECT_EQ(VarType(plainObj).lng(), 9);
  EXPECT_FALSE(IsNull(Variant(ObjectRef())));
}
