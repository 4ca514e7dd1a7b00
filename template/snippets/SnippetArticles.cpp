/*
 * Removes a snippet's key from the comma lists in QW_Article.JSID, for one article or for all that
 * hold it. Both public functions differ only in the query they pass to rewrite(), which reads the
 * rows, works out the new lists and writes back those that changed. They start no transaction of
 * their own; a caller that needs the change tied to another one, as JSDel does, opens it around
 * the call.
 */
#include "template/snippets/SnippetArticles.h"

#include <string>
#include <utility>
#include <vector>

#include "cms/SnippetMembers.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::tmpl {

namespace {

// Rewrites the lists of the rows `sql` selects (ID, JSID) that hold `jsid`.
long rewrite(db::Connection& db, const std::string& sql, const std::vector<Variant>& params, std::string_view jsid) {
  // Changes are collected first and written after the loop, so no row of QW_Article is updated
  // while the query over that table is still being read.
  std::vector<std::pair<Variant, std::string>> changed;
  for (auto rs = db.query(sql, params); !rs->eof(); rs->moveNext()) {
    std::string list = rs->field(1).text();
    std::string kept = cms::listWithoutSnippet(list, jsid);
    // The query only proposes rows; the comparison decides. A list that does not hold the key
    // comes back equal, is not written and does not count in the result.
    if (kept != list) changed.emplace_back(rs->field(0), std::move(kept));
  }
  // Rows are addressed by ID, the first column selected, even when they were chosen by NewsID.
  for (const auto& [id, list] : changed) db.execute("UPDATE QW_Article SET JSID = ? WHERE ID = ?", {Variant(list), id});
  return static_cast<long>(changed.size());
}

}  // namespace

// An empty key names no snippet, so it returns 0 before a search pattern is built from it.
long removeSnippetFromArticles(db::Connection& db, std::string_view jsid) {
  if (jsid.empty()) return 0;
  return rewrite(db, std::string("SELECT ID, JSID FROM QW_Article WHERE ") + cms::kSnippetMemberSql,
                 {Variant(cms::snippetMemberPattern(jsid))}, jsid);
}

// The result is true when at least one selected row changed, so a NewsID without a row and an
// article that does not list the key both give false.
bool removeSnippetFromArticle(db::Connection& db, std::string_view newsId, std::string_view jsid) {
  if (jsid.empty()) return false;
  return rewrite(db, "SELECT ID, JSID FROM QW_Article WHERE NewsID = ?", {Variant(std::string(newsId))}, jsid) > 0;
}

}  // namespace qw::tmpl
