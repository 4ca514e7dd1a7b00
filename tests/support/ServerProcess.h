// ServerProcess: the real `qwcms` executable of this build on a fresh
// installation, for end-to-end tests.
//
// start() runs `qwcms init` in a temporary folder (SQLite databases, the
// administrator's password from QWCMS_ADMIN_PASSWORD, the modules of
// build/lib registered), then `qwcms serve` on 127.0.0.1 with a port the
// system picks, and returns once the server answers HTTP. The
// destructor stops the server and removes the folder.
//
// When QWCMS_E2E_PG holds a libpq keyword connection string (a server where
// its user may CREATE DATABASE), start() first creates two fresh databases
// of unique names there (site and collect) and the installation runs on
// PostgreSQL; stop() and the destructor drop them again.
//
//     qw::test::ServerProcess server;
//     ASSERT_TRUE(server.start()) << server.log();
//     browser->navigate(server.url("/admin/login.asp"));
//     auto db = server.openSiteDb();   // to check rows afterwards, either engine
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/db/Connection.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace qw::test {

class ServerProcess {
 public:
  struct Options {
    std::string adminUser = "admin";
    std::string adminPassword = "E2e-Admin-Pw1";
    // Further environment for every qwcms command (an empty value unsets).
    EnvChanges env{};
  };

  ServerProcess();
  explicit ServerProcess(Options options);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Init, serve, wait until it answers. False when a step fails;
  // log() then says why.
  bool start();
  // A second server of `first`'s databases, as another machine behind the
  // same database would be: a copy of first's installation folder serves on
  // a port of its own. The databases stay first's (this one never drops
  // them); start `first` before and stop it after.
  bool startBeside(const ServerProcess& first);
  // Stops the server (SIGTERM, as an operator would). The installation's
  // folder stays; its PostgreSQL databases, if any, are dropped.
  void stop();
  bool running() { return serve_.running(); }
  // Kills the server at once (SIGKILL, as a crash would); the installation
  // and its databases stay for restart().
  void kill();
  // Serves the same installation again on the same port; false (log() says
  // why) when it does not answer.
  bool restart();
  // The serving process's id (-1 when none runs), for benchmarks that read
  // its CPU time and memory.
  pid_t pid() const { return serve_.pid(); }

  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `path` ("/admin/login.asp"); the
  // host is `name` after useHostName(name).
  std::string url(std::string_view path = "/") const;
  // Addresses url() gives name the server by `name` (a browser started
  // with a host-resolver rule that maps it to 127.0.0.1 reaches it so).
  void useHostName(std::string name) { urlHost_ = std::move(name); }

  // The installation folder (site/, data/, qwcms.conf, registry).
  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path siteDir() const { return home() / "site"; }
  // True when the installation runs on PostgreSQL (QWCMS_E2E_PG was set).
  bool postgres() const { return !pgBase_.empty(); }
  // A connection string for the site database, for checking rows.
  std::string siteConnStr() const;
  // An open connection to the site database, whichever engine it is on. Close
  // it (or let it go) before the test ends: open sessions keep PostgreSQL
  // from dropping the database.
  std::unique_ptr<db::Connection> openSiteDb() const;
  // The same for the collector database.
  std::string collectConnStr() const;
  std::unique_ptr<db::Connection> openCollectDb() const;
  // The first column of the first row of `sql` on the site database as
  // text ("" when there is no row); the connection is closed and its pool
  // drained again.
  std::string siteScalar(const std::string& sql) const;
  const std::string& adminUser() const { return options_.adminUser; }
  const std::string& adminPassword() const { return options_.adminPassword; }

  // What the qwcms commands printed so far, and the reason start() failed.
  std::string log() const;

 private:
  bool step(const std::string& command, std::initializer_list<std::string> extra);
  bool waitUntilServing();
  bool answers() const;
  bool createDatabases();
  void dropDatabases();
  std::string pgProviderString(const std::string& database) const;

  Options options_;
  TempDir temp_;
  std::filesystem::path home_, binary_, logFile_;
  ChildProcess serve_;
  uint16_t port_ = 0;
  std::string urlHost_ = "127.0.0.1";
  std::string failure_;
  std::string pgBase_;                  // QWCMS_E2E_PG, empty for SQLite
  std::string siteDbName_, collectDbName_;  // the databases made for this run
  std::string sharedSite_, sharedCollect_;  // another server's databases (startBeside)
};

}  // namespace qw::test
