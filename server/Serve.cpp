#include "server/Serve.h"

#include <signal.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/page/HostComponents.h"
#include "host/com/Registry.h"
#include "host/core/BuildCount.h"
#include "host/core/Error.h"
#include "host/crypto/SecretBox.h"
#include "host/db/Connection.h"
#include "host/db/Driver.h"
#include "host/db/Recordset.h"
#include "host/fs/WriteBehind.h"
#include "host/http/HttpServer.h"
#include "host/net/ClientSettings.h"
#include "host/page/ConsoleAddresses.h"
#include "host/page/ServerInfo.h"
#include "server/Settings.h"
#include "server/UploadRoots.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

// How long a stop waits for the pages still running.
constexpr std::chrono::seconds kStopDeadline{5};

void applyClientSettings(const Settings& s) {
  net::ClientSettings c = net::ClientSettings::get();
  c.connectTimeout = std::chrono::seconds(s.httpConnectTimeout);
  c.totalTimeout = std::chrono::seconds(s.httpTotalTimeout);
  c.maxBodyBytes = s.httpMaxBody;
  if (!s.httpUserAgent.empty()) c.userAgent = s.httpUserAgent;
  net::ClientSettings::set(c);
}

// Upload files left by a process that did not end cleanly.
void clearUploads(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with("upload-")) fs::remove(it->path(), ec);
}

// Each connection holds a descriptor (and a file being sent one more):
// raise the soft limit as far as the hard one allows.
void raiseDescriptorLimit(unsigned connections) {
  rlimit lim{};
  if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return;
  rlim_t wanted = 2 * static_cast<rlim_t>(connections) + 256;
  if (lim.rlim_cur >= wanted) return;
  lim.rlim_cur = lim.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, lim.rlim_max);
  setrlimit(RLIMIT_NOFILE, &lim);
  if (lim.rlim_cur < wanted)
    spdlog::warn("open files are limited to {}: fewer than MaxConnections = {} may be served", lim.rlim_cur,
                 connections);
}

// The modules (the part of an identifier before its dot) whose classes the
// page map names and the registry lacks, separated by blanks; "" when none.
std::string unregisteredModules(const http::PageMap& pages) {
  std::set<std::string> modules;
  for (const std::string& id : pages.progIds())
    if (!com::Registry::instance().creatable(id)) modules.insert(id.substr(0, id.find('.')));
  std::string out;
  for (const std::string& m : modules) out += (out.empty() ? "" : " ") + m;
  return out;
}

// The site path the site is published at (the configuration's InstallDir),
// read afresh each time: asked only for an address that finds neither a page
// nor a file. "/" when it cannot be read.
std::string installFolder(const std::string& connStr) {
  try {
    db::Connection conn;
    conn.open(connStr);
    auto rs = conn.query("SELECT InstallDir FROM QW_Config ORDER BY ID LIMIT 1");
    std::string dir = rs->eof() ? "/" : rs->field(size_t{0}).text();
    rs.reset();
    conn.close();
    return dir;
  } catch (const Error& e) {
    spdlog::warn("the installation folder cannot be read: {}", e.description());
    return "/";
  }
}

// The site paths of the upload folders (server/UploadRoots), read afresh
// each time; nullopt when the settings cannot be read.
std::optional<std::vector<std::string>> siteUploadFolders(const std::string& connStr) {
  try {
    db::Connection conn;
    conn.open(connStr);
    std::vector<std::string> folders = uploadFolders(conn);
    conn.close();
    return folders;
  } catch (const Error& e) {
    spdlog::warn("the upload folders cannot be read: {}", e.description());
    return std::nullopt;
  }
}

// The console's address for the operator: a wildcard listen address is
// reached through the loopback address.
std::string consoleUrl(const std::string& host, uint16_t port) {
  std::string h = host == "0.0.0.0" ? "127.0.0.1" : host == "::" ? "[::1]" : host;
  if (h.find(':') != std::string::npos && h.front() != '[') h = "[" + h + "]";
  return "http://" + h + ":" + std::to_string(port) + std::string(kConsoleLogin);
}

}  // namespace

