// publishItem: builds the pages of one stored item of a channel through the
// page generator ("QW_Common.Refresh", member Refresh<Name>Content:
// RefreshArticleContent, RefreshPictureContent, RefreshDownLoadContent),
// given a recordset standing on the item's row, then marks the row
// published (RefreshTF 1) only when the generator returned without an
// error and the item's first page file exists. The save pages and the
// previews of every channel share it.
//
// False when the generator is not installed, failed, or wrote no first
// page; `reason` then says why. `page` must be in its request.
#pragma once

#include <string>
#include <string_view>

#include "cms/Channel.h"

namespace qw {
class PageComponent;
}

namespace qw::cms {

bool publishItem(PageComponent& page, const Channel& channel, std::string_view key, std::string& reason);

}  // namespace qw::cms
