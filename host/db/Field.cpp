/*
 * Answers the late-bound members of a recordset column. No value or type is cached: each answer is
 * asked of the recordset by column index. The type code comes first, the defined size is derived
 * from it, and the actual size falls back on the defined size for values that are neither Null nor
 * text.
 */
#include "host/db/Field.h"

#include "host/db/Recordset.h"

namespace qw::db {

namespace {
// The unbounded text size the original reported for a long text column.
constexpr long kLongTextSize = 536870910;
}  // namespace

const MemberTable& Field::members() const {
  using M = Members<Field>;
  // The empty name is the default member, so it shares its handlers with Value.
  static const MemberTable t{
      M::get("", &Field::GetValue),
      M::put("", &Field::PutValue, 1, AllByVal),
      M::get("Value", &Field::GetValue),
      M::put("Value", &Field::PutValue, 1, AllByVal),
      M::get("Name", &Field::Name),
      M::get("Type", &Field::Type),
      M::get("ActualSize", &Field::ActualSize),
      M::get("DefinedSize", &Field::DefinedSize),
      M::get("OriginalValue", &Field::OriginalValue),
      M::get("UnderlyingValue", &Field::OriginalValue),
  };
  return t;
}

long Field::typeCode() const {
  const ColumnInfo& c = rs_->column(index_);
  switch (c.kind) {
    case ColumnKind::Integer: return SmallInt;
    case ColumnKind::Long: return Integer;
    case ColumnKind::Double: return Double;
    case ColumnKind::Date: return Date;
    case ColumnKind::Boolean: return Boolean;
    case ColumnKind::Text: return c.definedSize > 0 ? VarWChar : LongVarWChar;
    // Without a current row there is no value to inspect, so the answer is VarWChar, as it is for
    // a Null. The reported type of such a column can therefore change from row to row.
    default: {
      // An expression column: its type is the type of what it holds.
      if (rs_->eof() || rs_->bof()) return VarWChar;
      switch (rs_->field(index_).type()) {
        case VType::Integer: return SmallInt;
        case VType::Long: return Integer;
        case VType::Double:
        case VType::Single: return Double;
        case VType::Date: return Date;
        case VType::Boolean: return Boolean;
        default: return VarWChar;
      }
    }
  }
}

long Field::definedSize() const {
  const ColumnInfo& c = rs_->column(index_);
  switch (typeCode()) {
    case SmallInt: return 2;
    case Integer: return 4;
    case Double:
    case Date: return 8;
    case Boolean: return 2;
    // A text column declared with length 50 reports 50; one without a length reports the long text
    // size.
    default: return c.definedSize > 0 ? c.definedSize : kLongTextSize;
  }
}

Variant Field::GetValue(Args) { return rs_->field(index_); }

Variant Field::PutValue(Args a) {
  rs_->setField(index_, a[0]);
  return {};
}

Variant Field::Name(Args) { return Variant(rs_->column(index_).name); }

Variant Field::ActualSize(Args) {
  const Variant& v = rs_->field(index_);
  if (v.isNull()) return Variant(0);
  if (v.isString()) {
    long n = 0;
    // UTF-8 continuation bytes have the bits 10xxxxxx and are not counted, so the result is in
    // characters: "añb" takes four bytes and gives 3.
    for (unsigned char c : *v.stringPtr()) n += (c & 0xC0) != 0x80;
    return Variant(n);
  }
  return Variant(definedSize());
}

Variant Field::OriginalValue(Args) { return rs_->originalValue(index_); }

}  // namespace qw::db
