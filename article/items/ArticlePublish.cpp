/*
 * Hands publishing to the shared cms code and fixes the channel to 1, the article channel.
 */
#include "article/items/ArticlePublish.h"

#include "cms/Channel.h"
#include "cms/ItemPublish.h"

namespace qw::article {

bool publishArticle(PageComponent& page, std::string_view newsId, std::string& reason) {
  return cms::publishItem(page, cms::requiredOpenChannel(1), newsId, reason);
}

}  // namespace qw::article
