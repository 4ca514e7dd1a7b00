/*
 * Writes a small HTML page whose single iframe loads the page named by the request's Url value, or
 * an error text when that name is not a bare page name.
 */
#include "cms/ChannelFrame.h"

#include "cms/PageName.h"
#include "host/text/Escape.h"

namespace qw::cms {

void ChannelFrame::render() {
  Services& s = services();
  const std::string url = s.requestValue("Url");
  if (!isBarePageName(url)) {
    write("参数传递错误!");
    return;
  }
  // Each value is encoded on its own before joining, so an "&" or "=" inside one, as in FolderID
  // "a&b", cannot start another parameter of target.
  auto u = [&](const char* name) { return text::urlEncode(s.requestValue(name)); };
  const std::string target = url + "?CommentID=" + u("CommentID") + "&FolderID=" + u("FolderID") +
                             "&Action=" + u("Action") + "&NewsID=" + u("NewsID");
  write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>" +
        text::htmlEncode(s.requestValue("PageTitle")) +
        "</title>\n</head>\n<body leftmargin=\"0\" topmargin=\"0\" rightmargin=\"0\" bottommargin=\"0\" scrolling=\"no\">\n"
        "<iframe src=\"" + text::addressEncode(target) +
        "\" style=\"width:100%;height:100%;\" frameborder=\"0\" scrolling=\"no\"></iframe>\n</body>\n</html>\n");
}

}  // namespace qw::cms
