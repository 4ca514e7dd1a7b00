// UploadFolders: the folders of the site that hold what editors upload, and
// how the front serves the files below them. Those files come from the
// site's editors, not from its publisher, and the site and its console
// share one origin: none of them may run script there.
//
// A file below an upload folder goes out with `Content-Security-Policy:
// sandbox` on every answer (a document opened from it runs in an opaque
// origin, with no script); one a browser would render as a document (HTML
// under any of the page extensions, XHTML, SVG, XML and XSL) goes out as
// an attachment, so it is saved, never shown.
//
// The folders are site paths ("/UpFiles", "/sub/UpFiles/Article"), compared
// with the file's path below the site folder without regard to ASCII case,
// a folder holding itself and what lies below it ("/UpFilesX" is not below
// "/UpFiles"). They come from a source the host sets (the site's settings),
// asked on a request's thread at most once a second (by default); the answer is kept in
// between, and while one request asks again the others go on with it. A
// source that cannot answer (nullopt) leaves the last answer in force.
// Thread-safe.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qw::http {

class UploadFolders {
 public:
  using Source = std::function<std::optional<std::vector<std::string>>()>;

  // No source: no folder holds uploads. `keep`: how long an answer is kept.
  explicit UploadFolders(Source source = nullptr, std::chrono::steady_clock::duration keep = std::chrono::seconds(1));

  // True when the file at `sitePath` (its path below the site folder, with
  // a leading "/") lies in one of the folders.
  bool holds(std::string_view sitePath) const;
  // True when `sitePath` lies in one of `folders` (the rule above).
  static bool within(std::string_view sitePath, const std::vector<std::string>& folders);
  // True for the extensions a browser renders as a document that can run
  // script, in any letter case.
  static bool rendersAsDocument(const std::filesystem::path& file);

 private:
  std::vector<std::string> folders() const;

  Source source_;
  std::chrono::steady_clock::duration keep_;
  mutable std::mutex mu_;
  mutable std::vector<std::string> folders_;
  mutable std::chrono::steady_clock::time_point askedAt_{};
  mutable bool asked_ = false;   // an answer is kept
  mutable bool asking_ = false;  // a request asks again
};

}  // namespace qw::http
