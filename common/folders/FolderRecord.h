// FolderRecord: one row of QW_Class as the folder forms and saves read it,
// and the rules for the text a folder stores.
//
// Rows are looked up by ID within one channel, so an ID of another channel
// reads as no folder. Names, English names and bound domains are stored
// trimmed and without apostrophes or double quotes, by both saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/core/Variant.h"

namespace qw::db {
class Connection;
}

namespace qw::common {

struct FolderRecord {
  std::string id, folderName, folder, tn, ts, folderDomain, folderFsoIndex, articleFnameType;
  long tj = 0, folderTemplateID = 0, articleTemplateID = 0, articleFsoType = 0, topFlag = 0, folderOrder = 0;

  bool isTop() const { return tn == "0"; }
  // The English name: the TJ-th "/"-separated part of Folder ("" when absent).
  std::string englishName() const;

  // The row with this ID in this channel; none when there is no such row.
  static std::optional<FolderRecord> find(db::Connection& db, const std::string& id, long channel);
  // Every apostrophe and double-quote character removed.
  static std::string withoutQuotes(std::string_view text);
  // withoutQuotes, then trimmed.
  static std::string cleanText(std::string_view text);
};

// The permission codes the folder-edit page passes: one for editing a top
// folder, one for any folder below.
struct FolderEditRights {
  std::string top, below;
  const std::string& codeFor(const FolderRecord& r) const { return r.isTop() ? top : below; }
};

}  // namespace qw::common
