// SqliteConnection: a physical connection to a SQLite 3 database file.
//
// Opened in WAL journal mode with a 5 s busy timeout and foreign keys on;
// a file that is not a database fails at open, not at the first query.
// Prepared statements are kept per connection (SQLITE_PREPARE_PERSISTENT),
// keyed by their SQL text, and reset after every use. Values are read by the
// column's declared type when it has one, else by the stored value's class.
#pragma once

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "host/db/Driver.h"

namespace qw::db {

class SqliteConnection : public PhysicalConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;

  Engine engine() const override { return Engine::SQLite; }
  ResultSet run(const std::string& sql, std::span<const Variant> params) override;
  void runScript(const std::string& sql) override;
  const std::vector<TableColumn>& tableColumns(const std::string& table) override;
  bool tableExists(const std::string& table) override;
  bool inTransaction() override { return sqlite3_get_autocommit(db_) == 0; }
  bool usable() override { return true; }
  const char* beginStatement() const override { return "BEGIN IMMEDIATE"; }

 private:
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    std::shared_ptr<const Columns> columns;
  };
  Cached& prepare(const std::string& sql);
  std::shared_ptr<const Columns> describe(sqlite3_stmt* stmt);
  void bind(sqlite3_stmt* stmt, const std::string& sql, std::span<const Variant> params);
  Variant read(sqlite3_stmt* stmt, int col, ColumnKind kind);
  void dropCache();

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Cached> cache_;
  std::unordered_map<std::string, std::vector<TableColumn>> tables_;
};

}  // namespace qw::db
