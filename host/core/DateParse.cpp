/*
 * Converts dates both ways between calendar fields, serials and text. Parsing runs the text
 * through tokenize, recognises a date and a time in the token list, checks the fields, then joins
 * civilToSerial and timeToFraction; printing goes back through serialToCivil. Both directions
 * depend on the same day count and on the same rule for days before the epoch, where the time is
 * subtracted from the day, so a change to one side needs its mirror.
 */
#include "host/core/DateParse.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/core/Variant.h"

namespace qw {

namespace {

// Howard Hinnant's days_from_civil / civil_from_days, relative to 1970-01-01.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Counts the year from March, so the leap day comes last: 29 February gets month index 11 and
  // day of year 337 + 28 = 365.
  y -= m <= 2;
  // Shifting negative years by 399 turns truncating division into rounding down, which keeps yoe
  // within 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing. For the last day of an era, 146096 becomes 145999 and
  // gives year 399; 146096 / 365 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// This is -25569, so subtracting it turns a day count from 1970 into a serial: 2024-2-29 is 19782
// + 25569 = 45351.
const long long kEpochOffset = daysFromCivil(1899, 12, 30);

}  // namespace

double civilToSerial(int year, int month, int day) {
  long long y = year;
  long long m0 = month - 1;
  // Rounds down for negative months too: month 0 gives m0 = -1, one year back, and the next line
  // makes it 11, December.
  y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
  m0 = ((m0 % 12) + 12) % 12;
  // The day is added after the first of the month is found, so day 0 is the last day of the month
  // before.
  long long days = daysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) + (day - 1);
  return static_cast<double>(days - kEpochOffset);
}

double timeToFraction(int hour, int minute, int second) {
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// The strict comparisons are false for NaN. The upper bound also keeps serialToCivil from rounding
// into year 10000.
bool isDateInRange(double serial) {
  // Negative serials count the time forward from the day, so 100-1-1 12:00 is
  // -657434.5; the top rounds to 23:59:59 up to half a second before midnight.
  return serial > -657435.0 && serial < 2958465.0 + 86399.5 / 86400.0;
}

CivilTime serialToCivil(double serial) {
  // Negative serials keep the time as a positive fraction of the day
  // (-1.25 is 1899-12-29 06:00).
  double dayPart = std::trunc(serial);
  double frac = std::fabs(serial - dayPart);
  long long secs = std::llround(frac * 86400.0);
  long long days = static_cast<long long>(dayPart);
  if (secs >= 86400) {  // rounded up to the next midnight, later in time either side of the epoch
    secs -= 86400;
    days += 1;
  }
  CivilTime t;
  civilFromDays(days + kEpochOffset, t.year, t.month, t.day);
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  return t;
}

std::string generalDate(double serial) {
  CivilTime t = serialToCivil(serial);
  // Tested after rounding, so a remainder under half a second does not print a time.
  bool hasTime = t.hour || t.minute || t.second;
  bool hasDate = !(t.year == 1899 && t.month == 12 && t.day == 30);
  // Day zero shows as the time alone, even at midnight ("0:00:00").
  std::string out;
  if (hasDate)
    out = std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day);
  if (hasTime || !hasDate) {
    if (!out.empty()) out += ' ';
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hour, t.minute, t.second);
    out += buf;
  }
  return out;
}

