#include "common/services/AdminSession.h"

#include "common/services/SiteConfig.h"
#include "host/db/Connection.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Recordset.h"

namespace qw::common {

namespace {

const char* const kAccountQuery =
    "SELECT a.UserName, a.Locked, a.SuperTF, a.PassWord, g.PowerList, g.ArticlePower, g.PicturePower, g.DownLoadPower "
    "FROM QW_Admin a LEFT JOIN QW_AdminGroup g ON g.GroupID = a.GroupID WHERE a.AdminID = ?";

// Marks the request whose session has been checked.
constexpr std::string_view kChecked = "QW.AdminSessionChecked";

Variant orZero(const Variant& v) { return v.isNull() || v.isEmpty() ? Variant(0) : v; }

}  // namespace

bool AdminSession::fill(const Variant& adminId, bool opening) {
  auto conn = SiteConfig::openSiteDb(c_);
  auto rs = conn->query(kAccountQuery, {adminId});
  if (rs->eof() || equals(orZero(rs->field("Locked")), Variant(1))) return false;
  Session& s = c_.session();
  const std::string credential = crypto::PasswordHash::fingerprint(rs->field("PassWord").text());
  if (!opening && !crypto::PasswordHash::sameBytes(credential, s.credential())) return false;
  s.set("Name", rs->field("UserName"));
  s.set("SuperTF", orZero(rs->field("SuperTF")));
  s.set("PowerList", Variant(rs->field("PowerList").text()));
  s.set("ArticlePower", orZero(rs->field("ArticlePower")));
  s.set("PicturePower", orZero(rs->field("PicturePower")));
  s.set("DownLoadPower", orZero(rs->field("DownLoadPower")));
  s.setAccount(adminId.text(), credential);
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
