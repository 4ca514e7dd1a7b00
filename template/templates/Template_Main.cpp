/*
 * Writes a two-tab page whose request values are passed on to two inner frames. The list frame
 * gets its address in the markup, while the form frame starts blank and is loaded by the tab
 * script. That script reads its values from global variables, so the line declaring them has to
 * come before it.
 */
#include "template/templates/Template_Main.h"

#include "host/core/StringFunctions.h"
#include "host/text/Escape.h"

namespace qw::tmpl {

namespace {

// Waits for the complete state because it needs both tabs and the form frame to exist. In
// ChangeFolder the toolbar and frame work comes before the test for an already selected tab, so
// clicking the form tab again still reloads the form. The values are joined into the address as
// they are, since render() has already URL-encoded them.
constexpr const char* kTabScript = R"(document.addEventListener('readystatechange', function ()
{
	if (document.readyState!='complete') return;
	if (EL=='TemplateList') ChangeFolder(document.getElementById('TemplateList'),1);
	else if (EL=='TemplateAdd') ChangeFolder(document.getElementById('TemplateAdd'),2);
});
function ChangeFolder(el,id)
{
	if (id==1) parent.frames['BottomFrame'].location.href='../Split.asp?ButtonSymbol=Template';
	else
	{
		frames['AddTemplateFrame'].location.href='Template_Add.asp?ChannelID='+ChannelID+
			'&TemplateType='+TemplateType+'&Action='+Action+'&TemplateID='+TemplateID;
		if (Action=='Modify') SelectObjItem('','模板管理中心 >> 编辑模板','TemplateAdd','');
		else SelectObjItem('','模板管理中心 >> 导入模板','TemplateAdd','');
	}
	if (el.className=='Selected') return;
	var tabs=[['TemplateList','TemplateListArea'],['TemplateAdd','AddTemplateArea']];
	for (var i=0;i<tabs.length;i++)
	{
		var tab=document.getElementById(tabs[i][0]), area=document.getElementById(tabs[i][1]);
		if (tab==el) {tab.className='Selected';tab.style.backgroundColor='';area.style.display='';}
		else {tab.className='Default';tab.style.backgroundColor='#FFFFFF';area.style.display='none';}
	}
}
)";

}  // namespace

void Template_Main::render() {
  if (!services().allowed(0, "QWTL10005")) services().refuse(Services::Refusal::Back);
  const std::string channel = field("ChannelID");
  const std::string type = field("TemplateType");
  // Read from the query string alone and trimmed here, unlike its neighbours, which go through
  // field().
  const std::string page = trimmedText(request().QueryString("Page"));
  const std::string action = field("Action");
  const std::string templateId = field("TemplateID");
  const std::string el = field("EL");
  auto query = [](const std::string& v) { return text::urlEncode(v); };
  // Adds the quotes itself, so the result is a complete script literal.
  auto js = [](const std::string& v) { return "'" + text::jsEncode(v) + "'"; };

  // Parameters without a value keep their names, as in "Page=&ChannelID=&TemplateType=". The
  // address is escaped a second time when it enters the src attribute, which turns each & into
  // &amp;.
  const std::string listUrl =
      "Template.asp?Page=" + query(page) + "&ChannelID=" + query(channel) + "&TemplateType=" + query(type);
  // The four values used in addresses are URL-encoded first and quoted for script second: a quote
  // in ChannelID arrives as %27. EL is only compared with the tab ids and never enters an address,
  // so it is escaped for script alone. Action may be compared with 'Modify' after encoding because
  // plain letters do not change.
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
      "<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\n"
      "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\n<title>模板管理</title>\n</head>\n"
      "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\" "
      "style=\"overflow:hidden\" oncontextmenu=\"return false;\">\n"
      "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
      "<tr><td height=\"24\" align=\"right\">\n"
      "<table class=\"TabStrip\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>\n"
      "<td id=\"TemplateList\" class=\"Selected\" onClick=\"ChangeFolder(this,1);\">模板列表</td>\n"
      "<td class=\"ToolBarButtonLine\"></td>\n"
      "<td id=\"TemplateAdd\" class=\"Default\" onClick=\"ChangeFolder(this,2);\">" +
      std::string(action == "Modify" ? "修改模板" : "导入模板") +
      "</td>\n<td class=\"TabFill\">&nbsp;</td>\n</tr></table>\n</td></tr>\n"
      "<tr id=\"TemplateListArea\"><td>\n<iframe name=\"TemplateListFrame\" id=\"TemplateListFrame\" src=\"" +
      text::addressEncode(listUrl) +
      "\" width=\"100%\" height=\"100%\" frameborder=\"0\" scrolling=\"no\"></iframe>\n</td></tr>\n"
      "<tr id=\"AddTemplateArea\" style=\"display:none\"><td>\n<iframe name=\"AddTemplateFrame\" "
      "id=\"AddTemplateFrame\" src=\"about:blank\" width=\"100%\" height=\"100%\" frameborder=\"0\" marginwidth=\"1\" "
      "marginheight=\"1\" scrolling=\"yes\"></iframe>\n</td></tr>\n</table>\n</body>\n</html>\n"
      "<script language=\"JavaScript\">\nvar ChannelID=" + js(query(channel)) + ", TemplateType=" + js(query(type)) +
      ", Action=" + js(query(action)) + ", TemplateID=" + js(query(templateId)) + ", EL=" + js(el) + ";\n" +
      kTabScript + "</script>\n";
  write(out);
}

}  // namespace qw::tmpl
