#include "template/snippets/AddExtJS.h"

#include "cms/SnippetKinds.h"
#include "host/core/StringFunctions.h"

namespace qw::tmpl {

namespace {

// Steps 2 to 5 (name and file name) are the shared CheckSnippetInfo of the
// console's Common.js, which the wizards' CheckForm runs too.
constexpr const char* kCheckForm = R"(<script language="JavaScript">
function CheckForm()
{
	var form = document.JSForm;
	var editor = frames['JSEditor'];
	if (!editor || editor.CurrMode != 'EDIT')
	{
		alert('其他模式下无法保存，请切换到设计模式');
		return false;
	}
	if (!CheckSnippetInfo(form)) return false;
	form.JSConfig.value = editor.QW_EditArea.document.body.innerHTML;
	if (form.JSConfig.value == '')
	{
		alert('请输入JS内容!');
		editor.QW_EditArea.focus();
		return false;
	}
	form.JSConfig.value = 'GetExtJS,' + form.JSConfig.value;
	form.submit();
	return true;
}
</script>
)";

}  // namespace

void AddExtJS::render() {
  const Record r = openRecord(1, "QWTL10004", field("JSID"), field("FolderID"), false);
  const std::string html = r.stored ? trimmedText(Variant(cms::freeSnippetHtml(r.config))) : std::string();

  std::string out = head("新建JS", {"../../JS/Common.js"});
  out += "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\">\n"
         "<form accept-charset=\"GB18030\" name=\"JSForm\" id=\"JSForm\" method=\"post\" action=\"AddJSSave.asp\" style=\"margin:0;height:100%\">\n";
  // The hidden field's value is attribute-encoded: the HTML-encoding the
  // editor expects to read back as the HTML.
  out += hiddenFields(r, 1, "AddExtJS.asp", html);
  out += "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
         "<tr><td height=\"123\">" +
         infoBlock(r, 1) +
         "</td></tr>\n<tr><td><iframe id=\"JSEditor\" name=\"JSEditor\" src=\"../../Editor.asp?ID=JSConfig&amp;style=2\""
         " scrolling=\"no\" frameborder=\"0\" width=\"100%\" height=\"100%\"></iframe></td></tr>\n</table>\n</form>\n";
  write(out + "</body>\n</html>\n" + kCheckForm);
}

}  // namespace qw::tmpl
