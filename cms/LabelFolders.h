// LabelFolders: the rules of the folder trees of labels and snippets
// (QW_LabelFolder) that every page filing a folder, a label or a snippet
// keeps: the four folder types and their rights, which parent a row may
// name, and the ancestor chains (TS) of a tree.
//
// Rules kept here:
// - Folder types are 0 function labels, 1 free labels, 2 system snippets,
//   3 free snippets; nothing else is a folder type.
// - A row's parent is "0" (the top of its tree) or a folder of the row's
//   own folder type; a folder being moved is never put under itself or a
//   folder below it, so the trees have no cycles.
// - A folder's TS is its ancestors' IDs and its own, each followed by ",";
//   the folders at or below a folder are the rows whose TS holds its ID and
//   a comma (IDs are all 16 characters, so one never sits inside another).
// - Every value reaches SQL as a bound parameter. Functions take the
//   caller's connection and keep nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qw::db {
class Connection;
}

namespace qw::cms {

class LabelFolders {
 public:
  struct Folder {
    std::string id;
    std::string parentId;  // as stored (not trimmed)
    std::string ts;
    int type = 0;
  };

  // A folder type written as text: exactly "0", "1", "2" or "3".
  static std::optional<int> parseType(std::string_view text);
  // The right that guards a tree: 0 "QWTL10001" ... 3 "QWTL10004"; "" for
  // any other number.
  static std::string_view right(long folderType);

  // The folder with this ID; nullopt when none has it.
  static std::optional<Folder> find(db::Connection& db, const std::string& id);

  enum class Parent {
    Ok,
    Unknown,  // neither "0" nor a folder of the type
    Cycle,    // the folder being moved itself, or a folder below it
  };
  // Whether `parentId` may hold a row of `folderType`. `movingId` names the
  // folder being given that parent (empty for a new folder, a label or a
  // snippet).
  static Parent checkParent(db::Connection& db, const std::string& parentId, int folderType,
                            const std::string& movingId = {});

  // The folder `id` and every folder below it (rows whose TS holds the ID),
  // the folder itself included when it exists.
  static std::vector<Folder> subtree(db::Connection& db, const std::string& id);

  // Rewrites the chains of the folder `id` and of every folder below it
  // after the folder has been given a parent whose TS is `parentTs` ("" for
  // the top): each chain's part up to and including the ID becomes
  // `parentTs` + ID + ",". The caller holds a transaction on `db` (asserted
  // in debug builds) so that a tree is never seen half rewritten.
  static void rebuildChains(db::Connection& db, const std::string& id, const std::string& parentTs);
};

}  // namespace qw::cms
