#include "server/PrivateData.h"

#include "host/core/Error.h"
#include "host/db/ConnectionString.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

// Sets `p`'s mode to `want` when it exists and has another; true when changed.
bool setMode(const fs::path& p, fs::perms want) {
  std::error_code ec;
  fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) return false;
  if ((st.permissions() & fs::perms::mask) == want) return false;
  fs::permissions(p, want, fs::perm_options::replace);
  return true;
}

}  // namespace

int makeDataPrivate(const fs::path& dataDir, const std::vector<std::string>& connStrs) {
  int changed = setMode(dataDir, fs::perms::owner_all);
  for (const std::string& connStr : connStrs) {
    std::string file;
    try {
      db::ConnectionString cs = db::ConnectionString::parse(connStr);
      if (cs.engine() != db::Engine::SQLite) continue;
      file = cs.sqlitePath();
    } catch (const Error&) {
      continue;  // not ours to judge here: opening the database reports it
    }
    if (file.empty() || file == ":memory:") continue;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      changed += setMode(file + suffix, fs::perms::owner_read | fs::perms::owner_write);
  }
  return changed;
}

}  // namespace qw::server
