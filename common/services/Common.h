// Common: the service object every page component creates
// ("QW_Common.Common") for connections, configuration, rights, alerts, keys,
// option lists, the pager, label pickers, file helpers, remote images,
// inner links and the password digest.
//
// It keeps only the page objects of the request that created it: no
// connection, no recordset, no cached configuration. Each member that reads
// the database takes a fresh connection and lets it go before it returns
// (the data layer pools the physical connections, so this is cheap).
// Members are grouped by theme into part classes (SiteConfig, Rights, ...);
// the member table below forwards each late-bound name to its part.
#pragma once

#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/page/ScriptingContext.h"

namespace qw::common {

using qw::Args;
using qw::Variant;

class Common : public Dispatch {
 public:
  Common() = default;
  const MemberTable& members() const override;
  std::string_view className() const override { return "Common"; }
  void OnStartPage(ScriptingContext& ctx) override { ctx_ = &ctx; }
  void OnEndPage() override { ctx_ = nullptr; }

  // The page objects of the request. Raises when the host has not handed
  // over a context (the object was made outside a request).
  ScriptingContext& context();
  qw::Request& request() { return context().Request(); }
  qw::Response& response() { return context().Response(); }
  qw::Server& server() { return context().Server(); }
  qw::Session& session() { return context().Session(); }
  qw::Application& application() { return context().Application(); }

  // Native forms of the most used services, for the parts and for C++
  // callers in this module.
  // A new connection to the site database; unopened when it cannot open.
  ObjectRef conn();
  // The named field of the configuration row; "" when it cannot be read.
  Variant config(std::string_view field);
  // Writes text to the response.
  void write(std::string_view text) { response().Write(text); }

  // Forwards a late-bound call to member F of a part class.
  template <auto F>
  Variant via(Args a);

 private:
  Variant MOnStartPage(Args a);
  Variant MOnEndPage(Args a);
  Variant MD5(Args a);

  ScriptingContext* ctx_ = nullptr;
};

template <auto F>
Variant Common::via(Args a) {
  return callPart<F>(*this, a);
}

}  // namespace qw::common
