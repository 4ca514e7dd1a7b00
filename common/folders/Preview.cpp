/*
 * Turns a file path from the request into a small page holding one image. imageFor decides between
 * the default picture, the file itself and an icon, and render reads the path and writes the
 * result. The choice rests on the path's text alone, so a missing file still gets an image
 * address.
 */
#include "common/folders/Preview.h"

#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::common {

namespace {

constexpr std::string_view kPictureExtensions = "jpg,gif,bmp,pst,png,ico";

struct Icon {
  std::string_view ext, icon;
};

// Keys must be in lower case, since the extension is lowered before it is compared. The "gif" and
// "jpg" rows serve names such as "A.GIF", because the lower-case forms are shown as pictures
// before this table is searched.
constexpr Icon kIcons[] = {
    {"txt", "txt.gif"},    {"gif", "gif.gif"},     {"exe", "exe.gif"},      {"asp", "asp.gif"},
    {"html", "html.gif"},  {"htm", "html.gif"},    {"jpg", "jpg.gif"},      {"jpeg", "jpg.gif"},
    {"pl", "perl.gif"},    {"perl", "perl.gif"},   {"zip", "zip.gif"},      {"rar", "zip.gif"},
    {"gz", "zip.gif"},     {"doc", "doc.gif"},     {"xml", "xml.gif"},      {"xsl", "xml.gif"},
    {"dtd", "xml.gif"},    {"vbs", "vbs.gif"},     {"js", "vbs.gif"},       {"wsh", "vbs.gif"},
    {"sql", "script.gif"}, {"bat", "script.gif"},  {"tcl", "script.gif"},   {"eml", "mail.gif"},
    {"swf", "flash.gif"},
};

constexpr std::string_view kIconFolder = "../images/FileIcon/";

}  // namespace

Preview::Image Preview::imageFor(std::string_view filePath) {
  if (filePath.empty()) return {std::string(kIconFolder) + "DefaultPreview.gif", false};
  size_t dot = filePath.rfind('.');
  // A path without a "." is tested whole, so it normally ends at the unknown icon.
  std::string_view ext = dot == std::string_view::npos ? filePath : filePath.substr(dot + 1);
  // The extension is tested as written: "a/b.jpg" shows itself, while "a/b.JPG" goes on to the
  // table and gets jpg.gif at icon size.
  if (kPictureExtensions.find(ext) != std::string_view::npos) return {std::string(filePath), false};
  std::string lower = text::toLower(ext);
  for (const Icon& i : kIcons)
    if (i.ext == lower) return {std::string(kIconFolder) + std::string(i.icon), true};
  return {std::string(kIconFolder) + "unknown.gif", true};
}

void Preview::render() {
  Variant path = request().QueryString("FilePath");
  // The form value is read only when the query string has no FilePath; with neither, the empty
  // text leads to the default picture.
  if (path.isEmpty()) path = request().Form("FilePath");
  Image image = imageFor(path.text());
  write("<html>\n<head>\n<title>预览</title>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
        "<link href=\"../inc/Admin_Style.CSS\" rel=\"stylesheet\">\n</head>\n"
        "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\" style=\"margin:0\">\n"
        "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
        "<tr><td align=\"center\" valign=\"middle\"><img src=\"" +
        text::addressEncode(image.src) + "\"" + (image.icon ? " width=\"30\" height=\"30\"" : "") +
        " border=\"0\"></td></tr>\n</table>\n</body>\n</html>\n");
}

}  // namespace qw::common
