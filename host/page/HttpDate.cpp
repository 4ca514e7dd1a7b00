#include "host/page/HttpDate.h"

#include <cmath>
#include <cstring>

namespace qw::http {

std::string formatHttpDate(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<std::time_t> parseHttpDate(std::string_view s) {
  std::string str(s);
  static const char* const formats[] = {"%a, %d %b %Y %H:%M:%S GMT", "%A, %d-%b-%y %H:%M:%S GMT",
                                        "%a %b %e %H:%M:%S %Y"};
  for (const char* f : formats) {
    std::tm tm{};
    const char* end = strptime(str.c_str(), f, &tm);
    if (end && *end == '\0') return timegm(&tm);
  }
  return std::nullopt;
}

std::time_t timeFromDateSerial(double serial) {
  double days = std::floor(serial);
  double secs = std::round((serial - days) * 86400.0);
  std::tm tm{};
  tm.tm_year = 1899 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 30 + static_cast<int>(days);
  tm.tm_sec = static_cast<int>(secs);
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace qw::http
