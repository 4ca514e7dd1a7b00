/*
 * Keeps the process-wide ServerInfo and its mutex in function-local statics, created on first use,
 * so neither depends on the initialization order of other globals.
 */
#include "host/page/ServerInfo.h"

#include <mutex>

#ifndef QWCMS_VERSION
#define QWCMS_VERSION "unknown"
#endif

namespace qw {

namespace {
std::mutex& infoMutex() {
  static std::mutex mu;
  return mu;
}
ServerInfo& current() {
  static ServerInfo info;
  return info;
}
}  // namespace

std::string_view ServerInfo::programVersion() { return QWCMS_VERSION; }

ServerInfo ServerInfo::get() {
  std::lock_guard lock(infoMutex());
  // The copy is made before the lock is released.
  return current();
}

void ServerInfo::set(const ServerInfo& info) {
  std::lock_guard lock(infoMutex());
  current() = info;
}

}  // namespace qw
