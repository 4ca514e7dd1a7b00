#include "host/db/StampedCache.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Driver.h"
#include "host/db/Link.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"
#include "host/text/AsciiText.h"

namespace qw::db {

namespace {

std::atomic<unsigned long long> writeCount{0};

constexpr const char* kStampTable = "QW_ChangeStamp";
const std::string kReadStamps = "SELECT Area, Stamp FROM QW_ChangeStamp";

}  // namespace

void noteWrite() { writeCount.fetch_add(1, std::memory_order_relaxed); }
unsigned long long writesRun() { return writeCount.load(std::memory_order_relaxed); }

// --- ChangeStamps -------------------------------------------------------------

ChangeStamps ChangeStamps::read(Connection& conn) {
  ChangeStamps s;
  s.writesAtRead_ = writesRun();
  if (conn.inTransaction()) return s;
  try {
    // The catalog answer is kept by the connection (until a schema script).
    PhysicalConnection& link = conn.link()->get();
    if (link.tableColumns(kStampTable).empty()) return s;
    // Read straight from the driver: a request runs this first, every time.
    const ResultSet rows = link.run(kReadStamps, {});
    for (const Row& row : rows.rows) {
      std::string area = text::asciiLower(row.at(0).text());
      const uint64_t stamp = static_cast<uint64_t>(row.at(1).int64());
      if (area == "database") s.database_ = conn.connectionString() + '#' + std::to_string(stamp);
      else s.stamps_.emplace_back(std::move(area), stamp);
    }
  } catch (const qw::Error&) {
    return ChangeStamps{};
  }
  s.usable_ = !s.database_.empty();
  return s;
}

std::shared_ptr<Link> ChangeStamps::sendAhead(const std::string& connStr) {
  // An idle connection only: opening one here would make a request to a
  // database that cannot be reached try twice.
  std::unique_ptr<PhysicalConnection> phys = Pool::instance().acquireIdle(connStr);
  if (!phys) return nullptr;
  try {
    // The catalog answer is kept by the connection, so read() asks nothing
    // before the statement whose answer is on its way.
    if (!phys->tableColumns(kStampTable).empty() && phys->sendAhead(kReadStamps))
      return std::make_shared<Link>(connStr, std::move(phys));
  } catch (const qw::Error&) {
  }
  Pool::instance().release(connStr, std::move(phys));
  return nullptr;
}

std::optional<uint64_t> ChangeStamps::of(std::initializer_list<std::string_view> tables) const {
  if (!usable_) return std::nullopt;
  uint64_t sum = 0;
  for (std::string_view t : tables) {
    bool found = false;
    for (const auto& [area, stamp] : stamps_)
      if (text::equalsNoCase(area, t)) {
        sum += stamp;
        found = true;
        break;
      }
    if (!found) return std::nullopt;
  }
  return sum;
}

bool ChangeStamps::outdated() const { return writesRun() != writesAtRead_; }

// --- StampedCache -------------------------------------------------------------------

struct StampedCache::Table {
  struct Entry {
    std::string key;
    uint64_t stamp;
    std::shared_ptr<const void> value;
    size_t bytes;
  };
  mutable std::mutex mu;
  std::list<Entry> order;  // most recently used first
  // Keyed by the entry's own key (a list node never moves), so that a key
  // is held once.
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index;
  size_t bytes = 0;

  void erase(std::list<Entry>::iterator it) {
    bytes -= it->bytes;
    index.erase(std::string_view(it->key));
    order.erase(it);
  }
};

StampedCache& StampedCache::instance() {
  static StampedCache cache;
  return cache;
}

StampedCache::StampedCache(size_t budget) : budget_(budget), table_(std::make_unique<Table>()) {}
StampedCache::~StampedCache() = default;

StampedCache::Table& StampedCache::table() const { return *table_; }

std::shared_ptr<const void> StampedCache::find(const std::string& key, uint64_t stamp) {
  Table& t = table();
  std::lock_guard lock(t.mu);
  auto it = t.index.find(std::string_view(key));
  if (it == t.index.end()) return nullptr;
  if (it->second->stamp != stamp) {
    t.erase(it->second);  // built under an older stamp: never valid again
    return nullptr;
  }
  t.order.splice(t.order.begin(), t.order, it->second);
  return it->second->value;
}

void StampedCache::store(const std::string& key, uint64_t stamp, std::shared_ptr<const void> value, size_t bytes) {
  bytes += key.size() + 64;
  if (bytes > budget_ || !value) return;
  Table& t = table();
  std::lock_guard lock(t.mu);
  if (auto it = t.index.find(std::string_view(key)); it != t.index.end()) t.erase(it->second);
  t.order.push_front(Table::Entry{key, stamp, std::move(value), bytes});
  t.index.emplace(std::string_view(t.order.front().key), t.order.begin());
  t.bytes += bytes;
  while (t.bytes > budget_) t.erase(std::prev(t.order.end()));
}

void StampedCache::clear() {
  Table& t = table();
  std::lock_guard lock(t.mu);
  t.order.clear();
  t.index.clear();
  t.bytes = 0;
}

size_t StampedCache::bytes() const {
  Table& t = table();
  std::lock_guard lock(t.mu);
  return t.bytes;
}

size_t StampedCache::entries() const {
  Table& t = table();
  std::lock_guard lock(t.mu);
  return t.order.size();
}

bool StampedCache::cacheable(Connection& conn) { return conn.isOpen() && !conn.inTransaction(); }

}  // namespace qw::db
