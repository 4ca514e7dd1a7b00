/*
 * Decides from Session text alone, in order: no login refuses, SuperTF "1" grants, then the
 * channel's own right decides.
 */
#include "cms/ChannelAccess.h"

#include "host/page/PageComponent.h"

namespace qw::cms {

bool holdsChannel(PageComponent& page, const Channel& channel) {
  if (!page.loggedIn()) return false;
  if (page.sessionText("SuperTF") == "1") return true;
  const std::string right = page.sessionText(channel.sessionRight);
  return right == "1" || right == "2";
}

}  // namespace qw::cms
