#include "server/Upgrade.h"

#include <string>

#include "host/core/Error.h"
#include "host/db/Connection.h"
#include "host/db/Pool.h"
#include "host/db/Schema.h"
#include "host/fs/FileIO.h"
#include "host/http/StaticFiles.h"
#include "server/PrivateData.h"
#include "server/Register.h"
#include "server/Settings.h"
#include "server/SiteFolder.h"
#include "server/UploadRoots.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

// The part of the site folder that belongs to the program rather than to
// the site: the console folder. (The page map is the program's too; the
// registration that follows writes it from the modules.)
const char* const kProgramPaths[] = {"admin"};

bool isProgramPath(const fs::path& rel) {
  for (const char* part : kProgramPaths)
    if (rel == part) return true;
  return false;
}

// True when `folder` already holds an index page: the placeholder a new site
// starts with would then stand beside a published home page.
bool holdsIndexPage(const fs::path& folder) { return http::StaticFiles(folder).indexOf(folder).has_value(); }

int upgradeDatabase(const std::string& connStr, const fs::path& schemaDir, const std::string& db) {
  db::Connection conn;
  conn.open(connStr);
  int before = db::schemaVersion(conn);
  int after = db::applySchema(conn, schemaDir, db);
  conn.close();
  db::Pool::instance().drain(connStr);
  return after > before ? after : 0;
}

}  // namespace

int refreshSiteProgramFiles(const fs::path& sourceSite, const fs::path& siteDir) {
  int written = 0;
  for (const char* part : kProgramPaths) {
    fs::path src = sourceSite / part;
    if (fs::is_regular_file(src)) {
      written += SiteFolder::refreshFile(src, siteDir / part);
      continue;
    }
    if (!fs::is_directory(src)) continue;
    for (auto it = fs::recursive_directory_iterator(src); it != fs::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file()) continue;
      written += SiteFolder::refreshFile(it->path(), siteDir / part / fs::relative(it->path(), src));
    }
  }
  // Everything else a new site comes with (skins, player script, default
  // templates, the top folders) is the site's once installed: a file is
  // added when the installation lacks it, never written over, so a newer
  // program's new files reach an older site and the site's edits stay.
  for (auto it = fs::recursive_directory_iterator(sourceSite); it != fs::recursive_directory_iterator(); ++it) {
    fs::path rel = fs::relative(it->path(), sourceSite);
    if (isProgramPath(rel)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    fs::path to = siteDir / rel;
    if (it->is_directory()) {
      fs::create_directories(to);
    } else if (it->is_regular_file() && !fs::exists(to) &&
               !(rel.parent_path().empty() && http::StaticFiles::isIndexName(rel.filename().string()) &&
                 holdsIndexPage(siteDir))) {
      written += SiteFolder::refreshFile(it->path(), to);
    }
  }
  return written;
}

int upgradeInstallation(const UpgradeOptions& opts, std::ostream& out, std::ostream& err) {
  Settings s;
  std::string error;
  if (!Settings::load(opts.home, opts.binDir, s, error)) {
    err << error << "\n";
    return 1;
  }
  if (!fs::exists(opts.home / "qwcms.conf")) {
    err << "no installation in " << opts.home.string() << " (run qwcms init first)\n";
    return 1;
  }
  try {
    // First, so that what the schema step makes follows the database's mode.
    if (int n = makeDataPrivate(s.dataDir, {s.connStr, s.collectConnStr}))
      out << n << " data folder or database file(s) made private to their owner\n";
    for (auto [connStr, db] : {std::pair{s.connStr, "site"}, std::pair{s.collectConnStr, "collect"}}) {
      if (int v = upgradeDatabase(connStr, opts.schemaDir, db)) out << db << " database brought to version " << v << "\n";
    }
    int n = refreshSiteProgramFiles(opts.sourceSite, s.siteDir);
    if (n) out << n << " program file(s) of the site folder refreshed\n";
    {
      db::Connection conn;
      conn.open(s.connStr);
      if (int made = createUploadRoots(conn, s.siteDir)) out << made << " upload folder(s) made\n";
      conn.close();
      db::Pool::instance().drain(s.connStr);
    }
  } catch (const Error& e) {
    err << "upgrade failed: " << e.description() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "upgrade failed: " << e.what() << "\n";
    return 1;
  }
  RegisterOptions r{opts.home, opts.binDir, {}};
  return registerModules(r, out, err);
}

}  // namespace qw::server
