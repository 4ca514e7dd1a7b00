#include "host/page/FieldCollection.h"

namespace qw {

const MemberTable& FieldCollection::members() const {
  using M = Members<FieldCollection>;
  static const MemberTable t{
      M::get("", &FieldCollection::Default, -1, AllByVal),
      M::get("Item", &FieldCollection::Item, 1, AllByVal),
      M::get("Count", &FieldCollection::Count),
      M::get("Key", &FieldCollection::Key, 1, AllByVal),
  };
  return t;
}

Variant FieldCollection::item(const Variant& key) const {
  if (key.isNumeric()) {
    auto keys = fields_->keys();
    long n = key.lng();
    if (n < 1 || n > static_cast<long>(keys.size())) return {};
    return fields_->get(keys[n - 1]);
  }
  return fields_->get(key.str());
}

Variant FieldCollection::Default(Args a) {
  if (a.size() == 0) return raw_;
  if (a.size() > 1) raise(err::WrongArgumentCount, "Wrong number of arguments");
  return item(a[0]);
}

Variant FieldCollection::Item(Args a) { return item(a[0]); }

Variant FieldCollection::Count(Args) { return Variant(static_cast<long>(fields_->keys().size())); }

Variant FieldCollection::Key(Args a) {
  auto keys = fields_->keys();
  long n = a[0].lng();
  if (n < 1 || n > static_cast<long>(keys.size())) return {};
  return keys[n - 1];
}

}  // namespace qw
