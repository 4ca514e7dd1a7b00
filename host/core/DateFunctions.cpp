/*
 * Computes the date functions on whole seconds instead of on serials. An argument is converted to
 * a date, turned by toLinear into seconds on a line that runs evenly through the epoch, split by
 * dayOf, secondsOf and civilOf, and turned back by fromLinear. Results that may leave the
 * supported years go through checkedDate. Option arguments are generally checked before the Null
 * test, so a bad interval or first day raises even when the date is Null. Only the functions that
 * read the clock depend on anything besides their arguments.
 */
#include "host/core/DateFunctions.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "host/core/DateParse.h"
#include "host/core/Error.h"

namespace qw {

namespace {

constexpr long long kDay = 86400;

// Marked noreturn so that functions ending in this call need no return value after it.
[[noreturn]] void invalidCall() { raise(err::InvalidProcedureCall, "Invalid procedure call or argument"); }

Variant plain(const Variant& v) { return v.isObject() ? v.value() : v; }
// An object whose default value is Null counts as Null too, because the test is made on the value.
bool isNull(const Variant& v) { return plain(v).isNull(); }
long number(const Variant& v) { return plain(v).lng(); }

// Rounds toward minus infinity, where C++ division rounds toward zero: floorDiv(-64800, 86400) is
// -1, not 0. Times before the epoch need this to land on the right day.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A serial as seconds on a straight time line (0 = 1899-12-30 00:00), so
// that arithmetic works across the epoch where serials run backwards.
long long toLinear(double serial) {
  // The fraction is added forward even for a negative day: -1.25 is day -1 plus 21600 seconds,
  // giving -64800. A fraction that rounds up to 86400 seconds simply carries into the next day.
  double days = std::trunc(serial);
  long long secs = std::llround(std::fabs(serial - days) * kDay);
  return static_cast<long long>(days) * kDay + secs;
}

// Reverses toLinear. For -64800 the day is -1 and the fraction 0.25, which is subtracted to give
// -1.25; adding it would give -0.75, a different moment.
double fromLinear(long long lin) {
  long long days = floorDiv(lin, kDay);
  double frac = static_cast<double>(lin - days * kDay) / kDay;
  return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

long long serialOf(const Variant& d) { return toLinear(plain(d).dateValue().serial); }
long long dayOf(long long lin) { return floorDiv(lin, kDay); }
// The result is 0 to 86399 for negative times as well, because dayOf rounds down.
long long secondsOf(long long lin) { return lin - dayOf(lin) * kDay; }

// The date comes from the whole day and the time from integer seconds, so no fraction is rounded
// here: 3725 seconds give 1:02:05.
CivilTime civilOf(long long lin) {
  CivilTime t = serialToCivil(static_cast<double>(dayOf(lin)));
  long long s = secondsOf(lin);
  t.hour = static_cast<int>(s / 3600);
  t.minute = static_cast<int>(s / 60 % 60);
  t.second = static_cast<int>(s % 60);
  return t;
}

Variant checkedDate(long long lin) {
  CivilTime t = civilOf(lin);
  if (t.year < 100 || t.year > 9999) invalidCall();
  return Variant::date(fromLinear(lin));
}

int firstDayArg(const Variant& v) {
  long f = number(v);
  if (f < 0 || f > 7) invalidCall();
  return f == vbUseSystemDayOfWeek ? vbSunday : static_cast<int>(f);
}

// 1..7 counted from `firstDay` (1 = Sunday). Day 0 was a Saturday.
int weekdayOf(long long day, int firstDay) {
  // Adding 7 after the first remainder keeps negative days in 0..6. Day 0 gives 6, Saturday;
  // counted from Monday it becomes weekday 6.
  long long sundayBased = ((day + 6) % 7 + 7) % 7;  // 0 = Sunday
  return static_cast<int>(((sundayBased - (firstDay - 1)) % 7 + 7) % 7) + 1;
}

long long weekStart(long long day, int firstDay) { return day - (weekdayOf(day, firstDay) - 1); }

int daysInMonth(int year, int month) {
  // In December this asks for month 13, relying on civilToSerial to roll it over into January of
  // the next year.
  return static_cast<int>(civilToSerial(year, month + 1, 1) - civilToSerial(year, month, 1));
}

long long dayNumber(int year, int month, int day) {
  return static_cast<long long>(civilToSerial(year, month, day));
}

// Week of the year holding `day` under the first-week rule.
int weekOfYear(long long day, int year, int firstDay, int firstWeek) {
  long long jan1 = dayNumber(year, 1, 1);
  long long week1 = weekStart(jan1, firstDay);
  // The days of January 1's week that fall in the new year. If the rule finds too few, week 1
  // starts seven days later.
  int daysInFirst = 8 - weekdayOf(jan1, firstDay);
  if ((firstWeek == vbFirstFourDays && daysInFirst < 4) || (firstWeek == vbFirstFullWeek && daysInFirst < 7))
    week1 += 7;
  // Days before week 1 belong to the last week of the previous year. With Sunday first and the
  // four-day rule, week 1 of 2021 starts on January 3, so 2021-1-1 is counted from 2019-12-29 and
  // gets week 53.
  if (day < week1) return weekOfYear(day, year - 1, firstDay, firstWeek);
  return static_cast<int>((weekStart(day, firstDay) - week1) / 7 + 1);
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval intervalArg(const Variant& v) {
  std::string s = plain(v).str();
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  static const struct {
    const char* name;
    Interval i;
  } kNames[] = {{"yyyy", Interval::Year}, {"q", Interval::Quarter}, {"m", Interval::Month},
                {"y", Interval::DayOfYear}, {"d", Interval::Day}, {"w", Interval::Weekday},
                {"ww", Interval::Week}, {"h", Interval::Hour}, {"n", Interval::Minute},
                {"s", Interval::Second}};
  // The whole text must match, so "days" or " d" raises. Note that "m" is month and "n" is minute.
  for (const auto& n : kNames)
    if (s == n.name) return n.i;
  invalidCall();
}

long long addMonths(long long lin, long long months) {
  CivilTime t = civilOf(lin);
  // Months are counted from year 0 with January as 0, so division and remainder give year and
  // month back. 2024-3-31 less one month is 24289, which is 2024 and remainder 1, February; the
  // day is then cut to 29. The range check comes first so that the casts to int cannot lose
  // digits.
  long long total = static_cast<long long>(t.year) * 12 + (t.month - 1) + months;
  if (total < 100 * 12 || total > 9999 * 12 + 11) invalidCall();
  int y = static_cast<int>(total / 12), m = static_cast<int>(total % 12) + 1;
  int d = std::min(t.day, daysInMonth(y, m));
  return dayNumber(y, m, d) * kDay + secondsOf(lin);
}

Variant part(const Variant& d, int CivilTime::*field) {
  if (isNull(d)) return Variant::Null;
  return Variant::integer(static_cast<int16_t>(civilOf(serialOf(d)).*field));
}

// Reads the clock once, so all fields belong to the same instant. tm counts years from 1900 and
// months from 0, hence the additions.
CivilTime localNow(double* fraction = nullptr) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm{};
  localtime_r(&ts.tv_sec, &tm);
  if (fraction) *fraction = ts.tv_nsec / 1e9;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

const char* const kDayNames[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
const char* const kDayShort[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
const char* const kMonthNames[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                   "七月", "八月", "九月", "十月", "十一月", "十二月"};

}  // namespace

Variant Now() {
  CivilTime t = localNow();
  // Adding the fraction is right because today's serial is positive; before the epoch it would
  // have to be subtracted.
  return Variant::date(civilToSerial(t.year, t.month, t.day) + timeToFraction(t.hour, t.minute, t.second));
}

Variant Date() {
  CivilTime t = localNow();
  return Variant::date(civilToSerial(t.year, t.month, t.day));
}

Variant Time() {
  CivilTime t = localNow();
  return Variant::date(timeToFraction(t.hour, t.minute, t.second));
}

Variant Timer() {
  double frac = 0;
  CivilTime t = localNow(&frac);
  // Hundredths are cut, not rounded, so 0.999 gives .99 and the timer never runs ahead of the
  // clock.
  double secs = t.hour * 3600.0 + t.minute * 60.0 + t.second + std::floor(frac * 100) / 100;
  return Variant(static_cast<float>(secs));
}

Variant Year(const Variant& d) { return part(d, &CivilTime::year); }
Variant Month(const Variant& d) { return part(d, &CivilTime::month); }
Variant Day(const Variant& d) { return part(d, &CivilTime::day); }
Variant Hour(const Variant& d) { return part(d, &CivilTime::hour); }
Variant Minute(const Variant& d) { return part(d, &CivilTime::minute); }
Variant Second(const Variant& d) { return part(d, &CivilTime::second); }

Variant Weekday(const Variant& d, const Variant& firstDay) {
  int f = firstDayArg(firstDay);
  if (isNull(d)) return Variant::Null;
  return Variant::integer(static_cast<int16_t>(weekdayOf(dayOf(serialOf(d)), f)));
}

Variant WeekdayName(const Variant& weekday, const Variant& abbreviate, const Variant& firstDay) {
  long w = number(weekday);
  int f = firstDayArg(firstDay);
  if (w < 1 || w > 7) invalidCall();
  // Turns a position in the caller's week into a Sunday-based index. With Monday first, 1 gives
  // index 1, Monday, and 7 wraps to index 0, Sunday.
  int sunday0 = static_cast<int>((w - 1 + f - 1) % 7);
  return Variant(plain(abbreviate).boolean() ? kDayShort[sunday0] : kDayNames[sunday0]);
}

Variant MonthName(const Variant& month, const Variant& abbreviate) {
  long m = number(month);
  if (m < 1 || m > 12) invalidCall();
  // The short form uses the numeral, "3月", where the full name is "三月".
  if (plain(abbreviate).boolean()) return Variant(std::to_string(m) + "月");
  return Variant(kMonthNames[m - 1]);
}

Variant DateAdd(const Variant& interval, const Variant& number_, const Variant& date) {
  Interval iv = intervalArg(interval);
  // A fractional count is cut toward zero: 1.9 adds 1 and -1.9 subtracts 1.
  double n = std::trunc(plain(number_).dbl());
  if (isNull(date)) return Variant::Null;
  // This limit keeps the largest product below, weeks times seconds, within 64 bits.
  if (std::fabs(n) > 1e12) invalidCall();
  long long k = static_cast<long long>(n);
  long long lin = serialOf(date);
  switch (iv) {
    case Interval::Year: return checkedDate(addMonths(lin, k * 12));
    case Interval::Quarter: return checkedDate(addMonths(lin, k * 3));
    case Interval::Month: return checkedDate(addMonths(lin, k));
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: return checkedDate(lin + k * kDay);
    case Interval::Week: return checkedDate(lin + k * 7 * kDay);
    case Interval::Hour: return checkedDate(lin + k * 3600);
    case Interval::Minute: return checkedDate(lin + k * 60);
    case Interval::Second: return checkedDate(lin + k);
  }
  invalidCall();
}

Variant DateDiff(const Variant& interval, const Variant& d1, const Variant& d2, const Variant& firstDay,
                 const Variant& firstWeek) {
  Interval iv = intervalArg(interval);
  int f = firstDayArg(firstDay);
  (void)number(firstWeek);
  if (isNull(d1) || isNull(d2)) return Variant::Null;
  long long a = serialOf(d1), b = serialOf(d2);
  CivilTime ta = civilOf(a), tb = civilOf(b);
  long long r = 0;
  switch (iv) {
    case Interval::Year: r = tb.year - ta.year; break;
    case Interval::Quarter:
      // Quarters are numbered continuously across years, so December to January counts as 1.
      // Months below work the same way.
      r = (tb.year * 4LL + (tb.month - 1) / 3) - (ta.year * 4LL + (ta.month - 1) / 3);
      break;
    case Interval::Month: r = (tb.year * 12LL + tb.month) - (ta.year * 12LL + ta.month); break;
    case Interval::DayOfYear:
    case Interval::Day: r = dayOf(b) - dayOf(a); break;
    // Division toward zero counts complete spans in either direction: 13 days give 1 and -13 give
    // -1.
    case Interval::Weekday: r = (dayOf(b) - dayOf(a)) / 7; break;
    case Interval::Week: r = (weekStart(dayOf(b), f) - weekStart(dayOf(a), f)) / 7; break;
    // Each side is rounded down before subtracting, which counts clock hours entered, not elapsed
    // hours. From 1800 seconds before the epoch to 1800 after it is 1.
    case Interval::Hour: r = floorDiv(b, 3600) - floorDiv(a, 3600); break;
    case Interval::Minute: r = floorDiv(b, 60) - floorDiv(a, 60); break;
    case Interval::Second: r = b - a; break;
  }
  return Variant(r);
}

Variant DatePart(const Variant& interval, const Variant& date, const Variant& firstDay,
                 const Variant& firstWeek) {
  Interval iv = intervalArg(interval);
  int f = firstDayArg(firstDay);
  long fw = number(firstWeek);
  if (fw < 0 || fw > 3) invalidCall();
  if (fw == vbUseSystem) fw = vbFirstJan1;
  if (isNull(date)) return Variant::Null;
  long long lin = serialOf(date);
  CivilTime t = civilOf(lin);
  long long day = dayOf(lin);
  long r = 0;
  switch (iv) {
    case Interval::Year: r = t.year; break;
    case Interval::Quarter: r = (t.month - 1) / 3 + 1; break;
    case Interval::Month: r = t.month; break;
    // January 1 is day 1, so 2024-3-1 gives 61.
    case Interval::DayOfYear: r = static_cast<long>(day - dayNumber(t.year, 1, 1) + 1); break;
    case Interval::Day: r = t.day; break;
    case Interval::Weekday: r = weekdayOf(day, f); break;
    case Interval::Week: r = weekOfYear(day, t.year, f, static_cast<int>(fw)); break;
    case Interval::Hour: r = t.hour; break;
    case Interval::Minute: r = t.minute; break;
    case Interval::Second: r = t.second; break;
  }
  return Variant::integer(static_cast<int16_t>(r));
}

Variant DateSerial(const Variant& year, const Variant& month, const Variant& day) {
  long y = number(year), m = number(month), d = number(day);
  if (y >= 0 && y < 30) y += 2000;
  else if (y >= 30 && y < 100) y += 1900;
  // These wide limits keep the values small enough for int. A year above 9999 may pass here
  // because a month or day can bring it back: (10000, 0, 1) is 9999-12-1. checkedDate judges the
  // final date.
  if (y < 0 || y > 20000 || std::labs(m) > 240000 || std::labs(d) > 10000000) invalidCall();
  double s = civilToSerial(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return checkedDate(static_cast<long long>(s) * kDay);
}

Variant TimeSerial(const Variant& hour, const Variant& minute, const Variant& second) {
  long long h = number(hour), m = number(minute), s = number(second);
  // Parts outside their usual range carry over: 90 minutes give 1:30, and -1 minute gives 23:59 on
  // the day before day zero.
  return checkedDate(h * 3600 + m * 60 + s);
}

Variant DateValueOf(const Variant& d) {
  if (isNull(d)) return Variant::Null;
  return Variant::date(static_cast<double>(dayOf(serialOf(d))));
}

Variant TimeValue(const Variant& d) {
  if (isNull(d)) return Variant::Null;
  return Variant::date(static_cast<double>(secondsOf(serialOf(d))) / kDay);
}

Variant FormatDateTime(const Variant& d, const Variant& format) {
  long f = number(format);
  // Once this passes, only format 0 is left for the default branch of the switch.
  if (f < 0 || f > 4) invalidCall();
  if (isNull(d)) raise(err::InvalidUseOfNull, "Invalid use of Null");
  double serial = plain(d).dateValue().serial;
  CivilTime t = civilOf(toLinear(serial));
  char buf[64];
  switch (f) {
    case vbLongDate: std::snprintf(buf, sizeof buf, "%d年%d月%d日", t.year, t.month, t.day); break;
    case vbShortDate: std::snprintf(buf, sizeof buf, "%d-%d-%d", t.year, t.month, t.day); break;
    case vbLongTime: std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hour, t.minute, t.second); break;
    case vbShortTime: std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute); break;
    default: return Variant(generalDate(serial));
  }
  return Variant(std::string(buf));
}

}  // namespace qw
