/*
 * Runs SQL and transactions over a Link, which wraps a physical connection acquired from the pool
 * or is passed in by the caller. The typed methods reach the database through link(), which raises
 * when the object is closed. The late-bound members at the end unpack Variant arguments and mostly
 * forward to the typed methods; Execute runs the statement itself, because only the result tells
 * whether to return a count or a recordset.
 */
#include "host/db/Connection.h"

#include "host/core/Error.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"

namespace qw::db {

Connection::~Connection() { close(); }

void Connection::open(const std::string& connStr) { open(connStr, nullptr); }

void Connection::open(const std::string& connStr, std::shared_ptr<Link> lease) {
  if (isOpen())
    raise(dberr::NotAllowed, "Operation is not allowed when the object is open.", "Connection");
  connStr_ = connStr;
  // A lease offered by the caller is used only if it is still open and was made for exactly this
  // connection string; otherwise a new Link is built around a pooled connection.
  if (lease && lease->open() && lease->connectionString() == connStr) link_ = std::move(lease);
  else link_ = std::make_shared<Link>(connStr, Pool::instance().acquire(connStr));
}

void Connection::close() {
  // reset() alone would drop just this object's reference, and a recordset handed the same Link by
  // Execute may hold another, so the release is explicit. Without a link both steps are skipped,
  // which lets the destructor call this at any time.
  if (link_) link_->release();
  link_.reset();
}

const std::shared_ptr<Link>& Connection::link() const {
  if (!isOpen())
    raise(dberr::ObjectClosed, "Operation is not allowed when the object is closed.", "Connection");
  return link_;
}

long long Connection::execute(const std::string& sql, const std::vector<Variant>& params) {
  return link()->get().run(sql, params).affected;
}

std::shared_ptr<Recordset> Connection::query(const std::string& sql,
                                             const std::vector<Variant>& params) {
  auto rs = std::make_shared<Recordset>();
  rs->open(sql, *this, Recordset::ForwardOnly, Recordset::ReadOnly, params);
  return rs;
}

void Connection::runScript(const std::string& sql) { link()->get().runScript(sql); }

void Connection::beginTrans() {
  PhysicalConnection& c = link()->get();
  // The state is asked of the physical connection rather than kept in a flag here. A second begin
  // is refused, so transactions do not nest.
  if (c.inTransaction())
    raise(dberr::NotAllowed, "a transaction is already open on this connection", "Connection");
  c.run(c.beginStatement(), {});
}

void Connection::commitTrans() {
  PhysicalConnection& c = link()->get();
  if (!c.inTransaction()) raise(dberr::NotAllowed, "no transaction is open", "Connection");
  c.run("COMMIT", {});
}

void Connection::rollbackTrans() {
  PhysicalConnection& c = link()->get();
  if (!c.inTransaction()) raise(dberr::NotAllowed, "no transaction is open", "Connection");
  c.run("ROLLBACK", {});
}

// ---- late-bound members ------------------------------------------------------

const MemberTable& Connection::members() const {
  using M = Members<Connection>;
  // Built once and shared by all instances. Open and Execute are entered with -1 where the other
  // methods have 0, and check their argument counts themselves.
  static const MemberTable t{
      M::method("Open", &Connection::Open, -1, AllByVal),
      M::method("Close", &Connection::Close, 0),
      M::method("Execute", &Connection::Execute, -1, AllByVal),
      M::method("BeginTrans", &Connection::BeginTrans, 0),
      M::method("CommitTrans", &Connection::CommitTrans, 0),
      M::method("RollbackTrans", &Connection::RollbackTrans, 0),
      M::get("State", &Connection::State),
      M::get("ConnectionString", &Connection::GetConnectionString),
      M::put("ConnectionString", &Connection::PutConnectionString),
      M::get("CursorLocation", &Connection::GetCursorLocation),
      M::put("CursorLocation", &Connection::PutCursorLocation),
      M::get("CommandTimeout", &Connection::GetCommandTimeout),
      M::put("CommandTimeout", &Connection::PutCommandTimeout),
  };
  return t;
}

// An Empty first argument counts as left out. open() stores the string it is given and close()
// keeps it, so Open without arguments after a Close connects with the same string again.
Variant Connection::Open(Args a) {
  // Open(connStr[, user, password, options]); the string may also come from
  // the ConnectionString property.
  std::string cs = a.size() > 0 && !a[0].isEmpty() ? a[0].str() : connStr_;
  if (a.size() > 4) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Connection.Open'");
  open(cs);
  return {};
}

// Unlike the typed close(), which does nothing on a closed object, the late-bound form raises.
Variant Connection::Close(Args) {
  if (!isOpen())
    raise(dberr::ObjectClosed, "Operation is not allowed when the object is closed.", "Connection");
  close();
  return {};
}

Variant Connection::Execute(Args a) {
  if (a.size() < 1) raise(err::WrongArgumentCount, "Wrong number of arguments: 'Connection.Execute'");
  std::string sql = a[0].str();
  std::vector<Variant> params;
  params.reserve(a.size() - 1);
  // Everything after the SQL text becomes a parameter in order: Execute(sql, 5, "x") binds 5, then
  // "x".
  for (size_t i = 1; i < a.size(); ++i) params.push_back(a[i]);
  ResultSet result = link()->get().run(sql, params);
  // A result without columns has no rows to read, so the affected count is returned instead of a
  // recordset.
  if (!result.columns) return Variant(static_cast<long long>(result.affected));
  auto rs = std::make_shared<Recordset>();
  // The recordset receives the link along with the result, sharing it with this connection.
  rs->adopt(std::move(result), link_);
  return Variant(std::static_pointer_cast<Dispatch>(rs));
}

Variant Connection::BeginTrans(Args) {
  beginTrans();
  // ADO returns the nesting level here; as nesting is refused, it can only be 1.
  return Variant(1);
}
Variant Connection::CommitTrans(Args) {
  commitTrans();
  return {};
}
Variant Connection::RollbackTrans(Args) {
  rollbackTrans();
  return {};
}
Variant Connection::State(Args) { return Variant(isOpen() ? 1 : 0); }
Variant Connection::GetConnectionString(Args) { return Variant(connStr_); }
Variant Connection::PutConnectionString(Args a) {
  // Changing the string while open would make it disagree with the link in use.
  if (isOpen())
    raise(dberr::NotAllowed, "Operation is not allowed when the object is open.", "Connection");
  connStr_ = a[0].str();
  return {};
}
Variant Connection::PutCursorLocation(Args a) {
  cursorLocation_ = a[0].lng();
  return {};
}
Variant Connection::PutCommandTimeout(Args a) {
  commandTimeout_ = a[0].lng();
  return {};
}

}  // namespace qw::db
