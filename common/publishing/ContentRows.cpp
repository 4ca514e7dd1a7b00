#include "common/publishing/ContentRows.h"

#include <optional>

#include "common/services/SiteCache.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/StampedCache.h"

namespace qw::common::publishing {

namespace {

// The rows of a selection below `afterId`, highest ID first: (*rows)[next]
// onwards, shared with the entries of the steps before; `complete` when no
// row follows the last of them. `bytes` is the size of all the rows.
struct RowsAhead {
  long long afterId = 0;
  std::shared_ptr<const db::Columns> columns;
  size_t idColumn = 0;
  std::shared_ptr<const std::vector<db::Row>> rows;
  size_t next = 0;
  bool complete = false;
  size_t bytes = 0;
};

size_t bytesOf(const std::vector<db::Row>& rows) {
  size_t n = 64;
  for (const auto& row : rows)
    for (const Variant& v : row) n += 32 + (v.isString() ? v.text().size() : 0);
  return n;
}

std::string keyOf(std::string_view table, const std::string& selection, const std::vector<Variant>& params) {
  std::string key = "content-run\n" + std::string(table) + "\n" + selection;
  for (const Variant& v : params) {
    key += '\n';
    key += std::to_string(static_cast<int>(v.type()));
    key += ':';
    key += v.text();
  }
  return key;
}

std::shared_ptr<db::Recordset> recordsetOf(std::shared_ptr<const db::Columns> columns, std::vector<db::Row> rows) {
  auto rs = std::make_shared<db::Recordset>();
  db::ResultSet result;
  result.columns = std::move(columns);
  result.rows = std::move(rows);
  rs->adopt(std::move(result), nullptr);
  return rs;
}

// The recordset of the first row `ahead` holds (there is one); what follows
// it is kept for the next step unless nothing is left to tell.
std::shared_ptr<db::Recordset> takeFirst(db::StampedCache& cache, const std::string& key, uint64_t stamp,
                                         const RowsAhead& ahead) {
  const db::Row& first = (*ahead.rows)[ahead.next];
  auto rest = std::make_shared<RowsAhead>(ahead);
  rest->afterId = first.at(ahead.idColumn).int64();
  ++rest->next;
  if (rest->next < rest->rows->size() || rest->complete) cache.store(key, stamp, rest, rest->bytes);
  return recordsetOf(ahead.columns, {first});
}

}  // namespace

std::shared_ptr<db::Recordset> ContentRows::next(ScriptingContext& ctx, db::Connection& conn, std::string_view table,
                                                 const std::string& selection, const std::vector<Variant>& params,
                                                 long long lastId) {
  std::optional<uint64_t> stamp;
  std::string key;
  auto& cache = db::StampedCache::instance();
  if (db::StampedCache::cacheable(conn)) {
    const db::ChangeStamps& stamps = sitecache::stamps(ctx, conn);
    stamp = stamps.of({table});
    if (stamp) key = stamps.database() + '\n' + keyOf(table, selection, params);
  }
  if (stamp && lastId >= 0)
    if (auto hit = std::static_pointer_cast<const RowsAhead>(cache.find(key, *stamp)); hit && hit->afterId == lastId) {
      if (hit->next == hit->rows->size()) return recordsetOf(hit->columns, {});  // complete: the run ends here
      return takeFirst(cache, key, *stamp, *hit);
    }

  std::vector<Variant> bound = params;
  std::string sql = "SELECT *" + selection;
  if (lastId >= 0) {
    sql += " AND ID < ?";
    bound.emplace_back(lastId);
  }
  const long long limit = stamp ? 1 + kAhead : 1;
  auto rs = conn.query(sql + " ORDER BY ID DESC LIMIT " + std::to_string(limit), bound);
  if (!stamp || rs->eof()) return rs;

  // Every column of the rows read, for the steps that follow.
  auto columns = std::make_shared<db::Columns>();
  for (size_t i = 0; i < rs->fieldCount(); ++i) columns->push_back(rs->column(i));
  const size_t idColumn = rs->requireField("ID");
  std::vector<db::Row> rows;
  for (; !rs->eof(); rs->moveNext()) {
    db::Row row;
    for (size_t i = 0; i < columns->size(); ++i) row.push_back(rs->field(i));
    rows.push_back(std::move(row));
  }
  RowsAhead read;
  read.afterId = lastId;
  read.columns = std::move(columns);
  read.idColumn = idColumn;
  read.complete = static_cast<long long>(rows.size()) < limit;
  read.bytes = bytesOf(rows);
  read.rows = std::make_shared<const std::vector<db::Row>>(std::move(rows));
  return takeFirst(cache, key, *stamp, read);
}

}  // namespace qw::common::publishing
