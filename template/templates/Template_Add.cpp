/*
 * Shows the form for adding or editing a template, filled from the stored row when Action is
 * Modify and from the request otherwise. The page has two forms. The upper one has no action
 * address, so it comes back to this page with the chosen file name, and the file's text is then
 * put into the lower one. The lower form posts to Template_Add_Save.asp after CheckForm has copied
 * the editor's HTML into the hidden Content field.
 */
#include "template/templates/Template_Add.h"

#include <string>

#include "cms/TemplatePickerPath.h"
#include "host/core/StringFunctions.h"
#include "host/text/Escape.h"
#include "template/templates/TemplateStore.h"
#include "template/templates/TemplateTypes.h"

namespace qw::tmpl {

namespace {

using text::attrEncode;
using text::htmlEncode;
using text::jsEncode;

// In a raw string the \n of the alert text reaches the browser as written, and the script turns it
// into line breaks. ImportTemplate wraps the SetDialogValue that it finds after OpenThenSetValue,
// so the field is filled before the form goes; sent keeps a second answer from submitting again,
// and returning false stops the button's own submit.
constexpr const char* kCheckForm = R"(function SetFsoFileNameArea(num)
{
	document.getElementById('FsoFileNameArea').style.display=(String(num)=='9')?'':'none';
}
function CheckForm()
{
	var f=document.TemplateForm;
	if (f.TemplateFileName.value=='') {alert('请导入模板!');return false;}
	if (f.TemplateName.value=='') {alert('请输入模板名称!');return false;}
	if (f.TemplateType.value=='') {alert('请选择模板类型!');return false;}
	if (f.TemplateType.value=='9' && f.FsoFileName.value=='') {alert('请输入待生成的文件名');return false;}
	var editor=frames['TemplateContent'];
	if (editor.CurrMode!='EDIT') {alert('提示信息:\n\n要保存模板，请切换到设计模式');return false;}
	f.Content.value=editor.EditorHtml();
	f.submit();
	return true;
}
// The picker answers after the dialog closes: the import form is sent once
// the chosen file is in its field.
function ImportTemplate(url)
{
	var f=document.TemplateLoadForm, sent=false;
	OpenThenSetValue(url,450,350,window,f.TemplateFileName);
	var set=window.SetDialogValue;
	window.SetDialogValue=function (v)
	{
		set(v);
		if (v && !sent) {sent=true;f.submit();}
	};
	f.TemplateFileName.focus();
	return false;
}
)";

}  // namespace

