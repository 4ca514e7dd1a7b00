#include "host/page/Application.h"

#include "host/page/ValuesCollection.h"

namespace qw {

const MemberTable& Application::members() const {
  using M = Members<Application>;
  static const MemberTable t{
      M::get("", &Application::Get, 1, AllByVal),
      M::put("", &Application::Put, 2, AllByVal),
      M::get("Value", &Application::Get, 1, AllByVal),
      M::put("Value", &Application::Put, 2, AllByVal),
      M::get("Contents", &Application::Contents),
      M::method("Lock", &Application::Lock, 0),
      M::method("UnLock", &Application::Unlock, 0),
  };
  return t;
}

Variant Application::Get(Args a) { return get(a[0].str()); }
Variant Application::Put(Args a) {
  set(a[0].str(), a[1]);
  return {};
}
Variant Application::Contents(Args) { return Variant(std::make_shared<ValuesCollection>(state_->sharedValues())); }
Variant Application::Lock(Args) {
  lock();
  return {};
}
Variant Application::Unlock(Args) {
  unlock();
  return {};
}

}  // namespace qw
