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

Variant orZero(const Variant& v) { return v.isNull() || v.isEmpty() ? Variant(0) : v; }

}  // namespace

void Login::render() {
  if (request().method() != "POST") {
    LoginForm::show(*this, {});
    return;
  }
  // The name is looked up as typed (a bound value, blanks kept: the
  // administrator form stores names untrimmed) and logged as typed.
  std::string name = request().Form("UserName").text();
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
  auto rs = conn.query(kAdminQuery, {Variant(name)});
  if (rs->eof()) {
    // The same check against nothing: an unknown name costs the work of a
    // wrong password, so the answer's delay tells nothing.
    services().checkPassword("", password);
    log(name, false, "用户名不存在");
    return kWrong;
  }
  const std::string stored = rs->field("PassWord").text();
  const crypto::PasswordHash::Verdict verdict = services().checkPassword(stored, password);
  if (!verdict.matches) {
    log(name, false, "密码错误");
    return kWrong;
  }
  if (equals(orZero(rs->field("Locked")), Variant(1))) {
    log(name, false, "帐号已被锁定");
    return kLocked;
  }
  Variant id = rs->field("AdminID");
  rs->close();
  // A legacy digest gives way to the current form at its first login
  // (unless the password was changed meanwhile), before the session is
  // opened on the stored form it records.
  if (!verdict.replacement.empty())
    conn.execute("UPDATE QW_Admin SET PassWord = ? WHERE AdminID = ? AND PassWord = ?",
                 {Variant(verdict.replacement), id, Variant(stored)});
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

void Login::log(const std::string& name, bool success, const std::string& reason) {
  services().insertLog(name, success, request().ServerVariables("SCRIPT_NAME").text(), reason);
}

}  // namespace qw::site
