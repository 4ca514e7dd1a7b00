// PermissionCaptions: the short caption of the operation each permission
// code guards, so that the console shows an administrator "删除文章"
// beside "QWA10014" wherever rights are granted. This is the one table of
// these captions; a code must be added here when a page starts checking it.
//
// A channel's operation codes come from its descriptor (cms::Channel's
// rights), so a channel's codes are named once; its other codes (the word
// lists, the download settings) and the system sections' codes are listed
// here. Codes are matched with exact case, as the rights test matches them.
// Constant data: nothing is built or kept between calls.
#pragma once

#include <string_view>
#include <vector>

namespace qw::cms {
struct Channel;
}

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
  // The entries of an open channel's section, in code order.
  static std::vector<Entry> ofChannel(const cms::Channel& channel);
  // Every entry, in the order of the console's sections.
  static std::vector<Entry> all();
};

}  // namespace qw::common
