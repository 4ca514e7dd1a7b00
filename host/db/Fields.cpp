#include "host/db/Fields.h"

#include "host/db/Recordset.h"

namespace qw::db {

const MemberTable& Fields::members() const {
  using M = Members<Fields>;
  static const MemberTable t{
      M::get("", &Fields::Item, 1, AllByVal),
      M::get("Item", &Fields::Item, 1, AllByVal),
      M::get("Count", &Fields::Count),
  };
  return t;
}

Variant Fields::Count(Args) { return Variant(static_cast<long>(rs_->fieldCount())); }

Variant Fields::Item(Args a) {
  // The recordset's Fields(x) resolves names and positions the same way.
  return rs_->get("Fields", a[0]);
}

}  // namespace qw::db
