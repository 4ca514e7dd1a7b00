// The date parser on any text: a date it reads lies in the calendar's range
// (100-1-1 to 9999-12-31 23:59:59), splits into a valid civil time, and its general
// date text reads back as the same serial; the date functions agree.
#include <cmath>

#include "fuzz/FuzzTarget.h"
#include "host/core/DateFunctions.h"
#include "host/core/DateParse.h"
#include "host/core/Variant.h"

using namespace qw;

QW_FUZZ_TARGET(DateParse) {
  double serial = 0;
  if (!parseDateText(input, serial)) return;
  QW_FUZZ_CHECK(std::isfinite(serial));
  QW_FUZZ_CHECK(isDateInRange(serial));
  CivilTime t = serialToCivil(serial);
  QW_FUZZ_CHECK(t.year >= 100 && t.year <= 9999 && t.month >= 1 && t.month <= 12);
  QW_FUZZ_CHECK(t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour < 24);
  QW_FUZZ_CHECK(t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60);
  QW_FUZZ_CHECK(civilToSerial(t.year, t.month, t.day) == std::trunc(serial));

  // The date functions read the text as the parser does.
  Variant v{std::string(input)};
  QW_FUZZ_CHECK(Year(v).lng() == t.year && Month(v).lng() == t.month && Day(v).lng() == t.day);
  QW_FUZZ_CHECK(Hour(v).lng() == t.hour && Minute(v).lng() == t.minute && Second(v).lng() == t.second);
  for (int format = 0; format <= 4; ++format) QW_FUZZ_CHECK(!FormatDateTime(v, format).str().empty());

  std::string text = generalDate(serial);
  double again = 0;
  QW_FUZZ_CHECK(parseDateText(text, again));
  QW_FUZZ_CHECK(again == serial);
}
