// The language's conversion functions: CStr, CInt, CLng, CSng, CDbl, CBool,
// CDate, Hex, Oct and Val.
//
// The C* functions apply the Variant conversions (Variant.h owns the rules:
// banker's rounding, overflow 6, type mismatch 13, Null raises 94). Hex and
// Oct give Null for Null and write negative values in two's complement, 16
// bits for an Integer and 32 for anything else. Val reads the longest
// number at the start of the text after removing every blank, tab and line
// break ("12abc" is 12, " 1 2" is 12, "&H10" is 16) and never fails.
#pragma once

#include "host/core/Variant.h"

namespace qw {

Variant CStr(const Variant& v);
Variant CInt(const Variant& v);
Variant CLng(const Variant& v);
Variant CSng(const Variant& v);
Variant CDbl(const Variant& v);
Variant CBool(const Variant& v);
Variant CDate(const Variant& v);

Variant Hex(const Variant& v);
Variant Oct(const Variant& v);
Variant Val(const Variant& v);  // Double

}  // namespace qw
