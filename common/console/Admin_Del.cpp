/*
 * Deletes the administrators whose ids arrive as a comma-separated AdminID. The right is checked
 * first, then each id is bound as a parameter, looked up, and tested against the two protections
 * before its row goes. A protected account produces an alert and the loop moves on, so one request
 * can delete some ids and refuse others.
 */
#include "common/console/Admin_Del.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

void Admin_Del::render() {
  if (!services().allowed(0, "QWUA10004")) services().refuse(Services::Refusal::Close);
  AdminAccounts acc(services(), db());
  const bool super = AdminAccounts::sessionIsSuper(session());
  // Stays 0 when no row is deleted, so the closing redirect then asks for GroupID=0.
  long lastGroup = 0;
  auto parts = Split(Trim(request().QueryString("AdminID")), ",").arr();
  for (long i = parts->lbound(); i <= parts->ubound(); ++i) {
    // Blank parts, as in "1,,2", are skipped before number() has to read them as an id.
    if (trimmedText(parts->at(i)).empty()) continue;
    const Variant id(AdminAccounts::number(parts->at(i)));
    auto row = acc.query("SELECT SuperTF, GroupID FROM QW_Admin WHERE AdminID = ?", {id});
    // An id without a row is passed over; in "5,5" the second 5 finds nothing once the first is
    // deleted.
    if (row->eof()) continue;
    // Escaped because the value is placed inside a quoted script string in the alerts below.
    const std::string group = AdminMarkup::js(row->field("GroupID").text());
    if (trimmedText(row->field("SuperTF")) == "1") {
      write("<script>alert('系统默认管理员不能删除!');location.href='User_AdminMain.asp?GroupID=" + group + "';</script>");
      continue;
    }
    if (!super && acc.allPowerful(row->field("SuperTF"), row->field("GroupID"))) {
      write("<script>alert('只有系统默认管理员才能删除系统默认管理员组的管理员!');location.href='User_AdminMain.asp?GroupID=" +
            group + "';</script>");
      continue;
    }
    lastGroup = AdminAccounts::number(row->field("GroupID"));
    acc.exec("DELETE FROM QW_Admin WHERE AdminID = ?", {id});
  }
  write("<script>location.href='User_AdminMain.asp?GroupID=" + std::to_string(lastGroup) + "';</script>");
}

}  // namespace qw::common
