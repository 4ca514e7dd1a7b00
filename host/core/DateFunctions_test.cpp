/*
 * Checks the date parser and the date functions against tables of inputs and expected text. Rows
 * handed to check pair a result with a string such as "Date:2024-2-29", which pins the type as
 * well as the value. The clock test compares readings with one another instead, because its values
 * change from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/core/DateFunctions.h"
#include "host/core/DateParse.h"
#include "host/core/VariantTestUtil.h"

using namespace qw;
using qw::test::check;
using qw::test::errorOf;
using qw::test::show;

namespace {

Variant d(const char* text) { return Variant(text).dateValue(); }

}  // namespace

// A null printed text marks input that must be refused. The refusals cover a day beyond its month
// (2024-4-31), a leap day in a common year, hour 24, and a bare number, which has neither
// separators nor a colon.
TEST(DateParse, ReadsDateTextAndRejectsImpossibleDates) {
  struct P {
    const char* text;
    const char* printed;  // nullptr: not a date
  } cases[] = {
      {"2024-2-29 13:05:00", "2024-2-29 13:05:00"},
      {"2024/02/29", "2024-2-29"},
      {"2024年3月5日", "2024-3-5"},
      {"2024年3月5日 8:00", "2024-3-5 8:00:00"},
      {"3/5/2024", "2024-3-5"},
      {"2024-3-5 1:05 PM", "2024-3-5 13:05:00"},
      {"2024-3-5 下午 1:05:09", "2024-3-5 13:05:09"},
      {"12:00:00 AM", "0:00:00"},
      {"13:05", "13:05:00"},
      {"1900-1-1 0:00:01", "1900-1-1 0:00:01"},
      {"2023-2-29", nullptr},
      {"2024-13-1", nullptr},
      {"2024-4-31", nullptr},
      {"2024-1-1 24:00", nullptr},
      {"abc", nullptr},
      {"", nullptr},
      {"12", nullptr},
  };
  for (const auto& c : cases) {
    double serial = -1;
    bool ok = parseDateText(c.text, serial);
    EXPECT_EQ(ok, c.printed != nullptr) << c.text;
    // A failed EXPECT_EQ does not stop the test, so both conditions are needed to keep a null
    // pointer from being compared as text.
    if (ok && c.printed) {
      EXPECT_EQ(generalDate(serial), c.printed) << c.text;
    }
  }
}

// 0.99999999 of a day is 86399.999 seconds, which rounds to 86400 and carries into the next day.
// From day -1 that carry lands on day zero at midnight, hence "0:00:00".
TEST(DateParse, GeneralDateText) {
  struct G {
    double serial;
    const char* text;
  } cases[] = {
      {0, "0:00:00"},
      {45351, "2024-2-29"},                       // midnight: the date alone
      {45351.5, "2024-2-29 12:00:00"},
      {0.25, "6:00:00"},                          // day zero: the time alone
      {-1.25, "1899-12-29 6:00:00"},              // before the epoch the time counts forward
      {45351.99999999, "2024-3-1"},               // rounds to the next midnight
      {-1.99999999, "0:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(generalDate(c.serial), c.text) << c.serial;
  EXPECT_EQ(Variant::date(45351.5).str(), "2024-2-29 12:00:00");
}

// Weeks start on Sunday by default, so Thursday is 5, and 4 when counted from Monday. 2024-1-1 is
// a Monday, so Sunday 2024-1-7 opens week 2. With vbFirstFourDays, Friday 2021-1-1 has just three
// days of its Monday-based week in 2021 and belongs to week 53 of 2020; with vbFirstFullWeek,
// Saturday 2022-1-1 still counts in week 52 of 2021.
TEST(DateFunctions, Parts) {
  Variant t = d("2024-2-29 13:05:09");
  check({
      {Year(t), "Integer:2024"},
      {Month(t), "Integer:2"},
      {Day(t), "Integer:29"},
      {Hour(t), "Integer:13"},
      {Minute(t), "Integer:5"},
      {Second(t), "Integer:9"},
      {Year("2024-1-2"), "Integer:2024"},
      {Year(Variant::Null), "Null"},
      {Weekday(t), "Integer:5"},                  // a Thursday
      {Weekday(t, vbMonday), "Integer:4"},
      {Weekday("2024-3-3"), "Integer:1"},
      {Weekday(Variant::Null), "Null"},
      {WeekdayName(1), "String:星期日"},
      {WeekdayName(1, true, vbMonday), "String:周一"},
      {MonthName(12), "String:十二月"},
      {MonthName(3, true), "String:3月"},
      {DatePart("q", t), "Integer:1"},
      {DatePart("y", t), "Integer:60"},
      {DatePart("w", t), "Integer:5"},
      {DatePart("ww", "2024-1-1"), "Integer:1"},
      {DatePart("ww", "2024-1-7"), "Integer:2"},
      {DatePart("ww", "2024-12-31"), "Integer:53"},
      {DatePart("ww", "2021-1-1", vbMonday, vbFirstFourDays), "Integer:53"},
      {DatePart("ww", "2021-1-4", vbMonday, vbFirstFourDays), "Integer:1"},
      {DatePart("ww", "2022-1-1", vbSunday, vbFirstFullWeek), "Integer:52"},
      {DatePart("H", t), "Integer:13"},
      {DatePart("yyyy", Variant::Null), "Null"},
  });
  EXPECT_EQ(errorOf([] { Year("not a date"); }), err::TypeMismatch);
  EXPECT_EQ(errorOf([] { WeekdayName(8); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { MonthName(0); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { DatePart("x", "2024-1-1"); }), err::InvalidProcedureCall);
}

// Month, quarter and year steps keep the day or fall back to the last day of the target month:
// 2024-11-30 plus a quarter is 2025-2-28. The 1899 rows guard the sign change: 1899-12-29 6:00 is
// -1.25, and adding 2 to the serial directly would give 0.75, which reads 18:00, instead of 1.25.
TEST(DateFunctions, DateAdd) {
  check({
      {DateAdd("m", 1, "2021-1-31"), "Date:2021-2-28"},
      {DateAdd("m", 1, "2024-1-31"), "Date:2024-2-29"},
      {DateAdd("m", -1, "2024-3-31 10:00:00"), "Date:2024-2-29 10:00:00"},
      {DateAdd("yyyy", 1, "2024-2-29"), "Date:2025-2-28"},
      {DateAdd("q", 1, "2024-11-30"), "Date:2025-2-28"},
      {DateAdd("d", 1, "2024-2-28"), "Date:2024-2-29"},
      {DateAdd("y", -1, "2024-3-1"), "Date:2024-2-29"},
      {DateAdd("w", 3, "2024-3-1"), "Date:2024-3-4"},
      {DateAdd("ww", 2, "2024-3-1"), "Date:2024-3-15"},
      {DateAdd("h", 25, "2024-3-1 23:00:00"), "Date:2024-3-3"},
      {DateAdd("n", -90, "2024-3-1 1:00:00"), "Date:2024-2-29 23:30:00"},
      {DateAdd("s", 59, "2024-3-1"), "Date:2024-3-1 0:00:59"},
      {DateAdd("D", 1, "1899-12-29 6:00:00"), "Date:6:00:00"},
      {DateAdd("D", 2, "1899-12-29 6:00:00"), "Date:1899-12-31 6:00:00"},
      {DateAdd("d", 1, Variant::Null), "Null"},
  });
  EXPECT_EQ(errorOf([] { DateAdd("x", 1, "2024-1-1"); }), err::InvalidProcedureCall);
  // Year 11024 lies past the last date the language holds.
  EXPECT_EQ(errorOf([] { DateAdd("yyyy", 9000, "2024-1-1"); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { DateAdd("d", Variant::Null, "2024-1-1"); }), err::InvalidUseOfNull);
}

// The result counts boundaries crossed, not time elapsed: 1:59 to 2:00 is one hour, and 2023-12-31
// to 2024-1-1 is one year. Interval "w" differs: it divides the days by seven and drops the rest,
// so 13 days give 1 and -13 give -1.
TEST(DateFunctions, DateDiff) {
  check({
      {DateDiff("yyyy", "2023-12-31", "2024-1-1"), "Long:1"},
      {DateDiff("q", "2023-12-31", "2024-1-1"), "Long:1"},
      {DateDiff("m", "2023-11-30", "2024-2-1"), "Long:3"},
      {DateDiff("d", "2023-12-31 23:00", "2024-1-1 1:00"), "Long:1"},
      {DateDiff("d", "2024-1-10", "2024-1-1"), "Long:-9"},
      {DateDiff("y", "2024-1-1", "2025-1-1"), "Long:366"},
      {DateDiff("h", "1:59", "2:00"), "Long:1"},
      {DateDiff("n", "2024-1-1 10:00:59", "2024-1-1 10:01:00"), "Long:1"},
      {DateDiff("s", "2024-1-1", "2024-1-2"), "Long:86400"},
      {DateDiff("w", "2024-3-1", "2024-3-14"), "Long:1"},   // whole seven-day spans
      {DateDiff("w", "2024-3-14", "2024-3-1"), "Long:-1"},
      {DateDiff("ww", "2024-3-2", "2024-3-3"), "Long:1"},   // Saturday to Sunday crosses a week start
      {DateDiff("ww", "2024-3-3", "2024-3-9"), "Long:0"},
      {DateDiff("ww", "2024-3-3", "2024-3-4", vbMonday), "Long:1"},
      {DateDiff("d", "1899-12-29", "1900-1-1"), "Long:3"},
      {DateDiff("d", Variant::Null, "2024-1-1"), "Null"},
  });
}

// Parts out of range roll over: month 13 is January of the next year, and day 0 is the last day of
// the month before. Two-digit years get a century, as 24 and 99 show. 25 hours is a serial of 1 +
// 1/24, hence 1:00 on 1899-12-31.
TEST(DateFunctions, BuildingAndFormatting) {
  check({
      {DateSerial(2024, 2, 29), "Date:2024-2-29"},
      {DateSerial(2020, 13, 1), "Date:2021-1-1"},
      {DateSerial(2024, 3, 0), "Date:2024-2-29"},
      {DateSerial(24, 1, 1), "Date:2024-1-1"},
      {DateSerial(99, 1, 1), "Date:1999-1-1"},
      {TimeSerial(13, 5, 9), "Date:13:05:09"},
      {TimeSerial(0, 90, 0), "Date:1:30:00"},
      {TimeSerial(25, 0, 0), "Date:1899-12-31 1:00:00"},
      {DateValueOf("2024-2-29 13:05:00"), "Date:2024-2-29"},
      {TimeValue("2024-2-29 13:05:00"), "Date:13:05:00"},
      {DateValueOf(Variant::Null), "Null"},
      {FormatDateTime("2024-3-5 8:05:09"), "String:2024-3-5 8:05:09"},
      {FormatDateTime("2024-3-5 8:05:09", vbLongDate), "String:2024年3月5日"},
      {FormatDateTime("2024-3-5 8:05:09", vbShortDate), "String:2024-3-5"},
      {FormatDateTime("2024-3-5 8:05:09", vbLongTime), "String:8:05:09"},
      {FormatDateTime("2024-3-5 8:05:09", vbShortTime), "String:08:05"},
      {FormatDateTime("2024-3-5"), "String:2024-3-5"},
  });
  EXPECT_EQ(errorOf([] { DateSerial(2024, 1, Variant::Null); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), err::InvalidProcedureCall);
  EXPECT_EQ(errorOf([] { FormatDateTime(Variant::Null); }), err::InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { FormatDateTime("2024-1-1", 5); }), err::InvalidProcedureCall);
}

TEST(DateFunctions, Clock) {
  Variant now = Now(), today = Date(), time = Time();
  EXPECT_TRUE(now.isDate());
  // If midnight falls between Date() and Time(), now may be 45351.9999 while the sum is 45351 + 0,
  // a gap just under the tolerance of one day.
  double serial = now.dateValue().serial;
  // Now is today plus the time of day, unless midnight passed between the calls.
  EXPECT_NEAR(serial, today.dateValue().serial + time.dateValue().serial, 1.0);
  EXPECT_EQ(today.dateValue().serial, std::floor(today.dateValue().serial));
  EXPECT_LT(time.dateValue().serial, 1.0);
  Variant t = Timer();
  EXPECT_EQ(t.type(), VType::Single);
  EXPECT_GE(t.dbl(), 0.0);
  EXPECT_LT(t.dbl(), 86400.0);
  EXPECT_EQ(Year(now).lng(), Year(today).lng());
}
