// Calendar arithmetic on date serials (days since 1899-12-30, time of day as
// the fraction) and the parsing of date text the way CDate reads it.
// generalDate() lives in Variant.h; the two share these helpers.
#pragma once

#include <string_view>

namespace qw {

struct CivilTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

// Days from 1899-12-30 for a proleptic Gregorian date; month and day may lie
// outside their ranges and roll over (DateSerial(2020, 13, 1) is 2021-1-1).
double civilToSerial(int year, int month, int day);
double timeToFraction(int hour, int minute, int second);
// True when `serial` is a date the language can hold: 100-1-1 00:00:00 to
// 9999-12-31 23:59:59, to the second (false for NaN and the infinities).
bool isDateInRange(double serial);
// Splits a serial into its date and time, rounding to the nearest second.
// `serial` must be in range (isDateInRange).
CivilTime serialToCivil(double serial);

// Reads "yyyy-M-d", "yyyy/M/d", "yyyy年M月d日", "M/d/yyyy", each optionally
// followed by a time "H:mm[:ss]" with an optional AM/PM (or 上午/下午), or a
// time alone. Returns false when the text is not a date.
bool parseDateText(std::string_view text, double& serial);

}  // namespace qw
