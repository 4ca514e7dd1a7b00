/*
 * Installs and runs the qwcms binary as a child process on a temporary folder, so tests can talk
 * to a real server. start() makes PostgreSQL databases when postgres() holds, runs init, launches
 * serve and polls the log until the server answers; stop() ends the server and then drops those
 * databases. startBeside() runs a second server on another one's databases. A step that fails
 * returns false and leaves its reason in failure_, which log() puts first.
 */
#include "tests/support/ServerProcess.h"

#include <curl/curl.h>
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <regex>
#include <thread>

#include "host/core/Error.h"
#include "host/db/Pool.h"
#include "host/db/Recordset.h"

namespace qw::test {

namespace {

// Start-up of a fresh installation takes well under a second; this bound
// only keeps a broken server from hanging the test program.
constexpr auto kStartBound = std::chrono::seconds(30);

std::string envText(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A database name no other process or ServerProcess of this run uses.
std::string uniqueDbName(const char* role) {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // Gives a name such as qwe2e_4711_0_52817_site: lower-case letters, digits and underscores, so
  // it can stand unquoted in the SQL.
  return "qwe2e_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" +
         std::to_string(rd() % 100000) + "_" + role;
}

}  // namespace

ServerProcess::ServerProcess() : ServerProcess(Options{}) {}

ServerProcess::ServerProcess(Options options)
    : options_(std::move(options)),
      home_(temp_ / "install"),
      binary_(buildDir() / "bin" / "qwcms"), logFile_(temp_ / "qwcms.log"),
      pgBase_(envText("QWCMS_E2E_PG")) {}

ServerProcess::~ServerProcess() { stop(); }

bool ServerProcess::createDatabases() {
  // Databases made by an earlier start() are kept and used again.
  if (!postgres() || !siteDbName_.empty()) return true;
  std::string error;
  for (auto* name : {&siteDbName_, &collectDbName_}) {
    // The member takes the name once the database exists, so a failure on the second one drops the
    // first and does not touch the name that failed.
    std::string made = uniqueDbName(name == &siteDbName_ ? "site" : "collect");
    if (!pgCommand(pgBase_, "CREATE DATABASE " + made, error)) {
      failure_ = "cannot create the database " + made + ": " + error;
      dropDatabases();
      return false;
    }
    *name = made;
  }
  return true;
}

// Empty names are skipped and dropped ones cleared, so a repeated call does nothing. A failed drop
// is not reported.
void ServerProcess::dropDatabases() {
  std::string error;
  for (auto* name : {&siteDbName_, &collectDbName_}) {
    if (name->empty()) continue;
    // The test's own pooled connections would keep the database busy.
    db::Pool::instance().drain(pgProviderString(*name));
    pgCommand(pgBase_, "DROP DATABASE IF EXISTS " + *name + " WITH (FORCE)", error);
    name->clear();
  }
}

// The form an operator writes into QWCMS_CONNSTR, for the server named by
// QWCMS_E2E_PG and the database `database`.
std::string ServerProcess::pgProviderString(const std::string& database) const {
  std::string host = "127.0.0.1", port = "5432", user = "postgres", password;
  char* error = nullptr;
  PQconninfoOption* opts = PQconninfoParse(pgBase_.c_str(), &error);
  if (!opts) {
    std::string why = error ? error : "unreadable";
    PQfreemem(error);
    raise(err::General, "QWCMS_E2E_PG: " + why);
  }
  for (PQconninfoOption* o = opts; o->keyword; ++o) {
    // Options left out of the string have a null val and keep the defaults above: "host=db1
    // user=qa" gives Host=db1, Port=5432 and User ID=qa with an empty password.
    if (!o->val) continue;
    std::string k = o->keyword;
    if (k == "host" || k == "hostaddr") host = o->val;
    else if (k == "port") port = o->val;
    else if (k == "user") user = o->val;
    else if (k == "password") password = o->val;
  }
  PQconninfoFree(opts);
  return "Provider=PostgreSQL;Host=" + host + ";Port=" + port + ";Database=" + database +
         ";User ID=" + user + ";Password=" + password;
}

// serve keeps running in serve_ and counts as done once launched; other commands are waited for
// and must exit with 0. Connection strings taken over by startBeside() go before this instance's
// own databases.
bool ServerProcess::step(const std::string& command, std::initializer_list<std::string> extra) {
  std::vector<std::string> argv{binary_.string(), command, "--home", home_.string()};
  argv.insert(argv.end(), extra);
  EnvChanges env{{"QWCMS_SOURCE_DIR", sourceDir().string()},
                 {"QWCMS_ADMIN_USER", options_.adminUser},
                 {"QWCMS_ADMIN_PASSWORD", options_.adminPassword},
                 // SQLite in the installation folder unless this run made
                 // PostgreSQL databases, whatever the caller's shell says.
                 {"QWCMS_CONNSTR", !sharedSite_.empty() ? sharedSite_ : postgres() ? pgProviderString(siteDbName_) : ""},
                 {"QWCMS_COLLCETCONNSTR",
                  !sharedCollect_.empty() ? sharedCollect_ : postgres() ? pgProviderString(collectDbName_) : ""}};
  env.insert(env.end(), options_.env.begin(), options_.env.end());
  std::string error;
  if (command == "serve") {
    if (serve_.start(argv, env, logFile_, error)) return true;
  } else {
    int status = ChildProcess::run(argv, env, logFile_, error);
    if (status == 0) return true;
    if (error.empty()) error = "exit status " + std::to_string(status);
  }
  failure_ = "qwcms " + command + " failed: " + error;
  return false;
}

// The chain below stops at the first step that fails, and that step has set failure_. Port 0 lets
// the system choose; waitUntilServing() reads the chosen port from the log.
bool ServerProcess::start() {
  failure_.clear();
  if (!std::filesystem::exists(binary_)) {
    failure_ = binary_.string() + " is not built";
    return false;
  }
  // init registers the modules of build/lib (the folder beside the binary).
  return createDatabases() && step("init", {}) && step("serve", {"--host", "127.0.0.1", "--port", "0"}) &&
         waitUntilServing();
}

// The folder is a copy, but the connection strings point at the databases of first; with SQLite
// that is the file in first's home, not the copied one. Let first outlive this server, since its
// stop() drops the PostgreSQL databases it made.
bool ServerProcess::startBeside(const ServerProcess& first) {
  failure_.clear();
  std::error_code ec;
  std::filesystem::copy(first.home(), home_, std::filesystem::copy_options::recursive, ec);
  if (ec) {
    failure_ = "cannot copy the installation: " + ec.message();
    return false;
  }
  sharedSite_ = first.siteConnStr();
  sharedCollect_ = first.collectConnStr();
  return step("serve", {"--host", "127.0.0.1", "--port", "0"}) && waitUntilServing();
}

bool ServerProcess::waitUntilServing() {
  // The server prints its address once it listens; then it must answer.
  static const std::regex kServing("serving .* on http://127\\.0\\.0\\.1:([0-9]+)/");
  auto deadline = std::chrono::steady_clock::now() + kStartBound;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!serve_.running()) {
      failure_ = "qwcms serve ended early";
      return false;
    }
    std::smatch m;
    // The address line may turn up in a later round, so the log is read afresh. restart() asks for
    // the same port, so an older address line still gives the right number.
    std::string text = ChildProcess::readFile(logFile_);
    if (std::regex_search(text, m, kServing)) {
      port_ = static_cast<uint16_t>(std::stoi(m[1]));
      if (answers()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  failure_ = "qwcms serve did not answer";
  return false;
}

bool ServerProcess::answers() const {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  const std::string u = "http://127.0.0.1:" + std::to_string(port_) + "/";
  curl_easy_setopt(curl, CURLOPT_URL, u.c_str());
  // Asks with HEAD. An error status still counts as an answer, because curl reports it as CURLE_OK
  // unless told otherwise; NOPROXY "*" keeps a proxy set in the environment out of the way.
  curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 5L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}

// The negative pid signals the whole process group with that id, not just one process. SIGKILL
// leaves the server no chance to finish its work, and unlike stop() this keeps the databases for
// restart().
void ServerProcess::kill() {
  if (serve_.running()) ::kill(-serve_.pid(), SIGKILL);
  serve_.stop();
}

// Needs an earlier start() or startBeside() that succeeded: port_ is reused, so addresses from
// url() stay good, and init is not run again.
bool ServerProcess::restart() {
  failure_.clear();
  return step("serve", {"--host", "127.0.0.1", "--port", std::to_string(port_)}) && waitUntilServing();
}

void ServerProcess::stop() {
  // The server goes first so that it no longer uses the databases being dropped.
  serve_.stop();
  dropDatabases();
}

std::string ServerProcess::url(std::string_view path) const {
  return "http://" + urlHost_ + ":" + std::to_string(port_) + std::string(path);
}

// Chooses in the same order as step(): a shared database, then this run's PostgreSQL one, then the
// SQLite file under home.
std::string ServerProcess::siteConnStr() const {
  if (!sharedSite_.empty()) return sharedSite_;
  if (postgres()) return pgProviderString(siteDbName_);
  return "Provider=SQLite;Data Source=" + (home() / "data" / "site.db").string();
}

std::unique_ptr<db::Connection> ServerProcess::openSiteDb() const {
  auto conn = std::make_unique<db::Connection>();
  conn->open(siteConnStr());
  return conn;
}

std::string ServerProcess::collectConnStr() const {
  if (!sharedCollect_.empty()) return sharedCollect_;
  if (postgres()) return pgProviderString(collectDbName_);
  return "Provider=SQLite;Data Source=" + (home() / "data" / "collect.db").string();
}

std::unique_ptr<db::Connection> ServerProcess::openCollectDb() const {
  auto conn = std::make_unique<db::Connection>();
  conn->open(collectConnStr());
  return conn;
}

std::string ServerProcess::siteScalar(const std::string& sql) const {
  auto conn = openSiteDb();
  auto rs = conn->query(sql);
  std::string v = rs->eof() ? std::string() : rs->field(size_t{0}).text();
  rs->close();
  conn->close();
  // Draining after the close leaves no idle pooled connection of the test on the site database.
  db::Pool::instance().drain(siteConnStr());
  return v;
}

std::string ServerProcess::log() const {
  std::string text = ChildProcess::readFile(logFile_);
  return failure_.empty() ? text : failure_ + "\n" + text;
}

}  // namespace qw::test
