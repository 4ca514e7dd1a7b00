// SiteConfig: members of the service object Common for connections, the
// site configuration, site and channel addresses, the channels' upload
// settings, the list caches and the quote-stripped request value.
//
// Rules kept here:
// - The configuration row comes from the process cache while its change
//   stamp holds (common/services/SiteCache.h), so a change saved by the
//   settings pages, here or on another server, is seen at the next request;
//   channel lookups read their row again over a fresh connection (the pool
//   keeps the physical connection warm).
// - A configuration field is found by name among the row's columns without
//   regard to case; the name never reaches SQL text.
// - The SMTP password (MailUserPass) is stored sealed; reading it gives the
//   clear text, "" when the sealed value does not open, and an old row's
//   unsealed value as stored.
// - A channel number from a request reaches SQL only as a bound parameter;
//   one that is empty or not numeric counts as channel 0.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/services/Common.h"

namespace qw::db {
class Connection;
}

namespace qw::common {

class SiteConfig {
 public:
  explicit SiteConfig(Common& c) : c_(c) {}

  Variant Conn(Args a);
  Variant ConnItem(Args a);
  Variant GetConfig(Args a);
  Variant GetDomain(Args a);
  Variant GetChannelDomain(Args a);
  Variant GetAutoDomain(Args a);
  Variant CopyRight(Args a);
  Variant ReturnChannel(Args a);
  Variant ReturnChannelAllowUpFilesTF(Args a);
  Variant ReturnChannelUpFilesDir(Args a);
  Variant ReturnChannelAllowUpFilesSize(Args a);
  Variant ReturnChannelAllowUpFilesType(Args a);
  Variant DelApplication(Args a);
  Variant G(Args a);
  Variant CloseConn(Args a);
  Variant CloseConnItem(Args a);

  // A native connection to the site database (Application value ConnStr)
  // for members that read it themselves; raises when it cannot open. It is
  // given back to the pool when the last reference goes.
  static std::shared_ptr<db::Connection> openSiteDb(Common& c);
  // Opens `conn` on the site database; the request's first site connection
  // takes the link its change stamps were asked for on as it started
  // (ScriptingContext::takeSiteLink). Raises when it cannot open.
  static void openSite(Common& c, db::Connection& conn);
  // The named field of the configuration row, or "" when the row, the field
  // or the database is missing.
  static Variant configField(Common& c, std::string_view field);
  // The site's address: WebUrl followed by InstallDir, trimmed (GetDomain).
  std::string domain();

 private:
  // The named columns of the channel's QW_Channel row; nullopt when the
  // channel number is 0, not a whole number, or has no row.
  std::optional<std::vector<Variant>> channelColumns(const Variant& channel,
                                                     std::initializer_list<const char*> columns);

  Common& c_;
};

}  // namespace qw::common
