// publishArticle: builds the pages of one stored article through the page
// generator ("QW_Common.Refresh", member RefreshArticleContent, given a
// recordset standing on the article's row), then marks the row published
// (RefreshTF 1) only when the generator returned without an error and the
// first page file exists. The save and the preview share it.
//
// False when the generator is not installed, failed, or wrote no first
// page; `reason` then says why. `page` must be in its request.
#pragma once

#include <string>
#include <string_view>

namespace qw {
class PageComponent;
}

namespace qw::article {

bool publishArticle(PageComponent& page, std::string_view newsId, std::string& reason);

}  // namespace qw::article
