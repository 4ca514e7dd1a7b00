#include "special/browser/TopicFrame.h"

#include "host/page/Request.h"
#include "host/page/Services.h"
#include "host/text/Escape.h"

namespace qw::special {

void TopicFrame::render() {
  Services& s = services();
  if (!s.allowed(0, "QWSPPower")) s.refuse(Services::Refusal::Close);
  qw::Request& rq = request();
  const std::string url = rq.QueryString("Url").text();
  if (url != "Special_Add.asp" && url != "Special_Edit.asp") {
    write("<script language=\"JavaScript\">alert('文件不存在');window.close();</script>");
    return;
  }
  // The framed page's own right is asked here first: refused inside the
  // frame, its alert would stand in the frame and its close reach only the
  // frame, leaving the dialog window open.
  if (!s.allowed(0, url == "Special_Add.asp" ? "QWSP10001" : "QWSP10002")) s.refuse(Services::Refusal::Close);
  auto q = [&](const char* name) { return text::urlEncode(rq.QueryString(name).text()); };
  const std::string target =
      url + "?FolderID=" + q("FolderID") + "&SpecialID=" + q("SpecialID") + "&Action=" + q("Action");
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
        text::htmlEncode(rq.QueryString("PageTitle").text()) +
        "</title>\n</head>\n<body leftmargin=\"0\" topmargin=\"0\" rightmargin=\"0\" bottommargin=\"0\" scroll=\"no\">\n"
        "<iframe name=\"SpecialFrameMain\" src=\"" + text::addressEncode(target) +
        "\" style=\"width:100%;height:100%;\" frameborder=\"0\" scrolling=\"no\"></iframe>\n</body>\n</html>\n");
}

}  // namespace qw::special
