// The language's type inspection functions: IsNumeric, IsDate, IsNull,
// IsEmpty, IsArray, IsObject, TypeName, VarType, UBound and LBound.
//
// IsNumeric, IsDate, IsNull, IsEmpty and VarType look through an object to
// its default member (a record field reads as its value, as page code
// expects); an object without one counts as an object. IsObject, IsArray
// and TypeName look at the value as it is. None of them raises, except
// UBound/LBound: 13 for a value that is not an array, 9 for a dimension
// that it does not have.
#pragma once

#include "host/core/Variant.h"

namespace qw {

// True for numbers, Boolean, Empty and numeric text; false for dates.
bool IsNumeric(const Variant& v);
// True for a Date and for text that reads as one.
bool IsDate(const Variant& v);
bool IsNull(const Variant& v);
bool IsEmpty(const Variant& v);
bool IsArray(const Variant& v);
bool IsObject(const Variant& v);  // Nothing is an object too

Variant TypeName(const Variant& v);
// The type code: 0 Empty ... 11 Boolean; arrays 8204 (array of Variant).
Variant VarType(const Variant& v);

Variant UBound(const Variant& a, const Variant& dimension = 1);
Variant LBound(const Variant& a, const Variant& dimension = 1);

}  // namespace qw
