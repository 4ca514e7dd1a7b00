/*
 * Answers with one fixed HTML page whose only computed part is the folder in the hidden field
 * Path. The month in it is that of the moment the form is shown, and the browser posts it back
 * unchanged.
 */
#include "download/items/Down_UpPhotoForm.h"

#include "download/items/UploadPath.h"
#include "host/text/Escape.h"

namespace qw::download {

void Down_UpPhotoForm::render() {
  // Nothing below tests the right again, so the page relies on refuse not returning.
  if (!services().allowed(3, "QWD10016")) services().refuse(Services::Refusal::Close);
  const std::string path = uploadPath(services().channelUpFilesDir(3), "DownPhoto");
  // The folder stands inside a quoted attribute, hence attrEncode. A browser leaves an unticked
  // checkbox out of the post, so the receiver sees DefaultUrl or AddWaterFlag as 1 or not at all.
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>上传文件</title>\n"
        "<link href=\"../inc/admin_style.css\" rel=\"stylesheet\" type=\"text/css\">\n"
        "<style type=\"text/css\">body { margin-left: 0px; margin-top: 0px; }</style>\n</head>\n"
        "<body onselectstart=\"return false;\">\n"
        "<form accept-charset=\"GB18030\" name=\"UpFileForm\" method=\"post\" enctype=\"multipart/form-data\" action=\"../Dialog/UpFileSave.asp\">\n"
        "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>\n"
        "<input type=\"file\" name=\"File1\" size=\"50\">\n"
        "<input type=\"submit\" name=\"Submit\" id=\"BtnSubmit\" value=\"开始上传\" class=\"buttonstyle\">\n"
        "<label><input type=\"checkbox\" name=\"DefaultUrl\" id=\"DefaultUrl\" value=\"1\" checked>同时生成缩略图</label>\n"
        "<label><input type=\"checkbox\" name=\"AddWaterFlag\" id=\"AddWaterFlag\" value=\"1\" checked>添加水印</label>\n"
        "<input type=\"hidden\" name=\"Path\" id=\"Path\" value=\"" + text::attrEncode(path) + "\">\n"
        "<input type=\"hidden\" name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"31\">\n"
        "<input type=\"hidden\" name=\"AutoReName\" value=\"4\">\n"
        "</td></tr></table>\n</form>\n</body>\n</html>\n");
}

}  // namespace qw::download
