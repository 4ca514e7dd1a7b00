// PgConnection: a physical connection to a PostgreSQL server through libpq.
//
// Statements keep the "?" placeholders of the common SQL subset; they are
// numbered ($1, $2, ...) once and prepared under a generated name, cached per
// connection by their original text. Parameters travel as text and results
// come back as text, read by the column's type (int2 -> Integer, int4/int8 ->
// Long, float/numeric -> Double, bool -> Boolean, date/time types -> Date,
// everything else -> String). The client encoding is UTF-8. A column name
// the server folded to lower case gets back the case the query wrote it in.
#pragma once

#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "host/db/ConnectionString.h"
#include "host/db/Driver.h"

namespace qw::db {

class PgConnection : public PhysicalConnection {
 public:
  explicit PgConnection(const ConnectionString& cs);
  ~PgConnection() override;

  Engine engine() const override { return Engine::PostgreSQL; }
  ResultSet run(const std::string& sql, std::span<const Variant> params) override;
  void runScript(const std::string& sql) override;
  const std::vector<TableColumn>& tableColumns(const std::string& table) override;
  bool tableExists(const std::string& table) override;
  bool inTransaction() override;
  bool usable() override { return PQstatus(conn_) == CONNECTION_OK; }
  const char* beginStatement() const override { return "BEGIN"; }
  bool sendAhead(const std::string& sql) override;
  void dropAhead() override;

 private:
  struct Cached {
    std::string name;
    std::shared_ptr<const Columns> columns;
  };
  const Cached& prepare(const std::string& sql);
  PGresult* execute(const Cached& c, std::span<const Variant> params);
  std::shared_ptr<const Columns> describe(PGresult* res, const std::string& sql);
  [[noreturn]] void fail(const std::string& sql, PGresult* res);
  // Waits for the answer of a statement sent ahead, if one is coming, and
  // keeps it for takeAhead().
  void settleAhead();
  // The answer sent ahead when `sql` is its statement (the caller owns
  // it); any other answer is dropped first.
  PGresult* takeAhead(const std::string& sql, std::span<const Variant> params);

  PGconn* conn_ = nullptr;
  unsigned long nextName_ = 0;
  std::unordered_map<std::string, Cached> cache_;
  std::unordered_map<std::string, std::vector<TableColumn>> tables_;
  // A statement sent ahead (sendAhead): its text, this process's write
  // count when it was sent, whether its answer is still to be read, and the
  // answer once read.
  std::string aheadSql_;
  unsigned long long aheadWrites_ = 0;
  bool aheadPending_ = false;
  PGresult* aheadResult_ = nullptr;
};

}  // namespace qw::db
