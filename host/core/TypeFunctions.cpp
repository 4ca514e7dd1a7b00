/*
 * Answers questions about a value's type and an array's bounds without changing the value. The
 * inspections that look through objects pass their argument to resolved() first, which turns a
 * failed default-member read into the object itself. The bound functions check the array, then the
 * dimension, and raise on either.
 */
#include "host/core/TypeFunctions.h"

#include "host/core/DateParse.h"
#include "host/core/Error.h"

namespace qw {

namespace {

// The value behind an object's default member; the object itself when it has
// none (or is Nothing).
Variant resolved(const Variant& v) {
  if (!v.isObject()) return v;
  try {
    return v.value();
  } catch (const Error&) {
    return v;
  }
}

long dimension(const VArray& a, const Variant& d) {
  long k = (d.isObject() ? d.value() : d).lng();
  // Testing k < 1 first keeps a negative number from becoming a huge size_t. The result is
  // zero-based: dimension 1 gives 0.
  if (k < 1 || static_cast<size_t>(k) > a.dims()) raise(err::SubscriptOutOfRange, "Subscript out of range");
  return k - 1;
}

ConstArrayRef arrayArg(const Variant& a) {
  // arr() would unwrap an object; this test makes an object a mismatch even when its default value
  // is an array.
  if (!a.isArray()) raise(err::TypeMismatch, "Type mismatch");
  return a.arr();
}

}  // namespace

bool IsNumeric(const Variant& v0) {
  Variant v = resolved(v0);
  if (v.isEmpty() || v.isNumeric()) return true;
  double d;
  return v.isString() && parseNumber(*v.stringPtr(), d);
}

bool IsDate(const Variant& v0) {
  Variant v = resolved(v0);
  double d;
  return v.isDate() || (v.isString() && parseDateText(*v.stringPtr(), d));
}

bool IsNull(const Variant& v) { return resolved(v).isNull(); }
bool IsEmpty(const Variant& v) { return resolved(v).isEmpty(); }
bool IsArray(const Variant& v) { return v.isArray(); }
bool IsObject(const Variant& v) { return v.isObject(); }

Variant TypeName(const Variant& v) { return Variant(v.typeName()); }

Variant VarType(const Variant& v0) {
  Variant v = resolved(v0);
  if (v.isArray()) return Variant::integer(8192 + 12);
  return Variant::integer(static_cast<int16_t>(v.type()));
}

Variant UBound(const Variant& a, const Variant& d) {
  ConstArrayRef arr = arrayArg(a);
  // With lower bound 0 and no elements this gives 0 + 0 - 1 = -1.
  return Variant::lng(static_cast<int32_t>(arr->ubound(static_cast<size_t>(dimension(*arr, d)))));
}

Variant LBound(const Variant& a, const Variant& d) {
  ConstArrayRef arr = arrayArg(a);
  return Variant::lng(static_cast<int32_t>(arr->lbound(static_cast<size_t>(dimension(*arr, d)))));
}

}  // namespace qw
