#include "website/console/LoginOut.h"

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"

namespace qw::site {

const MemberTable& LoginOut::members() const {
  using M = Members<LoginOut>;
  static const MemberTable t{M::method("Execute", &LoginOut::Execute, 0)};
  return t;
}

Variant LoginOut::Execute(Args) {
  Session& s = context().Session();
  std::string name = s.get("Name").text();
  if (!name.empty()) {
    auto conn = siteDb();
    conn->execute("UPDATE QW_Admin SET LastLogOutTime = ? WHERE UserName = ?", {Now(), Variant(name)});
    conn->close();
  }
  s.abandon();
  showLoginForm({.notice = name.empty() ? "" : "您已安全退出管理后台"});
  return {};
}

}  // namespace qw::site
