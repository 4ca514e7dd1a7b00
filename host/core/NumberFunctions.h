// The language's arithmetic functions: Int, Fix, Round, Abs, Sgn and
// FormatNumber.
//
// Int, Fix, Round and Abs give Null for Null and keep the number's type
// (Integer stays Integer, a Date stays a Date, numeric text becomes
// Double), widening only when the result no longer fits (Abs of the
// smallest Integer is a Long). Round rounds half to even, as the language
// does; FormatNumber rounds half away from zero, as the language's
// formatting does. Sgn and FormatNumber raise 94 for Null.
#pragma once

#include "host/core/Variant.h"

namespace qw {

// Tristate arguments of the Format functions.
enum Tristate : int { vbUseDefault = -2, vbTrue = -1, vbFalse = 0 };

Variant Int(const Variant& v);  // towards minus infinity: Int(-2.5) = -3
Variant Fix(const Variant& v);  // towards zero: Fix(-2.5) = -2
// Half to even at `digits` decimals (0..15): Round(2.5) = 2, Round(3.5) = 4.
Variant Round(const Variant& v, const Variant& digits = 0);
Variant Abs(const Variant& v);
Variant Sgn(const Variant& v);  // Integer -1, 0 or 1

// `digits` decimals (-1: two), a leading zero before the point for values
// below one, negative values in parentheses, and the integer part grouped
// by "," in threes. The three flags take vbTrue/vbFalse/vbUseDefault; the
// defaults are leading zero on, parentheses off, grouping on.
Variant FormatNumber(const Variant& v, const Variant& digits = -1,
                     const Variant& leadingDigit = vbUseDefault,
                     const Variant& parensForNegative = vbUseDefault,
                     const Variant& groupDigits = vbUseDefault);

// The decimal text of `d` rounded half away from zero to `digits` decimals
// ("-1234.50"), reading `d` at 15 significant digits first so that 2.675
// rounds as written. Shared by the Format functions.
std::string decimalText(double d, int digits);

}  // namespace qw