namespace {

struct Tok {
  enum Kind { Num, Sep, Colon, Word } kind;
  // For a number, the digits as typed; parseDateText uses their count to find the year.
  std::string s;
  long v = 0;
};

bool tokenize(std::string_view in, std::vector<Tok>& out) {
  size_t i = 0;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == ' ' || c == '\t' || c == ',') { ++i; continue; }
    if (c >= '0' && c <= '9') {
      size_t j = i;
      long v = 0;
      while (j < in.size() && in[j] >= '0' && in[j] <= '9') {
        v = v * 10 + (in[j] - '0');
        // Stops long digit runs before v can overflow.
        if (v > 100000) return false;
        ++j;
      }
      out.push_back({Tok::Num, std::string(in.substr(i, j - i)), v});
      i = j;
      continue;
    }
    if (c == '-' || c == '/' || c == '.') { out.push_back({Tok::Sep, std::string(1, c)}); ++i; continue; }
    if (c == ':') { out.push_back({Tok::Colon, ":"}); ++i; continue; }
    // Chinese date markers act as separators; 上午/下午 as AM/PM.
    static const char* const kMarks[] = {"年", "月", "日", "时", "分", "秒"};
    bool matched = false;
    for (const char* m : kMarks) {
      std::string_view mv(m);
      if (in.substr(i, mv.size()) == mv) {
        // The seconds mark yields no token, as it ends the time instead of separating two numbers:
        // 8时5分9秒 reads as 8:5:9.
        std::string k = (mv == "时" || mv == "分") ? ":" : (mv == "秒" ? "" : "-");
        if (!k.empty()) out.push_back({k == ":" ? Tok::Colon : Tok::Sep, k});
        i += mv.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (in.substr(i, 6) == "上午") { out.push_back({Tok::Word, "am"}); i += 6; continue; }
    if (in.substr(i, 6) == "下午") { out.push_back({Tok::Word, "pm"}); i += 6; continue; }
    if (std::isalpha(c)) {
      size_t j = i;
      std::string w;
      while (j < in.size() && std::isalpha(static_cast<unsigned char>(in[j])))
        w += static_cast<char>(std::tolower(static_cast<unsigned char>(in[j++])));
      if (w != "am" && w != "pm" && w != "a" && w != "p") return false;
      out.push_back({Tok::Word, w.substr(0, 1) == "a" ? "am" : "pm"});
      i = j;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

// On failure serial is left untouched.
bool parseDateText(std::string_view text, double& serial) {
  std::vector<Tok> t;
  if (!tokenize(text, t) || t.empty()) return false;
  size_t i = 0;
  bool haveDate = false, haveTime = false;
  int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
  // Date: N sep N sep N
  if (t.size() >= 5 && t[0].kind == Tok::Num && t[1].kind == Tok::Sep && t[2].kind == Tok::Num &&
      t[3].kind == Tok::Sep && t[4].kind == Tok::Num) {
    long a = t[0].v, b = t[2].v, c = t[4].v;
    // Three or more digits mark the year. Among short fields, a last number above 31 must be a
    // year, so 3/5/99 is 1999-3-5, while 24-2-29 is read year first as 2024-2-29.
    if (t[0].s.size() >= 3) { y = a; mo = b; d = c; }          // y-m-d
    else if (t[4].s.size() >= 3 || c > 31) { mo = a; d = b; y = c; }  // m/d/y
    else { y = a; mo = b; d = c; if (y < 100) y += y < 30 ? 2000 : 1900; }
    if (y >= 0 && y < 100) y += y < 30 ? 2000 : 1900;
    i = 5;
    if (i < t.size() && t[i].kind == Tok::Sep) ++i;  // trailing "日" became a separator
    haveDate = true;
  } else if (t.size() >= 3 && t[0].kind == Tok::Num && t[1].kind == Tok::Sep && t[2].kind == Tok::Num &&
             t[0].s.size() <= 2 && t[2].s.size() >= 3 && (t.size() == 3 || t[3].kind != Tok::Sep)) {
    return false;  // month and year alone: not accepted
  }
  // Time: N : N [: N] [am|pm]
  if (i < t.size()) {
    // At least one token must follow the colon, so "13:" does not match and is refused by the
    // leftover check below.
    if (i + 2 < t.size() + 0 && t[i].kind == Tok::Num && t[i + 1].kind == Tok::Colon) {
      h = t[i].v;
      i += 2;
      if (i < t.size() && t[i].kind == Tok::Num) { mi = t[i].v; ++i; }
      if (i < t.size() && t[i].kind == Tok::Colon) {
        ++i;
        if (i < t.size() && t[i].kind == Tok::Num) { s = t[i].v; ++i; }
      }
      if (i < t.size() && t[i].kind == Tok::Word) {
        if (h < 1 || h > 12) return false;
        // 12 is the hour that starts each half of the day: 12 PM stays 12 and 12 AM becomes 0.
        if (t[i].s == "pm" && h < 12) h += 12;
        if (t[i].s == "am" && h == 12) h = 0;
        ++i;
      }
      haveTime = true;
    } else if (t[i].kind == Tok::Word && i + 3 <= t.size() && t[i + 1].kind == Tok::Num) {
      // "下午 3:05:00"
      bool pm = t[i].s == "pm";
      ++i;
      h = t[i].v;
      i += 1;
      if (i < t.size() && t[i].kind == Tok::Colon) { ++i; if (i < t.size() && t[i].kind == Tok::Num) mi = t[i++].v; }
      if (i < t.size() && t[i].kind == Tok::Colon) { ++i; if (i < t.size() && t[i].kind == Tok::Num) s = t[i++].v; }
      if (h > 12) return false;
      if (pm && h < 12) h += 12;
      if (!pm && h == 12) h = 0;
      haveTime = true;
    }
  }
  // Leftover tokens refuse the whole text: in "2024-1-1 5" the 5 is not a time.
  if (i != t.size() || (!haveDate && !haveTime)) return false;
  if (haveDate) {
    if (mo < 1 || mo > 12 || d < 1 || y > 9999) return false;
    // February allows 29 here; the leap-year test below decides.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > kDays[mo - 1]) return false;
    if (mo == 2 && d == 29 && !((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return false;
  }
  if (h > 23 || mi > 59 || s > 59) return false;
  double day = haveDate ? civilToSerial(y, mo, d) : 0;
  double frac = timeToFraction(h, mi, s);
  // Before the epoch the time moves away from zero: 1899-12-29 6:00 is -1 - 0.25 = -1.25, which
  // serialToCivil reads back with trunc and fabs.
  serial = day >= 0 ? day + frac : day - frac;
  return true;
}

}  // namespace qw
