#include "cms/SnippetMembership.h"

#include <utility>
#include <vector>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/SqlText.h"

namespace qw::cms {

namespace {

// Calls `f` with each token of `list` (the text between commas; a last
// part without its comma counts as a token too).
template <class F>
void eachToken(std::string_view list, F f) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    f(list.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

bool listsSnippet(std::string_view list, std::string_view jsid) {
  bool found = false;
  eachToken(list, [&](std::string_view t) { found = found || (!jsid.empty() && t == jsid); });
  return found;
}

std::string withoutSnippet(std::string_view list, std::string_view jsid) {
  std::string out;
  eachToken(list, [&](std::string_view t) {
    if (t != jsid) out += std::string(t) + ",";
  });
  return out;
}

long dropSnippetFromArticles(db::Connection& db, const std::string& jsid) {
  if (jsid.empty()) return 0;
  // The LIKE narrows the rows; the token test decides.
  std::vector<std::pair<Variant, std::string>> changed;
  auto rs = db.query("SELECT ID, JSID FROM QW_Article WHERE JSID LIKE ? ESCAPE '\\'",
                     {Variant("%" + db::likeEscaped(jsid) + ",%")});
  for (; !rs->eof(); rs->moveNext()) {
    const std::string list = rs->field(1).text();
    if (listsSnippet(list, jsid)) changed.emplace_back(rs->field(0), withoutSnippet(list, jsid));
  }
  rs->close();
  for (const auto& [id, list] : changed)
    db.execute("UPDATE QW_Article SET JSID = ? WHERE ID = ?", {Variant(list), id});
  return static_cast<long>(changed.size());
}

}  // namespace qw::cms
