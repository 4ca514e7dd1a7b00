/*
 * Copies one row of a cached [column][row] array into an item, then converts cells only when
 * asked. number() and on() turn Null, empty and non-numeric cells into 0 or false, so callers need
 * no test of their own.
 */
#include "collect/engine/CollectItem.h"

#include <cmath>

#include "host/core/Error.h"
#include "host/core/TypeFunctions.h"
#include "host/crypto/SecretBox.h"

namespace qw::collect {

long CollectItem::rowCount(const Variant& rows) {
  if (!rows.isArray()) return 0;
  auto a = rows.arr();
  if (a->dims() != 2) return 0;
  return a->extent[1];
}

CollectItem CollectItem::fromRows(const Variant& rows, long row) {
  // Anything but a two-dimensional array counts 0 rows, so every `row` fails here before arr() is
  // called.
  if (row < 0 || row >= rowCount(rows)) raise(err::SubscriptOutOfRange, "Subscript out of range", "CollectItem");
  auto a = rows.arr();
  if (a->extent[0] < item::kColumns) raise(err::SubscriptOutOfRange, "Subscript out of range", "CollectItem");
  CollectItem it;
  it.values_.reserve(item::kColumns);
  // Offsets start from the array's own lower bounds, so `row` stays 0-based whatever those are.
  for (int c = 0; c < item::kColumns; ++c) it.values_.push_back(a->at(a->lower[0] + c, a->lower[1] + row));
  return it;
}

long CollectItem::number(item::Column c) const {
  const Variant& v = values_[c];
  if (v.isNull() || v.isEmpty() || !IsNumeric(v)) return 0;
  const double d = v.dbl();
  // Range test before rounding: 2.5 gives 3, -2.5 gives -3, 2147483648 gives 0.
  if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) return 0;
  return static_cast<long>(std::llround(d));
}

bool CollectItem::on(item::Column c) const {
  const Variant& v = values_[c];
  if (v.isNull() || v.isEmpty()) return false;
  if (v.isBool()) return v.boolean();
  return IsNumeric(v) && v.dbl() != 0;
}

std::string CollectItem::loginPassword() const {
  const std::string stored = text(item::LoginPass);
  // A password stored unsealed is passed on unchanged.
  if (!crypto::SecretBox::isSealed(stored)) return stored;
  std::string plain;
  return crypto::SecretBox::open(stored, plain) ? plain : std::string();
}

}  // namespace qw::collect
