/*
 * Exposes a shared NamedValues store to late-bound callers, with the default member and Item both
 * going to Get and Put. Each method passes straight to the store, so a change made here is seen by
 * whoever else holds it.
 */
#include "host/page/ValuesCollection.h"

namespace qw {

const MemberTable& ValuesCollection::members() const {
  using M = Members<ValuesCollection>;
  static const MemberTable t{
      M::get("", &ValuesCollection::Get, 1, AllByVal),
      M::put("", &ValuesCollection::Put, 2, AllByVal),
      M::get("Item", &ValuesCollection::Get, 1, AllByVal),
      M::put("Item", &ValuesCollection::Put, 2, AllByVal),
      M::get("Count", &ValuesCollection::Count),
      M::get("Key", &ValuesCollection::Key, 1, AllByVal),
      M::method("Remove", &ValuesCollection::Remove, 1, AllByVal),
      M::method("RemoveAll", &ValuesCollection::RemoveAll, 0),
  };
  return t;
}

Variant ValuesCollection::Get(Args a) {
  if (a[0].isNumeric()) return values_->at(static_cast<size_t>(a[0].lng()));
  return values_->get(a[0].str());
}

// The key is taken as text even when numeric, unlike in Get, which reads a number as a position.
Variant ValuesCollection::Put(Args a) {
  values_->set(a[0].str(), a[1]);
  return {};
}

Variant ValuesCollection::Count(Args) { return Variant(static_cast<long>(values_->size())); }

Variant ValuesCollection::Key(Args a) {
  long n = a[0].lng();
  // Tested before the cast, because a negative n would become a huge size_t.
  if (n < 1 || static_cast<size_t>(n) > values_->size()) return {};
  return values_->keyAt(static_cast<size_t>(n));
}

Variant ValuesCollection::Remove(Args a) {
  if (a[0].isNumeric()) {
    values_->remove(values_->keyAt(static_cast<size_t>(a[0].lng())));
  } else {
    values_->remove(a[0].str());
  }
  return {};
}

Variant ValuesCollection::RemoveAll(Args) {
  values_->clear();
  return {};
}

}  // namespace qw
