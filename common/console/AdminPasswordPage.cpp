/*
 * Serves two password pages from one class, with a Kind record choosing how the account is found,
 * whether the current password is asked, and the texts. A request first looks up the account's
 * row; a SetOK post with a row found goes to store(), which either answers with an alert or saves,
 * and the remaining requests end in writeForm(). The script built by checkForm() tests the fields
 * in the browser, and store() checks again on the server.
 */
#include "common/console/AdminPasswordPage.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/com/Module.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

namespace {

using M = AdminMarkup;

// Shared by the browser script and the server check, so both refuse an empty current password in
// the same words.
const char* const kCurrentMissing = "请输入原密码!";

std::string checkForm(bool asksCurrent) {
  std::string current;
  if (asksCurrent)
    current = std::string("\tif (f.OldPassWord.value=='') {alert('") + kCurrentMissing +
              "');f.OldPassWord.focus();return false;}\n";
  return R"(<script language="JavaScript">
function CheckForm()
{
	var f=document.AdminForm;
)" + current + M::passwordChecks("请输入新密码!", "\t") + R"(	f.submit();
	return true;
}
</script>
)";
}

// Going back in the history returns to the form instead of printing a new one. The message is put
// in a single-quoted script string as it stands, so it may not contain a single quote.
std::string refusal(const std::string& message) {
  return "<Script>alert('" + message + "');history.back(-1);</script>";
}

}  // namespace

const AdminPasswordPage::Kind AdminPasswordPage::kSetAdminPass{"SetAdminPass", "SetAdminPass.asp", "设置密码",
                                                               "密码设置成功!!!", true, false};
const AdminPasswordPage::Kind AdminPasswordPage::kEditAdminPass{"EditAdminPass", "EditAdminPass.asp",
                                                                "修改后台登录密码", "后台登录密码修改成功!!!", false,
                                                                true};

// The custom deleter lowers the module's live count only after the object is gone, so its
// destructor still runs while the module counts it as live. Creating the page another way would
// bypass this count.
ObjectRef AdminPasswordPage::make(const Kind& kind) {
  ++com::moduleLiveObjects();
  return std::shared_ptr<AdminPasswordPage>(new AdminPasswordPage(kind), [](AdminPasswordPage* p) {
    delete p;
    --com::moduleLiveObjects();
  });
}
ObjectRef AdminPasswordPage::makeSetAdminPass() { return make(kSetAdminPass); }
ObjectRef AdminPasswordPage::makeEditAdminPass() { return make(kEditAdminPass); }

void AdminPasswordPage::render() {
  if (kind_.byAdminID && !services().allowed(0, "QWUA10005")) services().refuse(Services::Refusal::Close);
  write(M::dialogHead("设置管理员密码", {"../JS/CheckPassWord.js"}, M::meterStyles()));
  AdminAccounts acc(services(), db());
  const std::string adminID = kind_.byAdminID ? request().item("AdminID").text() : "";
  const std::string sessionName = session().get("Name").text();

  // Stays null when the AdminID or session name is empty, while an unknown account gives a row at
  // eof. Both cases skip the save, even for a SetOK post, and fall through to the form.
  std::shared_ptr<db::Recordset> row;
  if (kind_.byAdminID && !adminID.empty())
    row = acc.query("SELECT AdminID, UserName, SuperTF, GroupID, PassWord FROM QW_Admin WHERE AdminID = ?",
                    {Variant(AdminAccounts::number(adminID))});
  else if (!kind_.byAdminID && !sessionName.empty())
    row = acc.query("SELECT AdminID, UserName, SuperTF, GroupID, PassWord FROM QW_Admin WHERE UserName = ?",
                    {sessionName});

  std::string shownName = kind_.byAdminID ? "" : sessionName;
  if (row && !row->eof()) {
    if (kind_.byAdminID) {
      // Tested before Action is read, so a protected account is refused the form as well as the
      // save.
      if (!AdminAccounts::sessionIsSuper(session()) && acc.allPowerful(row->field("SuperTF"), row->field("GroupID"))) {
        write("<Script>alert('只有系统默认管理员才能设置系统默认管理员的密码!');window.close();</script>");
        return;
      }
      shownName = trimmedText(row->field("UserName"));
    }
    if (request().item("Action").text() == "SetOK") {
      if (!store(acc, *row)) return;
    }
  }
  writeForm(adminID, shownName);
}

