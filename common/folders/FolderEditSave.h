// FolderEditSave: the save branch of ChannelFolder.GetEditFolder.
//
// Order: a request without a login is refused before the row is read; then
// the row (of this channel), the edit right by the stored parent, the
// posted values and the sibling names. The save never changes Folder, TN,
// TS, TJ or ChannelID; the bound domain is set only from a top folder and
// then on its whole subtree. The name is stored as posted, not trimmed,
// without its quotes; the domain is cleaned as the add save cleans it.
#pragma once

#include <string>
#include <string_view>

#include "common/folders/FolderRecord.h"

namespace qw::common {

class ChannelFolder;

class FolderEditSave {
 public:
  explicit FolderEditSave(ChannelFolder& page) : p_(page) {}
  void run(long channel, const std::string& folderId, const FolderEditRights& rights);

 private:
  // Writes the script and ends the response.
  [[noreturn]] void answer(const std::string& script);
  void update(const FolderRecord& row, const std::string& name);
  void copyDomain(const FolderRecord& row);

  ChannelFolder& p_;
};

}  // namespace qw::common
