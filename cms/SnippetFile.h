// SnippetFile: where a snippet's script file lies. Snippet files are kept
// in one folder, the site path of the configuration's InstallDir followed
// by its JSDir (blanks around it dropped, one leading "/" or "\" removed);
// a snippet's file is that folder followed by its JSFileName.
//
// A stored file name is trusted only as one plain part: a name holding a
// folder separator, or naming "." or "..", has no file (nullopt), so a
// row can never make a page write or delete outside the snippet folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qw::cms {

// The snippet folder's site path.
std::string snippetFolder(std::string_view installDir, std::string_view jsDir);
// The site path of the snippet file `fileName`; nullopt when the name is
// empty or not a single plain part.
std::optional<std::string> snippetFilePath(std::string_view installDir, std::string_view jsDir,
                                           std::string_view fileName);

}  // namespace qw::cms
