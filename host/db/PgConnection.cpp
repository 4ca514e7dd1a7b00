/*
 * Runs SQL on one PostgreSQL connection and turns libpq's text answers into typed rows. run() is
 * the centre: it takes an answer sent ahead if that still fits, otherwise executes the prepared
 * statement, then decodes the values by the column kinds describe() worked out. libpq carries one
 * exchange at a time, so an answer sent ahead has to be settled or dropped before another command
 * goes out; prepare() and execute() rely on their callers for that.
 */
#include "host/db/PgConnection.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/core/DateParse.h"
#include "host/core/Error.h"
#include "host/db/SqlText.h"
#include "host/db/StampedCache.h"

namespace qw::db {

namespace {

constexpr size_t kMaxCachedStatements = 512;

// Type identifiers of the built-in types (fixed in the server's catalog).
enum : Oid {
  kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
  kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700,
  kVarchar = 1043, kBpchar = 1042,
};

ColumnKind kindOf(Oid type) {
  switch (type) {
    case kBool: return ColumnKind::Boolean;
    case kInt2: return ColumnKind::Integer;
    case kInt4:
    case kInt8:
    case kOid: return ColumnKind::Long;
    case kFloat4:
    case kFloat8:
    case kNumeric: return ColumnKind::Double;
    case kDate:
    case kTime:
    case kTimestamp:
    case kTimestampTz: return ColumnKind::Date;
    default: return ColumnKind::Text;
  }
}

// The numeric branches ignore len and parse up to the zero byte libpq puts after a value. Text
// that neither date parse accepts is returned as text instead of failing the row.
Variant readText(const char* p, int len, ColumnKind kind) {
  std::string_view text(p, static_cast<size_t>(len));
  switch (kind) {
    case ColumnKind::Boolean: return Variant(text == "t");
    case ColumnKind::Integer: return Variant(static_cast<int16_t>(std::atoi(p)));
    case ColumnKind::Long: return Variant(std::strtoll(p, nullptr, 10));
    case ColumnKind::Double: return Variant(std::strtod(p, nullptr));
    case ColumnKind::Date: {
      double serial;
      if (parseStoredDate(text, serial)) return Variant::date(serial);
      // A time alone ("HH:MM:SS") is a date serial's fraction.
      if (parseDateText(text.substr(0, 8), serial)) return Variant::date(serial);
      return Variant(text);
    }
    default: return Variant(text);
  }
}

}  // namespace

PgConnection::PgConnection(const ConnectionString& cs) {
  conn_ = PQconnectdb(cs.pgConninfo().c_str());
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    std::string msg = conn_ ? PQerrorMessage(conn_) : "out of memory";
    // The handle is freed here because the destructor does not run when a constructor throws. msg
    // is already a copy, since the original text belongs to conn_.
    PQfinish(conn_);
    conn_ = nullptr;
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    raise(dberr::Provider, "cannot connect to the PostgreSQL server: " + cs.scrub(msg), "Connection");
  }
  PQsetClientEncoding(conn_, "UTF8");
  // Notices (e.g. "extension already exists") are not errors; keep them off stderr.
  PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
  PQclear(aheadResult_);
  PQfinish(conn_);
}

// False means nothing was sent. prepare() waits for the server when the statement is new here, and
// can raise; only the execution is left running.
bool PgConnection::sendAhead(const std::string& sql) {
  dropAhead();
  if (inTransaction()) return false;
  const Cached& c = prepare(sql);
  if (!PQsendQueryPrepared(conn_, c.name.c_str(), 0, nullptr, nullptr, nullptr, 0)) return false;
  aheadSql_ = sql;
  aheadWrites_ = writesRun();
  aheadPending_ = true;
  return true;
}

void PgConnection::settleAhead() {
  if (!aheadPending_) return;
  aheadPending_ = false;
  // One statement gives one answer; the null after it ends the exchange.
  aheadResult_ = PQgetResult(conn_);
  while (PGresult* more = PQgetResult(conn_)) PQclear(more);
}