int serve(const ServeOptions& opts, std::ostream& out, std::ostream& err) {
  Settings s;
  std::string error;
  if (!Settings::load(opts.home, opts.binDir, s, error)) {
    err << error << "\n";
    return 1;
  }
  if (!opts.host.empty()) s.listenHost = opts.host;
  if (opts.port >= 0) s.listenPort = static_cast<uint16_t>(opts.port);
  applyClientSettings(s);
  // Installations made before stored secrets were encrypted have no key
  // yet: they get one now, kept with the other settings.
  if (!s.addSecretKey(error)) {
    err << error << "\n";
    return 1;
  }
  crypto::SecretBox::setKey(s.secretKey);

  com::Registry::instance().loadFile(s.registryFile.string());
  registerHostComponents();

  auto app = std::make_shared<ApplicationState>();
  app->values().set("ConnStr", s.connStr);
  app->values().set("CollcetConnStr", s.collectConnStr);
  app->values().set("DataBaseType", Variant(s.dataBaseType));
  app->values().set("ConsoleNewsUrl", s.consoleNewsUrl);

  http::HttpOptions h;
  h.host = s.listenHost;
  h.port = s.listenPort;
  h.siteDir = s.siteDir;
  h.tempDir = s.dataDir / "uploads";
  h.maxUploadBytes = s.maxUploadBytes;
  h.maxFormBytes = s.maxFormBytes;
  h.maxConnections = s.maxConnections;
  h.maxConnectionsPerAddress = s.maxConnectionsPerAddress;
  h.headerDeadline = std::chrono::seconds(s.headerDeadline);
  h.bodyDeadline = std::chrono::seconds(s.bodyDeadline);
  h.readIdleDeadline = std::chrono::seconds(s.readIdleDeadline);
  h.sendIdleDeadline = std::chrono::seconds(s.sendIdleDeadline);
  h.trustedProxies = s.trustedProxies;
  h.sessionTimeoutMinutes = s.sessionTimeout;
  h.sessionLifetimeMinutes = s.sessionLifetime;
  h.maxSessions = static_cast<size_t>(s.maxSessions);
  // The web host's application path ("/LM/W3SVC/1/Root" followed by it in
  // APPL_MD_PATH): the installation folder the console offers as 安装目录.
  h.appVirtualPath = s.installDir.substr(0, s.installDir.size() - 1);
  h.installFolder = [connStr = s.connStr] { return installFolder(connStr); };
  h.uploadFolders = [connStr = s.connStr] { return siteUploadFolders(connStr); };
  h.siteDatabase = s.connStr;
  clearUploads(h.tempDir);
  ServerInfo::set({.started = std::chrono::system_clock::now(), .siteDir = s.siteDir, .dataDir = s.dataDir,
                   .maxFormBytes = h.maxFormBytes, .maxUploadBytes = h.maxUploadBytes,
                   .maxHeaderBytes = h.maxHeaderBytes, .maxConnections = h.maxConnections,
                   .idleTimeoutSeconds = h.idleTimeoutSeconds, .sessionTimeoutMinutes = h.sessionTimeoutMinutes});
  raiseDescriptorLimit(h.maxConnections);

  http::HttpServer server(h, app);
  fs::path map = s.siteDir / http::PageMap::kFileName;
  if (!server.pageMap().load(map.string()))
    spdlog::warn("no page map at {}: only static files will be served (qwcms register writes it)", map.string());
  else if (server.pageMap().badLines())
    spdlog::warn("{} line(s) of {} were not understood", server.pageMap().badLines(), map.string());
  // Every page would answer "can't create object": refuse to start instead.
  if (std::string missing = unregisteredModules(server.pageMap()); !missing.empty()) {
    err << "the page map names classes of " << missing << ", which the module registry " << s.registryFile.string()
        << " lacks: run qwcms register --home " << opts.home.string() << "\n";
    return 1;
  }

  // Block the stop signals before any thread starts, so that every thread
  // inherits the mask and only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGUSR1);  // reports the pages built and statements run, and serving goes on
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  if (!server.start(error)) {
    err << error << "\n";
    return 1;
  }
  out << "serving " << s.siteDir.string() << " on http://" << s.listenHost << ":" << server.port() << "/"
      << std::endl;
  out << "console: " << consoleUrl(s.listenHost, server.port()) << " (Ctrl-C or SIGTERM stops the server)"
      << std::endl;
  int sig = 0;
  while (sigwait(&stopSignals, &sig) == 0 && sig == SIGUSR1)
    out << "pages built: " << pagesBuilt() << "\nstatements run: " << db::statementsRun() << std::endl;
  spdlog::info("signal {}: stopping", sig);
  // Pages still running (a long cleaning, a slow fetch) get kStopDeadline
  // to end; after it, or at a second stop signal, the process ends without
  // them. What they had not committed is not stored, as after a crash.
  std::atomic<bool> stopped = false;
  std::thread stopper([&] {
    server.stop();
    // The pages a publishing step handed over are put in place first.
    qw::fs::WriteBehind::settle();
    stopped = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + kStopDeadline;
  bool again = false;
  while (!stopped && !again && std::chrono::steady_clock::now() < deadline) {
    const timespec step{0, 50'000'000};
    const int got = sigtimedwait(&stopSignals, nullptr, &step);
    again = got == SIGINT || got == SIGTERM;
  }
  if (!stopped) {
    spdlog::warn("pages still running {}: ending without them", again ? "at a second stop signal" : "after the stop deadline");
    out << "stopped, cutting short the pages still running" << std::endl;
    err << std::flush;
    std::_Exit(0);
  }
  stopper.join();
  out << "stopped" << std::endl;
  return 0;
}

}  // namespace qw::server
