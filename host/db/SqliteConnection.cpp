/*
 * Runs SQL on one SQLite connection and turns values between Variant and SQLite's storage types.
 * run takes a statement from prepare's cache, binds the parameters, steps through every row into a
 * ResultSet and resets the statement for its next use. runScript goes round that cache to execute
 * text holding several statements, and forgets the table descriptions that tableColumns has
 * stored. Cached statements belong to this object and are finalized before the connection closes.
 */
#include "host/db/SqliteConnection.h"

#include "host/core/Error.h"
#include "host/db/StampedCache.h"

namespace qw::db {

namespace {

// On reaching this number the whole cache is emptied, not just its oldest entry.
constexpr size_t kMaxCachedStatements = 512;

std::string lowerName(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Double quotes around an identifier for the statements this driver writes.
std::string quoteIdent(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // A quote inside the name is doubled, so a"b is written "a""b" and cannot end the identifier
    // early.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use this
  // object at the same time.
  int rc = sqlite3_open_v2(path.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string failure;
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the message and still
    // has to be closed.
    failure = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  } else {
    sqlite3_busy_timeout(db_, 5000);
    char* msg = nullptr;
    // Reading the journal mode reads the file header: a file that is not a
    // database is refused here.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL;",
                      nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
      failure = msg ? msg : sqlite3_errstr(rc);
      sqlite3_free(msg);
    }
  }
  if (!failure.empty()) {
    // The destructor does not run when a constructor raises, so the handle is closed here.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    raise(dberr::Provider, "cannot open the database " + path + ": " + failure, "Connection");
  }
}

SqliteConnection::~SqliteConnection() {
  dropCache();
  sqlite3_close_v2(db_);
}

void SqliteConnection::dropCache() {
  for (auto& [sql, c] : cache_) sqlite3_finalize(c.stmt);
  cache_.clear();
}

std::shared_ptr<const Columns> SqliteConnection::describe(sqlite3_stmt* stmt) {
  int n = sqlite3_column_count(stmt);
  // No columns means the statement returns no rows, as with an INSERT; run then treats the width
  // as 0.
  if (n == 0) return nullptr;
  auto cols = std::make_shared<Columns>(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    ColumnInfo& c = (*cols)[static_cast<size_t>(i)];
    const char* name = sqlite3_column_name(stmt, i);
    c.name = name ? name : "";
    // SQLite gives a declared type only for a plain table column; for an expression it returns
    // null, passed on as "".
    const char* decl = sqlite3_column_decltype(stmt, i);
    c.kind = kindFromDeclaredType(decl ? decl : "", &c.definedSize);
  }
  return cols;
}

// The returned reference lasts only until the cache is dropped, which a later call for a new
// statement can do.
SqliteConnection::Cached& SqliteConnection::prepare(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) {
    // A schema change may re-prepare the statement with other columns.
    if (it->second.columns &&
        static_cast<int>(it->second.columns->size()) != sqlite3_column_count(it->second.stmt))
      it->second.columns = describe(it->second.stmt);
    return it->second;
  }
  if (cache_.size() >= kMaxCachedStatements) dropCache();
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                              SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
  if (rc != SQLITE_OK) raiseStatementError(sql, sqlite3_errmsg(db_));
  // Blank text or a lone comment prepares without error but gives no statement.
  if (!stmt) raiseStatementError(sql, "the statement is empty");
  while (tail && (*tail == ' ' || *tail == '\n' || *tail == '\t' || *tail == '\r' || *tail == ';'))
    ++tail;
  // SQLite compiles only the first statement, so leftover text would be silently ignored. The new
  // statement is not in the cache yet and must be finalized before raising.
  if (tail && *tail) {
    sqlite3_finalize(stmt);
    raiseStatementError(sql, "only one statement may be run at a time");
  }
  Cached c{stmt, describe(stmt)};
  return cache_.emplace(sql, std::move(c)).first->second;
}

void SqliteConnection::bind(sqlite3_stmt* stmt, const std::string& sql,
                            std::span<const Variant> params) {
  int expected = sqlite3_bind_parameter_count(stmt);
  // SQLite treats an unbound parameter as NULL, so a missing value would otherwise go unnoticed.
  if (expected != static_cast<int>(params.size()))
    raiseStatementError(sql, "the statement has " + std::to_string(expected) + " parameters, " +
                                 std::to_string(params.size()) + " given");
  // SQLite numbers parameters from 1, hence i + 1 in each bind.
  for (int i = 0; i < expected; ++i) {
    const Variant* pv = &params[static_cast<size_t>(i)];
    Variant unwrapped;
    if (pv->isObject()) {
      // An object is replaced by its value for this pass only; `unwrapped` is gone before the
      // statement runs.
      unwrapped = pv->value();
      pv = &unwrapped;
    }
    const Variant& v = *pv;
    int rc = SQLITE_OK;
    switch (v.type()) {
      case VType::Empty:
      case VType::Null: rc = sqlite3_bind_null(stmt, i + 1); break;
      case VType::Boolean: rc = sqlite3_bind_int(stmt, i + 1, v.boolean() ? 1 : 0); break;
      case VType::Integer:
      case VType::Long: rc = sqlite3_bind_int64(stmt, i + 1, v.lng()); break;
      case VType::Single:
      case VType::Double: rc = sqlite3_bind_double(stmt, i + 1, v.dbl()); break;
      case VType::String: {
        // The caller's parameters outlive the run of the statement: no copy
        // is needed unless the text came from an object's default value.
        const std::string& s = *v.stringPtr();
        rc = sqlite3_bind_text(stmt, i + 1, s.data(), static_cast<int>(s.size()),
                               pv == &unwrapped ? SQLITE_TRANSIENT : SQLITE_STATIC);
        break;
      }
      default: {
        std::string text;
        parameterText(v, text);
        // `text` ends with this block, so SQLite must take its own copy.
        rc = sqlite3_bind_text(stmt, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    if (rc != SQLITE_OK) raiseStatementError(sql, sqlite3_errmsg(db_));
  }
}

Variant SqliteConnection::read(sqlite3_stmt* stmt, int col, ColumnKind kind) {
  // SQLite stores a type with each value, so the stored type is tested first and the column's kind
  // only refines it.
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL: return Variant::Null;
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, col);
      if (kind == ColumnKind::Boolean) return Variant(v != 0);
      // 1200 in an Integer column becomes a 16-bit value; 40000 does not fit and is returned
      // through the wider type below.
      if (kind == ColumnKind::Integer && v >= -32768 && v <= 32767)
        return Variant(static_cast<int16_t>(v));
      if (kind == ColumnKind::Double) return Variant(static_cast<double>(v));
      return Variant(static_cast<long long>(v));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, col));
    default: {
      // The text is fetched before its byte count, because the fetch may convert the value and
      // change its length. Using the count keeps embedded zero bytes.
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      std::string_view text(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
      if (kind == ColumnKind::Date) {
        double serial;
        // Text that does not parse as a date is returned as it stands, so the stored value still
        // reaches the caller.
        if (parseStoredDate(text, serial)) return Variant::date(serial);
      }
      return Variant(text);
    }
  }
}

ResultSet SqliteConnection::run(const std::string& sql, std::span<const Variant> params) {
  countStatement();
  Cached& c = prepare(sql);
  sqlite3_stmt* stmt = c.stmt;
  ResultSet out;
  // The column list is shared, so the result keeps it even after the cache is dropped.
  out.columns = c.columns;
  // Its destructor also runs when binding or stepping raises. Without the reset the cached
  // statement could keep its lock; without the clearing it would hold pointers to the caller's
  // strings after they are gone.
  struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  } reset{stmt};
  bind(stmt, sql, params);
  size_t n = out.columns ? out.columns->size() : 0;
  for (;;) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) raiseStatementError(sql, sqlite3_errmsg(db_));
    Row row;
    row.reserve(n);
    for (size_t i = 0; i < n; ++i) row.push_back(read(stmt, static_cast<int>(i), (*out.columns)[i].kind));
    out.rows.push_back(std::move(row));
  }
  // After a SELECT, sqlite3_changes64 would still report an earlier write, so the count is taken
  // only from statements that can write.
  if (!sqlite3_stmt_readonly(stmt)) {
    out.affected = sqlite3_changes64(db_);
    noteWrite();
  }
  return out;
}

