#include "common/console/AdminGroupAdd.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"

namespace qw::common {

namespace {

constexpr const char* kCheckForm = R"(<script language="JavaScript">
function CheckForm()
{
	if (document.AdminForm.GroupName.value=='')
	{
		alert('请输入管理员组名称!');
		document.AdminForm.GroupName.focus();
		return false;
	}
	document.AdminForm.submit();
	return true;
}
</script>
)";

}  // namespace

void AdminGroupAdd::render() {
  if (!allowed(0, "QWUA10001")) {
    qw::call(common(), "ReturnErr", Variant(0), "");
    return;
  }
  write(AdminMarkup::dialogHead("管理员组添加"));
  std::string action = request().QueryString("Action").text();
  if (action.empty()) action = "AddAdmin";
  std::string groupID = request().QueryString("GroupID").text();

  std::string name, description;
  if (!groupID.empty()) {
    AdminAccounts acc(common(), conn());
    auto rs = acc.query("SELECT GroupName, Description, SuperTF FROM QW_AdminGroup WHERE GroupID = ?",
                        {Variant(AdminAccounts::number(groupID))});
    if (!rs->eof()) {
      if (rs->field("SuperTF").text() == "1") {
        write("<script>alert('系统默认管理员组不能修改!');window.close();</script>");
        response().End();
      }
      name = rs->field("GroupName").text();
      description = rs->field("Description").text();
    }
  }

  using M = AdminMarkup;
  std::string s = "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";
  s += "<form name=\"AdminForm\" method=\"post\" action=\"AdminGroupAdd_Save.asp\">\r\n";
  s += "<input type=\"hidden\" name=\"Action\" id=\"Action\" value=\"" + M::a(action) + "\">\r\n";
  s += "<input type=\"hidden\" name=\"GroupID\" value=\"" + M::a(groupID) + "\">\r\n";
  s += "<fieldset><legend>";
  s += groupID.empty() ? "添加管理员组" : "修改管理员组";
  s += "</legend>\r\n<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\">\r\n";
  s += "<tr><td width=\"80\" align=\"right\">组 名 称</td><td><input name=\"GroupName\" type=\"text\" "
       "id=\"GroupName\" size=\"30\" value=\"" + M::a(name) + "\"> 概况性说明文字</td></tr>\r\n";
  s += "<tr><td align=\"right\">简要说明</td><td><textarea name=\"Description\" id=\"Description\" rows=\"8\" "
       "style=\"width:80%\">" + M::h(description) + "</textarea></td></tr>\r\n";
  s += "</table></fieldset>\r\n<div align=\"center\">"
       "<input type=\"button\" name=\"Submit\" value=\" 确 定 \" onClick=\"CheckForm();\"> "
       "<input type=\"button\" name=\"Submit2\" value=\" 取 消 \" onClick=\"window.close();\"></div>\r\n";
  s += "</form>\r\n</body>\r\n</html>\r\n";
  s += kCheckForm;
  write(s);
}

}  // namespace qw::common
