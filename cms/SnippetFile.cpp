#include "cms/SnippetFile.h"

#include "host/core/StringFunctions.h"

namespace qw::cms {

std::string snippetFolder(std::string_view installDir, std::string_view jsDir) {
  std::string dir = trimmedText(Variant(jsDir));
  if (!dir.empty() && (dir[0] == '/' || dir[0] == '\\')) dir.erase(0, 1);
  return std::string(installDir) + dir;
}

std::optional<std::string> snippetFilePath(std::string_view installDir, std::string_view jsDir,
                                           std::string_view fileName) {
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return std::nullopt;
  return snippetFolder(installDir, jsDir) + std::string(fileName);
}

}  // namespace qw::cms
