/*
 * Keeps comma-terminated lists of snippet keys as plain text and takes a key out of all stored
 * lists. The string helpers only read their arguments and build new text. dropSnippetFromArticles
 * joins them: snippetMemberPattern preselects rows, listHasSnippet confirms each one, and the
 * shortened lists are written once the recordset is closed.
 */
#include "cms/SnippetMembers.h"

#include <utility>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"

namespace qw::cms {

bool listHasSnippet(std::string_view list, std::string_view jsid) {
  if (jsid.empty()) return false;
  // Only text closed by a comma is compared, so "a,b" holds "a" but not "b".
  for (size_t comma; (comma = list.find(',')) != std::string_view::npos; list.remove_prefix(comma + 1))
    if (list.substr(0, comma) == jsid) return true;
  return false;
}

std::string listWithSnippet(std::string_view list, std::string_view jsid) {
  std::string out(list);
  if (jsid.empty() || listHasSnippet(list, jsid)) return out;
  if (!out.empty() && out.back() != ',') out += ',';
  return out.append(jsid) + ",";
}

std::string listWithoutSnippet(std::string_view list, std::string_view jsid) {
  std::string out;
  for (size_t comma; (comma = list.find(',')) != std::string_view::npos; list.remove_prefix(comma + 1)) {
    std::string_view token = list.substr(0, comma);
    if (jsid.empty() || token != jsid) (out += token) += ',';
  }
  // The rest without a comma is appended untested, so taking "a" out of "b,a" leaves "b,a".
  return out += list;
}

std::string snippetMemberPattern(std::string_view jsid) {
  // The leading comma pairs with the one kSnippetMemberSql puts before JSID, so the first token
  // matches too.
  std::string s = "%,";
  for (char ch : jsid) {
    if (ch == '%' || ch == '_' || ch == '\\') s += '\\';
    s += ch;
  }
  return s + ",%";
}

long dropSnippetFromArticles(db::Connection& db, const std::string& jsid) {
  if (jsid.empty()) return 0;
  // The LIKE narrows the rows; the token test decides.
  std::vector<std::pair<Variant, std::string>> changed;
  auto rs = db.query(std::string("SELECT ID, JSID FROM QW_Article WHERE ") + kSnippetMemberSql,
                     {Variant(snippetMemberPattern(jsid))});
  for (; !rs->eof(); rs->moveNext()) {
    const std::string list = rs->field(1).text();
    if (listHasSnippet(list, jsid)) changed.emplace_back(rs->field(0), listWithoutSnippet(list, jsid));
  }
  rs->close();
  for (const auto& [id, list] : changed)
    db.execute("UPDATE QW_Article SET JSID = ? WHERE ID = ?", {Variant(list), id});
  return static_cast<long>(changed.size());
}

}  // namespace qw::cms
