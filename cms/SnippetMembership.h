// SnippetMembership: which articles a free snippet lists. An article's
// column JSID holds one token per free snippet that lists it, each token a
// snippet's JSID followed by a comma ("2024123456789012,2024...,").
//
// Rules kept here:
// - Membership is by whole token: a JSID is in a list only as a token of
//   its own, never as a part of a longer one.
// - Taking a snippet out of the articles rewrites only the lists that hold
//   its token; the other tokens keep their order.
// - Every value reaches SQL as a bound parameter.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {
class Connection;
}

namespace qw::cms {

// Whether `list` holds the token of `jsid`.
bool listsSnippet(std::string_view list, std::string_view jsid);
// `list` without the tokens of `jsid`.
std::string withoutSnippet(std::string_view list, std::string_view jsid);
// Removes the tokens of `jsid` from every article's list; the number of
// articles rewritten.
long dropSnippetFromArticles(db::Connection& db, const std::string& jsid);

}  // namespace qw::cms
