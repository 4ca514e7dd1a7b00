// ContentRows: how a content run finds the row its step builds, the row
// with the highest ID below the one the step before built. Each step is a
// request of its own, so the rows that follow are read along with the
// current one (kAhead of them) and kept in the process cache under the
// change stamp of their table; the next step takes its row from there and
// saves its round trip to the database. A table without a stamp, a
// connection inside a transaction, or a step whose predecessor is not the
// one the kept rows follow reads its row from the database as before.
//
// Rules kept here:
// - What is kept is data, not the run's state: the rows of one selection
//   (its SQL text and bound values) below one ID, in ID order, valid while
//   the stamp of the table stays; any write to the table (by this server
//   or another) makes the next step read from the database again. The
//   article stamp covers every column a page shows (not the hit count nor
//   the published flag, which no builder shows).
// - One entry per selection: each step replaces it with the rows still
//   ahead, so a run keeps at most kAhead rows in memory, however long.
// - The selection is `FROM <table> WHERE ...` with bound values only.
//
// One request, one fiber; what next() returns belongs to the caller.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw {
class ScriptingContext;
}
namespace qw::db {
class Connection;
class Recordset;
}  // namespace qw::db

namespace qw::common::publishing {

class ContentRows {
 public:
  // The rows read along with the current one.
  static constexpr long long kAhead = 16;

  // The row of `selection` (" FROM QW_Article WHERE ...", values `params`)
  // with the highest ID below `lastId` (any ID when `lastId` < 0), all its
  // columns, as an open recordset on that row; eof() when there is none.
  // `table` is the selection's table, whose stamp the kept rows go by.
  static std::shared_ptr<db::Recordset> next(ScriptingContext& ctx, db::Connection& conn, std::string_view table,
                                             const std::string& selection, const std::vector<Variant>& params,
                                             long long lastId);
};

}  // namespace qw::common::publishing
