// SnippetMembers: the free-snippet membership list of an article
// (QW_Article.JSID): one token per free snippet that lists the article,
// each token the snippet's JSID followed by ",".
//
// Membership is by whole token everywhere: a token that only holds a
// snippet's JSID inside a longer key is another snippet's.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::cms {

// True when `list` holds the token of `jsid` (an empty `jsid` is in no list).
bool listHasSnippet(std::string_view list, std::string_view jsid);
// `list` without any token equal to `jsid`; the other tokens stay as they
// are and in their order (an unterminated rest after the last comma too).
std::string listWithoutSnippet(std::string_view list, std::string_view jsid);
// `list` with the token of `jsid` at its end, unless it holds it already
// (then `list` as it is); an unterminated rest is closed with "," first.
std::string listWithSnippet(std::string_view list, std::string_view jsid);

// The SQL condition on QW_Article that selects the members of one snippet,
// with one parameter: snippetMemberPattern(jsid).
inline constexpr const char* kSnippetMemberSql = "(',' || JSID) LIKE ? ESCAPE '\\'";
std::string snippetMemberPattern(std::string_view jsid);
// Takes the token of `jsid` out of every article's list (the other tokens
// keep their order); the number of articles rewritten. Values reach SQL as
// bound parameters.
long dropSnippetFromArticles(db::Connection& db, const std::string& jsid);

}  // namespace qw::cms
