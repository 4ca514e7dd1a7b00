// PermissionCaptions: the short caption of the operation each permission
// code guards, so that the console shows an administrator "删除文章"
// beside "QWA10014" wherever rights are granted. This is the one table of
// these captions; a code must be added here when a page starts checking it.
//
// Codes are matched with exact case, as the rights test matches them.
#pragma once

#include <span>
#include <string_view>

namespace qw::common {

class PermissionCaptions {
 public:
  struct Entry {
    std::string_view code;
    std::string_view caption;
  };

  // The caption of the code, or an empty view for a code not in the table
  // (the caller chooses a fallback that fits where it shows the code).
  static std::string_view of(std::string_view code);
  // Every entry, in the order of the console's sections.
  static std::span<const Entry> all();
};

}  // namespace qw::common
