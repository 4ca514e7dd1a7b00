// FolderForm: the add and edit pages of a channel folder
// (ChannelFolder.GetAddChannelFolder, and GetEditFolder when it is not the
// save).
//
// One engine writes both pages; what differs (legend, hidden fields, which
// value each select marks, the fields shown only for a top folder) is
// decided by the page's settings. The add page checks no right (its callers
// do); the edit page refuses a request without a login before it reads the
// row, then tests the right the caller passes for the folder's level.
// The parent list is built on each request: no Application value caches
// it, so it never offers a deleted folder or misses a new one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/folders/FolderMarkup.h"
#include "common/folders/FolderRecord.h"

namespace qw::common {

class ChannelFolder;

class FolderForm {
 public:
  explicit FolderForm(ChannelFolder& page) : p_(page) {}

  void writeAdd(long channel, const std::string& folderId, const std::string& formPage, const std::string& word,
                const std::string& itemWord);
  void writeEdit(long channel, const std::string& folderId, const std::string& itemWord,
                 const FolderEditRights& rights);

  // The option list of the channel's folders with `folderId` marked.
  std::string folderList(const std::string& folderId, long channel);
  // The channel's templates of one type, in TemplateID order.
  std::vector<FolderMarkup::Template> templates(long channel, int type);

 private:
  struct View;
  void writePage(const View& v);
  // The page head, titled `title` (the form's legend: the window's caption).
  std::string head(const std::string& title, bool loadPreview);
  std::string scripts(const View& v);

  ChannelFolder& p_;
};

}  // namespace qw::common
