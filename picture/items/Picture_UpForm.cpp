/*
 * Builds the upload form as one HTML page, sent in a single write once the upload right of channel
 * 2 has been tested. The server settles the month's folder and the list of naming rules; the file
 * boxes are made in the browser by the page's script, from the number in UpFileNum. Folder, naming
 * rule and thumbnail number travel as form fields, so their names and values must match what the
 * receiver reads.
 */
#include "picture/items/Picture_UpForm.h"

#include <cstdio>

#include "cms/Channel.h"
#include "host/core/DateFunctions.h"
#include "host/text/Escape.h"

namespace qw::picture {

void Picture_UpForm::render() {
  if (!services().allowed(2, cms::requiredOpenChannel(2).rights.upload)) services().refuse(Services::Refusal::Close);
  // One reading of the clock serves both year and month; two readings around midnight on 31
  // December could join the old year to January.
  const Variant now = Now();
  char month[8];
  std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(now).lng()));
  // Year and month are joined without a separator: in March 2024 month is "03" and the path ends
  // in "/202403/".
  const std::string path = services().channelUpFilesDir(2) + "/" + std::to_string(Year(now).lng()) + month + "/";
  std::string rules;
  int value = 0;
  // The position in this list is the posted value, 0 to 4, so inserting a caption renumbers those
  // after it. Captions are written unescaped and must already be HTML.
  for (const char* caption : {"原名称不变", "&quot; 副件&quot;+文件名", "随机数+扩展名", "随机数+文件名", "20060101121022"}) {
    rules += "<input type=\"radio\" name=\"AutoReName\" value=\"" + std::to_string(value) + "\"" +
             (value == 4 ? " checked" : "") + ">" + caption + "<br>\n";
    ++value;
  }
  // The script stands below the form because ChooseOption, run once at load, needs its elements.
  // An empty count gives 12, a negative or non-numeric one 0, and fractions are cut off. For 5, k
  // runs while below 2.5: three rows, the last half blank, with File1 to File5. Running it again
  // replaces the boxes, so files already picked are lost.
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>上传文件</title>\n"
        "<link href=\"../inc/admin_style.css\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" onselectstart=\"return false;\">\n"
        "<form accept-charset=\"GB18030\" name=\"UpFileForm\" method=\"post\" enctype=\"multipart/form-data\" action=\"../Dialog/UpFileSave.asp\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n<tr><td valign=\"top\">"
        "设定上传图片数量 <input name=\"UpFileNum\" type=\"text\" size=\"10\" value=\"12\"> "
        "<input type=\"button\" name=\"Submit42\" class=\"buttonstyle\" value=\"确定设定\" onclick=\"ChooseOption();\">"
        "<div id=\"ss\"></div><div id=\"FilesList\"></div></td>\n<td valign=\"top\" width=\"200\">"
        "<fieldset><legend>水印</legend><label><input type=\"checkbox\" name=\"AddWaterFlag\" id=\"AddWaterFlag\" "
        "value=\"1\" checked>添加水印</label></fieldset>\n<fieldset><legend>命名规则</legend>\n" + rules +
        "</fieldset></td></tr>\n<tr><td colspan=\"2\" align=\"center\">"
        "<input type=\"submit\" name=\"Submit\" id=\"BtnSubmit\" class=\"buttonstyle\" value=\"开始上传\">\n"
        "<input type=\"hidden\" name=\"Path\" id=\"Path\" value=\"" + text::attrEncode(path) + "\">\n"
        "<input type=\"hidden\" name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"21\">\n"
        "<input type=\"reset\" name=\"Submit3\" id=\"ResetForm\" class=\"buttonstyle\" value=\" 重 填 \">"
        "</td></tr>\n</table>\n</form>\n"
        "<script language=\"JavaScript\">\n"
        "function ChooseOption()\n{\n"
        " var text = document.UpFileForm.UpFileNum.value;\n"
        " var count = text == '' ? 12 : Number(text);\n"
        " if (isNaN(count) || count < 0) count = 0;\n"
        " count = Math.floor(count);\n"
        " var table = '<table cellspacing=\"5\">', n = 0;\n"
        " for (var k = 0; k < count / 2; k++)\n {\n  table += '<tr>';\n"
        "  for (var c = 0; c < 2; c++)\n  {\n"
        "   if (n < count) { n++; table += '<td>&nbsp;图&nbsp;片&nbsp;' + n + '</td><td><input type=\"file\" name=\"File' + n + '\" size=\"20\"></td>'; }\n"
        "   else table += '<td></td><td></td>';\n  }\n  table += '</tr>';\n }\n"
        " document.getElementById('FilesList').innerHTML = table + '</table>';\n"
        " var list = '设定<select name=\"DefaultUrl\">';\n"
        " for (var i = 1; i <= count; i++) list += '<option value=\"' + i + '\"' + (i == 1 ? ' selected' : '') + '>第' + i + '张图片</option>';\n"
        " document.getElementById('ss').innerHTML = list + '</select>为缩略图(系统自动生成)';\n"
        "}\nChooseOption();\n</script>\n</body>\n</html>\n");
}

}  // namespace qw::picture
