#include "common/console/AdminAdd.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"
#include "host/core/StringFunctions.h"

namespace qw::common {

namespace {

using M = AdminMarkup;

constexpr const char* kCheckForm = R"(<script language="JavaScript">
function CheckForm()
{
	var f=document.AdminForm;
	if (f.UserName.value=='') {alert('请输入管理员名称!');f.UserName.focus();return false;}
	if (f.PassWord)
	{
		if (f.PassWord.value=='') {alert('请输入初始密码!');f.PassWord.focus();return false;}
		if (f.PassWord.value.length<6) {alert('初始密码不能少于6位!');f.PassWord.focus();return false;}
		if (f.ConPassWord.value=='') {alert('请输入确定密码!');f.ConPassWord.focus();return false;}
		if (f.ConPassWord.value.length<6) {alert('确定密码不能少于6位!');f.ConPassWord.focus();return false;}
		if (f.PassWord.value!=f.ConPassWord.value) {alert('两次输入的密码不一致!');f.PassWord.focus();return false;}
	}
	if (f.RealName.value=='') {alert('请输入真实姓名');f.RealName.focus();return false;}
	if (f.Email.value!='' && !is_email(f.Email.value)) {alert('非法电子邮箱!');f.Email.focus();return false;}
	f.submit();
	return true;
}
</script>
)";

std::string trimmed(const Variant& v) { return Trim(Variant(v.text())).text(); }

std::string textRow(const char* label, const char* name, const std::string& value, const char* hint = "") {
  return "<tr><td align=\"right\">" + std::string(label) + "</td><td><input name=\"" + name + "\" type=\"text\" id=\"" +
         name + "\" size=\"30\" value=\"" + M::a(value) + "\"> " + hint + "</td></tr>\r\n";
}

}  // namespace

void AdminAdd::render() {
  if (!allowed(0, "QWUA10004")) {
    qw::call(common(), "ReturnErr", Variant(0), "");
    return;
  }
  write(AdminMarkup::dialogHead("管理员添加", {"../JS/CheckPassWord.js"}, AdminMarkup::meterStyles()));
  std::string action = request().QueryString("Action").text();
  if (action.empty()) action = "AddAdmin";
  const std::string adminID = request().QueryString("AdminID").text();
  const bool editing = action == "EditAdmin";

  AdminAccounts acc(common(), conn());
  Values v;
  v.groupID = request().QueryString("GroupID").text();
  if (!adminID.empty()) {
    auto rs = acc.query("SELECT * FROM QW_Admin WHERE AdminID = ?", {Variant(AdminAccounts::number(adminID))});
    if (!rs->eof()) {
      if (!AdminAccounts::sessionIsSuper(session()) && acc.allPowerful(rs->field("SuperTF"), rs->field("GroupID"))) {
        write("<script>alert('只有系统默认管理员才能修改系统默认管理员!');window.close();</script>");
        response().End();
      }
      v = {trimmed(rs->field("UserName")), trimmed(rs->field("RealName")),    trimmed(rs->field("Sex")),
           trimmed(rs->field("TelPhone")), trimmed(rs->field("Email")),       trimmed(rs->field("Description")),
           trimmed(rs->field("Locked")),   trimmed(rs->field("SuperTF")),     rs->field("GroupID").text()};
    }
  }

  std::string s = "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";
  s += "<form name=\"AdminForm\" method=\"post\" action=\"AdminAdd_Save.asp\">\r\n";
  s += "<input type=\"hidden\" name=\"Action\" id=\"Action\" value=\"" + M::a(action) + "\">\r\n";
  s += "<input type=\"hidden\" name=\"AdminID\" value=\"" + M::a(adminID) + "\">\r\n";
  s += "<fieldset><legend>" + std::string(adminID.empty() ? "添加管理员" : "修改管理员") + "</legend>\r\n";
  s += "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\">\r\n";
  s += "<tr><td width=\"80\" align=\"right\">管理员名</td><td><input name=\"UserName\" type=\"text\" id=\"UserName\" "
       "size=\"30\" value=\"" + M::a(editing ? v.userName : "") + "\"" + (editing ? " readonly" : "") +
       "> 用于登录后台的名称</td></tr>\r\n";
  s += "<tr><td align=\"right\">隶 属 组</td><td><select name=\"GroupID\">" + groupOptions(acc, v.groupID) +
       "</select></td></tr>\r\n";
  if (!editing) {
    s += "<tr><td align=\"right\">初始密码</td><td><input name=\"PassWord\" type=\"password\" size=\"32\" " +
         AdminMarkup::strengthEvents() + "> 不少于6位</td></tr>\r\n";
    s += AdminMarkup::meterRow();
    s += "<tr><td align=\"right\">确定密码</td><td><input name=\"ConPassWord\" type=\"password\" size=\"32\"> "
         "同上</td></tr>\r\n";
  }
  s += lockRow(v);
  s += textRow("真实姓名", "RealName", v.realName);
  const bool female = v.sex == "女";
  s += std::string("<tr><td align=\"right\">性 别</td><td><input type=\"radio\" name=\"Sex\" value=\"男\"") +
       (female ? "" : " checked") + ">男 <input type=\"radio\" name=\"Sex\" value=\"女\"" + (female ? " checked" : "") +
       ">女</td></tr>\r\n";
  s += textRow("联系电话", "TelPhone", v.telPhone);
  s += textRow("电子信箱", "Email", v.email);
  s += "<tr><td align=\"right\">简要说明</td><td><textarea name=\"Description\" id=\"Description\" rows=\"6\" "
       "style=\"width:80%\">" + M::h(v.description) + "</textarea></td></tr>\r\n";
  s += "</table></fieldset>\r\n<div align=\"center\">"
       "<input type=\"button\" name=\"Submit\" value=\" 确 定 \" onClick=\"CheckForm();\"> "
       "<input type=\"button\" name=\"Submit2\" value=\" 取 消 \" onClick=\"window.close();\"></div>\r\n";
  s += "</form>\r\n</body>\r\n</html>\r\n";
  s += kCheckForm;
  write(s);
}

std::string AdminAdd::groupOptions(AdminAccounts& acc, const std::string& selected) {
  const bool super = AdminAccounts::sessionIsSuper(session());
  std::string s;
  for (auto rs = acc.query("SELECT GroupID, GroupName, SuperTF FROM QW_AdminGroup ORDER BY GroupID"); !rs->eof();
       rs->moveNext()) {
    if (!super && rs->field("SuperTF").text() == "1") continue;
    const std::string id = rs->field("GroupID").text();
    s += "<option value=\"" + M::a(id) + "\"" + (id == selected ? " selected" : "") + ">" +
         M::h(rs->field("GroupName").text()) + "</option>";
  }
  return s;
}

std::string AdminAdd::lockRow(const Values& v) {
  std::string s = "<tr><td align=\"right\">是否锁定</td><td>";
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
