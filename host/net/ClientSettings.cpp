/*
 * Hands out and replaces whole copies of one settings object under a single mutex, so no reader
 * sees a half-written set.
 */
#include "host/net/ClientSettings.h"

#include <mutex>

namespace qw::net {

namespace {
std::mutex& settingsMutex() {
  static std::mutex mu;
  return mu;
}
ClientSettings& current() {
  static ClientSettings s;
  return s;
}
}  // namespace

ClientSettings ClientSettings::get() {
  std::lock_guard lock(settingsMutex());
  return current();
}

void ClientSettings::set(const ClientSettings& s) {
  std::lock_guard lock(settingsMutex());
  current() = s;
}

}  // namespace qw::net
