// ServerInfo: what the running server tells its pages about itself — the
// program's version, when it started, its folders and the limits it puts
// on requests — for the console's server-parameters page.
//
// One set for the whole process: the server fills it at start-up, before it
// serves a request, and pages read a copy (get() and set() are safe from
// any thread). A process that never sets it (a test harness) reads the
// defaults: no start time, empty folders, no limits. It holds no secret:
// no connection string, password or key belongs here.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace qw {

struct ServerInfo {
  std::optional<std::chrono::system_clock::time_point> started;
  std::filesystem::path siteDir;
  std::filesystem::path dataDir;
  uint64_t maxFormBytes = 0;    // urlencoded and other bodies; 0: not known
  uint64_t maxUploadBytes = 0;  // multipart bodies
  uint64_t maxHeaderBytes = 0;  // the request head
  unsigned maxConnections = 0;
  unsigned idleTimeoutSeconds = 0;  // an idle connection is closed after it
  int sessionTimeoutMinutes = 0;

  // The program's version, as built.
  static std::string_view programVersion();

  static ServerInfo get();
  static void set(const ServerInfo& info);
};

}  // namespace qw
