// StampedCache: the process's cache of what requests read from the site
// database again and again (the configuration row, templates, stored
// labels, folders, accounts, article order), kept true by the database's
// change stamps.
//
// Change stamps: the table QW_ChangeStamp holds a row per covered table,
// bumped by the database's own triggers in the same transaction as every
// write to that table, whichever server or tool writes; its row "Database"
// is a random number telling this database from a copy. A request reads the
// stamps once (ChangeStamps::read, one statement), and again only after
// this process ran a write. An entry remembers the stamp it was built
// under; a lookup under another stamp misses, and the caller builds the
// entry again from the rows. So a change made through another server on
// the same database is seen at this server's next request.
//
// Rules kept:
// - A connection inside a transaction neither reads from the cache (it sees
//   its own uncommitted rows) nor fills it (they may roll back); with no
//   stamp table in the database caching is simply off.
// - Entries hold data, never a request's or a run's state: a value is
//   immutable once stored (shared_ptr<const T>) and may be read by many
//   requests at once.
// - Bounded: the entries' estimated sizes stay under a budget; the least
//   recently used go first.
// - Thread-safe: one mutex guards the table; values are built outside it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qw::db {

class Connection;
class Link;

// The stamps of one database as one request read them.
class ChangeStamps {
 public:
  ChangeStamps() = default;
  // Reads the stamps over `conn` (one statement). Unusable when the
  // database has no stamp table or `conn` is inside a transaction.
  static ChangeStamps read(Connection& conn);
  // A connection of `connStr` leased from the pool with read()'s statement
  // sent on it, for a request that reads the stamps first: the database
  // answers while the request is set up, and read() over a Connection
  // opened on this lease takes the answer. Null when the engine gains
  // nothing by it (it runs in this process), the database has no stamp
  // table, or the pool has no idle connection of `connStr` (none is opened
  // for it: the request's own open does, and says why when it cannot).
  // The lease goes back to the pool when its last holder lets go.
  static std::shared_ptr<Link> sendAhead(const std::string& connStr);

  bool usable() const { return usable_; }
  // The stamp of what is built from `tables` (any case); nullopt when
  // unusable or a table has no stamp. Stamps only grow, so their sum
  // changes whenever one of them does.
  std::optional<uint64_t> of(std::initializer_list<std::string_view> tables) const;
  // The database this was read from (its connection string and identity),
  // the first part of every key cached for it.
  const std::string& database() const { return database_; }
  // Whether this process ran a write since these were read.
  bool outdated() const;

 private:
  bool usable_ = false;
  std::string database_;
  std::vector<std::pair<std::string, uint64_t>> stamps_;  // lower-case table name, stamp
  unsigned long long writesAtRead_ = 0;
};

class StampedCache {
 public:
  static constexpr size_t kDefaultBudget = 64u << 20;  // bytes, estimated

  static StampedCache& instance();
  explicit StampedCache(size_t budget = kDefaultBudget);
  StampedCache(const StampedCache&) = delete;
  StampedCache& operator=(const StampedCache&) = delete;
  ~StampedCache();

  // The value stored under `key` and `stamp`, or null.
  std::shared_ptr<const void> find(const std::string& key, uint64_t stamp);
  // Stores `value` (about `bytes` large) under `key` and `stamp`,
  // replacing an older entry; a value larger than the budget is not kept.
  void store(const std::string& key, uint64_t stamp, std::shared_ptr<const void> value, size_t bytes);
  void clear();
  size_t bytes() const;
  // Whether what `conn` reads may be taken from or given to the cache: it
  // is open and not inside a transaction.
  static bool cacheable(Connection& conn);
  size_t entries() const;

  // The typed form: the value under `key` built from `tables` as `stamps`
  // see them; `build` (returning the value and its estimated size) runs on
  // a miss, and its result is stored. When `conn` is in a transaction or
  // the stamps are unusable, `build` runs and nothing is found or stored.
  template <class T>
  std::shared_ptr<const T> get(const ChangeStamps& stamps, Connection& conn, std::initializer_list<std::string_view> tables,
                               const std::string& key, const std::function<std::pair<std::shared_ptr<const T>, size_t>()>& build) {
    // A connection inside a transaction sees its own uncommitted rows: it
    // neither takes what the cache holds nor gives it what it reads.
    uint64_t stamp = 0;
    bool kept = false;
    if (cacheable(conn))
      if (const std::optional<uint64_t> s = stamps.of(tables)) {
        stamp = *s;
        kept = true;
      }
    const std::string fullKey = stamps.database() + '\n' + key;
    if (kept)
      if (auto hit = find(fullKey, stamp)) return std::static_pointer_cast<const T>(hit);
    auto [value, size] = build();
    if (kept) store(fullKey, stamp, value, size);
    return value;
  }

 private:
  struct Table;
  Table& table() const;

  size_t budget_;
  std::unique_ptr<Table> table_;
};

// Notes a write statement run by this process (the engines call it).
void noteWrite();
unsigned long long writesRun();

}  // namespace qw::db
