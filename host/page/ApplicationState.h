// ApplicationState: the values every request of the server shares, and the
// lock that serialises writers.
//
// The lock is held by one request at a time (an owner token per request),
// taken again by the same request without waiting (it counts), and released
// whole when that request ends. Values are thread-safe on their own; the
// lock only orders multi-step updates between requests.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "host/page/NamedValues.h"

namespace qw {

class ApplicationState {
 public:
  ApplicationState() : values_(std::make_shared<NamedValues>()) {}
  NamedValues& values() { return *values_; }
  const std::shared_ptr<NamedValues>& sharedValues() { return values_; }

  void lock(uint64_t owner);
  // Unlocking a lock the owner does not hold does nothing.
  void unlock(uint64_t owner);
  void releaseAll(uint64_t owner);
  bool heldBy(uint64_t owner) const;

 private:
  std::shared_ptr<NamedValues> values_;
  mutable std::mutex mu_;
  std::condition_variable cv_;
  // Written under mu_; read without it to skip the lock when a request
  // that never locked ends (the common case).
  std::atomic<uint64_t> owner_{0};
  int depth_ = 0;
};

}  // namespace qw
