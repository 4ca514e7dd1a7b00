/*
 * Opens connections for a connection string and keeps returned ones for reuse. acquire() tries the
 * idle list first and calls openPhysical() only when that yields nothing; release() resets a
 * connection and puts it back. Connections handed out belong to their caller and are not tracked
 * here, so drain() and idleCount() deal with idle ones alone.
 */
#include "host/db/Pool.h"

#include "host/core/Error.h"
#include "host/db/ConnectionString.h"
#include "host/db/PgConnection.h"
#include "host/db/SqliteConnection.h"

namespace qw::db {

std::unique_ptr<PhysicalConnection> openPhysical(const std::string& connStr) {
  ConnectionString cs = ConnectionString::parse(connStr);
  if (cs.engine() == Engine::SQLite) return std::make_unique<SqliteConnection>(cs.sqlitePath());
  return std::make_unique<PgConnection>(cs);
}

Pool& Pool::instance() {
  // Never destroyed: connections may still come back while the process exits.
  static Pool* pool = new Pool;
  return *pool;
}

std::unique_ptr<PhysicalConnection> Pool::acquire(const std::string& connStr) {
  if (std::unique_ptr<PhysicalConnection> c = acquireIdle(connStr)) return c;
  return openPhysical(connStr);
}

std::unique_ptr<PhysicalConnection> Pool::acquireIdle(const std::string& connStr) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = idle_.find(connStr);
  if (it == idle_.end() || it->second.empty()) return nullptr;
  // Takes the connection that was returned last.
  std::unique_ptr<PhysicalConnection> c = std::move(it->second.back());
  it->second.pop_back();
  return c;
}

void Pool::release(const std::string& connStr, std::unique_ptr<PhysicalConnection> conn) {
  if (!conn) return;
  try {
    conn->dropAhead();
    if (conn->inTransaction()) conn->runScript("ROLLBACK");
  } catch (const Error&) {
    return;  // cannot be made clean: close it
  }
  if (!conn->usable()) return;
  // Declared before the lock and so destroyed after it: a surplus connection closes with the mutex
  // free.
  std::unique_ptr<PhysicalConnection> surplus;
  std::lock_guard<std::mutex> lock(mu_);
  auto& list = idle_[connStr];
  if (list.size() >= kMaxIdlePerString) surplus = std::move(conn);
  else list.push_back(std::move(conn));
}

void Pool::drain(const std::string& connStr) {
  // Outlives the inner block, so the connections close after the mutex is released.
  std::unordered_map<std::string, std::vector<std::unique_ptr<PhysicalConnection>>> closing;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (connStr.empty()) {
      closing.swap(idle_);
    } else {
      auto it = idle_.find(connStr);
      if (it != idle_.end()) {
        closing[connStr] = std::move(it->second);
        idle_.erase(it);
      }
    }
  }
}

size_t Pool::idleCount(const std::string& connStr) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = idle_.find(connStr);
  return it == idle_.end() ? 0 : it->second.size();
}

}  // namespace qw::db
