/*
 * Builds the group dialog in one pass: the right check, the head, an optional read of the group,
 * then the form. GroupID decides whether the fields are looked up and which legend is shown, while
 * Action is just carried to the save page in a hidden field. The two are independent: a GroupID
 * without an Action gives a filled form that still posts AddAdmin.
 */
#include "common/console/AdminGroupAdd.h"

#include "common/console/AdminAccounts.h"
#include "common/console/AdminMarkup.h"

namespace qw::common {

namespace {

using M = AdminMarkup;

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
  if (!services().allowed(0, "QWUA10001")) services().refuse(Services::Refusal::Close);
  write(M::dialogHead("管理员组添加"));
  std::string action = request().QueryString("Action").text();
  if (action.empty()) action = "AddAdmin";
  std::string groupID = request().QueryString("GroupID").text();

  std::string name, description;
  if (!groupID.empty()) {
    AdminAccounts acc(services(), db());
    // The ID is converted before it is bound, so text such as "1 OR 1=1" fails the page here and
    // no query runs.
    auto rs = acc.query("SELECT GroupName, Description, SuperTF FROM QW_AdminGroup WHERE GroupID = ?",
                        {Variant(AdminAccounts::number(groupID))});
    if (!rs->eof()) {
      if (rs->field("SuperTF").text() == "1") {
        write("<script>alert('系统默认管理员组不能修改!');window.close();</script>");
        // End stops the page, so no form follows the alert.
        response().End();
      }
      name = rs->field("GroupName").text();
      description = rs->field("Description").text();
    }
  }

  std::string s = M::formStart("AdminGroupAdd_Save.asp",
                               M::hidden("Action", action, true) + M::hidden("GroupID", groupID),
                               groupID.empty() ? "添加管理员组" : "修改管理员组");
  // The name goes into an attribute and the description into element text, hence the two different
  // encoders.
  s += "<tr><td width=\"80\" align=\"right\">组 名 称</td><td><input name=\"GroupName\" type=\"text\" "
       "id=\"GroupName\" size=\"30\" value=\"" + M::a(name) + "\"> 概况性说明文字</td></tr>\r\n";
  s += "<tr><td align=\"right\">简要说明</td><td><textarea name=\"Description\" id=\"Description\" rows=\"8\" "
       "style=\"width:80%\">" + M::h(description) + "</textarea></td></tr>\r\n";
  s += M::formEnd(kCheckForm);
  write(s);
}

}  // namespace qw::common
