// The language's date and time functions on Variants, in server local time.
//
// A date is a serial (days since 1899-12-30, the time of day as the
// fraction; before the epoch the fraction still counts forward from that
// day's midnight). A date argument converts like CDate; a Null date gives
// Null from the part and arithmetic functions. Intervals are "yyyy" year,
// "q" quarter, "m" month, "y" day of year, "d" day, "w" weekday, "ww" week,
// "h" hour, "n" minute, "s" second, in any letter case; another raises 5.
// Weekdays count from Sunday = 1 unless a first day (1 Sunday .. 7
// Saturday; 0, the system setting, is Sunday) is given. Names and the long
// date form are the Chinese ones ("星期日", "一月", "2024年3月5日").
// Results outside the years 100..9999 raise 5.
#pragma once

#include "host/core/Variant.h"

namespace qw {

enum FirstDayOfWeek : int { vbUseSystemDayOfWeek = 0, vbSunday = 1, vbMonday = 2, vbSaturday = 7 };
enum FirstWeekOfYear : int { vbUseSystem = 0, vbFirstJan1 = 1, vbFirstFourDays = 2, vbFirstFullWeek = 3 };
enum DateFormat : int { vbGeneralDate = 0, vbLongDate = 1, vbShortDate = 2, vbLongTime = 3, vbShortTime = 4 };

Variant Now();   // to the second
Variant Date();  // today at midnight
Variant Time();  // the time of day on day zero
// Seconds since midnight, with hundredths, as a Single.
Variant Timer();

Variant Year(const Variant& d);
Variant Month(const Variant& d);
Variant Day(const Variant& d);
Variant Hour(const Variant& d);
Variant Minute(const Variant& d);
Variant Second(const Variant& d);
Variant Weekday(const Variant& d, const Variant& firstDay = vbSunday);
Variant WeekdayName(const Variant& weekday, const Variant& abbreviate = false,
                    const Variant& firstDay = vbSunday);
Variant MonthName(const Variant& month, const Variant& abbreviate = false);

// Adds whole intervals. Adding months keeps the day unless the month is
// shorter: DateAdd("m", 1, "2021-1-31") is 2021-2-28. "y", "d" and "w" all
// add days; "ww" adds weeks.
Variant DateAdd(const Variant& interval, const Variant& number, const Variant& date);
// Boundaries crossed from d1 to d2: DateDiff("yyyy", "2023-12-31",
// "2024-1-1") is 1, DateDiff("h", "1:59", "2:00") is 1. "w" counts whole
// seven-day spans; "ww" counts first days of the week crossed.
Variant DateDiff(const Variant& interval, const Variant& d1, const Variant& d2,
                 const Variant& firstDay = vbSunday, const Variant& firstWeek = vbFirstJan1);
Variant DatePart(const Variant& interval, const Variant& date, const Variant& firstDay = vbSunday,
                 const Variant& firstWeek = vbFirstJan1);

// Months and days out of range roll over (DateSerial(2020, 13, 1) is
// 2021-1-1); years 0..29 read as 2000..2029 and 30..99 as 1930..1999.
Variant DateSerial(const Variant& year, const Variant& month, const Variant& day);
Variant TimeSerial(const Variant& hour, const Variant& minute, const Variant& second);
// The language's DateValue: the date part of a date or date text. (Named
// with "Of" because qw::DateValue is the date value type of Variant.h.)
Variant DateValueOf(const Variant& d);
// The time part, on day zero.
Variant TimeValue(const Variant& d);

// 0 general date, 1 "yyyy年M月d日", 2 "yyyy-M-d", 3 "H:mm:ss", 4 "HH:mm".
// Raises 94 for Null.
Variant FormatDateTime(const Variant& d, const Variant& format = vbGeneralDate);

}  // namespace qw
