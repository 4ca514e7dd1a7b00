#include "common/console/AdminAccounts.h"

#include "host/core/StringFunctions.h"
#include "host/page/Session.h"

namespace qw::common {

AdminAccounts::AdminAccounts(const Variant& common, const Variant& conn) : common_(common), conn_(conn) {}

std::string AdminAccounts::clean(const Variant& v) const {
  return qw::call(common_, "ReplaceBadChar", v).text();
}

std::string AdminAccounts::digest(const std::string& password) const {
  Variant cleaned = qw::call(common_, "ReplaceBadChar", password);
  return qw::call(common_, "MD5", cleaned, Variant(16)).text();
}

long AdminAccounts::length(const std::string& s) { return Len(Variant(s)).lng(); }

std::string AdminAccounts::passwordProblem(const std::string& typed, const std::string& digested, bool repeat,
                                          const char* missing) {
  if (typed.empty()) return repeat ? "请输入确定密码!" : missing;
  if (length(digested) < kPasswordMin) return repeat ? "确定密码不能少于6位!" : "初始密码不能少于6位!";
  return "";
}

bool AdminAccounts::sessionIsSuper(qw::Session& s) { return Trim(Variant(s.get("SuperTF").text())).text() == "1"; }

long AdminAccounts::defaultGroupID() {
  if (defaultGroup_ == -2) {
    auto rs = query("SELECT GroupID FROM QW_AdminGroup WHERE SuperTF = 1 ORDER BY GroupID");
    defaultGroup_ = rs->eof() ? -1 : rs->field("GroupID").lng();
  }
  return defaultGroup_;
}

bool AdminAccounts::allPowerful(const Variant& superTF, const Variant& groupID) {
  if (Trim(Variant(superTF.text())).text() == "1") return true;
  return !groupID.text().empty() && isDefaultGroup(number(groupID));
}

long AdminAccounts::number(const Variant& v) { return Trim(Variant(v.text())).lng(); }

db::Connection& AdminAccounts::db() const {
  auto c = as<db::Connection>(conn_);
  if (!c) raise(err::ObjectRequired, "the page has no connection", "AdminAccounts");
  return *c;
}

std::shared_ptr<db::Recordset> AdminAccounts::query(const std::string& sql, const std::vector<Variant>& params) const {
  return db().query(sql, params);
}

long long AdminAccounts::exec(const std::string& sql, const std::vector<Variant>& params) const {
  return db().execute(sql, params);
}

}  // namespace qw::common
