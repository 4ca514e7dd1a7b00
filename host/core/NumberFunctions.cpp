/*
 * Does the language's arithmetic on doubles and gives the result back in a type that follows the
 * argument's. An object is first replaced by its value through plain; Int, Fix and Abs then go
 * through mapNumber, and sameType picks the result type. Rounding comes in two forms:
 * roundHalfEven serves Round, while decimalText rounds digit text half away from zero, and
 * FormatNumber adds sign, commas and parentheses to that text.
 */
#include "host/core/NumberFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/core/Error.h"

namespace qw {

namespace {

Variant plain(const Variant& v) { return v.isObject() ? v.value() : v; }

[[noreturn]] void invalidCall() { raise(err::InvalidProcedureCall, "Invalid procedure call or argument"); }

// `r` in the type of `like`, widened when it does not fit.
Variant sameType(double r, const Variant& like) {
  switch (like.type()) {
    case VType::Empty:
    case VType::Boolean:
    case VType::Integer:
      // Outside this range the case falls through to Long, so Abs of Integer -32768 is Long 32768.
      if (r >= -32768 && r <= 32767) return Variant::integer(static_cast<int16_t>(r));
      [[fallthrough]];
    case VType::Long:
      if (r >= -2147483648.0 && r <= 2147483647.0) return Variant::lng(static_cast<int32_t>(r));
      return Variant(r);
    case VType::Single:
      return Variant(static_cast<float>(r));
    case VType::Date:
      return Variant::date(r);
    default:
      return Variant(r);
  }
}

template <class F>
Variant mapNumber(const Variant& v0, F f) {
  Variant v = plain(v0);
  // Must precede dbl(), which raises for Null.
  if (v.isNull()) return Variant::Null;
  return sameType(f(v.dbl()), v);
}

// Half to even at `digits` decimals. A scaled value within a few units of
// the last place of .5 counts as a tie, so 2.675 (stored as 2.67499...)
// rounds the way it reads.
double roundHalfEven(double x, int digits) {
  double p = std::pow(10.0, digits);
  double s = x * p;
  if (!std::isfinite(s)) return x;
  double fl = std::floor(s);
  double diff = s - fl;
  double eps = std::fabs(s) * 4 * std::numeric_limits<double>::epsilon();
  double r;
  // The even neighbour wins: 12.5 has floor 12 and stays 12, while -2.5 has floor -3, which is
  // odd, and goes to -2.
  if (std::fabs(diff - 0.5) <= eps) r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
  else r = std::nearbyint(s);
  return r / p;
}

// Accepts just the three Tristate values; 1 is refused rather than taken as true.
bool flag(const Variant& v, bool byDefault) {
  long f = plain(v).lng();
  if (f == vbUseDefault) return byDefault;
  if (f != vbTrue && f != vbFalse) invalidCall();
  return f == vbTrue;
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three;
    // testing i keeps a comma from leading the text.
    if (i && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string decimalText(double d, int digits) {
  if (!std::isfinite(d)) return formatNumber(d);
  char buf[40];
  // Reads 15 significant digits, so 2.675 becomes 267500000000000 with exponent 0. The sign is put
  // back at the end.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(d));  // d.dddddddddddddde±XX
  std::string mant;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p != '.') mant += *p;
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);
  // Digit k of `mant` has weight 10^(exp10 - k). Keep those with weight >= 10^-digits.
  int keep = exp10 + 1 + digits;
  std::string kept;  // the kept digits, as an integer scaled by 10^digits
  if (keep > 0) {
    kept = mant.substr(0, static_cast<size_t>(std::min<int>(keep, 15)));
    // Past 15 digits zeros are filled in: 1e20 with no decimals keeps 21 digits, six of them
    // padding.
    if (keep > 15) kept.append(static_cast<size_t>(keep - 15), '0');
    if (keep < 15 && mant[static_cast<size_t>(keep)] >= '5') {
      int i = static_cast<int>(kept.size()) - 1;
      // Carries through nines: 999.996 at 2 decimals keeps 99999, which turns to 00000 and gets a
      // leading 1, giving 1000.00.
      for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i) kept[static_cast<size_t>(i)] = '0';
      if (i < 0) kept.insert(kept.begin(), '1');
      else ++kept[static_cast<size_t>(i)];
    }
  } else if (keep == 0 && mant[0] >= '5') {
    // The first digit sits just below the last place kept, as for 0.5 at 0 decimals, so it can
    // still round up to one unit.
    kept = "1";
  }
  if (kept.size() < static_cast<size_t>(digits) + 1)
    kept.insert(0, static_cast<size_t>(digits) + 1 - kept.size(), '0');
  std::string intPart = kept.substr(0, kept.size() - static_cast<size_t>(digits));
  std::string frac = kept.substr(kept.size() - static_cast<size_t>(digits));
  bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string out = (d < 0 && !zero) ? "-" : "";
  out += intPart;
  if (digits > 0) out += "." + frac;
  return out;
}

Variant Int(const Variant& v) { return mapNumber(v, [](double d) { return std::floor(d); }); }
Variant Fix(const Variant& v) { return mapNumber(v, [](double d) { return std::trunc(d); }); }

Variant Round(const Variant& v, const Variant& digits) {
  Variant n = plain(v);
  if (n.isNull()) return Variant::Null;
  long k = plain(digits).lng();
  if (k < 0) invalidCall();
  // Beyond 15 decimals the number is returned unrounded, though text still becomes a Double.
  if (k > 15) return n.isString() ? Variant(n.dbl()) : n;
  return sameType(roundHalfEven(n.dbl(), static_cast<int>(k)), n);
}

Variant Abs(const Variant& v) { return mapNumber(v, [](double d) { return std::fabs(d); }); }

Variant Sgn(const Variant& v) {
  double d = plain(v).dbl();
  return Variant::integer(static_cast<int16_t>(d > 0 ? 1 : (d < 0 ? -1 : 0)));
}

Variant FormatNumber(const Variant& v, const Variant& digits, const Variant& leadingDigit,
                     const Variant& parensForNegative, const Variant& groupDigits) {
  double d = plain(v).dbl();
  long k = plain(digits).lng();
  if (k == -1) k = 2;
  if (k < 0 || k > 255) invalidCall();
  bool lead = flag(leadingDigit, true), parens = flag(parensForNegative, false),
       group = flag(groupDigits, true);
  std::string t = decimalText(d, static_cast<int>(k));
  // Read from the text, not from d, so -0.001 at 2 decimals, which rounds to 0.00, gets neither
  // minus nor parentheses.
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  size_t dot = t.find('.');
  std::string intPart = t.substr(0, dot), rest = dot == std::string::npos ? "" : t.substr(dot);
  if (intPart == "0" && !lead) intPart.clear();
  if (group) intPart = groupThousands(intPart);
  std::string body = intPart + rest;
  if (!negative) return Variant(body);
  return Variant(parens ? "(" + body + ")" : "-" + body);
}

}  // namespace qw
