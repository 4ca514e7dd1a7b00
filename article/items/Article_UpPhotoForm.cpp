/*
 * Checks the upload right, works out this month's picture folder and writes the form as one
 * string. Nothing is stored here: the browser posts the file and the hidden fields straight to the
 * upload page.
 */
#include "article/items/Article_UpPhotoForm.h"

#include <cstdio>

#include "host/core/DateFunctions.h"
#include "host/text/Escape.h"

namespace qw::article {

void Article_UpPhotoForm::render() {
  // No return follows, so refuse() has to end the request itself, or the form would be written
  // after the refusal.
  if (!services().allowed(1, "QWA10016")) services().refuse(Services::Refusal::Back);
  // The clock is read once, so year and month belong to the same moment even at the turn of the
  // year.
  const Variant now = Now();
  char month[8];
  std::snprintf(month, sizeof month, "%02d", static_cast<int>(Month(now).lng()));
  // For March 2024 the path ends in "/202403/"; the month is padded to two digits.
  const std::string path = services().channelUpFilesDir(1) + "/" + std::to_string(Year(now).lng()) + month + "/";
  // The path stands in a quoted attribute and is encoded for it. An unticked checkbox sends no
  // field at all.
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>上传文件</title>\n"
        "<link href=\"../inc/admin_style.css\" rel=\"stylesheet\" type=\"text/css\">\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" onselectstart=\"return false;\" oncontextmenu=\"return false;\">\n"
        "<table width=\"95%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>\n"
        "<form accept-charset=\"GB18030\" name=\"UpFileForm\" method=\"post\" enctype=\"multipart/form-data\" action=\"../Dialog/UpFileSave.asp\">\n"
        "<input type=\"file\" name=\"File1\" size=\"40\">\n"
        "<input type=\"submit\" name=\"Submit\" id=\"BtnSubmit\" value=\"开始上传\" class=\"buttonstyle\">\n"
        "<input type=\"hidden\" name=\"Path\" id=\"Path\" value=\"" + text::attrEncode(path) + "\">\n"
        "<input type=\"hidden\" name=\"UpLoadFrom\" id=\"UpLoadFrom\" value=\"11\">\n"
        "<input type=\"hidden\" name=\"AutoReName\" value=\"4\">\n"
        "<label><input type=\"checkbox\" name=\"DefaultUrl\" value=\"1\" checked>生成缩略图后删除原图片</label>\n"
        "<label><input type=\"checkbox\" name=\"AddWaterFlag\" id=\"AddWaterFlag\" value=\"1\" checked>添加水印</label>\n"
        "</form>\n</td></tr></table>\n</body>\n</html>\n");
}

}  // namespace qw::article
