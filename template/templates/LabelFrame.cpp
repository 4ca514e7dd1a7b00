/*
 * Writes an HTML page whose single iframe shows another page of the same area, with selected query
 * values passed on. The page name is checked before any frame is written, and a failed check ends
 * the response with a closing script.
 */
#include "template/templates/LabelFrame.h"

#include <string>

#include "host/text/Escape.h"
#include "template/templates/TemplateAreaPage.h"

namespace qw::tmpl {

void LabelFrame::render() {
  Request& rq = request();
  auto query = [&](const char* name) { return rq.QueryString(name).text(); };
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
        text::htmlEncode(query("PageTitle")) + "</title>\n");
  const std::string url = query("Url");
  if (!isTemplateAreaPage(url)) {
    write("<script language=\"JavaScript\">alert('文件不存在');window.close();</script>\n</head>\n</html>\n");
    // Ends the request here; without it the frame below would still be written for the rejected
    // name.
    response().End();
  }
  // FolderID is written even when empty, so it always supplies the "?" and every later key can
  // simply start with "&".
  std::string address = url + "?FolderID=" + text::urlEncode(query("FolderID"));
  // The order is fixed by this list, not by the request, and a key outside it is dropped.
  // LabelType 1 alone gives "LabelFolder.asp?FolderID=&LabelType=1".
  for (const char* key : {"Action", "LabelID", "LabelType", "ChannelID", "JSID"})
    if (std::string v = query(key); !v.empty()) address += std::string("&") + key + "=" + text::urlEncode(v);
  write("</head>\n<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" scroll=\"no\" "
        "style=\"margin:0;overflow:hidden\">\n<iframe name=\"LabelFrameMain\" src=\"" + text::addressEncode(address) +
        "\" width=\"100%\" height=\"100%\" frameborder=\"0\" scrolling=\"auto\" style=\"display:block;border:0;"
        "position:absolute;left:0;top:0;width:100%;height:100%\"></iframe>\n</body>\n</html>\n");
}

}  // namespace qw::tmpl
