// Variant: the one value type that crosses every component boundary.
//
// It mirrors the scripting language the components were designed for:
// Empty, Null and "" are three different values; True is -1 as a number;
// numeric text compares and converts as a number where the language would;
// a Date is a day count from 1899-12-30 with the time as the fraction and
// prints as the general date text ("yyyy-M-d H:mm:ss", the date alone at
// midnight, the time alone on day zero 1899-12-30); numbers print with up to 15 significant digits and no trailing
// ".0". Every conversion rule lives here; components never re-derive them.
// Conversions that cannot be made raise qw::Error (13 type mismatch,
// 6 overflow, 94 invalid use of Null); a date outside 100-1-1 to 9999-12-31
// (from a number, numeric text or date arithmetic) overflows when read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qw {

class Dispatch;
class Variant;
using ObjectRef = std::shared_ptr<Dispatch>;

// What a Variant asks of the object it holds: its class name (typeName) and
// the value of its default member (the conversions). The component layer
// above answers them (host/com/Dispatch.cpp), so this layer knows an object
// by name only.
std::string objectClassName(const Dispatch& o);
Variant objectDefaultValue(Dispatch& o);

enum class VType : uint16_t {
  Empty = 0,
  Null = 1,
  Integer = 2,   // 16-bit
  Long = 3,      // 32-bit
  Single = 4,
  Double = 5,
  Currency = 6,  // not produced; reserved so the codes match the language
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Array = 8192,
};

// A 1- or 2-dimensional array with per-dimension lower bounds (0 unless
// given). Stored column-major like the original runtime: element (i, j) of a
// 2-D array lives at (i - lb0) + (j - lb1) * extent0.
struct VArray {
  std::vector<long> lower;   // lower bound per dimension
  std::vector<long> extent;  // element count per dimension
  std::vector<Variant> data;

  size_t dims() const { return extent.size(); }
  long ubound(size_t dim = 0) const { return lower.at(dim) + extent.at(dim) - 1; }
  long lbound(size_t dim = 0) const { return lower.at(dim); }
  Variant& at(long i);
  const Variant& at(long i) const;
  Variant& at(long i, long j);
  const Variant& at(long i, long j) const;
};
using ArrayRef = std::shared_ptr<VArray>;

struct DateValue {
  double serial = 0;  // days since 1899-12-30, fraction = time of day
};

class Variant {
 public:
  struct NullTag {};
  static constexpr NullTag Null{};

  Variant() = default;
  Variant(NullTag) : v_(NullTag{}) {}
  Variant(bool b) : v_(b) {}
  Variant(int16_t i) : v_(i) {}
  Variant(int i);  // Long; raises overflow outside 32 bits is impossible
  Variant(long i);  // Long when it fits 32 bits, else Double
  Variant(long long i);
  Variant(unsigned i) : Variant(static_cast<long long>(i)) {}
  Variant(unsigned long i) : Variant(static_cast<long long>(i)) {}
  Variant(float f) : v_(f) {}
  Variant(double d) : v_(d) {}
  Variant(DateValue d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s ? s : "")) {}
  Variant(ObjectRef o);
  template <class T, class = std::enable_if_t<std::is_base_of_v<Dispatch, T>>>
  Variant(std::shared_ptr<T> o) : Variant(ObjectRef(std::move(o))) {}
  Variant(ArrayRef a) : v_(std::move(a)) {}

  static Variant integer(int16_t i) { return Variant(i); }
  static Variant lng(int32_t i) { Variant v; v.v_ = i; return v; }
  static Variant date(double serial) { return Variant(DateValue{serial}); }
  // An array of `n` Empty elements with lower bound 0 (Array(...), ReDim a(n-1)).
  static Variant array1(size_t n);
  static Variant array2(size_t n0, size_t n1);
  static Variant arrayOf(std::vector<Variant> items);

  VType type() const;
  // The type name the language's TypeName would give ("String", "Long", ...).
  std::string typeName() const;

  bool isEmpty() const { return v_.index() == 0; }
  bool isNull() const { return v_.index() == 1; }
  bool isString() const { return type() == VType::String; }
  bool isObject() const { return type() == VType::Object; }
  bool isArray() const { return type() == VType::Array; }
  bool isNumeric() const;  // a number type (not numeric text)
  bool isDate() const { return type() == VType::Date; }
  bool isBool() const { return type() == VType::Boolean; }

  // Conversions with the language's rules. An Object converts through its
  // default member. Null raises 94 everywhere except text(), which reads it as "".
  std::string str() const;              // CStr; Empty -> "", Null raises
  std::string text() const;             // like `"" & v`: Null and Empty -> ""
  double dbl() const;                   // CDbl
  float sng() const;                    // CSng
  int32_t lng() const;                  // CLng (banker's rounding, overflow raises)
  int16_t integer() const;              // CInt
  bool boolean() const;                 // CBool ("true"/"false" text too)
  DateValue dateValue() const;          // CDate (overflow outside the date range)
  long long int64() const;              // whole-number value for sizes/counters
  ObjectRef obj() const;                // raises 424 when not an object
  ArrayRef arr() const;                 // raises 13 when not an array

  // Shortcuts for common tests written in page code.
  bool truthy() const;   // `If v Then` (Empty/Null -> false; text must convert)
  explicit operator bool() const = delete;

  // When this holds an object with a default member, its value; else itself.
  Variant value() const;

  // Raw access for implementers of the host.
  const std::string* stringPtr() const { return std::get_if<std::string>(&v_); }
  template <class T> const T* get_if() const { return std::get_if<T>(&v_); }

 private:
  std::variant<std::monostate, NullTag, bool, int16_t, int32_t, float, double, DateValue,
               std::string, ObjectRef, ArrayRef>
      v_;
};

// Language operators. Each follows the language's promotion and Null rules.
Variant concat(const Variant& a, const Variant& b);   // a & b
Variant add(const Variant& a, const Variant& b);      // a + b (text + text joins)
Variant sub(const Variant& a, const Variant& b);
Variant mul(const Variant& a, const Variant& b);
Variant divide(const Variant& a, const Variant& b);   // a / b
Variant intDivide(const Variant& a, const Variant& b);  // a \ b
Variant mod(const Variant& a, const Variant& b);
Variant negate(const Variant& a);

// Comparison as `a = b`, `a < b` ... would evaluate it. Null on either side
// gives Null (which is not true). `textCompare` folds letter case.
// Result: -1, 0, 1, or 2 when the comparison is Null.
int compare(const Variant& a, const Variant& b, bool textCompare = false);
bool equals(const Variant& a, const Variant& b, bool textCompare = false);  // a = b, Null -> false

// Number and date text as CStr prints them.
std::string formatNumber(double d);  // up to 15 significant digits, "3" not "3.0"
std::string formatSingle(float f);   // up to 7 significant digits
std::string generalDate(double serial);

// Numeric text as the language parses it (leading/trailing spaces, sign,
// decimal point, exponent, "&H" hex and "&O" octal). Returns false when the
// text is not a number.
bool parseNumber(std::string_view s, double& out);

}  // namespace qw
