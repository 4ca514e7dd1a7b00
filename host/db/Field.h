// Field: one column of a recordset, as rs.Fields("Title") or rs.Fields(0)
// gives it. It follows the recordset's current row: Value reads (and, on an
// updatable recordset, assigns) the column of whatever row is current.
// Default member: Value.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"

namespace qw::db {

class Recordset;

class Field : public Dispatch {
 public:
  Field(std::shared_ptr<Recordset> rs, size_t index) : rs_(std::move(rs)), index_(index) {}

  const MemberTable& members() const override;
  std::string_view className() const override { return "Field"; }

  // The original platform's type codes.
  enum TypeCode { SmallInt = 2, Integer = 3, Double = 5, Date = 7, Boolean = 11, VarWChar = 202, LongVarWChar = 203 };
  long typeCode() const;
  long definedSize() const;

 private:
  Variant GetValue(Args);
  Variant PutValue(Args a);
  Variant Name(Args);
  Variant Type(Args) { return Variant(typeCode()); }
  Variant ActualSize(Args);
  Variant DefinedSize(Args) { return Variant(definedSize()); }
  Variant OriginalValue(Args);

  std::shared_ptr<Recordset> rs_;
  size_t index_;
};

}  // namespace qw::db
