// AdminAccounts: the rules of the administrators' and groups' tables
// (QW_Admin, QW_AdminGroup) that the console's account pages share.
//
// Rules kept here:
// - A password is stored in crypto::PasswordHash's form of the password as
//   the page hands it over (nothing stripped); the login page checks it with
//   the same helper. Rows that still hold the legacy digest keep working.
// - A password is refused when it is empty or shorter than six characters,
//   with the messages of the forms' checks.
// - The super administrator (SuperTF 1) and every member of the default
//   group (SuperTF 1 in QW_AdminGroup) hold all rights: only a session
//   whose SuperTF is 1 may change such an account or put an account into
//   the default group.
// - Login and group names are limited to kNameLimit characters, the figure
//   the refusal messages give.
// Every value reaches SQL as a bound parameter.
//
// Lifetime: made by a page for one request; it holds the page's service
// facade and connection by reference and must not outlive them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw {
class Services;
class Session;
}  // namespace qw

namespace qw::common {

class AdminAccounts {
 public:
  static constexpr long kNameLimit = 50;
  static constexpr long kPasswordMin = 6;

  AdminAccounts(Services& services, db::Connection& db) : services_(services), db_(db) {}

  // A text without the characters that may not reach a stored value.
  std::string clean(std::string_view text) const;
  // The stored form of a password, taken as the page hands it over.
  static std::string storedForm(std::string_view password);
  // The refusal for a new password as it will be stored ("" when
  // acceptable). `missing` is the message for an empty first field.
  static std::string passwordProblem(const std::string& typed, bool repeat, const char* missing = "请输入初始密码!");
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

  db::Connection& db() const { return db_; }
  std::shared_ptr<db::Recordset> query(const std::string& sql, const std::vector<Variant>& params = {}) const;
  long long exec(const std::string& sql, const std::vector<Variant>& params = {}) const;

 private:
  Services& services_;
  db::Connection& db_;
  long defaultGroup_ = -2;  // -2: not read yet
};

}  // namespace qw::common
