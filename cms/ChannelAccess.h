// holdsChannel: whether the logged-in administrator holds a channel as its
// browser and left panel require: the super administrator, or the channel
// right (Session ArticlePower, PicturePower, DownLoadPower) "1" (the whole
// channel) or "2" (by permission code). Reads only Session values.
#pragma once

#include "cms/Channel.h"

namespace qw {
class PageComponent;
}

namespace qw::cms {

bool holdsChannel(PageComponent& page, const Channel& channel);

}  // namespace qw::cms
