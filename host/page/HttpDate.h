// HTTP dates (RFC 7231 IMF-fixdate, always GMT) and the conversion from the
// language's local date serials, for Expires, Last-Modified and
// If-Modified-Since.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace qw::http {

std::string formatHttpDate(std::time_t t);
// Accepts IMF-fixdate and the two obsolete forms (RFC 850, asctime).
std::optional<std::time_t> parseHttpDate(std::string_view s);
// A date serial (days since 1899-12-30, local time) as a time_t.
std::time_t timeFromDateSerial(double serial);

}  // namespace qw::http
