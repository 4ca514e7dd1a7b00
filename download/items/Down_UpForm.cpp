/*
 * Writes the upload form for download files, which posts to the shared ../Dialog/UpFileSave.asp.
 * The upload right is tested first, then the target folder and the list of naming rules are
 * prepared and set into one block of HTML. The file inputs are not in that HTML: the page's own
 * script builds them when it loads.
 */
#include "download/items/Down_UpForm.h"

#include "download/items/UploadPath.h"
#include "host/text/Escape.h"

namespace qw::download {

void Down_UpForm::render() {
  if (!services().allowed(3, "QWD10016")) services().refuse(Services::Refusal::Close);
  // The folder is worked out here and sent along in the hidden Path field, so the form is tied to
  // the folder that was current when it was opened.
  const std::string path = uploadPath(services().channelUpFilesDir(3), "DownUrl");
  std::string names;
  int value = 0;
  // The position of a caption is the AutoReName value that is posted, from 0 to 4. Add new rules
  // at the end, because one put in the middle would shift the numbers the receiving page gets.
  for (const char* caption : {"原名称不变", "&quot; 副件&quot;+文件名", "随机数+扩展名", "随机数+文件名", "20060101121022"}) {
    // Value 4, the last caption, is checked from the start; with a shorter list no rule would be.
    names += "<input type=\"radio\" name=\"AutoReName\" value=\"" + std::to_string(value) + "\"" +
             (value == 4 ? " checked" : "") + ">" + caption + "<br>\n";
    ++value;
  }
  // ChooseOption reads UpFileNum, takes 1 for anything that is not a number or is below 1, and
  // writes inputs named File1, File2 and so on. The field's row is hidden and holds 1, so one
  // input appears. UpLoadFrom 32 marks the post as a download file; the picture form sends 31. The
  // path is encoded because it stands in an attribute.
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>上传文件</title>\n"
        "<link href=\"../inc/admin_style.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<script language=\"JavaScript\">\n"
        "function ChooseOption()\n{\n"
        "\tvar n = parseInt(document.UpFileForm.UpFileNum.value, 10);\n"
        "\tif (isNaN(n) || n < 1) n = 1;\n"
        "\tvar html = '<table cellspacing=\"5\">';\n"
        "\tfor (var i = 1; i <= n; i++) html += '<tr><td>上传下载文件&nbsp;</td><td><input type=\"file\" name=\"File' + i + "
        "'\" size=\"60\"></td></tr>';\n"
        "\tdocument.getElementById('FilesList').innerHTML = html + '</table>';\n}\n"
        "</script>\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" onselectstart=\"return false;\" onload=\"ChooseOption();\">\n"
        "<form accept-charset=\"GB18030\" name=\"UpFileForm\" method=\"post\" enctype=\"multipart/form-data\" action=\"../Dialog/UpFileSave.asp\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n"
        "<tr><td colspan=\"2\"><font color=\"#666666\">系统提供的上传功能只适合上传比较小的软件（如ASP源代码压缩包）。"
        "如果软件比较大（2M以上），请先使用FTP上传，而不要使用系统提供的上传功能，以免上传出错或过度占用服务器的CPU资源。"
        "</font></td></tr>\n"
        "<tr style=\"display:none\"><td colspan=\"2\">设定下载地址数量 <input type=\"text\" name=\"UpFileNum\" "
        "value=\"1\" size=\"10\"></td></tr>\n"
        "<tr><td id=\"FilesList\" valign=\"top\"></td>\n"
        "<td valign=\"top\"><fieldset><legend>命名规则</legend>\n" + names + "</fieldset></td></tr>\n"
        "<tr><td colspan=\"2\">"
        "<input type=\"submit\" name=\"Submit\" id=\"BtnSubmit\" value=\"开始上传 \" class=\"buttonstyle\">\n"
        "<input type=\"reset\" name=\"Submit3\" id=\"ResetForm\" value=\" 重 填 \" class=\"buttonstyle\">\n"
        "<input type=\"hidden\" name=\"Path\" id=\"Path\" value=\"" + text::attrEncode(path) + "\">\n"
        "<input type=\"hidden\" name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"32\">\n"
        "</td></tr>\n</table>\n</form>\n</body>\n</html>\n");
}

}  // namespace qw::download
