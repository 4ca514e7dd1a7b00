// Connection: the "ADODB.Connection" stand-in.
//
// Each Connection object takes its own physical connection from the pool
// when it opens and gives it back on Close or destruction, so opening one per
// component is cheap. Statements use "?" placeholders with bound values; no
// value from outside is ever spliced into SQL text. A failing statement
// raises an error that names the statement (never the parameter values);
// a connection that cannot open raises with the engine's message, never the
// password. Not thread-safe: one Connection serves one request.
//
// Late-bound members: Open(connStr), Close, Execute(sql, params...) (a
// Recordset for a statement that returns rows, else the rows affected),
// BeginTrans, CommitTrans, RollbackTrans, State (0 closed, 1 open),
// ConnectionString, CursorLocation, CommandTimeout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/com/Dispatch.h"
#include "host/db/Driver.h"
#include "host/db/Link.h"

namespace qw::db {

class Recordset;

class Connection : public Dispatch {
 public:
  Connection() = default;
  ~Connection() override;

  void open(const std::string& connStr);
  // Opens on `lease`, a link of `connStr` leased already, when it is open
  // and of that string (it then serves this Connection alone); else as
  // open(connStr).
  void open(const std::string& connStr, std::shared_ptr<Link> lease);
  void close();
  bool isOpen() const { return link_ && link_->open(); }
  Engine engine() const { return link()->get().engine(); }
  const std::string& connectionString() const { return connStr_; }

  // Rows affected by a statement that returns none.
  long long execute(const std::string& sql, const std::vector<Variant>& params = {});
  // A read-only, forward-only recordset of the statement's rows.
  std::shared_ptr<Recordset> query(const std::string& sql, const std::vector<Variant>& params = {});
  // Several statements without parameters, e.g. a schema file.
  void runScript(const std::string& sql);

  void beginTrans();
  void commitTrans();
  void rollbackTrans();
  bool inTransaction() const { return isOpen() && link_->get().inTransaction(); }

  // The lease shared with recordsets; raises 3704 when closed.
  const std::shared_ptr<Link>& link() const;

  const MemberTable& members() const override;
  std::string_view className() const override { return "Connection"; }

 private:
  Variant Open(Args a);
  Variant Close(Args);
  Variant Execute(Args a);
  Variant BeginTrans(Args);
  Variant CommitTrans(Args);
  Variant RollbackTrans(Args);
  Variant State(Args);
  Variant GetConnectionString(Args);
  Variant PutConnectionString(Args a);
  Variant GetCursorLocation(Args) { return Variant(cursorLocation_); }
  Variant PutCursorLocation(Args a);
  Variant GetCommandTimeout(Args) { return Variant(commandTimeout_); }
  Variant PutCommandTimeout(Args a);

  std::string connStr_;
  std::shared_ptr<Link> link_;
  int cursorLocation_ = 2;
  int commandTimeout_ = 30;
};

}  // namespace qw::db
