// Fields: the column collection of a recordset (rs.Fields). Count, and
// Item(name or position) -> Field; names match without regard to case.
// Default member: Item.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"

namespace qw::db {

class Recordset;

class Fields : public Dispatch {
 public:
  explicit Fields(std::shared_ptr<Recordset> rs) : rs_(std::move(rs)) {}

  const MemberTable& members() const override;
  std::string_view className() const override { return "Fields"; }

 private:
  Variant Count(Args);
  Variant Item(Args a);

  std::shared_ptr<Recordset> rs_;
};

}  // namespace qw::db
