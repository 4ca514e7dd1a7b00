#include "server/Settings.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "host/crypto/SecretBox.h"
#include "host/db/ConnectionString.h"
#include "host/text/AsciiText.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

std::string trimmed(std::string_view s) { return std::string(text::trimWhitespace(s)); }

bool readFile(const fs::path& file, std::map<std::string, std::string>& values, std::string& error) {
  std::ifstream in(file);
  if (!in) return true;  // no file: defaults
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = trimmed(line);
    if (line.empty()) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) {
      error = file.string() + ":" + std::to_string(n) + ": expected \"Key = Value\"";
      return false;
    }
    values[text::asciiLower(trimmed(line.substr(0, eq)))] = trimmed(line.substr(eq + 1));
  }
  return true;
}

bool toNumber(const std::string& key, const std::string& v, uint64_t& out, std::string& error) {
  char* end = nullptr;
  errno = 0;
  unsigned long long n = std::strtoull(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || errno != 0 || v[0] == '-') {
    error = "setting " + key + " must be a whole number, not \"" + v + "\"";
    return false;
  }
  out = n;
  return true;
}

fs::path resolve(const fs::path& home, const std::string& p) {
  fs::path q(p);
  return (q.is_absolute() ? q : home / q).lexically_normal();
}

}  // namespace

bool Settings::load(const fs::path& homeIn, const fs::path& binDir, Settings& s, std::string& error) {
  fs::path home = fs::absolute(homeIn).lexically_normal();
  std::map<std::string, std::string> v;
  if (!readFile(home / "qwcms.conf", v, error)) return false;

  static const char* const keys[] = {"Listen",       "SiteDir",        "DataDir",          "Registry",
                                     "ModuleDir",    "ConnStr",        "CollcetConnStr",   "DataBaseType",
                                     "SessionTimeout", "MaxUploadBytes", "MaxFormBytes",   "MaxConnections",
                                     "HttpConnectTimeout", "HttpTotalTimeout", "HttpMaxBody", "HttpUserAgent",
                                     "ConsoleNewsUrl", "SecretKey", "MaxConnectionsPerAddress",
                                     "HeaderDeadline", "BodyDeadline", "TrustedProxies"};
  for (const char* k : keys)
    if (const char* e = std::getenv(("QWCMS_" + text::asciiUpper(k)).c_str())) v[text::asciiLower(k)] = e;

  auto has = [&](const char* k) { return v.count(k) != 0; };
  s.home = home;
  if (has("listen")) {
    const std::string& l = v["listen"];
    auto colon = l.rfind(':');
    uint64_t port = 0;
    if (colon == std::string::npos || !toNumber("Listen", l.substr(colon + 1), port, error) || port > 65535) {
      if (error.empty()) error = "setting Listen must be host:port, not \"" + l + "\"";
      return false;
    }
    s.listenHost = l.substr(0, colon);
    s.listenPort = static_cast<uint16_t>(port);
  }
  s.siteDir = resolve(home, has("sitedir") ? v["sitedir"] : "site");
  s.dataDir = resolve(home, has("datadir") ? v["datadir"] : "data");
  s.registryFile = resolve(home, has("registry") ? v["registry"] : "registry");
  s.moduleDir = has("moduledir") ? resolve(home, v["moduledir"]) : (binDir / ".." / "lib").lexically_normal();
  s.connStr = db::resolveConnectionString(v["connstr"], home.string());
  s.collectConnStr = db::resolveConnectionString(v["collcetconnstr"], home.string());
  s.httpUserAgent = v["httpuseragent"];
  s.consoleNewsUrl = v["consolenewsurl"];
  if (std::string why; !http::TrustedProxies::parse(v["trustedproxies"], s.trustedProxies, why)) {
    error = "setting TrustedProxies: " + why;
    return false;
  }
  if (has("secretkey") && !crypto::SecretBox::keyFromHex(v["secretkey"], s.secretKey)) {
    error = "setting SecretKey must be 64 hex digits";
    return false;
  }

  struct Num {
    const char* key;
    std::function<void(uint64_t)> set;
  } nums[] = {
      {"DataBaseType", [&](uint64_t n) { s.dataBaseType = static_cast<int>(n); }},
      {"SessionTimeout", [&](uint64_t n) { s.sessionTimeout = static_cast<int>(n); }},
      {"SessionLifetime", [&](uint64_t n) { s.sessionLifetime = static_cast<int>(n); }},
      {"MaxSessions", [&](uint64_t n) { s.maxSessions = n; }},
      {"MaxUploadBytes", [&](uint64_t n) { s.maxUploadBytes = n; }},
      {"MaxFormBytes", [&](uint64_t n) { s.maxFormBytes = n; }},
      {"MaxConnections", [&](uint64_t n) { s.maxConnections = static_cast<unsigned>(n); }},
      {"MaxConnectionsPerAddress", [&](uint64_t n) { s.maxConnectionsPerAddress = static_cast<unsigned>(n); }},
      {"HeaderDeadline", [&](uint64_t n) { s.headerDeadline = static_cast<int>(n); }},
      {"BodyDeadline", [&](uint64_t n) { s.bodyDeadline = static_cast<int>(n); }},
      {"HttpConnectTimeout", [&](uint64_t n) { s.httpConnectTimeout = static_cast<int>(n); }},
      {"HttpTotalTimeout", [&](uint64_t n) { s.httpTotalTimeout = static_cast<int>(n); }},
      {"HttpMaxBody", [&](uint64_t n) { s.httpMaxBody = n; }},
  };
  for (auto& n : nums) {
    auto it = v.find(text::asciiLower(n.key));
    if (it == v.end()) continue;
    uint64_t x = 0;
    if (!toNumber(n.key, it->second, x, error)) return false;
    n.set(x);
  }
  if (s.sessionTimeout < 1) {
    error = "setting SessionTimeout must be at least 1 minute";
    return false;
  }
  if (s.sessionLifetime < 1 || s.maxSessions < 1) {
    error = "settings SessionLifetime and MaxSessions must be at least 1";
    return false;
  }
  if (s.headerDeadline < 1 || s.bodyDeadline < 1) {
    error = "settings HeaderDeadline and BodyDeadline must be at least 1 second";
    return false;
  }
  return true;
}

bool Settings::addSecretKey(std::string& error) {
  if (!secretKey.empty()) return true;
  fs::path file = home / "qwcms.conf";
  std::string hex = crypto::SecretBox::newKeyHex();
  std::string key;
  crypto::SecretBox::keyFromHex(hex, key);

  // A file whose last line has no line end gets one first.
  bool newline = false;
  {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (in && in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      newline = in.get() != '\n';
    }
  }
  std::string line = std::string(newline ? "\n" : "") +
                     "# The key of the stored secrets (mail password); added by the first serve.\n"
                     "SecretKey = " + hex + "\n";
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (!ok) {
    error = "cannot add a SecretKey to " + file.string();
    return false;
  }
  secretKey = std::move(key);
  return true;
}

}  // namespace qw::server
