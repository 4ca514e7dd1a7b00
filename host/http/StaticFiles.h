// StaticFiles: finds the file a site path names in the site folder, the way
// the original host did — without regard to letter case — and never outside
// the folder.
//
// Each segment is tried as written first, then against the folder's entries
// with ASCII case folded (the first in name order when several fold alike).
// Names starting with "." are never served, nor is the page table
// (PageMap::kFileName at the root) in any letter case. The result is confined with
// fs::pathInside, so a link that points out of the site is not found.
//
// Text that a console page loads (.htm, .html, .css, .js) goes out with a
// charset: the one the file declares (a UTF-8 byte-order mark, a <meta>
// charset, a leading @charset rule), otherwise gb2312, the code page the
// site's files are installed in.
//
// A folder's address serves the index page the generator wrote last there:
// of the files named as index pages (see isIndexName) the newest, so a
// published home page wins over the installation's placeholder (index.html)
// whatever their letter cases, and a folder whose index name was changed
// serves the page written under the new name. An index page's own address,
// in any letter case, serves the newest of the files whose names differ from
// it only in case: the published home page "Index.html", not the
// placeholder "index.html" it was written beside. The choice is kept per folder
// while the folder's own modification time stays (pages are written whole,
// a temporary file renamed over the old one, which touches the folder), so
// a folder address costs one stat when nothing changed. Thread-safe.
#pragma once

#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qw::http {

class StaticFiles {
 public:
  explicit StaticFiles(std::filesystem::path root);
  // The file or folder for a normalised site path; nullopt when none.
  std::optional<std::filesystem::path> find(std::string_view sitePath) const;
  // The index page of a folder (the newest index-named file); nullopt when
  // the folder holds none.
  std::optional<std::filesystem::path> indexOf(const std::filesystem::path& folder) const;
  // True for the names the generator gives index pages, in any letter case:
  // "index" or "default" with ".htm", ".html", ".shtml", ".shtm" or ".asp".
  static bool isIndexName(std::string_view name);
  // The Content-Type for a file, by its extension; for a text type it
  // reads the head of the file for a declared charset.
  static std::string contentType(const std::filesystem::path& file);
  // True for the extensions whose Content-Type carries a charset.
  static bool isText(const std::filesystem::path& file);
  // The charset (lower case) that the head of a text file declares; ""
  // when it declares none.
  static std::string declaredCharset(const std::filesystem::path& file, std::string_view head);
  const std::filesystem::path& root() const { return root_; }

 private:
  // The index-named files of a folder, as of the folder's modification time.
  struct FolderIndex {
    timespec folderTime{};
    std::optional<std::filesystem::path> index;  // the newest
    std::vector<std::pair<std::string, std::filesystem::path>> byName;  // lower-case name, the newest so named
  };
  std::optional<std::filesystem::path> child(const std::filesystem::path& dir, std::string_view name) const;
  FolderIndex scanIndexes(const std::filesystem::path& folder) const;
  // The folder's index files, kept while the folder's time stays.
  FolderIndex folderIndex(const std::filesystem::path& folder) const;
  // The newest index file of the folder whose name folds to `name`.
  std::optional<std::filesystem::path> indexNamed(const std::filesystem::path& folder, std::string_view name) const;
  std::filesystem::path root_;
  mutable std::mutex indexMu_;
  mutable std::unordered_map<std::string, FolderIndex> indexes_;  // by folder path
};

}  // namespace qw::http
