/*
 * Implements the conversions, array access and operators of a dynamically typed value. The active
 * alternative of v_ decides the path: dbl() is the common route to a number, and the narrower
 * conversions round or range-check what it returns. Operators unwrap objects to their default
 * value, settle Null next, then treat text and Empty where these have their own rule, and only
 * then compute. The result type is picked last, from the operand types and the size of the result.
 * A conversion that cannot be made raises instead of returning a default.
 */
#include "host/core/Variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/core/DateParse.h"
#include "host/core/Error.h"
#include "host/text/CaseFold.h"

namespace qw {

namespace {

// The order must match the alternatives of v_ in the header, because these names are compared with
// v_.index(). isEmpty() and isNull() also rely on positions 0 and 1.
enum Index { IEmpty, INull, IBool, IInt, ILong, ISingle, IDouble, IDate, IString, IObject, IArray };

[[noreturn]] void typeMismatch() { raise(err::TypeMismatch, "Type mismatch"); }
[[noreturn]] void invalidNull() { raise(err::InvalidUseOfNull, "Invalid use of Null"); }
[[noreturn]] void overflow() { raise(err::Overflow, "Overflow"); }

// Round half to even, as CInt/CLng do.
double roundHalfEven(double d) {
  // 2.5 gives 2 and 3.5 gives 4. NaN passes through unchanged, so callers have to reject it in
  // their range test.
  double r = std::nearbyint(d);  // default rounding mode is to nearest, ties to even
  return r;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int asciiLower(int c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

}  // namespace

// ---- arrays -----------------------------------------------------------------

Variant& VArray::at(long i) {
  // The dimension count is tested first, so lower[0] and extent[0] are not read on an array that
  // has no dimensions.
  if (dims() != 1 || i < lower[0] || i >= lower[0] + extent[0])
    raise(err::SubscriptOutOfRange, "Subscript out of range");
  return data[static_cast<size_t>(i - lower[0])];
}
const Variant& VArray::at(long i) const { return const_cast<VArray*>(this)->at(i); }
Variant& VArray::at(long i, long j) {
  if (dims() != 2 || i < lower[0] || i >= lower[0] + extent[0] || j < lower[1] ||
      j >= lower[1] + extent[1])
    raise(err::SubscriptOutOfRange, "Subscript out of range");
  // The first index varies fastest. In a 2 by 3 array with lower bounds 0, element (1, 2) is at 1
  // + 2 * 2 = 5.
  return data[static_cast<size_t>((i - lower[0]) + (j - lower[1]) * extent[0])];
}
const Variant& VArray::at(long i, long j) const { return const_cast<VArray*>(this)->at(i, j); }

Variant Variant::array1(size_t n) {
  // The elements sit behind a shared pointer, so copying the returned Variant copies the
  // reference: a write through one copy shows in the other.
  auto a = std::make_shared<VArray>();
  a->lower = {0};
  a->extent = {static_cast<long>(n)};
  a->data.resize(n);
  return Variant(a);
}

Variant Variant::array2(size_t n0, size_t n1) {
  auto a = std::make_shared<VArray>();
  a->lower = {0, 0};
  a->extent = {static_cast<long>(n0), static_cast<long>(n1)};
  a->data.resize(n0 * n1);
  return Variant(a);
}

Variant Variant::arrayOf(std::vector<Variant> items) {
  auto a = std::make_shared<VArray>();
  a->lower = {0};
  a->extent = {static_cast<long>(items.size())};
  a->data = std::move(items);
  return Variant(a);
}

// ---- construction -----------------------------------------------------------

Variant::Variant(int i) : v_(static_cast<int32_t>(i)) {}
Variant::Variant(long i) : Variant(static_cast<long long>(i)) {}
Variant::Variant(long long i) {
  // A value outside 32 bits becomes a Double instead of raising: 2147483648 is stored as
  // 2147483648.0. Beyond 2^53 that Double may no longer be exact.
  if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
    v_ = static_cast<int32_t>(i);
  else
    v_ = static_cast<double>(i);
}
Variant::Variant(ObjectRef o) : v_(std::move(o)) {}

VType Variant::type() const {
  // The storage position is not the public type code (a Boolean is at position 2 but has code 11),
  // so each one is mapped by name.
  switch (v_.index()) {
    case IEmpty: return VType::Empty;
    case INull: return VType::Null;
    case IBool: return VType::Boolean;
    case IInt: return VType::Integer;
    case ILong: return VType::Long;
    case ISingle: return VType::Single;
    case IDouble: return VType::Double;
    case IDate: return VType::Date;
    case IString: return VType::String;
    case IObject: return VType::Object;
    default: return VType::Array;
  }
}

std::string Variant::typeName() const {
  switch (v_.index()) {
    case IEmpty: return "Empty";
    case INull: return "Null";
    case IBool: return "Boolean";
    case IInt: return "Integer";
    case ILong: return "Long";
    case ISingle: return "Single";
    case IDouble: return "Double";
    case IDate: return "Date";
    case IString: return "String";
    case IObject: {
      auto& o = std::get<ObjectRef>(v_);
      // A null reference is still of type Object, and must be caught here before it is
      // dereferenced for a class name.
      return o ? objectClassName(*o) : "Nothing";
    }
    default: return "Variant()";
  }
}

bool Variant::isNumeric() const {
  switch (v_.index()) {
    case IBool: case IInt: case ILong: case ISingle: case IDouble: return true;
    default: return false;
  }
}

// ---- conversions ------------------------------------------------------------

Variant Variant::value() const {
  if (v_.index() != IObject) return *this;
  auto& o = std::get<ObjectRef>(v_);
  if (!o) raise(91, "Object variable not set");
  Variant r = objectDefaultValue(*o);
  // A default value that is itself an object is refused. Calls such as value().str() therefore
  // recurse one level at most, and callers of value() get a non-object.
  if (r.isObject()) typeMismatch();
  return r;
}

std::string Variant::str() const {
  switch (v_.index()) {
    case IEmpty: return "";
    // invalidNull() does not return, so this case cannot fall into the next one. The same holds
    // for typeMismatch() and overflow().
    case INull: invalidNull();
    case IBool: return std::get<bool>(v_) ? "True" : "False";
    case IInt: return std::to_string(std::get<int16_t>(v_));
    case ILong: return std::to_string(std::get<int32_t>(v_));
    case ISingle: return formatSingle(std::get<float>(v_));
    case IDouble: return formatNumber(std::get<double>(v_));
    // Going through dateValue() applies the calendar range check before the day count is
    // formatted; the stored serial may be out of range.
    case IDate: return generalDate(dateValue().serial);
    case IString: return std::get<std::string>(v_);
    case IObject: return value().str();
    default: typeMismatch();
  }
}

std::string Variant::text() const {
  if (v_.index() == INull || v_.index() == IEmpty) return "";
  // Recursing into text() and not str() lets an object whose default value is Null read as "".
  if (v_.index() == IObject) return value().text();
  return str();
}

double Variant::dbl() const {
  switch (v_.index()) {
    case IEmpty: return 0;
    case INull: invalidNull();
    case IBool: return std::get<bool>(v_) ? -1 : 0;
    case IInt: return std::get<int16_t>(v_);
    case ILong: return std::get<int32_t>(v_);
    case ISingle: return std::get<float>(v_);
    case IDouble: return std::get<double>(v_);
    // The serial is returned without a range check, so date arithmetic can pass the calendar's
    // end; the overflow comes when the result is read as a date.
    case IDate: return std::get<DateValue>(v_).serial;
    case IString: {
      double d;
      // Numbers are tried before dates here, while dateValue() tries them the other way round.
      // Text that both parsers accept therefore follows the type asked for.
      if (parseNumber(std::get<std::string>(v_), d)) return d;
      if (parseDateText(std::get<std::string>(v_), d)) return d;
      typeMismatch();
    }
    case IObject: return value().dbl();
    default: typeMismatch();
  }
}

float Variant::sng() const {
  double d = dbl();
  if (std::fabs(d) > std::numeric_limits<float>::max()) overflow();
  return static_cast<float>(d);
}

int32_t Variant::lng() const {
  if (v_.index() == ILong) return std::get<int32_t>(v_);
  if (v_.index() == IInt) return std::get<int16_t>(v_);
  double r = roundHalfEven(dbl());
  // The test is written as a negated "inside the range" so that NaN, which fails both comparisons,
  // also overflows. Rounding comes first: 2147483647.5 rounds to 2147483648 and is refused.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) overflow();
  return static_cast<int32_t>(r);
}

int16_t Variant::integer() const {
  if (v_.index() == IInt) return std::get<int16_t>(v_);
  double r = roundHalfEven(dbl());
  if (!(r >= -32768.0 && r <= 32767.0)) overflow();
  return static_cast<int16_t>(r);
}

long long Variant::int64() const {
  double r = roundHalfEven(dbl());
  // The bounds stay a little inside the 64-bit limits, about 9.22e18, so the cast below is defined
  // for every value that passes.
  if (!(r >= -9.2e18 && r <= 9.2e18)) overflow();
  return static_cast<long long>(r);
}

bool Variant::boolean() const {
  switch (v_.index()) {
    case IEmpty: return false;
    case INull: invalidNull();
    case IBool: return std::get<bool>(v_);
    case IString: {
      const std::string& s = std::get<std::string>(v_);
      size_t b = 0, e = s.size();
      while (b < e && isSpace(s[b])) ++b;
      while (e > b && isSpace(s[e - 1])) --e;
      std::string t;
      // The cast to unsigned char keeps bytes above 127 from becoming negative ints. Only ASCII
      // letters are lowered, which is enough for the words compared below.
      for (size_t i = b; i < e; ++i) t += static_cast<char>(asciiLower(static_cast<unsigned char>(s[i])));
      if (t == "true" || t == "#true#") return true;
      if (t == "false" || t == "#false#") return false;
      double d;
      if (parseNumber(s, d)) return d != 0;
      typeMismatch();
    }
    case IObject: return value().boolean();
    case IArray: typeMismatch();
    // Nothing is rounded here: 0.4 is True although lng() would make it 0.
    default: return dbl() != 0;
  }
}

DateValue Variant::dateValue() const {
  double d;
  switch (v_.index()) {
    // A stored date leaves the switch and meets the range check below, because Variant::date()
    // accepts any serial.
    case IDate: d = std::get<DateValue>(v_).serial; break;
    case INull: invalidNull();
    case IString:
      if (parseDateText(std::get<std::string>(v_), d)) return {d};
      if (!parseNumber(std::get<std::string>(v_), d)) typeMismatch();
      break;
    case IObject: return value().dateValue();
    case IArray: typeMismatch();
    default: d = dbl();
  }
  // A number, numeric text or a computed date outside the calendar's range.
  if (!isDateInRange(d)) overflow();
  return {d};
}

ObjectRef Variant::obj() const {
  // No default member is read here, as the caller wants the object itself. Nothing passes the test
  // and comes back as a null reference.
  if (v_.index() != IObject) raise(err::ObjectRequired, "Object required");
  return std::get<ObjectRef>(v_);
}

ArrayRef Variant::arr() const {
  if (v_.index() == IArray) return std::get<ArrayRef>(v_);
  if (v_.index() == IObject) return value().arr();
  typeMismatch();
}

bool Variant::truthy() const {
  if (v_.index() == IEmpty || v_.index() == INull) return false;
  return boolean();
}

// ---- number text ------------------------------------------------------------

std::string formatNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which %G would print as "-0".
  if (d == 0) return "0";
  char buf[64];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
  // prints as "0.3".
  std::snprintf(buf, sizeof buf, "%.15G", d);
  std::string s = buf;
  // "1.5E+20" keeps its form; strip zero padding in plain numbers is done by %G.
  auto e = s.find('E');
  if (e != std::string::npos) {
    // %G writes at least two exponent digits, as the language does ("1E+20", "1E-05").
    return s;
  }
  return s;
}

std::string formatSingle(float f) {
  if (f == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
  return buf;
}

bool parseNumber(std::string_view s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && isSpace(s[b])) ++b;
  while (e > b && isSpace(s[e - 1])) --e;
  if (b == e) return false;
  std::string_view t = s.substr(b, e - b);
  // A bare "&H" is too short for this branch and fails below for lack of digits. The 16-bit sign
  // rule counts hex digits, leading zeros included: "&H8000" is -32768, but "&H08000" is 32768.
  if (t.size() > 2 && t[0] == '&') {
    int base = 0;
    char k = static_cast<char>(asciiLower(static_cast<unsigned char>(t[1])));
    if (k == 'h') base = 16;
    if (k == 'o') base = 8;
    if (!base) return false;
    unsigned long long v = 0;
    for (size_t i = 2; i < t.size(); ++i) {
      int c = asciiLower(static_cast<unsigned char>(t[i]));
      // 99 marks a character that is no digit; it exceeds both bases, so the next test rejects it
      // together with an 8 in octal text.
      int dv = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : 99;
      if (dv >= base) return false;
      v = v * base + dv;
      // Checking after each digit keeps v within 32 bits before the next multiplication, so long
      // input cannot wrap the 64-bit accumulator.
      if (v > 0xFFFFFFFFull) return false;
    }
    // "&HFFFF" is -1 as an Integer, "&HFFFFFFFF" -1 as a Long.
    if (t.size() - 2 <= 4 && base == 16 && v > 0x7FFF) out = static_cast<int16_t>(v);
    else if (v > 0x7FFFFFFF) out = static_cast<int32_t>(static_cast<uint32_t>(v));
    else out = static_cast<double>(v);
    return true;
  }
  size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" are numbers while "."
  // and "-" are not.
  if (!digits) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t ed = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++ed;
    if (!ed) return false;
    i = j;
  }
  // The whole text has to be used up, which rejects "12abc" and "1 2".
  if (i != t.size()) return false;
  // strtod needs terminated text, which a string_view does not promise, and does not know D as an
  // exponent mark. The checks above have already ruled out forms that it would accept on its own,
  // such as "inf".
  std::string copy(t);
  for (auto& c : copy)
    if (c == 'd' || c == 'D') c = 'E';
  out = std::strtod(copy.c_str(), nullptr);
  // Text like "1e999" becomes infinity and is refused, but out has been written by then; callers
  // must ignore it when the result is false.
  return std::isfinite(out);
}

// ---- operators --------------------------------------------------------------

namespace {

bool isIntegral(const Variant& v) {
  switch (v.type()) {
    case VType::Empty: case VType::Boolean: case VType::Integer: case VType::Long: return true;
    default: return false;
  }
}

Variant numericResult(double r, const Variant& a, const Variant& b) {
  // The result keeps the smallest type the operands permit and widens when it does not fit:
  // Integer 32767 + 1 gives Long 32768, and Long 2147483647 + 1 gives a Double. Numeric text is
  // not integral, so "1" + 2 gives Double 3.
  if (isIntegral(a) && isIntegral(b) && r == std::trunc(r)) {
    if ((a.type() == VType::Integer || a.type() == VType::Boolean || a.isEmpty()) &&
        (b.type() == VType::Integer || b.type() == VType::Boolean || b.isEmpty()) && r >= -32768 &&
        r <= 32767)
      return Variant(static_cast<int16_t>(r));
    if (r >= -2147483648.0 && r <= 2147483647.0) return Variant::lng(static_cast<int32_t>(r));
  }
  if (a.type() == VType::Single && (b.type() == VType::Single || isIntegral(b)) &&
      std::fabs(r) <= std::numeric_limits<float>::max())
    return Variant(static_cast<float>(r));
  return Variant(r);
}

// Unlike the type inspections, operators let the failure through: Nothing raises 91 here.
Variant unwrap(const Variant& v) { return v.isObject() ? v.value() : v; }

}  // namespace

Variant concat(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  // Only two Nulls give Null; a single one reads as "" through text(), so Null & "a" is "a".
  if (a.isNull() && b.isNull()) return Variant::Null;
  return Variant(a.text() + b.text());
}

Variant add(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return Variant::Null;
  if (a.isString() && b.isString()) return Variant(*a.stringPtr() + *b.stringPtr());
  // Without these two cases, text plus Empty would go on to dbl() and raise a mismatch for text
  // such as "abc".
  if (a.isString() && b.isEmpty()) return a;
  if (b.isString() && a.isEmpty()) return b;
  double r = a.dbl() + b.dbl();
  if (a.isDate() || b.isDate()) return Variant::date(r);
  return numericResult(r, a, b);
}

Variant sub(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return Variant::Null;
  double r = a.dbl() - b.dbl();
  // A date less a number is a date, but a date less a date is a plain number of days.
  if (a.isDate() && !b.isDate()) return Variant::date(r);
  return numericResult(r, a, b);
}

Variant mul(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return Variant::Null;
  return numericResult(a.dbl() * b.dbl(), a, b);
}

Variant divide(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return Variant::Null;
  double d = b.dbl();
  // Null operands have already returned, so Null / 0 is Null, while 0 / 0 raises.
  if (d == 0) raise(err::DivisionByZero, "Division by zero");
  // No narrowing takes place: 4 / 2 is Double 2.
  return Variant(a.dbl() / d);
}

// Both operands of \ and Mod round to Long first; the result is an Integer
// when both were Integer-sized, else a Long.
Variant integerResult(long long r, const Variant& a, const Variant& b) {
  auto small = [](const Variant& v) {
    return v.type() == VType::Integer || v.type() == VType::Boolean || v.isEmpty();
  };
  if (small(a) && small(b) && r >= -32768 && r <= 32767) return Variant(static_cast<int16_t>(r));
  if (r < -2147483648LL || r > 2147483647LL) overflow();
  return Variant::lng(static_cast<int32_t>(r));
}

Variant intDivide(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return Variant::Null;
  long long x = a.lng(), d = b.lng();
  if (d == 0) raise(err::DivisionByZero, "Division by zero");
  return integerResult(x / d, a, b);
}

Variant mod(const Variant& a0, const Variant& b0) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return Variant::Null;
  long long x = a.lng(), d = b.lng();
  if (d == 0) raise(err::DivisionByZero, "Division by zero");
  // The remainder takes the sign of the left operand: -7 Mod 3 is -1.
  return integerResult(x % d, a, b);
}

