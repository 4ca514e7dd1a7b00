/*
 * Builds the HTML of the settings pages by appending to strings. Only the value of a control
 * passes through attr(); names, captions, titles, link addresses and extra attributes are written
 * as they come, so they must be constants or text that is already valid markup. Each function
 * returns its piece and keeps no state, so the caller decides the order on the page.
 */
#include "common/settings/SettingsMarkup.h"

#include "host/text/Escape.h"

namespace qw::common {

namespace {
std::string attr(std::string_view v) { return text::attrEncode(v); }
}  // namespace

std::string SettingsMarkup::head(std::string_view title, std::string_view script, std::string_view styleSheet,
                                 std::string_view extraHead) {
  std::string out =
      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n<title>";
  out.append(title).append("</title>\n");
  if (!script.empty()) out.append("<script language=\"JavaScript\" src=\"").append(script).append("\"></script>\n");
  if (!styleSheet.empty())
    out.append("<link href=\"").append(styleSheet).append("\" rel=\"stylesheet\" type=\"text/css\">\n");
  out.append(extraHead);
  return out + "</head>\n";
}

std::string SettingsMarkup::text(std::string_view name, std::string_view value, int size, std::string_view extra) {
  std::string out = "<input name=\"";
  out.append(name).append("\" type=\"text\" id=\"").append(name).append("\" value=\"").append(attr(value));
  out.append("\" size=\"").append(std::to_string(size)).append("\"");
  // The separating space is added here, so `extra` starts directly with its first attribute.
  if (!extra.empty()) out.append(" ").append(extra);
  return out + ">";
}

// No id is written, unlike in text(): the buttons of a group share one name, and an id has to be
// unique in the page.
std::string SettingsMarkup::radio(std::string_view name, std::string_view value, std::string_view caption,
                                  bool checked, std::string_view extra) {
  std::string out = "<input type=\"radio\" name=\"";
  out.append(name).append("\" value=\"").append(attr(value)).append("\"");
  if (checked) out.append(" checked");
  if (!extra.empty()) out.append(" ").append(extra);
  out.append(">").append(caption);
  return out;
}

std::string SettingsMarkup::option(std::string_view value, std::string_view caption, bool selected) {
  std::string out = "<option value=\"";
  out.append(attr(value)).append("\"");
  if (selected) out.append(" selected");
  // The caption stands between the tags unencoded; only the value went through attr().
  out.append(">").append(caption).append("</option>");
  return out;
}

// The table is closed here, so the form's own table has to be opened after it.
std::string SettingsMarkup::headingBar(std::string_view caption) {
  std::string out =
      "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n<tr>\n"
      "<td height=\"25\" class=\"sort\"><div align=\"center\"><strong>";
  out.append(caption).append("</strong></div></td>\n</tr>\n</table>\n");
  return out;
}

}  // namespace qw::common
