/*
 * Tests the address's earlier failures, then the typed password against the stored one. A normal
 * return is the only sign of success, so callers must call it before they change the link.
 */
#include "common/links/OwnerProof.h"

#include "cms/AttemptLimit.h"
#include "host/core/DateFunctions.h"
#include "host/crypto/PasswordHash.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/page/Page.h"

namespace qw::common {

void OwnerProof::require(Page& page, long long linkId) {
  const std::string typed = page.request().Form("OriPassWord").text();
  // An empty entry is turned away before the counting, so it is not recorded as a failure.
  if (typed.empty()) page.services().alertBack("修改友情链接信息密码输入原设密码!");
  db::Connection& conn = page.db();
  const std::string address = page.request().ServerVariables("REMOTE_ADDR").text();
  const double now = Now().dateValue().serial;
  if (cms::AttemptLimit::reached(conn, kKind, address, kMaxFailures, kMinutes, now))
    page.services().alertBack("密码错误次数过多,请15分钟后再试!");
  auto rs = conn.query("SELECT PassWord FROM QW_Link WHERE LinkID = ?", {Variant(linkId)});
  const std::string stored = rs->eof() ? std::string() : rs->field(0).text();
  rs->close();
  if (!crypto::PasswordHash::check(stored, typed, "").matches) {
    cms::AttemptLimit::record(conn, kKind, address, now);
    page.services().alertBack("对不起,你输入的原设密码有误!");
  }
}

}  // namespace qw::common
