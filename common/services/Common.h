// Common: the service object every page component creates
// ("QW_Common.Common") for connections, configuration, rights, alerts, keys,
// option lists, the pager, label pickers, file helpers, remote images,
// inner links and the password digest.
//
// It keeps only the page objects of the request that created it
// (PageComponent: from OnStartPage to OnEndPage): no connection, no
// recordset, no cached configuration. Each member that reads the database
// takes a fresh connection and lets it go before it returns (the data layer
// pools the physical connections, so this is cheap). Members are grouped by
// theme into part classes (SiteConfig, Rights, ...); the member table
// forwards each late-bound name to its part, and a part that needs another
// calls it natively (Rights(c).Alert(...)), never by name. The pages reach
// these members through the typed facade (host/page/Services.h).
#pragma once

#include <string>
#include <string_view>

#include "host/page/PageComponent.h"

namespace qw::common {

using qw::Args;
using qw::Variant;

class Common : public qw::PageComponent {
 public:
  Common() = default;
  const MemberTable& members() const override;
  std::string_view className() const override { return "Common"; }

  // Native forms of the most used services, for the parts and for C++
  // callers in this module.
  // A new connection to the site database; unopened when it cannot open.
  ObjectRef conn();
  // The named field of the configuration row; "" when it cannot be read.
  Variant config(std::string_view field);

  // Forwards a late-bound call to member F of a part class.
  template <auto F>
  Variant via(Args a);

 private:
  Variant MD5(Args a);
};

template <auto F>
Variant Common::via(Args a) {
  return callPart<F>(*this, a);
}

}  // namespace qw::common
