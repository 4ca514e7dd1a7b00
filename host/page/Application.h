// Application: one request's view of the shared Application values.
//
// Each request gets its own view so that Lock/Unlock know which request
// holds the lock; the values themselves live in the server's
// ApplicationState. The request's end releases a lock left held.
#pragma once

#include <memory>

#include "host/com/Dispatch.h"
#include "host/page/ApplicationState.h"

namespace qw {

class Application : public Dispatch {
 public:
  Application(std::shared_ptr<ApplicationState> state, uint64_t owner)
      : state_(std::move(state)), owner_(owner) {}
  const MemberTable& members() const override;
  std::string_view className() const override { return "Application"; }

  Variant get(std::string_view name) const { return state_->values().get(name); }
  void set(std::string_view name, Variant v) { state_->values().set(name, std::move(v)); }
  void remove(std::string_view name) { state_->values().remove(name); }
  void removeAll() { state_->values().clear(); }
  NamedValues& values() { return state_->values(); }
  void lock() { state_->lock(owner_); }
  void unlock() { state_->unlock(owner_); }
  void releaseLock() { state_->releaseAll(owner_); }

 private:
  Variant Get(Args a);
  Variant Put(Args a);
  Variant Contents(Args a);
  Variant Lock(Args a);
  Variant Unlock(Args a);

  std::shared_ptr<ApplicationState> state_;
  uint64_t owner_;
};

}  // namespace qw