void PgConnection::dropAhead() {
  settleAhead();
  PQclear(aheadResult_);
  aheadResult_ = nullptr;
  aheadSql_.clear();
}

// A null return tells run() to execute the statement itself. Statements go ahead without
// parameters, so only a call without them can match. The swap takes the answer out before
// dropAhead() would clear it.
PGresult* PgConnection::takeAhead(const std::string& sql, std::span<const Variant> params) {
  settleAhead();
  PGresult* res = nullptr;
  // A write this process ran since the sending (this request's own, over
  // another connection, among them) may have come after the answer.
  if (aheadResult_ && params.empty() && sql == aheadSql_ && writesRun() == aheadWrites_)
    std::swap(res, aheadResult_);
  dropAhead();
  return res;
}

bool PgConnection::inTransaction() {
  // A statement still in flight would show as PQTRANS_ACTIVE and pass for an open transaction, so
  // its answer is read first.
  settleAhead();
  PGTransactionStatusType s = PQtransactionStatus(conn_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgConnection::fail(const std::string& sql, PGresult* res) {
  std::string msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
  if (msg.empty()) msg = PQerrorMessage(conn_);
  PQclear(res);
  raiseStatementError(sql, msg);
}

// The reference points into cache_ and holds until its entry is erased or the cache is cleared;
// adding entries does not move it. A statement that fails to prepare is not cached.
const PgConnection::Cached& PgConnection::prepare(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;
  if (cache_.size() >= kMaxCachedStatements) {
    PQclear(PQexec(conn_, "DEALLOCATE ALL"));
    cache_.clear();
  }
  std::string name = "qw" + std::to_string(++nextName_);
  std::string numbered = numberPlaceholders(sql);
  PGresult* res = PQprepare(conn_, name.c_str(), numbered.c_str(), 0, nullptr);
  if (PQresultStatus(res) != PGRES_COMMAND_OK) fail(sql, res);
  PQclear(res);
  return cache_.emplace(sql, Cached{name, nullptr}).first->second;
}

PGresult* PgConnection::execute(const Cached& c, std::span<const Variant> params) {
  // values points into texts, which gets its full size first so that no string moves later. A null
  // pointer sends SQL NULL.
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size());
  for (size_t i = 0; i < params.size(); ++i)
    values[i] = parameterText(params[i], texts[i]) ? texts[i].c_str() : nullptr;
  return PQexecPrepared(conn_, c.name.c_str(), static_cast<int>(params.size()), values.data(),
                        nullptr, nullptr, 0);
}

std::shared_ptr<const Columns> PgConnection::describe(PGresult* res, const std::string& sql) {
  int n = PQnfields(res);
  auto cols = std::make_shared<Columns>(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    ColumnInfo& c = (*cols)[static_cast<size_t>(i)];
    c.name = PQfname(res, i);
    if (c.name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos)
      c.name = spellingIn(sql, c.name);
    Oid type = PQftype(res, i);
    c.kind = kindOf(type);
    int mod = PQfmod(res, i);
    // For these two types the modifier is the declared length plus 4: varchar(50) reports 54 and
    // gives 50. Without a length it is -1 and definedSize is left alone.
    if ((type == kVarchar || type == kBpchar) && mod > 4) c.definedSize = mod - 4;
  }
  return cols;
}

ResultSet PgConnection::run(const std::string& sql, std::span<const Variant> params) {
  countStatement();
  PGresult* res = takeAhead(sql, params);
  const Cached* c = &prepare(sql);
  if (!res) res = execute(*c, params);
  ExecStatusType st = PQresultStatus(res);
  if (st == PGRES_FATAL_ERROR) {
    // A table changed under a cached plan: prepare again once.
    const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
    // The server reports 0A000 when a cached plan's result type has changed. Inside a transaction
    // the error has already aborted it, so a retry would fail too.
    if (state && std::strcmp(state, "0A000") == 0 && !inTransaction()) {
      PQclear(res);
      PQclear(PQexec(conn_, ("DEALLOCATE " + c->name).c_str()));
      cache_.erase(sql);
      c = &prepare(sql);
      res = execute(*c, params);
      st = PQresultStatus(res);
    }
  }
  if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) fail(sql, res);
  ResultSet out;
  const std::string_view tag = PQcmdStatus(res);
  for (std::string_view w : {"INSERT", "UPDATE", "DELETE", "TRUNCATE", "MERGE"})
    if (tag.substr(0, w.size()) == w) noteWrite();
  // The count at the end of the command tag: 3 for "UPDATE 3", 5 for "SELECT 5", and an empty
  // string for commands without one.
  const char* affected = PQcmdTuples(res);
  if (affected && *affected) out.affected = std::atoll(affected);
  if (st == PGRES_TUPLES_OK) {
    // The column list is shared with the result sets, which keep theirs alive when this entry
    // goes.
    Cached& mut = cache_[sql];
    if (!mut.columns || static_cast<int>(mut.columns->size()) != PQnfields(res))
      mut.columns = describe(res, sql);
    out.columns = mut.columns;
    int rows = PQntuples(res), cols = PQnfields(res);
    out.rows.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      Row row;
      row.reserve(static_cast<size_t>(cols));
      for (int f = 0; f < cols; ++f) {
        if (PQgetisnull(res, r, f)) row.emplace_back(Variant::Null);
        else row.push_back(readText(PQgetvalue(res, r, f), PQgetlength(res, r, f),
                                    (*out.columns)[static_cast<size_t>(f)].kind));
      }
      out.rows.push_back(std::move(row));
    }
  }
  PQclear(res);
  return out;
}

