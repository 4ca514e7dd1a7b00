// OptionLists: members of the service object Common that build the choice
// lists of the administration forms: the open channels, the folder tree of
// one channel and the special topics of a channel or folder.
//
// Rules kept here:
// - Each member returns its fragment as text and writes nothing; the field
//   names, option values and markup are what the forms and their save pages
//   rely on.
// - The folder tree comes from the process cache while the folders' change
//   stamp holds (common/services/SiteCache.h): two forms in a row build from
//   one reading of the folders, and a folder saved anywhere is seen at the
//   next request. The rest reads the rows again over a connection of its
//   own. No error is caught: a database failure reaches the calling page.
// - Values from the caller reach SQL only as bound parameters; names from
//   the database are written HTML-encoded, IDs in attributes attribute-
//   encoded.
// - A folder tree stops at a folder that is already on the path from its
//   top folder, so a cycle in the parent links cannot recurse without end.
//   The label-folder tree (LabelPickers) draws its tree with the same walker.
// Each member takes the late-bound arguments of the call; Common's member
// table forwards to these.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/services/Common.h"

namespace qw::db {
class Connection;
}
namespace qw::common::sitecache {
struct FolderTree;
}

namespace qw::common {

class OptionLists {
 public:
  explicit OptionLists(Common& c) : c_(c) {}

  Variant ReturnChannelList(Args a);
  Variant ReturnTree(Args a);
  Variant ReturnSubList(Args a);
  Variant ReturnSpecial(Args a);

  // One folder of a tree as its list of children gives it.
  struct TreeRow {
    std::string id;    // trimmed
    std::string name;  // trimmed
    long depth;        // 1 for a folder at the top
  };
  // The children of a folder, in the order they are listed.
  using ChildrenOf = std::function<std::vector<TreeRow>(const std::string& parentId)>;

  // The prefix drawn in front of a folder's name: an ancestor bar for each
  // level above its own, then the branch (or the last branch when it is the
  // last of its siblings). Nothing at depth 1 or less.
  static std::string treePrefix(long depth, bool lastSibling);
  // The options of every folder below `parentId`, depth first, each followed
  // by its own sub-tree; the folder whose ID is `markId` (as text) is
  // selected. `path` holds the IDs from the top down to `parentId`: a child
  // already on it is left out, which ends a cycle in the parent links.
  static std::string subTreeOptions(const ChildrenOf& children, const std::string& parentId,
                                    const std::string& markId, std::vector<std::string>& path);

 private:
  // The children of `parentId` in `tree`, in their order.
  static std::vector<TreeRow> folderChildren(const sitecache::FolderTree& tree, const std::string& parentId);
  // The site database, opened at the first use and let go with the part.
  db::Connection& db();

  Common& c_;
  std::shared_ptr<db::Connection> db_;
};

}  // namespace qw::common
