/*
 * Takes the comma-separated GroupID of the query number by number: two lookups decide whether a
 * group may go, then its own row and its administrators' rows are deleted in one transaction per
 * group. A refusal only adds an alert to the reply and moves on to the next number.
 */
#include "common/console/AdminGroup_Del.h"

#include "common/console/AdminAccounts.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

void AdminGroup_Del::render() {
  if (!services().allowed(0, "QWUA10001")) services().refuse(Services::Refusal::Back);
  AdminAccounts acc(services(), db());
  const std::string ids = trimmedText(request().QueryString("GroupID"));
  if (!ids.empty()) {
    auto parts = Split(Variant(ids), ",").arr();
    for (long i = parts->lbound(); i <= parts->ubound(); ++i) {
      const Variant id(AdminAccounts::number(parts->at(i)));
      auto group = acc.query("SELECT SuperTF FROM QW_AdminGroup WHERE GroupID = ?", {id});
      if (!group->eof() && group->field("SuperTF").text() == "1") {
        write("<script>alert('系统默认管理员组不能删除!');location.href='User_AdminMain.asp';</script>");
        continue;
      }
      // This lookup has to come before the deletes, because the second of them removes whatever
      // administrators the group holds, a SuperTF row included.
      if (!acc.query("SELECT AdminID FROM QW_Admin WHERE GroupID = ? AND SuperTF = 1", {id})->eof()) {
        write("<script>alert('系统默认管理员所在的管理员组不能删除!');location.href='User_AdminMain.asp';</script>");
        continue;
      }
      // The group and its administrators go together or not at all.
      acc.db().beginTrans();
      acc.exec("DELETE FROM QW_AdminGroup WHERE GroupID = ?", {id});
      acc.exec("DELETE FROM QW_Admin WHERE GroupID = ?", {id});
      acc.db().commitTrans();
    }
  }
  write("<script>location.href='User_AdminMain.asp';</script>");
}

}  // namespace qw::common