// PQexec takes several statements separated by semicolons and returns the last result. The script
// may change tables, so the remembered column lists are dropped; prepared statements stay and rely
// on the retry in run().
void PgConnection::runScript(const std::string& sql) {
  dropAhead();
  noteWrite();
  tables_.clear();
  PGresult* res = PQexec(conn_, sql.c_str());
  ExecStatusType st = PQresultStatus(res);
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) fail(sql, res);
  PQclear(res);
}

// to_regclass gives null for an unknown name instead of raising an error.
bool PgConnection::tableExists(const std::string& table) {
  ResultSet rs = run("SELECT to_regclass(?) IS NOT NULL", std::vector<Variant>{Variant(table)});
  return !rs.rows.empty() && rs.rows[0][0].boolean();
}

// Lists are cached by lower-case name until runScript() clears them, and the returned reference
// lasts as long. An unknown table gives an empty list, cached likewise.
const std::vector<TableColumn>& PgConnection::tableColumns(const std::string& table) {
  std::string key = table;
  for (char& ch : key)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  auto it = tables_.find(key);
  if (it != tables_.end()) return it->second;
  // Only a primary key of a single column is flagged: with a key over two columns indnatts is 2
  // and no column is marked.
  static const std::string kSql =
      "SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
      "EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = a.attrelid AND i.indisprimary "
      "AND i.indnatts = 1 AND a.attnum = i.indkey[0]) "
      "FROM pg_attribute a WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 "
      "AND NOT a.attisdropped ORDER BY a.attnum";
  std::vector<TableColumn> cols;
  ResultSet rs = run(kSql, std::vector<Variant>{Variant(table)});
  for (const Row& r : rs.rows) {
    TableColumn c;
    c.name = r[0].text();
    c.kind = kindFromDeclaredType(r[1].text(), &c.definedSize);
    c.primaryKey = r[2].boolean();
    cols.push_back(std::move(c));
  }
  return tables_.emplace(key, std::move(cols)).first->second;
}

}  // namespace qw::db
