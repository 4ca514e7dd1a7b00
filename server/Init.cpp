/*
 * Makes a new installation step by step and clears away its folders when a step fails.
 * initInstallation first checks that the home is unused and the source folders exist, then copies
 * the site folder, makes the private data folder, builds both databases through createDatabase and
 * writes the settings file last. Choices come from environment variables with built-in defaults.
 * The steps report failure by throwing, and the catch block in initInstallation does the cleaning
 * up.
 */
#include "server/Init.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "host/core/Error.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Connection.h"
#include "host/db/ConnectionString.h"
#include "host/db/Pool.h"
#include "host/db/Schema.h"
#include "server/AdminSeed.h"
#include "server/PrivateData.h"
#include "server/SiteFolder.h"
#include "server/UploadRoots.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

const char* const kDefaultSite = "Provider=SQLite;Data Source=data/site.db";
const char* const kDefaultCollect = "Provider=SQLite;Data Source=data/collect.db";

// A variable set to an empty string counts as unset and gives the fallback.
std::string env(const char* name, const std::string& fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string randomPassword() {
  // Lacks I, O, l, 0 and 1, which are easily mistaken for one another when copied by hand.
  static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::random_device rd;
  // Both bounds are inclusive and sizeof counts the closing zero byte: 57 characters give 58, so
  // the last index is 56.
  std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
  std::string pw;
  for (int i = 0; i < 12; ++i) pw += kChars[pick(rd)];
  return pw;
}

bool isPostgres(const std::string& connStr) {
  try {
    return db::ConnectionString::parse(connStr).engine() == db::Engine::PostgreSQL;
  } catch (const Error&) {
    // A string that cannot be parsed counts as not PostgreSQL, so DataBaseType becomes 0.
    return false;
  }
}

// The settings file is written whole (temporary file, then rename) and kept
// private to its owner: it may hold a database password, and it holds the
// key of the secrets stored in the site database.
void writeSettings(const fs::path& file, const std::string& connStr, const std::string& collectStr) {
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // The inner block closes the file before it is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // Private before anything is written into it.
    ::chmod(tmp.c_str(), 0600);
    out << "# qwcms settings. Relative paths are resolved against this folder.\n"
        << "Listen = " << env("QWCMS_LISTEN", "127.0.0.1:8080") << "\n"
        << "SiteDir = site\n"
        << "DataDir = data\n"
        << "Registry = registry\n"
        << "ConnStr = " << connStr << "\n"
        << "CollcetConnStr = " << collectStr << "\n"
        << "DataBaseType = " << (isPostgres(connStr) ? 1 : 0) << "\n"
        << "SessionTimeout = 20\n"
        << "# The key of the stored secrets (mail password): keep it private.\n"
        << "SecretKey = " << crypto::SecretBox::newKeyHex() << "\n";
    // Flushing brings out a write error here, before the rename puts the file in place.
    if (!out.flush()) raise(err::PermissionDenied, "cannot write " + tmp.string());
  }
  fs::rename(tmp, file);
}

// The address the site answers at right after installation, from the
// listening address ("0.0.0.0" and "::" stand for this machine), so that
// previews and generated links work before the administrator names the
// site's real address.
std::string firstSiteAddress(const std::string& listen) {
  std::string hostPort = listen;
  // Cutting from 7 keeps the colon, so port 8080 stays as ":8080"; port 80, the default of http,
  // is dropped below.
  if (hostPort.starts_with("0.0.0.0:")) hostPort = "127.0.0.1" + hostPort.substr(7);
  if (hostPort.starts_with("[::]:")) hostPort = "127.0.0.1" + hostPort.substr(4);
  if (hostPort.ends_with(":80")) hostPort.erase(hostPort.size() - 3);
  return "http://" + hostPort;
}

// Creates (or opens) one database and brings it to the newest schema.
void createDatabase(const std::string& connStr, const fs::path& home, const fs::path& schemaDir,
                    const std::string& db, const std::string* adminUser,
                    const std::string* adminPassword) {
  std::string resolved = db::resolveConnectionString(connStr, home.string());
  {
    db::Connection conn;
    conn.open(resolved);
    db::applySchema(conn, schemaDir, db);
    // Null for the collect database, which gets the schema alone. adminPassword must be set
    // whenever adminUser is, since it is dereferenced without a test.
    if (adminUser) {
      std::string error;
      if (!seedAdministrator(conn, *adminUser, *adminPassword, error))
        raise(err::General, "cannot store the administrator: " + error);
      // Only a row still holding the localhost address is changed, so any other address stays.
      conn.execute("UPDATE QW_Config SET WebUrl = ? WHERE WebUrl = 'http://localhost'",
                   {Variant(firstSiteAddress(env("QWCMS_LISTEN", "127.0.0.1:8080")))});
      // Works on home/site, so the site folder must be in place before the databases are made.
      createUploadRoots(conn, home / "site");
    }
    conn.close();
  }
  db::Pool::instance().drain(resolved);
}

}  // namespace

int initInstallation(const InitOptions& opts, std::ostream& out, std::ostream& err) {
  fs::path home = opts.home;
  std::error_code ec;
  // Either one is enough to stop; the cleanup below relies on this when it removes the data folder
  // whole.
  if (fs::exists(home / "qwcms.conf", ec) || fs::exists(home / "data", ec)) {
    err << "an installation already exists in " << home.string() << "; nothing was changed\n";
    return 1;
  }
  if (!fs::is_directory(opts.sourceSite, ec) || !fs::is_directory(opts.schemaDir, ec)) {
    err << "the site folder (" << opts.sourceSite << ") or the schema folder (" << opts.schemaDir
        << ") is missing; nothing was changed\n";
    return 1;
  }
  std::string connStr = env("QWCMS_CONNSTR", kDefaultSite);
  std::string collectStr = env("QWCMS_COLLCETCONNSTR", kDefaultCollect);
  std::string user = env("QWCMS_ADMIN_USER", "admin");
  std::string password = env("QWCMS_ADMIN_PASSWORD");
  bool generated = password.empty();
  if (generated) password = randomPassword();

  // Noted before anything is created, so that a failure removes the site folder only if it was not
  // there before this run.
  bool siteExisted = fs::exists(home / "site", ec);
  try {
    fs::create_directories(home);
    if (!siteExisted) SiteFolder::copyTree(opts.sourceSite, home / "site");
    fs::create_directories(home / "data");
    makeDataPrivate(home / "data", {});  // before any database is made in it
    createDatabase(connStr, home, opts.schemaDir, "site", &user, &password);
    createDatabase(collectStr, home, opts.schemaDir, "collect", nullptr, nullptr);
    // A second pass, as the database files exist only now.
    makeDataPrivate(home / "data", {db::resolveConnectionString(connStr, home.string()),
                                    db::resolveConnectionString(collectStr, home.string())});
    // Written last: the settings file appears only once everything before it has succeeded.
    writeSettings(home / "qwcms.conf", connStr, collectStr);
  } catch (const std::exception& e) {
    // Leave no half installation behind that would refuse the next attempt.
    fs::remove_all(home / "data", ec);
    fs::remove(home / "qwcms.conf.tmp", ec);
    if (!siteExisted) fs::remove_all(home / "site", ec);
    err << "init failed: " << e.what() << "\n";
    return 1;
  }
  out << "created the installation in " << home.string() << "\n";
  // A generated password is shown here because the database keeps only its hash.
  if (generated)
    out << "administrator: " << user << "  password: " << password << "\n";
  else
    out << "administrator: " << user << " (password from QWCMS_ADMIN_PASSWORD)\n";
  return 0;
}

}  // namespace qw::server
