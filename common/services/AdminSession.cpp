/*
 * Copies an administrator's row into the session and ends the session when the row no longer
 * supports it. open() and check() share fill(), which compares the password credential only for
 * check(). Both mark the request's items first, so a later check() in the same request returns at
 * once.
 */
#include "common/services/AdminSession.h"

#include "common/services/SiteCache.h"
#include "common/services/SiteConfig.h"
#include "host/db/Connection.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

// Marks the request whose session has been checked.
constexpr std::string_view kChecked = "QW.AdminSessionChecked";

// A null or empty column counts as 0: not locked, no right.
Variant orZero(const Variant& v) { return v.isNull() || v.isEmpty() ? Variant(0) : v; }

}  // namespace

bool AdminSession::fill(const Variant& adminId, bool opening) {
  auto conn = SiteConfig::openSiteDb(c_);
  auto row = sitecache::account(c_.context(), *conn, adminId);
  // Both refusals return before a value is set, so a failed open() leaves the session as it was.
  if (!row->found || equals(orZero(row->locked), Variant(1))) return false;
  Session& s = c_.session();
  // Skipped on opening, when the session does not yet hold the new credential; setAccount below
  // records it.
  if (!opening && !crypto::PasswordHash::sameBytes(row->credential, s.credential())) return false;
  s.set("Name", row->userName);
  s.set("SuperTF", orZero(row->superTF));
  s.set("PowerList", Variant(row->powerList.text()));
  s.set("ArticlePower", orZero(row->articlePower));
  s.set("PicturePower", orZero(row->picturePower));
  s.set("DownLoadPower", orZero(row->downLoadPower));
  s.setAccount(adminId.text(), row->credential);
  return true;
}

bool AdminSession::open(const Variant& adminId) {
  c_.context().items().set(kChecked, Variant(true));
  return fill(adminId, true);
}

void AdminSession::check() {
  ScriptingContext& ctx = c_.context();
  Session& s = ctx.Session();
  std::string account = s.account();
  if (account.empty() || ctx.items().contains(kChecked)) return;
  ctx.items().set(kChecked, Variant(true));
  if (fill(Variant(account), false)) return;
  s.values().clear();
  s.setAccount("");
  s.abandon();
}

Variant AdminSession::OpenAdminSession(Args a) { return Variant(open(a[0])); }

Variant AdminSession::CheckSession(Args) {
  check();
  return {};
}

}  // namespace qw::common
