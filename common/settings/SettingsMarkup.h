// SettingsMarkup: the form controls and page heads of the system section's
// pages, so that every value lands in markup through its escaper.
//
// Names and captions are the pages' own constants; values (stored or
// posted) are attribute-encoded here, so a caller never escapes twice.
#pragma once

#include <string>
#include <string_view>

namespace qw::common {

class SettingsMarkup {
 public:
  // <html><head> with the gb2312 meta line, the title, the page's script
  // and style sheet links (either may be empty) and `extraHead` as it
  // stands; ends after </head>.
  static std::string head(std::string_view title, std::string_view script, std::string_view styleSheet,
                          std::string_view extraHead = {});
  // <input type="text" name id value size> followed by `extra` attributes.
  static std::string text(std::string_view name, std::string_view value, int size, std::string_view extra = {});
  // A radio button with its caption behind it.
  static std::string radio(std::string_view name, std::string_view value, std::string_view caption, bool checked,
                           std::string_view extra = {});
  // <option value>caption</option>, "selected" when asked.
  static std::string option(std::string_view value, std::string_view caption, bool selected);
  // The heading bar of a settings page (a cell of class "sort").
  static std::string headingBar(std::string_view caption);
};

}  // namespace qw::common
