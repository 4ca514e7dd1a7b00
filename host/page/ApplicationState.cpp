#include "host/page/ApplicationState.h"

namespace qw {

void ApplicationState::lock(uint64_t owner) {
  std::unique_lock l(mu_);
  if (owner_ == owner && depth_ > 0) {
    ++depth_;
    return;
  }
  cv_.wait(l, [&] { return depth_ == 0; });
  owner_ = owner;
  depth_ = 1;
}

void ApplicationState::unlock(uint64_t owner) {
  std::lock_guard l(mu_);
  if (owner_ != owner || depth_ == 0) return;
  if (--depth_ == 0) {
    owner_ = 0;
    cv_.notify_one();
  }
}

void ApplicationState::releaseAll(uint64_t owner) {
  if (owner_.load(std::memory_order_acquire) != owner) return;
  std::lock_guard l(mu_);
  if (owner_ != owner || depth_ == 0) return;
  depth_ = 0;
  owner_ = 0;
  cv_.notify_one();
}

bool ApplicationState::heldBy(uint64_t owner) const {
  std::lock_guard l(mu_);
  return depth_ > 0 && owner_ == owner;
}

}  // namespace qw
