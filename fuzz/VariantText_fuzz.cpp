// The Variant text conversions on any text: CStr/CInt/CLng/CSng/CDbl/CBool/
// CDate/Val/Hex/Oct and the operators that read text as numbers or dates.
// Each either gives a value that prints, or raises one of the errors the
// language defines (6 overflow, 11 division by zero, 13 type mismatch); a
// converted number or date reads back the same from its printed text.
// The input is two texts separated by the first NUL.
#include <cmath>
#include <functional>

#include "fuzz/FuzzTarget.h"
#include "host/core/ConversionFunctions.h"
#include "host/core/DateParse.h"
#include "host/core/Error.h"

using namespace qw;

namespace {

// Runs `f`; false when it raised an error the language allows here.
bool attempt(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const Error& e) {
    QW_FUZZ_CHECK(e.number() == err::Overflow || e.number() == err::TypeMismatch ||
                  e.number() == err::DivisionByZero);
    return false;
  }
}

void checkConversions(const Variant& v) {
  using Fn = Variant (*)(const Variant&);
  for (Fn f : {CStr, CInt, CLng, CSng, CDbl, CBool, CDate, Val, Hex, Oct})
    attempt([&] { f(v).str(); });
  attempt([&] { v.truthy(); });
  attempt([&] { v.int64(); });

  double d = 0;
  if (attempt([&] { d = v.dbl(); })) {
    QW_FUZZ_CHECK(std::isfinite(d));
    double back = CDbl(CStr(Variant(d))).dbl();
    QW_FUZZ_CHECK(std::fabs(back - d) <= 1e-14 * std::fabs(d));
  }
  int32_t l = 0;
  if (attempt([&] { l = v.lng(); })) QW_FUZZ_CHECK(CLng(CStr(Variant::lng(l))).lng() == l);
  int16_t i = 0;
  if (attempt([&] { i = v.integer(); })) QW_FUZZ_CHECK(CInt(CStr(Variant::integer(i))).integer() == i);
  Variant date;
  if (attempt([&] { date = CDate(v); })) {
    double s = date.dbl();
    QW_FUZZ_CHECK(isDateInRange(s));
    // Printed to the second, a date prints the same once read back.
    std::string text = date.str();
    QW_FUZZ_CHECK(CDate(Variant(text)).str() == text);
  }
  attempt([&] { QW_FUZZ_CHECK(std::isfinite(Val(v).dbl())); });
}

// `a` and `b` as the page would hold them: text, or converted to a number or a date.
std::vector<Variant> forms(const std::string& s) {
  std::vector<Variant> out{Variant(s)};
  attempt([&] { out.push_back(CDbl(Variant(s))); });
  attempt([&] { out.push_back(CDate(Variant(s))); });
  return out;
}

void checkOperators(const std::string& a, const std::string& b) {
  using Op = Variant (*)(const Variant&, const Variant&);
  for (const Variant& x : forms(a)) {
    attempt([&] { negate(x).str(); });
    for (const Variant& y : forms(b)) {
      for (Op op : {add, sub, mul, divide, intDivide, mod, concat}) attempt([&] { op(x, y).str(); });
      attempt([&] { compare(x, y, false); });
      attempt([&] { compare(x, y, true); });
    }
  }
}

}  // namespace

QW_FUZZ_TARGET(VariantText) {
  size_t nul = input.find('\0');
  std::string a(input.substr(0, nul));
  std::string b(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));
  checkConversions(Variant(a));
  if (nul != std::string_view::npos) checkOperators(a, b);
}
