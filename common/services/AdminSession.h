// AdminSession: members of the service object Common that tie a session to
// the administrator who logged in with it, and keep it true to his rows.
//
// Rules kept here:
// - The one place that fills the Session values the rights test reads:
//   Name, SuperTF, PowerList, ArticlePower, PicturePower and DownLoadPower,
//   from the administrator's row and his group's (a missing group gives no
//   rights). The session then belongs to the account "<AdminID>".
// - Open (the login, and a page that changed the session's own password)
//   fills them for an account that exists and is not locked, and refuses
//   otherwise; it records the fingerprint of the stored password with the
//   session.
// - Check (the page kit before every page of a session that belongs to an
//   account, and the rights test) takes the rows once per request, from the
//   process cache while the stamps of the administrator and group tables
//   hold (common/services/SiteCache.h), else from the database: a changed
//   account or group takes effect on the next request, on every server of
//   the database, and a deleted or locked account, or a password changed
//   since Open, ends the session at once (values cleared, abandoned), so
//   that page already sees nobody logged in.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include "common/services/Common.h"

namespace qw::common {

class AdminSession {
 public:
  explicit AdminSession(Common& c) : c_(c) {}

  Variant OpenAdminSession(Args a);
  Variant CheckSession(Args a);

  // Native forms.
  bool open(const Variant& adminId);
  void check();

 private:
  // Fills the values from the account's rows; false when the account is
  // missing or locked, or (unless `opening`) its password is no longer the
  // one the session was opened with.
  bool fill(const Variant& adminId, bool opening);

  Common& c_;
};

}  // namespace qw::common
