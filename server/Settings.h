// Settings: the start-up settings of an installation, read from
// <home>/qwcms.conf.
//
// "Key = Value" lines, '#' starts a comment, keys without regard to case.
// One table of keys (keys()) drives the file and the environment: each key
// can be overridden by the environment variable QWCMS_<KEY> (the key in
// upper case, e.g. QWCMS_CONNSTR), and a key the file leaves out keeps its
// default. Keys the table does not know are ignored. Relative folders resolve against
// the home folder, and so does a relative "Data Source=" file in the two
// connection strings. Numbers that do not parse are an error, not a
// silent default. SecretKey (64 hex digits) is the key of the stored
// secrets; its value never appears in an error. InstallDir is the site path
// the site is installed at, normalised to one leading and one trailing "/"
// ("/" for the web root); a segment "." or "..", or a character other than
// ASCII letters, digits, "-", "_" and ".", is an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/http/TrustedProxies.h"

namespace qw::server {

struct Settings {
  std::filesystem::path home;
  std::string listenHost = "127.0.0.1";
  uint16_t listenPort = 8080;
  std::filesystem::path siteDir;
  std::filesystem::path dataDir;
  std::filesystem::path registryFile;
  std::filesystem::path moduleDir;  // default: <folder of the binary>/../lib
  std::string connStr;
  std::string collectConnStr;
  std::string installDir = "/";  // "/" or "/sub/", "/a/b/": the folder the console offers as 安装目录
  std::string consoleNewsUrl;  // page the console's top bar shows beside the title; none when empty
  int dataBaseType = 0;  // 1: PostgreSQL; otherwise the embedded SQLite
  int sessionTimeout = 20;
  int sessionLifetime = 12 * 60;  // minutes, whatever the activity
  uint64_t maxSessions = 100000;
  uint64_t maxUploadBytes = 64ull << 20;
  uint64_t maxFormBytes = 4ull << 20;
  unsigned maxConnections = 2048;
  unsigned maxConnectionsPerAddress = 32;  // 0: no cap; trusted proxies are exempt
  int headerDeadline = 30;                 // seconds for a whole request head
  int bodyDeadline = 300;                  // seconds for a whole request body
  int readIdleDeadline = 60;               // seconds between two reads of a body
  int sendIdleDeadline = 60;               // seconds between two writes of an answer
  http::TrustedProxies trustedProxies;     // whose X-Forwarded-For/-Proto count
  int httpConnectTimeout = 15;  // seconds, outgoing requests
  int httpTotalTimeout = 60;    // seconds
  uint64_t httpMaxBody = 20ull << 20;
  std::string httpUserAgent;
  std::string secretKey;  // 32 bytes; empty when the file has none

  // Gives an installation without a SecretKey a new one, appended to its
  // qwcms.conf (created when missing; kept private to its owner) and set
  // in `secretKey`. Does nothing when there is one.
  bool addSecretKey(std::string& error);

  // `value` as an installation folder ("sub", "/sub" and "/sub/" give
  // "/sub/"; "" gives "/"); false (and `error`) when it is not one.
  static bool installFolder(std::string_view value, std::string& out, std::string& error);

  // Every key, as the file and the README spell it.
  static std::vector<std::string_view> keys();
  // The environment variable that overrides `key`: "QWCMS_" + upper case.
  static std::string environmentName(std::string_view key);

  // Reads the settings of `home`; a missing file gives the defaults.
  // `binDir` is the folder of the running binary (for ModuleDir).
  static bool load(const std::filesystem::path& home, const std::filesystem::path& binDir, Settings& out,
                   std::string& error);
};

}  // namespace qw::server