// Each check runs only while no problem has been found, so the reply names the first one. For
// 123456 repeated as 12345, the length of the repeat is refused and the comparison is not reached.
bool AdminPasswordPage::store(AdminAccounts& acc, db::Recordset& row) {
  const std::string password = formField("PassWord");
  const std::string repeat = formField("ConPassWord");
  std::string problem = kind_.asksCurrent ? currentPasswordProblem(row) : "";
  if (problem.empty()) problem = AdminAccounts::passwordProblem(password, false, "请输入新密码!");
  if (problem.empty()) problem = AdminAccounts::passwordProblem(repeat, true);
  if (problem.empty() && repeat != password) problem = "确认密码有误!";
  if (!problem.empty()) {
    write(refusal(problem));
    return false;
  }
  const Variant adminID = row.field("AdminID");
  // The key comes from the row that passed the checks, not from the request, so both kinds of page
  // update exactly the account that was looked up.
  acc.exec("UPDATE QW_Admin SET PassWord = ? WHERE AdminID = ?", {AdminAccounts::storedForm(password), adminID});
  // The account's other sessions end at their next request (the session
  // check sees another password); the session that made its own account's
  // change is opened again on the new one and stays.
  if (session().account() == adminID.text()) services().openAdminSession(adminID.lng());
  write("<Script>alert('" + std::string(kind_.success) + "');window.close();</script>");
  return true;
}

// Reads the raw form value instead of formField(), so blanks around the typed password count in
// the comparison.
std::string AdminPasswordPage::currentPasswordProblem(db::Recordset& row) {
  const std::string typed = request().Form("OldPassWord").text();
  if (typed.empty()) return kCurrentMissing;
  return services().checkPassword(row.field("PassWord").text(), typed).matches ? "" : "原密码错误!";
}

// UserName is for display only: the save finds the account by the hidden AdminID or by the
// session, so changing the posted name has no effect.
void AdminPasswordPage::writeForm(const std::string& adminID, const std::string& shownName) {
  std::string hidden = M::hidden("Action", "SetOK", true);
  if (kind_.byAdminID) hidden += M::hidden("AdminID", adminID);
  std::string s = M::formStart(kind_.page, hidden, kind_.legend);
  s += "<tr><td width=\"80\" align=\"right\">管理员名</td><td><input name=\"UserName\" type=\"text\" id=\"UserName\" "
       "size=\"30\" class=\"textbox\" readonly value=\"" + M::a(shownName) + "\"> 用于登录后台的名称</td></tr>\r\n";
  if (kind_.asksCurrent)
    s += "<tr><td align=\"right\">原 密 码</td><td><input name=\"OldPassWord\" type=\"password\" size=\"34\" "
         "class=\"textbox\"> 当前的登录密码</td></tr>\r\n";
  s += "<tr><td align=\"right\">新 密 码</td><td><input name=\"PassWord\" type=\"password\" size=\"34\" "
       "class=\"textbox\" " + M::strengthEvents() + "> 不少于6位</td></tr>\r\n";
  s += M::meterRow();
  s += "<tr><td align=\"right\">确定密码</td><td><input name=\"ConPassWord\" type=\"password\" size=\"34\" "
       "class=\"textbox\"> 同上</td></tr>\r\n";
  s += M::formEnd(checkForm(kind_.asksCurrent));
  write(s);
}

}  // namespace qw::common