Variant negate(const Variant& a0) {
  Variant a = unwrap(a0);
  if (a.isNull()) return Variant::Null;
  switch (a.type()) {
    case VType::Empty:
    case VType::Boolean:
    case VType::Integer:
    // Passing the operand twice reuses the widening rule: Integer -32768 becomes Long 32768, and
    // True (-1) becomes Integer 1.
    case VType::Long: return numericResult(-a.dbl(), a, a);
    case VType::Single: return Variant(-a.sng());
    case VType::Date: return Variant::date(-a.dbl());
    default: return Variant(-a.dbl());
  }
}

int compare(const Variant& a0, const Variant& b0, bool textCompare) {
  Variant a = unwrap(a0), b = unwrap(b0);
  if (a.isNull() || b.isNull()) return 2;
  auto numCmp = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
  auto strCmp = [textCompare](const std::string& x, const std::string& y) {
    // Plain comparison goes byte by byte, so "a" sorts after "B". The outcome is reduced to -1, 0
    // or 1 because compare() may return any magnitude, and 2 is reserved for Null.
    if (!textCompare) {
      int c = x.compare(y);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    int c = text::foldCase(x).compare(text::foldCase(y));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };
  bool as = a.isString(), bs = b.isString();
  if (as && bs) return strCmp(*a.stringPtr(), *b.stringPtr());
  if (a.isEmpty() && b.isEmpty()) return 0;
  // Empty acts as "" against text but as 0 against a number, so it equals both, although "" and 0
  // differ from each other.
  if (as && b.isEmpty()) return strCmp(*a.stringPtr(), "");
  if (bs && a.isEmpty()) return strCmp("", *b.stringPtr());
  if (as || bs) {
    // Number against text: numeric text compares as a number; other text is
    // greater than any number.
    const std::string& s = as ? *a.stringPtr() : *b.stringPtr();
    double n;
    if (!parseNumber(s, n)) return as ? 1 : -1;
    // The operands keep their sides, so the sign still describes a against b whichever of them is
    // the text.
    return as ? numCmp(n, b.dbl()) : numCmp(a.dbl(), n);
  }
  return numCmp(a.dbl(), b.dbl());
}

bool equals(const Variant& a, const Variant& b, bool textCompare) {
  return compare(a, b, textCompare) == 0;
}

}  // namespace qw
