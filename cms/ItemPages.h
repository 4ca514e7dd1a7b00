// Where a channel's generated pages lie, one rule for the save, the
// preview, the deletes and the generator's callers:
// - the channel directory is InstallDir followed by the channel's folder
//   setting (ArticleDir, ...) without one leading "/" or "\";
// - a folder's directory is the channel directory followed by its Folder;
// - an item's first page is the folder's directory followed by Fname, page
//   n (2, 3, ...) has "_n" before the extension; an item has one page more
//   than its content holds "[NextPage]" marks.
// All are site paths; pure functions of their arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qw::cms {

std::string channelDirectory(std::string_view installDir, std::string_view channelDir);

// The site paths of every page of an item: one more than `content` holds
// `mark`s.
std::vector<std::string> itemPageFiles(std::string_view folderDirectory, std::string_view fname,
                                       std::string_view content, std::string_view mark = "[NextPage]");

// Whether a folder's Folder names a directory strictly below the channel
// directory: not empty, relative, no "." or ".." part, no "\", ":" or NUL.
bool folderBelowChannel(std::string_view folder);

}  // namespace qw::cms
