/*
 * Writes the whole upload dialog in one pass, after two checks that each answer with a script that
 * alerts and closes the window. Once both pass, the request's folder and channel become hidden
 * fields, the naming rules become radio buttons, and everything goes out in a single write. The
 * file inputs are not part of that markup: the page's own script creates them in the browser from
 * the number box.
 */
#include "common/folders/UpFileForm.h"

#include "cms/UploadArea.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kRefusal = "<script>alert('对不起，权限不足!');window.close();</script>";

// Each pair is the submitted AutoReName value and its label. Labels are written without escaping,
// so they must already be valid markup, as the &quot; entities in rule 1 are.
constexpr const char* kRules[][2] = {
    {"0", "原名称不变"},
    {"1", "&quot; 副件&quot;+文件名"},
    {"2", "随机数+扩展名"},
    {"3", "随机数+文件名"},
    {"4", "20060101121022"},
};

}  // namespace

void UpFileForm::render() {
  if (!loggedIn()) {
    write(kRefusal);
    // No return follows, here or after the second refusal: render relies on End() to leave the
    // method, or the form would be written after the refusal.
    response().End();
  }
  // Kept as text beside the number: the number decides the upload right, while the text goes into
  // UpLoadFrom as received, with "0" standing in only for an empty one.
  const std::string channelText = services().requestValue("ChannelID");
  const int channel = cms::UploadArea::channelNumber(channelText);
  if (!cms::UploadArea::mayUpload(services(), channel)) {
    write("<script>alert('系统设定此模块不允许上传文件或你没有上传文件的权限');window.close();</script>");
    response().End();
  }
  Variant path = request().QueryString("Path");
  // A Path in the query string wins over a posted one.
  if (path.isEmpty()) path = request().Form("Path");
  const std::string upLoadFrom = channelText.empty() ? "0" : channelText;

  std::string rules;
  // The comparison goes through string_view because rule[0] is a char pointer, and == on two
  // pointers would compare addresses instead of text.
  for (const auto& rule : kRules)
    rules += std::string("<input type=\"radio\" name=\"AutoReName\" value=\"") + rule[0] + "\"" +
             (std::string_view(rule[0]) == "4" ? " checked" : "") + ">" + rule[1] + "<br>\n";

  // ChooseOption runs once at the end of the script, when the FilesList element already exists,
  // and again on the button; a count of 3 gives File1 to File3, an empty box gives 5. Each run
  // replaces the inputs, so files already picked are lost. The dot timer runs from page load but
  // shows only once PromptInfo reveals the layer: the dots climb to 6 and fall back to 0, 12 ticks
  // of 150 ms or 1.8 seconds a cycle.
  write("<html>\n<head>\n<title>上传文件</title>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<link href=\"../Editor/Editor.css\" rel=\"stylesheet\">\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" onselectstart=\"return false;\">\n"
        "<form accept-charset=\"GB18030\" name=\"UpFileForm\" id=\"UpFileForm\" method=\"post\" enctype=\"multipart/form-data\" "
        "action=\"UpFileSave.asp\">\n"
        "<table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"1\">\n"
        "<tr><td valign=\"top\">上传文件个数 <input name=\"UpFileNum\" type=\"text\" id=\"UpFileNum\" value=\"5\" "
        "size=\"6\"> <input type=\"button\" name=\"Submit42\" value=\"确定设定\" onClick=\"ChooseOption();\"> "
        "<label><input name=\"AddWaterFlag\" type=\"checkbox\" id=\"AddWaterFlag\" value=\"1\" checked>添加水印</label><br>\n"
        "<div id=\"FilesList\"></div></td>\n"
        "<td width=\"30%\" valign=\"top\"><fieldset><legend>命名规则</legend>\n" +
        rules +
        "</fieldset></td></tr>\n"
        "<tr><td colspan=\"2\" align=\"center\">"
        "<input type=\"submit\" id=\"BtnSubmit\" name=\"Submit\" value=\" 确 定 \" onClick=\"PromptInfo();\"> "
        "<input type=\"hidden\" name=\"Path\" id=\"Path\" value=\"" +
        text::attrEncode(path.text()) +
        "\"><input type=\"hidden\" name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"" + text::attrEncode(upLoadFrom) +
        "\"> <input type=\"reset\" id=\"ResetForm\" name=\"Submit3\" value=\" 重 填 \"> "
        "<input type=\"button\" name=\"Submit2\" value=\" 关 闭 \" onClick=\"CloseDialog();\"></td></tr>\n"
        "</table>\n</form>\n"
        "<div id=\"LayerPrompt\" style=\"position:absolute;left:112px;top:28px;width:300px;height:63px;"
        "background-color:#99CC00;visibility:hidden;z-index:1\"><table width=\"100%\" height=\"100%\" border=\"0\">"
        "<tr><td align=\"center\">请稍等，正在上传文件<span id=\"ShowInfoArea\" style=\"font-size:14pt\"></span>"
        "</td></tr></table></div>\n"
        "<script language=\"JavaScript\">\n"
        "function ChooseOption()\n{\n var Num=document.getElementById('UpFileNum').value;\n"
        " if (Num=='') Num=5;\n var Html='<table cellspacing=\"5\" cellpadding=\"0\" border=\"0\">';\n"
        " for (var i=1;i<=Num;i++)\n"
        "  Html+='<tr><td>&nbsp;文&nbsp;件&nbsp;'+i+'</td><td><input type=\"file\" name=\"File'+i+'\" size=\"20\" "
        "accept=\"html\"></td></tr>';\n"
        " Html+='</table>';\n document.getElementById('FilesList').innerHTML=Html;\n}\n"
        "var Dots=0, Growing=true;\n"
        "function ShowPromptMessage()\n{\n if (Growing) { Dots++; if (Dots>=6) Growing=false; }\n"
        " else { Dots--; if (Dots<=0) Growing=true; }\n"
        " var s=''; for (var i=0;i<Dots;i++) s+='.';\n document.getElementById('ShowInfoArea').innerHTML=s;\n}\n"
        "setInterval(ShowPromptMessage,150);\n"
        "function PromptInfo()\n{\n document.getElementById('ResetForm').disabled=true;\n"
        " document.getElementById('LayerPrompt').style.visibility='visible';\n return true;\n}\n"
        // The dialog stands in the dialog frame: the window to close is the
        // top one, and the picker that opened it shows its folder anew.
        "function CloseDialog()\n{\n try { if (top.opener && typeof(top.opener.ReloadFolderList)=='function') "
        "top.opener.ReloadFolderList(); } catch (e) {}\n top.close();\n}\n"
        "ChooseOption();\n</script>\n</body>\n</html>\n");
}

}  // namespace qw::common
