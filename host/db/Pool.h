// Pool: idle physical connections kept warm, keyed by connection string.
//
// acquire() hands out an idle connection for the string or opens a new one;
// release() takes it back. A connection left inside a transaction (a failed
// one included) is rolled back before it is kept; one whose server link is
// gone, or that cannot be rolled back, is closed instead. Thread-safe: the
// lock is held only to pick or return a connection, never while opening one.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/Driver.h"

namespace qw::db {

class Pool {
 public:
  static Pool& instance();

  std::unique_ptr<PhysicalConnection> acquire(const std::string& connStr);
  // An idle connection for the string, or null when none is: never opens one.
  std::unique_ptr<PhysicalConnection> acquireIdle(const std::string& connStr);
  void release(const std::string& connStr, std::unique_ptr<PhysicalConnection> conn);
  // Closes the idle connections of one string (all strings when empty).
  void drain(const std::string& connStr = "");
  size_t idleCount(const std::string& connStr);

 private:
  // Idle connections kept per string. Below the number of requests that
  // use the database at once, every release closes a connection that the
  // next request opens again (64 concurrent visitors of a hit counter spent
  // a third of their time opening SQLite connections with 32).
  static constexpr size_t kMaxIdlePerString = 64;
  std::mutex mu_;
  std::unordered_map<std::string, std::vector<std::unique_ptr<PhysicalConnection>>> idle_;
};

// Opens a new physical connection for a connection string (no pooling).
std::unique_ptr<PhysicalConnection> openPhysical(const std::string& connStr);

}  // namespace qw::db
