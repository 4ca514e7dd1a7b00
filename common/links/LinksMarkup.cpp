/*
 * Assembles the fixed HTML around the pages' content and returns it as strings, without touching
 * the database or the response. How much is left open differs: dialogHead stops before the body
 * tag, while listHead and publicHead open it, and the caller must supply the rest.
 */
#include "common/links/LinksMarkup.h"

#include "common/links/RequestNumbers.h"
#include "host/text/Escape.h"

namespace qw::common {

std::string LinksMarkup::dialogHead(std::string_view title) {
  return "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
         "<link href=\"../Inc/ModeWindow.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
         "<script language=\"JavaScript\" src=\"../JS/Common.js\"></script>\r\n<title>" +
         std::string(title) + "</title>\r\n</head>\r\n";
}

std::string LinksMarkup::listHead(std::string_view title, std::string_view variables, std::string_view script) {
  // The variables stand in an inline script ahead of the script files, so they are already set
  // when those files run.
  std::string s =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n<title>" +
      std::string(title) +
      "</title>\r\n<link href=\"../Inc/Admin_Style.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<script language=\"JavaScript\">\r\n" + std::string(variables) + "</script>\r\n";
  // The page's own script comes last, after the shared ones it may build on. "LinkFunction.JS" is
  // loaded as "../Common/LinkFunction.JS".
  for (std::string src : {std::string("../JS/Common.js"), std::string("../JS/ContextMenu.js"),
                          std::string("../JS/SelectElement.js"), std::string("../Common/Convention.JS"),
                          "../Common/" + std::string(script)})
    s += "<script language=\"JavaScript\" src=\"" + src + "\"></script>\r\n";
  return s +
         "</head>\r\n<body topmargin=\"0\" leftmargin=\"0\" scroll=\"no\" onclick=\"SelectElement();\" "
         "onkeydown=\"GetKeyDown();\" onselectstart=\"return false;\">\r\n";
}

std::string LinksMarkup::publicHead(std::string_view title, std::string_view installDir) {
  // No slash is added after the folder, so it must end in one: "/site/" leads to
  // "/site/Skin/Style.css".
  return "<html>\r\n<head>\r\n<title>" + std::string(title) +
         "</title>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
         "<link href=\"" + text::addressEncode(std::string(installDir) + "Skin/Style.css") +
         "\" rel=\"stylesheet\" type=\"text/css\">\r\n</head>\r\n"
         "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";
}

std::string LinksMarkup::boxStart(std::string_view heading) {
  return "<br>\r\n<table width=\"770\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\"><tr><td "
         "align=\"center\">\r\n<table width=\"500\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" "
         "class=\"table_border\">\r\n<tr class=\"link_table_title\"><td colspan=\"2\" align=\"center\"><b>" +
         std::string(heading) + "</b></td></tr>\r\n";
}

// Closes the inner table, then the cell, row and table around it, so the caller's own rows must be
// closed first.
std::string LinksMarkup::boxEnd() { return "</table>\r\n</td></tr></table>\r\n"; }

std::string LinksMarkup::pageNumber(std::string_view text) {
  // The number is printed from its parsed value and not from the request text, which lets callers
  // join it into a script: "abc" gives 1.
  auto n = RequestNumbers::whole(text);
  return std::to_string(n ? *n : 1);
}

}  // namespace qw::common
