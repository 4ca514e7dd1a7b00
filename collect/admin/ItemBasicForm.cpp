/*
 * Writes the first wizard step as one form that serves both adding and editing, with the
 * WizardTwin deciding which. In edit mode the item is loaded first, and a missing key or row ends
 * in an error page before any of the form is written. In add mode the row is never loaded and the
 * fields start from defaults. The output then follows a fixed order: folder lists, page head,
 * form, and last the script that works on the finished form.
 */
#include "collect/admin/ItemBasicForm.h"

#include "collect/admin/ItemRow.h"
#include "collect/engine/CollectMessages.h"
#include "collect/engine/CollectPickers.h"
#include "host/text/Escape.h"

namespace qw::collect {

namespace {

using text::attrEncode;
using text::htmlEncode;

// Builds one input whose name doubles as its id, which the page script and the next step rely on.
// The value stands between double quotes, so it is encoded for an attribute here and callers pass
// it raw.
std::string input(const char* name, const std::string& value, int size, int max, const char* type = "text") {
  return std::string("<input name=\"") + name + "\" type=\"" + type + "\" id=\"" + name + "\" size=\"" +
         std::to_string(size) + "\" maxlength=\"" + std::to_string(max) + "\" value=\"" + attrEncode(value) + "\">";
}

}  // namespace

void ItemBasicForm::render() {
  requireRight("QWCL10001");
  ItemRow row;
  long itemId = 0;
  if (twin_.edit) {
    const auto id = ItemRow::key(field("ItemID"));
    if (!id) {
      write(CollectMessages::errorPage("<br><li>参数错误，项目ID不能为空！</li>"));
      return;
    }
    if (!row.load(items(), *id)) {
      write(CollectMessages::errorPage("<br><li>参数错误，没有找到该项目！</li>"));
      return;
    }
    itemId = *id;
  }
  // A new item starts on channel 1; a stored one keeps its own number, even one that is no longer
  // accepted, so that the warning below can appear.
  const long channel = twin_.edit ? row.number("ChannelID") : 1;
  // Decides both which login radio is checked and whether the LoginArea row starts visible, so the
  // two agree when the page opens.
  const bool login = row.number("LoginType") == 1;

  // Provides the folder lists per channel that SelectClass looks up as ClassArr, so it is written
  // ahead of that script.
  write(CollectPickers::classArrayScript(db(), services()));
  write(WizardTwin::head() + twin_.stepBar(1));
  // This is a warning, not a stop: the form still follows, so the item can be pointed at an
  // accepted channel and saved.
  if (twin_.edit && channel != ItemRow::kArticleChannel)
    write("<p align=\"center\"><font color=red>此项目所属的系统模块不能接收采集的文章，请重新选择系统模块和栏目。</font></p>\n");
  // The ClassID picker written here is a stand-by with the single value 0; SelectClass replaces
  // the whole select inside ClassArea. At the end, edit mode carries the item's key on to step
  // two, while add mode sends the Action "SaveAdd" instead.
  write("<form accept-charset=\"GB18030\" name=\"myform\" id=\"myform\" method=\"post\" action=\"" + twin_.page(2) +
        "\" onsubmit=\"return CheckForm();\">\n<table width=\"55%\" border=\"0\" align=\"center\" cellpadding=\"2\" "
        "cellspacing=\"1\" class=\"border\">\n"
        "<tr class=\"tdbg\"><td width=\"25%\" align=\"right\">项目名称：</td><td>" +
        input("ItemName", row.text("ItemName"), 27, 30) +
        " <font color=red>*</font> 如：新闻网站－国内新闻</td></tr>\n"
        "<tr class=\"tdbg\"><td align=\"right\">所属系统：</td><td><select name=\"ChannelID\" id=\"ChannelID\" "
        "onchange=\"SelectClass(this.value);\">" +
        ItemRow::channelOptions(db(), channel) +
        "</select></td></tr>\n<tr class=\"tdbg\"><td align=\"right\">所属栏目：</td><td id=\"ClassArea\"><select "
        "name=\"ClassID\" id=\"ClassID\"><option value=\"0\">---选择栏目---</option></select></td></tr>\n"
        "<tr class=\"tdbg\" style=\"display:none\"><td align=\"right\">所属专题：</td><td><input type=\"hidden\" "
        "name=\"specialid\" value=\"0\"></td></tr>\n"
        "<tr class=\"tdbg\"><td align=\"right\">网站名称：</td><td>" +
        input("WebName", row.text("WebName"), 27, 30) +
        " <font color=red>*</font></td></tr>\n<tr class=\"tdbg\" style=\"display:none\"><td align=\"right\">网站网址："
        "</td><td>" +
        input("WebUrl", twin_.edit ? row.text("WebUrl") : "http://", 40, 150) +
        "</td></tr>\n<tr class=\"tdbg\"><td align=\"right\">网站登录：</td><td><input type=\"radio\" "
        "name=\"LoginType\" value=\"0\"" +
        (login ? "" : " checked") +
        " onclick=\"ShowLogin(0);\">不需要登录 <input type=\"radio\" name=\"LoginType\" value=\"1\"" +
        (login ? " checked" : "") +
        " onclick=\"ShowLogin(1);\">设置参数</td></tr>\n<tr class=\"tdbg\" id=\"LoginArea\"" +
        (login ? "" : " style=\"display:none\"") + "><td align=\"right\">登录参数：</td><td>登录地址：" +
        input("LoginUrl", row.text("LoginUrl"), 40, 150) + "<br>提交地址：" +
        input("LoginPostUrl", row.text("LoginPostUrl"), 40, 150) + "<br>用户参数：" +
        input("LoginUser", row.text("LoginUser"), 40, 150) + "<br>密码参数：" +
        input("LoginPass", "", 40, 150, "password") + "<br>失败信息：" +
        input("LoginFalse", row.text("LoginFalse"), 40, 150) +
        "</td></tr>\n<tr class=\"tdbg\"><td align=\"right\">项目备注：</td><td><textarea name=\"ItemDemo\" "
        "id=\"ItemDemo\" cols=\"49\" rows=\"5\">" +
        htmlEncode(row.text("ItemDemo")) +
        "</textarea></td></tr>\n<tr class=\"tdbg\"><td colspan=\"2\" align=\"center\"><input type=\"button\" "
        "value=\" 返&nbsp;&nbsp;回 \" onclick=\"history.back();\"> <input type=\"submit\" name=\"Submit\" "
        "value=\"下&nbsp;一&nbsp;步\"></td></tr>\n</table>\n" +
        (twin_.edit ? twin_.carry(itemId) : std::string("<input type=\"hidden\" name=\"Action\" value=\"SaveAdd\">\n")) +
        "</form>\n</body>\n</html>\n");
  // The script must follow the form, because it calls SelectClass at once and reads
  // document.myform. In edit mode the stored ClassID is set after that call, since rebuilding the
  // select would lose an earlier choice. CheckForm only spares the user a round trip;
  // ItemBasicSave checks the posted values again.
  write("<script language=\"JavaScript\">\n"
        "function SelectClass(n){var o=(typeof ClassArr!='undefined'&&ClassArr[n])?ClassArr[n]:'';"
        "document.getElementById('ClassArea').innerHTML='<select name=\"ClassID\" id=\"ClassID\" "
        "style=\"width:200px\">'+o+'</select>';}\n"
        "SelectClass(document.myform.ChannelID.value);\n" +
        (twin_.edit ? "document.myform.ClassID.value='" + text::jsEncode(row.text("ClassID")) + "';\n" : std::string()) +
        "function ShowLogin(n){document.getElementById('LoginArea').style.display=(n==1)?'':'none';}\n"
        "function CheckForm(){var f=document.myform;"
        "if(f.ItemName.value==''){alert('请输入项目名称');f.ItemName.focus();return false;}"
        "if(f.ChannelID.value=='0'){alert('请选择系统模块!');return false;}"
        "if(f.ClassID.value=='0'||f.ClassID.value==''){alert('请选择栏目!');return false;}"
        "if(f.WebName.value==''){alert('请输入网站名称');f.WebName.focus();return false;}"
        "return true;}\n</script>\n");
}

}  // namespace qw::collect