void SqliteConnection::runScript(const std::string& sql) {
  // tableColumns remembers missing tables as empty lists, so a table created by the script would
  // stay unseen without this. Clearing first also covers a script that fails halfway.
  tables_.clear();
  noteWrite();
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    // The message is copied before it is freed, since raising leaves the function.
    std::string m = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    raiseStatementError(sql, m);
  }
}

bool SqliteConnection::tableExists(const std::string& table) {
  return !tableColumns(table).empty();
}

// The reference points into `tables_` and must not be kept across runScript, which clears it.
const std::vector<TableColumn>& SqliteConnection::tableColumns(const std::string& table) {
  std::string key = lowerName(table);
  auto it = tables_.find(key);
  if (it != tables_.end()) return it->second;
  std::vector<TableColumn> cols;
  ResultSet rs = run("PRAGMA table_info(" + quoteIdent(table) + ")", {});
  int pkCount = 0;
  for (const Row& r : rs.rows) {
    TableColumn c;
    c.name = r[1].text();
    c.kind = kindFromDeclaredType(r[2].text(), &c.definedSize);
    // Field 5 is the column's place in the primary key counted from 1, or 0 when it is not part of
    // it.
    c.primaryKey = r[5].lng() > 0;
    pkCount += c.primaryKey;
    cols.push_back(std::move(c));
  }
  // A composite key cannot name one row by itself; the row id does then.
  if (pkCount > 1)
    for (TableColumn& c : cols) c.primaryKey = false;
  return tables_.emplace(key, std::move(cols)).first->second;
}

}  // namespace qw::db
