// NameMap: values keyed by field name, names compared without regard to
// ASCII case. A row copied out of a recordset is kept in one, so that
// "Tid" finds the column whichever way the engine spells it (SQLite keeps
// the spelling of the schema, PostgreSQL gives the columns of SELECT * in
// lower case). A key keeps the spelling it was first stored with.
//
//     db::RowTexts v = rs->rowTexts();
//     folderId = v["Tid"];
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw::db {

// Orders names as their ASCII lower-case forms; other bytes as they are.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

template <class Value>
using NameMap = std::map<std::string, Value, NameLess>;

// A row's values as read; and as text, Null as "".
using RowValues = NameMap<Variant>;
using RowTexts = NameMap<std::string>;

}  // namespace qw::db
