// SnippetArticles: taking a free snippet's tokens out of the articles'
// membership lists (QW_Article.JSID), for the snippet deletion and the
// article move-out. Tokens are matched whole (cms/SnippetMembers); the
// other tokens of a list stay as they are and in their order.
#pragma once

#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::tmpl {

// Every article that lists `jsid` loses its tokens. Returns the number of
// articles changed.
long removeSnippetFromArticles(db::Connection& db, std::string_view jsid);
// The articles whose NewsID is `newsId` lose the tokens of `jsid`; false
// when no such article lists it.
bool removeSnippetFromArticle(db::Connection& db, std::string_view newsId, std::string_view jsid);

}  // namespace qw::tmpl