void Template_Add::render() {
  if (!services().allowed(0, "QWTL10005")) services().refuse(Services::Refusal::Back);

  std::string action = field("Action");
  if (action.empty()) action = "Add";
  // The comparison is exact: any other action is handled as an add, though its text still goes
  // into both forms unchanged.
  const bool modify = action == "Modify";
  const std::string channelText = field("ChannelID");
  // Channel 0 stands for no channel and later decides whether the form shows a channel list.
  long channel = channelText.empty() ? 0 : TemplateStore::number(channelText);
  const std::string typeText = field("TemplateType");
  std::string fileName = field("TemplateFileName");
  std::string name = field("TemplateName");
  const std::string templateId = trimmedText(request().QueryString("TemplateID"));
  long type = 0;
  std::string content, fsoName, fsoExt;

  TemplateStore store(db());
  if (modify) {
    auto row = store.find(TemplateStore::number(templateId));
    // The row is dereferenced right below, so this call must end the request and not return.
    if (!row) services().alertGo("错误提示:\n\n模板参数传递出错!", "Template.asp");
    fileName = trimmedText(Variant(row->fileName));
    type = row->type;
    name = trimmedText(Variant(row->name));
    content = row->content;  // a template keeps every byte, blanks first and last included
    // On an edit the stored type and channel replace those of the request.
    channel = row->channel;
    if (type == kGeneralPage) {
      const std::string fso = trimmedText(Variant(row->fsoFileName));
      // The last dot splits the name, and the extension keeps it because the options below do too:
      // "about.us.html" gives "about.us" and ".html". Without a dot the extension is empty, no
      // option is marked, and the browser shows the first, ".html".
      const size_t dot = fso.rfind('.');
      fsoName = dot == std::string::npos ? fso : fso.substr(0, dot);
      fsoExt = dot == std::string::npos ? "" : fso.substr(dot);
    }
  } else {
    // An add must name its type: an empty TemplateType raises here.
    type = TemplateStore::number(typeText);
    // A file from the request counts only inside the template folder.
    if (!fileName.empty() && !cms::TemplatePickerPath::holdsFile(*this, fileName)) fileName.clear();
  }

  const std::string folder =
      cms::TemplatePickerPath::templateFolder(services().config("InstallDir"), services().config("TemplateDir"));
  // Title and folder are encoded one by one as query values; the finished address is encoded again
  // where it enters the onClick script.
  const std::string picker = "../Dialog/Frame.asp?FileName=SelectTemplate.asp&PageTitle=" + text::urlEncode("导入模板") +
                             "&CurrPath=" + text::urlEncode(folder);
  // Made from a number, so it can stand in attributes and in the script without encoding.
  const std::string typeValue = std::to_string(type);
  // HTML looks only at whether disabled is present, not at its value, so this text turns off the
  // file field and the import button during an edit.
  const std::string locked = modify ? " disabled=false" : "";

  std::string out =
      "<html>\n<head>\n<title>模板管理-添加模板</title>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n</head>\n"
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" style=\"height:100%\">\n"
      "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
      "<tr><td height=\"26\" style=\"padding:0 6px\">\n<form accept-charset=\"GB18030\" name=\"TemplateLoadForm\" style=\"margin:0\">\n"
      "<input type=\"hidden\" name=\"ChannelID\" value=\"" + std::to_string(channel) + "\">\n"
      "<input type=\"hidden\" name=\"TemplateType\" value=\"" + typeValue + "\">\n"
      "<input type=\"hidden\" name=\"action\" value=\"" + attrEncode(action) + "\">\n"
      "<input type=\"hidden\" name=\"TemplateName\" value=\"" + attrEncode(name) + "\">\n"
      "模板文件：<input type=\"text\" name=\"TemplateFileName\" size=\"28\" readonly value=\"" + attrEncode(fileName) +
      "\"" + locked + ">\n"
      "<input type=\"submit\" name=\"Submit\" value=\"选择模板并导入\"" + locked +
      " onClick=\"return ImportTemplate('" + attrEncode(text::jsUrlEncode(picker)) + "');\">\n"
      "</form>\n</td></tr>\n";

  if (!fileName.empty()) {
    // An edit skips this test because its own row names the file and would be found.
    if (!modify && store.fileTaken(fileName))
      services().alertBack("对不起，此模板在数据库中已存在，不能再导入！");
    // The file on disk wins over the text of the row: an edit shows the stored content only when
    // the file does not exist. An add without the file starts empty.
    if (services().fileExists(fileName)) content = services().readFile(fileName);
  }

  // A code outside the table gives nullptr, which the caption below has to allow for.
  const TemplateType* kind = templateType(type);
  out += "<tr><td>\n<form accept-charset=\"GB18030\" name=\"TemplateForm\" method=\"post\" action=\"Template_Add_Save.asp\" "
         "onSubmit=\"return CheckForm();\" style=\"margin:0;height:100%\">\n"
         "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
         "<tr><td height=\"26\" style=\"padding:0 6px\">\n"
         "<input type=\"hidden\" name=\"TemplateFileName\" value=\"" + attrEncode(fileName) + "\">\n"
         "<input type=\"hidden\" name=\"action\" value=\"" + attrEncode(action) + "\">\n"
         "<input type=\"hidden\" name=\"TemplateID\" value=\"" + attrEncode(templateId) + "\">\n";
  // The lower form needs a ChannelID either way: a hidden 0 here, or else the list with the
  // current channel passed to it.
  if (channel == 0)
    out += "<input type=\"hidden\" name=\"ChannelID\" value=\"0\">\n";
  else
    out += " 归属频道： " + services().channelList(static_cast<int>(channel), false) + "\n";
  out += "模板类型：<input type=\"hidden\" name=\"TemplateType\" value=\"" + typeValue + "\"><font color=\"red\">" +
         htmlEncode(kind ? kind->formCaption : " 未知类型") + "</font>\n"
         "<span id=\"FsoFileNameArea\" style=\"display:none\">　生成的文件名：<input type=\"text\" name=\"FsoFileName\" "
         "size=\"12\" value=\"" + attrEncode(fsoName) + "\"> 扩展名：<select name=\"fnametype\">";
  // The match is exact, so a stored ".HTML" marks no option.
  for (std::string_view ext : kGeneralPageExtensions)
    out += "<option value=\"" + std::string(ext) + "\"" + (ext == fsoExt ? " selected" : "") + ">" + std::string(ext) +
           "</option>";
  out += "</select></span>\n</td></tr>\n"
         "<tr><td height=\"26\" style=\"padding:0 6px\">"
         "模板名称：<input type=\"text\" name=\"TemplateName\" size=\"55\" value=\"" +
         attrEncode(name) + "\"> 模 板 内 容 ↓</td></tr>\n"
         "<tr><td height=\"100%\">\n<input type=\"hidden\" name=\"Content\" value=\"" + attrEncode(content) + "\">\n"
         "<iframe id=\"TemplateContent\" name=\"TemplateContent\" src=\"../Editor.asp?ID=Content&amp;style=3\" "
         "width=\"100%\" height=\"100%\" frameborder=\"0\" scrolling=\"no\"></iframe>\n"
         "</td></tr>\n</table>\n</form>\n</td></tr>\n</table>\n</body>\n</html>\n";
  closeDb();
  // The script comes after the markup because SetFsoFileNameArea runs at once and needs the span
  // to exist. The call may stand before the function's text since declarations in the same script
  // block are hoisted. For type 9 it shows the file name fields, for other types it hides them.
  out += "<script language=\"JavaScript\">\nSetFsoFileNameArea('" + typeValue + "');\n" + kCheckForm + "</script>\n";
  write(out);
}

}  // namespace qw::tmpl
