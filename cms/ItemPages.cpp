/*
 * Derives page paths by string work alone, never looking at the disk. The result of
 * channelDirectory, with a folder appended, is what itemPageFiles takes as its directory. Parts
 * are joined without adding a slash, so each directory must bring its own at the end.
 */
#include "cms/ItemPages.h"

#include "host/core/StringFunctions.h"

namespace qw::cms {

std::string channelDirectory(std::string_view installDir, std::string_view channelDir) {
  // Keeps "/" and "/Article/" from joining as "//Article/".
  if (!channelDir.empty() && (channelDir.front() == '/' || channelDir.front() == '\\')) channelDir.remove_prefix(1);
  return std::string(installDir) + std::string(channelDir);
}

std::vector<std::string> itemPageFiles(std::string_view folderDirectory, std::string_view fname,
                                       std::string_view content, std::string_view mark) {
  const std::string name = trimmedText(Variant(std::string(fname)));
  std::vector<std::string> files{std::string(folderDirectory) + name};
  size_t parts = 1;
  // An empty mark would be found at the same position forever, so it counts as no mark.
  if (!mark.empty())
    for (size_t at = content.find(mark); at != std::string_view::npos; at = content.find(mark, at + mark.size()))
      ++parts;
  // The last dot splits the name: "a.b.htm" gives "a.b" and ".htm", so page 2 is "a.b_2.htm".
  const size_t dot = name.rfind('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
  for (size_t n = 2; n <= parts; ++n)
    files.push_back(std::string(folderDirectory) + base + "_" + std::to_string(n) + ext);
  return files;
}

bool folderBelowChannel(std::string_view folder) {
  if (folder.empty() || folder.front() == '/') return false;
  for (char c : folder)
    if (c == '\\' || c == ':' || c == '\0') return false;
  std::string path(folder);
  bool any = false;
  size_t from = 0;
  while (from < path.size()) {
    size_t slash = path.find('/', from);
    std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    // Parts are compared whole, so "..a" passes where ".." fails; the last part is tested even
    // without a closing slash.
    if (part == "." || part == "..") return false;
    if (!part.empty()) any = true;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return any;
}

}  // namespace qw::cms
