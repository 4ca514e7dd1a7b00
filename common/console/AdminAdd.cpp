/*
 * Builds the administrator form as one string and writes it at the end, so a lookup that raises
 * leaves no half-written form. The query decides the layout: the action chooses between adding and
 * editing, and an AdminID loads the account's row into Values, from which the inputs are filled.
 * Rights are checked twice, first for the page and then for the loaded account. The hidden action
 * and ID carry the choice to AdminAdd_Save.asp, which checks the rights again on what is posted.
 */
#include "common/console/AdminAdd.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

namespace {

using M = AdminMarkup;

// The script tests f.PassWord before the password checks because the edit form has no such input;
// without the test the checks would fail there.
std::string checkForm() {
  return std::string(R"(<script language="JavaScript">
function CheckForm()
{
	var f=document.AdminForm;
	if (f.UserName.value=='') {alert('请输入管理员名称!');f.UserName.focus();return false;}
	if (f.PassWord)
	{
)") + M::passwordChecks("请输入初始密码!", "\t\t") + R"(	}
	if (f.RealName.value=='') {alert('请输入真实姓名');f.RealName.focus();return false;}
	if (f.Email.value!='' && !is_email(f.Email.value)) {alert('非法电子邮箱!');f.Email.focus();return false;}
	f.submit();
	return true;
}
</script>
)";
}

// The value is encoded for an attribute, while label, name and hint go out as they are and must be
// fixed markup from this file.
std::string textRow(const char* label, const char* name, const std::string& value, const char* hint = "") {
  return "<tr><td align=\"right\">" + std::string(label) + "</td><td><input name=\"" + name + "\" type=\"text\" id=\"" +
         name + "\" size=\"30\" value=\"" + M::a(value) + "\"> " + hint + "</td></tr>\r\n";
}

}  // namespace

void AdminAdd::render() {
  if (!services().allowed(0, "QWUA10004")) services().refuse(Services::Refusal::Close);
  write(M::dialogHead("管理员添加", {"../JS/CheckPassWord.js"}, M::meterStyles()));
  std::string action = request().QueryString("Action").text();
  if (action.empty()) action = "AddAdmin";
  const std::string adminID = request().QueryString("AdminID").text();
  const bool editing = action == "EditAdmin";

  AdminAccounts acc(services(), db());
  Values v;
  // The group from the query is only a preselection: when an account is found, its own GroupID
  // replaces it.
  v.groupID = request().QueryString("GroupID").text();
  if (!adminID.empty()) {
    // number() raises on an AdminID such as x, so the page fails instead of showing an empty form.
    auto rs = acc.query("SELECT * FROM QW_Admin WHERE AdminID = ?", {Variant(AdminAccounts::number(adminID))});
    if (!rs->eof()) {
      // Tested before any column is copied into v, so a refused session sees nothing of the
      // account.
      if (!AdminAccounts::sessionIsSuper(session()) && acc.allPowerful(rs->field("SuperTF"), rs->field("GroupID"))) {
        write("<script>alert('只有系统默认管理员才能修改系统默认管理员!');window.close();</script>");
        response().End();
      }
      auto text = [&](const char* column) { return trimmedText(rs->field(column)); };
      v = {text("UserName"), text("RealName"),    text("Sex"),    text("TelPhone"),
           text("Email"),    text("Description"), text("Locked"), text("SuperTF"),
           rs->field("GroupID").text()};
    }
  }

  std::string s = M::formStart("AdminAdd_Save.asp", M::hidden("Action", action, true) + M::hidden("AdminID", adminID),
                               adminID.empty() ? "添加管理员" : "修改管理员");
  s += "<tr><td width=\"80\" align=\"right\">管理员名</td><td><input name=\"UserName\" type=\"text\" id=\"UserName\" "
       "size=\"30\" value=\"" + M::a(editing ? v.userName : "") + "\"" + (editing ? " readonly" : "") +
       "> 用于登录后台的名称</td></tr>\r\n";
  s += "<tr><td align=\"right\">隶 属 组</td><td><select name=\"GroupID\">" + groupOptions(acc, v.groupID) +
       "</select></td></tr>\r\n";
  // An edit offers no password inputs, and the save page leaves the stored password alone on an
  // edit.
  if (!editing) {
    s += "<tr><td align=\"right\">初始密码</td><td><input name=\"PassWord\" type=\"password\" size=\"32\" " +
         M::strengthEvents() + "> 不少于6位</td></tr>\r\n";
    s += M::meterRow();
    s += "<tr><td align=\"right\">确定密码</td><td><input name=\"ConPassWord\" type=\"password\" size=\"32\"> "
         "同上</td></tr>\r\n";
  }
  s += lockRow(v);
  s += textRow("真实姓名", "RealName", v.realName);
  // Whatever is not 女 checks the 男 button, including the empty value of a new account, so one
  // button is checked in either case.
  const bool female = v.sex == "女";
  s += std::string("<tr><td align=\"right\">性 别</td><td><input type=\"radio\" name=\"Sex\" value=\"男\"") +
       (female ? "" : " checked") + ">男 <input type=\"radio\" name=\"Sex\" value=\"女\"" + (female ? " checked" : "") +
       ">女</td></tr>\r\n";
  s += textRow("联系电话", "TelPhone", v.telPhone);
  s += textRow("电子信箱", "Email", v.email);
  s += "<tr><td align=\"right\">简要说明</td><td><textarea name=\"Description\" id=\"Description\" rows=\"6\" "
       "style=\"width:80%\">" + M::h(v.description) + "</textarea></td></tr>\r\n";
  s += M::formEnd(checkForm());
  write(s);
}

std::string AdminAdd::groupOptions(AdminAccounts& acc, const std::string& selected) {
  const bool super = AdminAccounts::sessionIsSuper(session());
  std::string s;
  for (auto rs = acc.query("SELECT GroupID, GroupName, SuperTF FROM QW_AdminGroup ORDER BY GroupID"); !rs->eof();
       rs->moveNext()) {
    // Leaving the default group out is a convenience of the form; checkGroup in AdminAdd_Save
    // enforces the rule.
    if (!super && rs->field("SuperTF").text() == "1") continue;
    const std::string id = rs->field("GroupID").text();
    s += "<option value=\"" + M::a(id) + "\"" + (id == selected ? " selected" : "") + ">" +
         M::h(rs->field("GroupName").text()) + "</option>";
  }
  return s;
}

std::string AdminAdd::lockRow(const Values& v) {
  std::string s = "<tr><td align=\"right\">是否锁定</td><td>";
  // A fixed 0 replaces the buttons for this account, and edit() in AdminAdd_Save sets 0 for it
  // again.
  if (v.superTF == "1") {
    s += "<input type=\"hidden\" name=\"locked\" value=\"0\">(否)正常";
  } else {
    const bool locked = v.locked == "1";
    s += std::string("<input type=\"radio\" name=\"Locked\" value=\"0\"") + (locked ? "" : " checked") +
         ">正常 <input type=\"radio\" name=\"Locked\" value=\"1\"" + (locked ? " checked" : "") + ">锁定";
  }
  return s + " <font color=\"red\">锁定的用户不能登录后台管理</font></td></tr>\r\n";
}

}  // namespace qw::common
