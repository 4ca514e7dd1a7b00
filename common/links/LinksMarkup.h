// LinksMarkup: the page heads the friend-link, announcement, inner-link and
// login-log pages share: the console's dialog head, the console list head
// (its script variables, the shared list scripts, Convention.JS and the
// page's own), and
// the public pages' head and framed box. Texts handed in are written as
// given (titles are fixed texts); values go in already escaped.
#pragma once

#include <string>
#include <string_view>

namespace qw::common {

class LinksMarkup {
 public:
  // Head of a dialog form of "Convention/": GB2312, "../Inc/ModeWindow.css",
  // "../JS/Common.js", `title`; the body follows.
  static std::string dialogHead(std::string_view title);
  // Head and body tag of a console list in "MainFrame": the title, the
  // admin style sheet, `variables` (script statements), the shared scripts
  // and `script` ("../Common/<script>"); a body that selects on click.
  static std::string listHead(std::string_view title, std::string_view variables, std::string_view script);
  // Head of a public page of "FriendLink/": GB2312, "zh-cn", the site's
  // style sheet ("Skin/Style.css" below `installDir`, the installation
  // folder), a body without margins.
  static std::string publicHead(std::string_view title, std::string_view installDir);
  // The 770-pixel frame and its 500-pixel box headed `heading`; close with boxEnd().
  static std::string boxStart(std::string_view heading);
  static std::string boxEnd();
  // The script of a paging bar's page number: a whole number, 1 when none.
  static std::string pageNumber(std::string_view text);
};

}  // namespace qw::common
