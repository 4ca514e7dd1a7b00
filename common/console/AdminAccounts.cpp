/*
 * Checks and lookups that the account pages share, working on raw row and request values. The
 * default group's ID is read on first need and kept in the object, and the test for full rights
 * relies on it. Queries and commands go straight to the page's connection with their parameters.
 */
#include "common/console/AdminAccounts.h"

#include "host/core/StringFunctions.h"
#include "host/crypto/PasswordHash.h"
#include "host/page/Services.h"
#include "host/page/Session.h"

namespace qw::common {

std::string AdminAccounts::clean(std::string_view text) const { return services_.replaceBadChar(text); }

std::string AdminAccounts::storedForm(std::string_view password) { return crypto::PasswordHash::hash(password); }

long AdminAccounts::length(const std::string& s) { return Len(Variant(s)).lng(); }

std::string AdminAccounts::passwordProblem(const std::string& typed, bool repeat, const char* missing) {
  if (typed.empty()) return repeat ? "请输入确定密码!" : missing;
  if (length(typed) < kPasswordMin) return repeat ? "确定密码不能少于6位!" : "初始密码不能少于6位!";
  return "";
}

bool AdminAccounts::sessionIsSuper(qw::Session& s) { return trimmedText(s.get("SuperTF")) == "1"; }

long AdminAccounts::defaultGroupID() {
  // -1 is remembered like a real ID, so a missing default group is not looked up again. Of several
  // such groups the lowest GroupID counts.
  if (defaultGroup_ == -2) {
    auto rs = query("SELECT GroupID FROM QW_AdminGroup WHERE SuperTF = 1 ORDER BY GroupID");
    defaultGroup_ = rs->eof() ? -1 : rs->field("GroupID").lng();
  }
  return defaultGroup_;
}

bool AdminAccounts::allPowerful(const Variant& superTF, const Variant& groupID) {
  if (trimmedText(superTF) == "1") return true;
  // The empty text is ruled out first because number() raises on what is not a number.
  return !groupID.text().empty() && isDefaultGroup(number(groupID));
}

long AdminAccounts::number(const Variant& v) { return Variant(trimmedText(v)).lng(); }

std::shared_ptr<db::Recordset> AdminAccounts::query(const std::string& sql, const std::vector<Variant>& params) const {
  return db_.query(sql, params);
}

long long AdminAccounts::exec(const std::string& sql, const std::vector<Variant>& params) const {
  return db_.execute(sql, params);
}

}  // namespace qw::common
