/*
 * Ends a console session and answers with the login form.
 */
#include "website/console/LoginOut.h"

#include "host/core/DateFunctions.h"
#include "host/db/Connection.h"
#include "website/console/LoginForm.h"

namespace qw::site {

void LoginOut::render() {
  // Read before abandon(), because the UPDATE and the notice both depend on it.
  std::string name = session().get("Name").text();
  if (!name.empty())
    db().execute("UPDATE QW_Admin SET LastLogOutTime = ? WHERE UserName = ?", {Now(), Variant(name)});
  session().abandon();
  LoginForm::show(*this, {.notice = name.empty() ? "" : "您已安全退出管理后台"});
}

}  // namespace qw::site
