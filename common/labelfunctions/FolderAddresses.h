// FolderAddresses: the addresses of folders and special topics that every
// list, breadcrumb and navigation bar links to, the folder set of a folder
// with its live sub-folders, and the folder argument of the list labels.
// A part of RefreshFunction, built per call; it keeps nothing between calls.
//
// Folder arguments of the list labels ("FolderID"):
// - "-1": the folder being generated (RefreshFolderID of the request);
// - then "" or "0": the whole channel, no folder condition;
// - another ID with IncludeSubClass true: the folder and its live
//   sub-folders (whole tokens of TS, so folder "1" never takes "11");
// - another ID otherwise: that folder only.
// Every ID reaches SQL as a bound parameter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/services/SiteCache.h"
#include "host/core/Variant.h"

namespace qw {
class Args;
}

namespace qw::common {

class RefreshFunction;

// The folder condition of an item query: `sql` (empty for the whole
// channel) holds one "?" per entry of `params`.
struct FolderScope {
  std::string folderId;  // after "-1" was replaced and "" made "0"
  bool current = false;  // the label asked for the folder being generated
  bool whole = false;    // no folder condition
  std::string sql;
  std::vector<Variant> params;
};

class FolderAddresses {
 public:
  explicit FolderAddresses(RefreshFunction& r) : r_(r) {}

  using Folder = sitecache::FolderRow;
  // The folder row with this ID (any DelTF), shared with the folder cache
  // (the pointer keeps it); null when none.
  std::shared_ptr<const Folder> find(const std::string& id);
  // The folder's address, with its index file name when `full`.
  std::string address(const Folder& f, bool full);
  std::string folderPath(const std::string& id, bool full);
  // "<a" + class + " href=\"address+index\"" + target + ">" + name + "</a>";
  // "" when no folder has the ID.
  std::string nameAndLink(const std::string& id, std::string_view openTypeStr, std::string_view css);
  // The IDs of the folder and its live descendants; empty when the folder
  // is missing or deleted.
  std::vector<std::string> subtree(const std::string& id);
  // The live folders directly below `id`, in their order (FolderOrder).
  std::vector<std::string> children(const std::string& id);
  // The special-topics folder below the site address (SpecialDir without a
  // leading slash).
  std::string specialDir();
  // The folder condition of a list label (`column` is the item's folder
  // column, "Tid").
  FolderScope scope(const Variant& folderId, const Variant& includeSub, std::string_view column = "Tid");

  Variant GetFolderPath(Args a);
  Variant GetFolderNameAndLink(Args a);
  Variant GetSpecialPath(Args a);
  Variant GetFolderSpecialPath(Args a);
  Variant GetFolderTid(Args a);

 private:
  RefreshFunction& r_;
};

}  // namespace qw::common
