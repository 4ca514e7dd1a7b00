// AdminAccounts: the rules of the administrators' and groups' tables
// (QW_Admin, QW_AdminGroup) that the console's account pages share.
//
// Rules kept here:
// - A password is stored as Common.MD5(Common.ReplaceBadChar(p), 16); the
//   digest is always made by the page's Common object, so every writer and
//   the login page agree.
// - A password is refused when it is empty or when what reaches the digest
//   is shorter than six characters, with the messages of the forms' checks.
// - The super administrator (SuperTF 1) and every member of the default
//   group (SuperTF 1 in QW_AdminGroup) hold all rights: only a session
//   whose SuperTF is 1 may change such an account or put an account into
//   the default group.
// - Login and group names are limited to kNameLimit characters, the figure
//   the refusal messages give.
// Every value reaches SQL as a bound parameter.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/com/Dispatch.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw {
class Session;
}

namespace qw::common {

class AdminAccounts {
 public:
  static constexpr long kNameLimit = 50;
  static constexpr long kPasswordMin = 6;

  // `common` is the page's Common object, `conn` its connection.
  AdminAccounts(const Variant& common, const Variant& conn);

  // Common.ReplaceBadChar of a value.
  std::string clean(const Variant& v) const;
  // The stored digest of a password, taken as the page hands it over.
  std::string digest(const std::string& password) const;
  // The refusal for a new password ("" when acceptable): `typed` as
  // posted, `digested` what the page will digest.
  // `missing` is the message for an empty first field.
  static std::string passwordProblem(const std::string& typed, const std::string& digested, bool repeat,
                                     const char* missing = "请输入初始密码!");
  // Number of characters in a text.
  static long length(const std::string& s);

  // Whether the session is the super administrator's.
  static bool sessionIsSuper(qw::Session& s);
  // The GroupID of the default group; -1 when there is none.
  long defaultGroupID();
  bool isDefaultGroup(long groupID) { return groupID == defaultGroupID(); }
  // Whether the account row holds all rights (see above).
  bool allPowerful(const Variant& superTF, const Variant& groupID);

  // A request value read as a whole number (raises when it is not one).
  static long number(const Variant& v);

  db::Connection& db() const;
  std::shared_ptr<db::Recordset> query(const std::string& sql, const std::vector<Variant>& params = {}) const;
  long long exec(const std::string& sql, const std::vector<Variant>& params = {}) const;

 private:
  Variant common_, conn_;
  long defaultGroup_ = -2;  // -2: not read yet
};

}  // namespace qw::common
