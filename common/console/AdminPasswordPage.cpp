#include "common/console/AdminPasswordPage.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/com/Module.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

namespace {

using M = AdminMarkup;

constexpr const char* kCheckForm = R"(<script language="JavaScript">
function CheckForm()
{
	var f=document.AdminForm;
	if (f.PassWord.value=='') {alert('请输入新密码!');f.PassWord.focus();return false;}
	if (f.PassWord.value.length<6) {alert('初始密码不能少于6位!');f.PassWord.focus();return false;}
	if (f.ConPassWord.value=='') {alert('请输入确定密码!');f.ConPassWord.focus();return false;}
	if (f.ConPassWord.value.length<6) {alert('确定密码不能少于6位!');f.ConPassWord.focus();return false;}
	if (f.PassWord.value!=f.ConPassWord.value) {alert('两次输入的密码不一致!');f.PassWord.focus();return false;}
	f.submit();
	return true;
}
</script>
)";

std::string trimmed(const Variant& v) { return Trim(Variant(v.text())).text(); }

std::string refusal(const std::string& message) {
  return "<Script>alert('" + message + "');history.back(-1);</script>";
}

}  // namespace

const AdminPasswordPage::Kind AdminPasswordPage::kSetAdminPass{"SetAdminPass", "SetAdminPass.asp", "设置密码",
                                                               "密码设置成功!!!", true};
const AdminPasswordPage::Kind AdminPasswordPage::kEditAdminPass{"EditAdminPass", "EditAdminPass.asp",
                                                                "修改后台登录密码", "后台登录密码修改成功!!!", false};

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
  if (kind_.byAdminID && !allowed(0, "QWUA10005")) {
    qw::call(common(), "ReturnErr", Variant(0), "");
    return;
  }
  write(AdminMarkup::dialogHead("设置管理员密码", {"../JS/CheckPassWord.js"}, AdminMarkup::meterStyles()));
  AdminAccounts acc(common(), conn());
  const std::string adminID = kind_.byAdminID ? request().item("AdminID").text() : "";
  const std::string sessionName = session().get("Name").text();

  std::shared_ptr<db::Recordset> row;
  if (kind_.byAdminID && !adminID.empty())
    row = acc.query("SELECT AdminID, UserName, SuperTF, GroupID FROM QW_Admin WHERE AdminID = ?",
                    {Variant(AdminAccounts::number(adminID))});
  else if (!kind_.byAdminID && !sessionName.empty())
    row = acc.query("SELECT AdminID, UserName, SuperTF, GroupID FROM QW_Admin WHERE UserName = ?", {sessionName});

  std::string shownName = kind_.byAdminID ? "" : sessionName;
  if (row && !row->eof()) {
    if (kind_.byAdminID) {
      if (!AdminAccounts::sessionIsSuper(session()) && acc.allPowerful(row->field("SuperTF"), row->field("GroupID"))) {
        write("<Script>alert('只有系统默认管理员才能设置系统默认管理员的密码!');window.close();</script>");
        return;
      }
      shownName = trimmed(row->field("UserName"));
    }
    if (request().item("Action").text() == "SetOK") {
      if (!store(acc, row->field("AdminID"))) return;
    }
  }
  writeForm(adminID, shownName);
}

bool AdminPasswordPage::store(AdminAccounts& acc, const Variant& adminID) {
  const std::string password = trimmed(request().Form("PassWord"));
  const std::string repeat = trimmed(request().Form("ConPassWord"));
  const std::string cleaned = acc.clean(password);
  std::string problem = AdminAccounts::passwordProblem(password, cleaned, false, "请输入新密码!");
  if (problem.empty()) problem = AdminAccounts::passwordProblem(repeat, acc.clean(repeat), true);
  if (problem.empty() && repeat != password) problem = "确认密码有误!";
  if (!problem.empty()) {
    write(refusal(problem));
    return false;
  }
  acc.exec("UPDATE QW_Admin SET PassWord = ? WHERE AdminID = ?", {acc.digest(password), adminID});
  write("<Script>alert('" + std::string(kind_.success) + "');window.close();</script>");
  return true;
}

void AdminPasswordPage::writeForm(const std::string& adminID, const std::string& shownName) {
  std::string s = "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";
  s += "<form name=\"AdminForm\" method=\"post\" action=\"" + std::string(kind_.page) + "\">\r\n";
  s += "<input type=\"hidden\" name=\"Action\" id=\"Action\" value=\"SetOK\">\r\n";
  if (kind_.byAdminID) s += "<input type=\"hidden\" name=\"AdminID\" value=\"" + M::a(adminID) + "\">\r\n";
  s += "<fieldset><legend>" + std::string(kind_.legend) + "</legend>\r\n";
  s += "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\">\r\n";
  s += "<tr><td width=\"80\" align=\"right\">管理员名</td><td><input name=\"UserName\" type=\"text\" id=\"UserName\" "
       "size=\"30\" class=\"textbox\" readonly value=\"" + M::a(shownName) + "\"> 用于登录后台的名称</td></tr>\r\n";
  s += "<tr><td align=\"right\">新 密 码</td><td><input name=\"PassWord\" type=\"password\" size=\"34\" "
       "class=\"textbox\" " + AdminMarkup::strengthEvents() + "> 不少于6位</td></tr>\r\n";
  s += AdminMarkup::meterRow();
  s += "<tr><td align=\"right\">确定密码</td><td><input name=\"ConPassWord\" type=\"password\" size=\"34\" "
       "class=\"textbox\"> 同上</td></tr>\r\n";
  s += "</table></fieldset>\r\n<div align=\"center\">"
       "<input type=\"button\" name=\"Submit\" value=\" 确 定 \" onClick=\"CheckForm();\"> "
       "<input type=\"button\" name=\"Submit2\" value=\" 取 消 \" onClick=\"window.close();\"></div>\r\n";
  s += "</form>\r\n</body>\r\n</html>\r\n";
  s += kCheckForm;
  write(s);
}

}  // namespace qw::common
