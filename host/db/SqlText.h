// SqlText: the little the data layer needs to know about SQL text.
//
// Every scan skips string literals ('it''s'), quoted identifiers ("a?b"),
// dollar-quoted bodies ($$...$$) and comments, so a "?" or a FROM inside
// them is never taken for syntax.
#pragma once

#include <string>
#include <string_view>

namespace qw::db {

// "?" placeholders become $1, $2, ... (PostgreSQL's numbered form).
std::string numberPlaceholders(std::string_view sql, int* count = nullptr);

// What an updatable recordset needs from its SELECT: the one table it reads
// and where its select list ends. `ok` is false for anything else (joins,
// several tables, DISTINCT, GROUP BY, UNION, sub-selects in FROM).
struct SingleTableSelect {
  bool ok = false;
  std::string table;     // as written, without quotes
  size_t fromPos = 0;    // offset of the FROM keyword
  bool selectsAll = false;  // the select list is "*"
};
SingleTableSelect analyseSelect(std::string_view sql);

// The spelling a name has in the statement's text (the first whole word that
// matches it without regard to case), or the name itself. PostgreSQL folds
// unquoted names to lower case; this gives a column back the case the query
// wrote it in, so field names read the same on both engines.
std::string spellingIn(std::string_view sql, std::string_view name);

// `text` for a LIKE pattern with "\" as its escape character ("LIKE ?
// ESCAPE '\'"): every "%", "_" and "\" is escaped, so the text matches
// only itself.
std::string likeEscaped(std::string_view text);

}  // namespace qw::db
