/*
 * Tells whether a site path lies in an upload folder, from a list that is fetched through a
 * callback and cached. holds() takes a copy of the list from folders() and matches it in within().
 * The cached list and its flags are guarded by mu_.
 */
#include "host/http/UploadFolders.h"

#include <algorithm>
#include <array>

#include "host/text/AsciiText.h"

namespace qw::http {

namespace {

// A folder path with "\" read as "/", a leading "/" and no trailing one,
// in lower case; "" for the site root, which is never an upload folder.
std::string folderKey(std::string_view folder) {
  std::string f = text::asciiLower(folder);
  std::replace(f.begin(), f.end(), '\\', '/');
  // Added before the trailing slashes go, so "" and "/" both end as "", while "Files\Pic" becomes
  // "/files/pic".
  if (f.empty() || f.front() != '/') f.insert(f.begin(), '/');
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f;
}

}  // namespace

UploadFolders::UploadFolders(Source source, std::chrono::steady_clock::duration keep)
    : source_(std::move(source)), keep_(keep) {}

bool UploadFolders::within(std::string_view sitePath, const std::vector<std::string>& folders) {
  const std::string path = text::asciiLower(sitePath);
  for (const std::string& folder : folders) {
    const std::string key = folderKey(folder);
    // An empty key is a prefix of every path and would make the whole site an upload folder.
    if (key.empty()) continue;
    if (path.size() >= key.size() && path.compare(0, key.size(), key) == 0 &&
        (path.size() == key.size() || path[key.size()] == '/'))
      return true;
  }
  return false;
}

bool UploadFolders::rendersAsDocument(const std::filesystem::path& file) {
  static constexpr std::array<std::string_view, 14> kDocuments = {
      ".htm", ".html", ".shtml", ".shtm", ".asp", ".xhtml", ".xht",
      ".mht", ".mhtml", ".svg", ".svgz", ".xml", ".xsl", ".xslt"};
  const std::string ext = text::asciiLower(file.extension().string());
  return std::find(kDocuments.begin(), kDocuments.end(), ext) != kDocuments.end();
}

std::vector<std::string> UploadFolders::folders() const {
  if (!source_) return {};
  std::unique_lock lock(mu_);
  if (asked_ && (asking_ || std::chrono::steady_clock::now() - askedAt_ < keep_)) return folders_;
  auto keep = [&](std::optional<std::vector<std::string>> answer) {
    // No answer still renews askedAt_, so the source rests for keep_ before it is asked again.
    if (answer) folders_ = std::move(*answer);
    askedAt_ = std::chrono::steady_clock::now();
    asked_ = true;
  };
  // The lock stays held during this call, so the source must not call holds() on this object.
  if (!asked_) {
    // The first answer: every request waits for it.
    keep(source_());
    return folders_;
  }
  asking_ = true;
  // Released so other requests can return the old list while asking_ is set.
  lock.unlock();
  std::optional<std::vector<std::string>> answer;
  try {
    answer = source_();
  } catch (...) {
    lock.lock();
    // Left set, it would stop every later refresh; askedAt_ is unchanged, so the next request
    // tries again.
    asking_ = false;
    throw;
  }
  lock.lock();
  asking_ = false;
  keep(std::move(answer));
  return folders_;
}

bool UploadFolders::holds(std::string_view sitePath) const { return within(sitePath, folders()); }

}  // namespace qw::http
