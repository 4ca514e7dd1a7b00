/*
 * Reads and rewrites the folder rows of QW_LabelFolder and decides whether a folder may be used as
 * a parent. Single folders come through find, whole branches through subtree, and both build their
 * result with folderOf. After a move, checkParent should have accepted the new parent before
 * rebuildChains rewrites the branch.
 */
#include "cms/LabelFolders.h"

#include <cassert>

#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/db/SqlText.h"

namespace qw::cms {

namespace {

// Indexed by folder type, so the order matters and the length must match the bound 4 in right.
constexpr std::string_view kRights[] = {"QWTL10001", "QWTL10002", "QWTL10003", "QWTL10004"};

// A LIKE pattern (escape character "\") matching the chains that hold `id`
// followed by its comma.
std::string chainPattern(const std::string& id) { return "%" + db::likeEscaped(id) + ",%"; }

LabelFolders::Folder folderOf(const db::Recordset& rs) {
  return {rs.field("ID").text(), rs.field("ParentID").text(), rs.field("TS").text(),
          static_cast<int>(rs.field("FolderType").lng())};
}

}  // namespace

std::optional<int> LabelFolders::parseType(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '3') return std::nullopt;
  return text[0] - '0';
}

std::string_view LabelFolders::right(long folderType) {
  return folderType >= 0 && folderType < 4 ? kRights[folderType] : std::string_view();
}

std::optional<LabelFolders::Folder> LabelFolders::find(db::Connection& db, const std::string& id) {
  auto rs = db.query("SELECT ID, ParentID, TS, FolderType FROM QW_LabelFolder WHERE ID = ?", {Variant(id)});
  if (rs->eof()) return std::nullopt;
  return folderOf(*rs);
}

LabelFolders::Parent LabelFolders::checkParent(db::Connection& db, const std::string& parentId, int folderType,
                                               const std::string& movingId) {
  // The top needs no query and is accepted for every folder type.
  if (parentId == "0") return Parent::Ok;
  std::optional<Folder> parent = find(db, parentId);
  if (!parent || parent->type != folderType) return Parent::Unknown;
  // With a parent chain "A,B,C,", moving B finds "B," in it and gives Cycle.
  if (!movingId.empty() && (parent->id == movingId || parent->ts.find(movingId + ",") != std::string::npos))
    return Parent::Cycle;
  return Parent::Ok;
}

std::vector<LabelFolders::Folder> LabelFolders::subtree(db::Connection& db, const std::string& id) {
  // The C++ literal '\\' sends one backslash to SQL as the escape character.
  auto rs = db.query("SELECT ID, ParentID, TS, FolderType FROM QW_LabelFolder WHERE TS LIKE ? ESCAPE '\\' ORDER BY ID",
                     {Variant(chainPattern(id))});
  std::vector<Folder> out;
  for (; !rs->eof(); rs->moveNext()) out.push_back(folderOf(*rs));
  return out;
}

void LabelFolders::rebuildChains(db::Connection& db, const std::string& id, const std::string& parentTs) {
  assert(db.inTransaction());
  const std::string mark = id + ",";
  std::vector<std::pair<std::string, std::string>> chains;  // ID, new TS
  // With `parentTs` "P,", moving B turns the chain "A,B,C," into "P,B,C,": the old part before
  // "B," is dropped and the rest is kept.
  for (const Folder& f : subtree(db, id)) {
    size_t at = f.ts.find(mark);
    if (at == std::string::npos) continue;  // a match of another letter case: not this folder's chain
    chains.emplace_back(f.id, parentTs + mark + f.ts.substr(at + mark.size()));
  }
  // The new chains are complete before the first UPDATE, so no write can affect the rows being
  // read.
  for (const auto& [folder, ts] : chains)
    db.execute("UPDATE QW_LabelFolder SET TS = ? WHERE ID = ?", {Variant(ts), Variant(folder)});
}

}  // namespace qw::cms
