// The engine-neutral face of one physical database connection, and the
// value rules shared by both engines.
//
// A PhysicalConnection belongs to one user at a time (the pool hands it out
// and takes it back); it is not thread-safe. Every statement runs to the end
// and its rows are read whole into a ResultSet, so a cached prepared
// statement is always reset before the next use. Values cross as Variants:
// NULL is Null, text stays text ("" is not Null), integer columns give Long
// (Integer for small-int columns), floating columns Double, date/time
// columns Date, boolean columns Boolean. A Variant bound as a parameter
// keeps its meaning: Empty and Null bind NULL, True binds 1, a Date binds
// the text "YYYY-MM-DD HH:MM:SS".
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Variant.h"

namespace qw::db {

enum class Engine { SQLite, PostgreSQL };

// What a column holds, as far as conversions are concerned.
enum class ColumnKind : uint8_t { Unknown, Integer, Long, Double, Text, Date, Boolean };

struct ColumnInfo {
  std::string name;
  ColumnKind kind = ColumnKind::Unknown;
  long definedSize = 0;  // declared text length, or 0 when unbounded/unknown; 4 or 8 (bytes) for a Long
};
using Columns = std::vector<ColumnInfo>;
using Row = std::vector<Variant>;

struct ResultSet {
  std::shared_ptr<const Columns> columns;  // null when the statement returns no rows
  std::vector<Row> rows;
  long long affected = 0;  // rows changed by an INSERT/UPDATE/DELETE
};

struct TableColumn {
  std::string name;  // as the catalog spells it
  ColumnKind kind = ColumnKind::Unknown;
  long definedSize = 0;
  bool primaryKey = false;
};

class PhysicalConnection {
 public:
  virtual ~PhysicalConnection() = default;
  virtual Engine engine() const = 0;
  // One statement with "?" placeholders; rows are read whole.
  virtual ResultSet run(const std::string& sql, std::span<const Variant> params) = 0;
  // Several statements without parameters (schema scripts); nothing cached.
  virtual void runScript(const std::string& sql) = 0;
  // Columns of a table in declaration order; empty when there is no such
  // table. Cached until the next runScript.
  virtual const std::vector<TableColumn>& tableColumns(const std::string& table) = 0;
  virtual bool tableExists(const std::string& table) = 0;
  virtual bool inTransaction() = 0;
  // False when the link to the server is gone and the connection must not be reused.
  virtual bool usable() = 0;
  // The statement that opens a transaction on this engine.
  virtual const char* beginStatement() const = 0;

  // Sends `sql` (a statement without parameters, outside a transaction) and
  // returns at once, so that the server works on it while the caller does
  // something else. The next statement run takes its answer when it is the
  // same text and this process has run no write since the sending (such a
  // write may or may not be in the answer, so the statement runs afresh);
  // else the answer is dropped first. dropAhead() drops it too.
  // False when nothing was sent: an engine that runs statements in this
  // process gains nothing by it.
  virtual bool sendAhead(const std::string& sql) {
    (void)sql;
    return false;
  }
  // Drops the answer of a statement sent ahead and not taken (waiting for
  // it if it is still coming): what goes back to the pool carries none.
  virtual void dropAhead() {}
};

// Error numbers the data objects raise (the ones the original objects used).
namespace dberr {
constexpr long Provider = -2147467259;  // the engine refused: open or SQL failure
constexpr long ObjectClosed = 3704;
constexpr long NoCurrentRecord = 3021;
constexpr long NotFoundInCollection = 3265;
constexpr long NotSupported = 3251;
constexpr long NotAllowed = 3219;
constexpr long RowNotFound = -2147217864;  // the row to update or delete is gone
}  // namespace dberr

// Raises a Provider error that names the statement (its text, never the
// parameter values) and carries the engine's message.
[[noreturn]] void raiseStatementError(std::string_view sql, std::string_view engineMessage);

// Column kind from a declared SQL type ("INTEGER", "varchar(50)", "DATETIME",
// "citext", ...). `size` receives a declared text length when there is one,
// and the width in bytes (4 or 8) of a whole-number column of kind Long.
ColumnKind kindFromDeclaredType(std::string_view declared, long* size = nullptr);

// Reads "YYYY-MM-DD[ HH:MM:SS[.fff]][+zz]" (the form both engines store) into
// a date serial; falls back to the general date parser.
bool parseStoredDate(std::string_view text, double& serial);
// The stored form of a date serial: "YYYY-MM-DD HH:MM:SS".
std::string storedDateText(double serial);

// The value of a Variant parameter as text for an engine that takes text
// parameters; returns false for NULL.
bool parameterText(const Variant& v, std::string& out);

// Statements run by this process on either engine, counted once per
// statement a connection runs (a plan prepared again counts once); for the
// operator's report and the benchmarks. Thread-safe.
void countStatement();
unsigned long long statementsRun();

}  // namespace qw::db
