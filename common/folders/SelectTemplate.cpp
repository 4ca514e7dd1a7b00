#include "common/folders/SelectTemplate.h"

#include "cms/TemplatePickerPath.h"
#include "host/text/Escape.h"

namespace qw::common {

void SelectTemplate::render() {
  using text::attrEncode;
  using text::htmlEncode;
  // Only an administrator may look into the template folder.
  if (!loggedIn()) services().refuse(Services::Refusal::Close);
  const std::string currPath = cms::TemplatePickerPath::current(*this, field("CurrPath"));
  std::string out =
      "<html>\n<head>\n<title>选择模板文件</title>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\">\n"
      "<script language=\"JavaScript\" src=\"../JS/Public.js\"></script>\n</head>\n"
      "<body class=\"sort\" topmargin=\"0\" leftmargin=\"0\" onunload=\"SetReturnValue();\">\n"
      "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
      "<tr><td height=\"20\"><select id=\"FolderSelectList\" name=\"select\" style=\"width:100%\" "
      "onchange=\"ChangeFolder(this.value);\">\n<option value=\"" +
      attrEncode(currPath) + "\" selected>" + htmlEncode(currPath) +
      "</option>\n</select></td></tr>\n"
      "<tr><td><iframe id=\"FolderList\" name=\"FolderList\" frameborder=\"1\" width=\"100%\" height=\"100%\" "
      // the border counts inside the width, so the dialog never scrolls sideways
      "style=\"display:block;box-sizing:border-box\" "
      "src=\"FolderList.asp?CurrPath=" +
      attrEncode(text::urlEncode(currPath)) +
      "\"></iframe></td></tr>\n"
      "<tr><td height=\"25\"><table width=\"60%\" align=\"center\" border=\"0\"><tr><td align=\"center\">"
      "<input type=\"button\" name=\"Submit\" value=\" 确 定 \" onclick=\"SelectFile();\"> "
      "<input type=\"button\" name=\"Submit3\" value=\" 取 消 \" onclick=\"CloseDialog();\">"
      "</td></tr></table></td></tr>\n</table>\n</body>\n</html>\n"
      "<script language=\"JavaScript\">\n"
      "function ChangeFolder(CurrPath)\n{\n frames['FolderList'].location.href='FolderList.asp?CurrPath='+CurrPath;\n}\n"
      "function SelectFile()\n{\n var list=frames['FolderList'];\n"
      " if (list.FileName!='')\n {\n  var sel=document.getElementById('FolderSelectList');\n"
      "  var v=sel.options[sel.selectedIndex].value+'/'+list.FileName;\n"
      "  window.returnValue=v;\n  AnswerOpener(v);\n  CloseDialog();\n }\n"
      " else alert('操作提示:\\n\\n请先选择模板文件!');\n}\n"
      "function SetReturnValue()\n{\n if (typeof(window.returnValue)!='string') window.returnValue='';\n}\n"
      // The dialog may stand in the console's dialog frame: the window that
      // was opened (and can be closed) is then the top one, and the page
      // that opened it waits for the answer through SetDialogValue.
      "function AnswerOpener(v)\n{\n try { if (top!=window) top.returnValue=v; } catch (e) {}\n"
      " try { var o=top.opener; if (o && typeof(o.SetDialogValue)=='function') o.SetDialogValue(v); } catch (e) {}\n}\n"
      "function CloseDialog()\n{\n top.close();\n}\n"
      "</script>\n";
  write(out);
}

}  // namespace qw::common
