#include "host/http/SessionStore.h"

#include <sys/random.h>

#include <random>

namespace qw::http {

std::string SessionStore::newId() {
  unsigned char b[16];
  size_t got = 0;
  while (got < sizeof b) {
    ssize_t n = getrandom(b + got, sizeof b - got, 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < sizeof b) {
    std::random_device rd;
    for (auto& c : b) c = static_cast<unsigned char>(rd());
  }
  static const char hex[] = "0123456789ABCDEF";
  std::string id;
  for (unsigned char c : b) {
    id += hex[c >> 4];
    id += hex[c & 15];
  }
  return id;
}

std::string SessionStore::cookieValue(std::string_view header) {
  size_t i = 0;
  while (i < header.size()) {
    size_t semi = header.find(';', i);
    if (semi == std::string_view::npos) semi = header.size();
    std::string_view part = header.substr(i, semi - i);
    i = semi + 1;
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.size() > kCookieName.size() && part.substr(0, kCookieName.size()) == kCookieName &&
        part[kCookieName.size()] == '=')
      return std::string(part.substr(kCookieName.size() + 1));
  }
  return {};
}

std::string SessionStore::setCookie(const Session& s) {
  return std::string(kCookieName) + "=" + s.id() + "; Path=/; HttpOnly; SameSite=Strict";
}

void SessionStore::sweep(std::chrono::steady_clock::time_point now) {
  if (now - lastSweep_ < std::chrono::seconds(30)) return;
  lastSweep_ = now;
  for (auto it = sessions_.begin(); it != sessions_.end();)
    it = it->second->expired(now) ? sessions_.erase(it) : std::next(it);
}

std::shared_ptr<Session> SessionStore::acquire(std::string_view cookieHeader, bool& isNew) {
  auto now = std::chrono::steady_clock::now();
  std::string id = cookieValue(cookieHeader);
  std::lock_guard lock(mu_);
  sweep(now);
  if (!id.empty()) {
    auto it = sessions_.find(id);
    if (it != sessions_.end() && !it->second->expired(now)) {
      it->second->touch();
      isNew = false;
      return it->second;
    }
  }
  auto s = std::make_shared<Session>(newId(), timeout_);
  sessions_[s->id()] = s;
  isNew = true;
  return s;
}

void SessionStore::release(const std::shared_ptr<Session>& s) {
  if (!s) return;
  if (s->abandoned()) {
    std::lock_guard lock(mu_);
    auto it = sessions_.find(s->id());
    if (it != sessions_.end() && it->second == s) sessions_.erase(it);
    return;
  }
  s->touch();
}

void SessionStore::rekey(const std::shared_ptr<Session>& s) {
  std::lock_guard lock(mu_);
  auto it = sessions_.find(s->id());
  if (it != sessions_.end() && it->second == s) sessions_.erase(it);
  s->setId(newId());
  sessions_[s->id()] = s;
}

size_t SessionStore::size() const {
  std::lock_guard lock(mu_);
  return sessions_.size();
}

}  // namespace qw::http
