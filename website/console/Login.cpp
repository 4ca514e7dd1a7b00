#include "website/console/Login.h"

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "website/console/LoginForm.h"
#include "website/console/LoginThrottle.h"

namespace qw::site {

namespace {

// What the form says. A wrong name and a wrong password read alike.
const char* const kEmpty = "请输入用户名和密码";
const char* const kWrong = "用户名或密码错误";
const char* const kLocked = "该帐号已被锁定";
const char* const kClosed = "登录失败次数过多,请15分钟后再试";

const char* const kAdminQuery = "SELECT AdminID, PassWord, Locked FROM QW_Admin WHERE UserName = ?";

// Compares every byte whatever the first difference, so the time taken
// does not show how much of a guess was right.
bool sameDigest(const std::string& stored, const std::string& typed) {
  if (stored.size() != typed.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < stored.size(); ++i) diff |= static_cast<unsigned char>(stored[i] ^ typed[i]);
  return diff == 0;
}

Variant orZero(const Variant& v) { return v.isNull() || v.isEmpty() ? Variant(0) : v; }

}  // namespace

void Login::render() {
  if (request().method() != "POST") {
    LoginForm::show(*this, {});
    return;
  }
  // The name is looked up as typed (a bound value) and logged as typed.
  std::string name = formField("UserName");
  std::string address = request().ServerVariables("REMOTE_ADDR").text();
  std::string refusal = attempt(db(), name, request().Form("PassWord").text(), address);
  if (refusal.empty()) response().Redirect("index.asp");
  LoginForm::show(*this, {.userName = name, .message = refusal});
}

std::string Login::attempt(db::Connection& conn, const std::string& name, const std::string& password,
                           const std::string& address) {
  if (LoginThrottle::closed(conn, address, Now().dateValue().serial)) {
    log(name, false, LoginThrottle::kRefusedNote);
    return kClosed;
  }
  if (name.empty() || password.empty()) {
    log(name, false, "用户名或密码为空");
    return kEmpty;
  }
  // The digest is made before the lookup, so an unknown name costs the
  // same work as a wrong password and the answer's delay tells nothing.
  const std::string typed = digestOf(password);
  auto rs = conn.query(kAdminQuery, {Variant(name)});
  if (rs->eof()) {
    log(name, false, "用户名不存在");
    return kWrong;
  }
  if (!sameDigest(rs->field("PassWord").text(), typed)) {
    log(name, false, "密码错误");
    return kWrong;
  }
  if (equals(orZero(rs->field("Locked")), Variant(1))) {
    log(name, false, "帐号已被锁定");
    return kLocked;
  }
  Variant id = rs->field("AdminID");
  rs->close();
  session().renewId();
  // The service object fills the Session values from the rows, as it does
  // again before every later page of this session.
  if (!services().openAdminSession(id.lng())) {
    log(name, false, "帐号已被锁定");
    return kLocked;
  }
  conn.execute(
      "UPDATE QW_Admin SET LastLoginIP = ?, LastLoginTime = ?, "
      "LoginTimes = COALESCE(LoginTimes, 0) + 1 WHERE AdminID = ?",
      {Variant(address), Now(), id});
  log(name, true, "登录成功");
  return "";
}

std::string Login::digestOf(const std::string& password) {
  return services().md5(services().replaceBadChar(password), 16);
}

void Login::log(const std::string& name, bool success, const std::string& reason) {
  services().insertLog(name, success, request().ServerVariables("SCRIPT_NAME").text(), reason);
}

}  // namespace qw::site
