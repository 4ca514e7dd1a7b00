#include "host/http/StaticFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "host/fs/Confine.h"
#include "host/http/PageMap.h"
#include "host/net/ResponseCharset.h"
#include "host/text/AsciiText.h"

namespace qw::http {

namespace fsys = std::filesystem;

StaticFiles::StaticFiles(fsys::path root) : root_(fs::resolvedPath(root)) {}

std::optional<fsys::path> StaticFiles::child(const fsys::path& dir, std::string_view name) const {
  if (name.empty() || name[0] == '.') return std::nullopt;
  std::error_code ec;
  fsys::path exact = dir / fsys::path(std::string(name));
  if (fsys::exists(exact, ec)) return exact;
  std::optional<fsys::path> best;
  for (fsys::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string n = it->path().filename().string();
    if (text::equalsNoCase(n, name) &&
        (!best || n < best->filename().string()))
      best = it->path();
  }
  return best;
}

std::optional<fsys::path> StaticFiles::find(std::string_view sitePath) const {
  fsys::path cur = root_;
  size_t i = 0;
  while (i < sitePath.size()) {
    size_t j = sitePath.find('/', i);
    if (j == std::string_view::npos) j = sitePath.size();
    std::string_view seg = sitePath.substr(i, j - i);
    i = j + 1;
    if (seg.empty()) continue;
    if (seg == "..") return std::nullopt;
    // Index pages may lie in a folder under names that differ only in case
    // (the placeholder a new site ships and the home page published over it
    // under the configured name): every case of the name is the one written
    // last, as on a file system that folds case.
    std::optional<fsys::path> next;
    if (i >= sitePath.size() && isIndexName(seg)) next = indexNamed(cur, seg);
    if (!next) next = child(cur, seg);
    if (!next) return std::nullopt;
    cur = *next;
  }
  if (!fs::pathInside(root_, cur) || cur == root_ / PageMap::kFileName) return std::nullopt;
  return cur;
}

bool StaticFiles::isIndexName(std::string_view name) {
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string stem = text::asciiLower(name.substr(0, dot)), ext = text::asciiLower(name.substr(dot));
  return (stem == "index" || stem == "default") &&
         (ext == ".htm" || ext == ".html" || ext == ".shtml" || ext == ".shtm" || ext == ".asp");
}

namespace {

bool later(const timespec& a, const timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}
bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

StaticFiles::FolderIndex StaticFiles::scanIndexes(const fsys::path& folder) const {
  FolderIndex out;
  // The newest file of each folded name, with its time; the newest overall.
  std::vector<timespec> times;
  timespec bestTime{};
  std::error_code ec;
  for (fsys::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    struct stat sb {};
    if (!isIndexName(name) || ::stat(it->path().c_str(), &sb) != 0 || !S_ISREG(sb.st_mode) ||
        !fs::pathInside(root_, it->path()))
      continue;
    // Equal times (never so for a page written after the placeholder) fall
    // to name order, so the choice does not depend on the listing's order.
    const timespec t = sb.st_mtim;
    auto wins = [&](const fsys::path& held, const timespec& heldTime) {
      return later(t, heldTime) || (sameTime(t, heldTime) && name < held.filename().string());
    };
    if (!out.index || wins(*out.index, bestTime)) {
      out.index = it->path();
      bestTime = t;
    }
    const std::string folded = text::asciiLower(name);
    auto same = std::find_if(out.byName.begin(), out.byName.end(), [&](const auto& e) { return e.first == folded; });
    if (same == out.byName.end()) {
      out.byName.emplace_back(folded, it->path());
      times.push_back(t);
    } else if (timespec& held = times[static_cast<size_t>(same - out.byName.begin())]; wins(same->second, held)) {
      same->second = it->path();
      held = t;
    }
  }
  return out;
}

StaticFiles::FolderIndex StaticFiles::folderIndex(const fsys::path& folder) const {
  struct stat sb {};
  if (::stat(folder.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) return {};
  const timespec folderTime = sb.st_mtim;
  const std::string key = folder.string();
  {
    std::lock_guard lock(indexMu_);
    auto it = indexes_.find(key);
    if (it != indexes_.end() && sameTime(it->second.folderTime, folderTime)) {
      std::error_code ec;
      if (!it->second.index || fsys::is_regular_file(*it->second.index, ec)) return it->second;
    }
  }
  FolderIndex index = scanIndexes(folder);
  index.folderTime = folderTime;
  // A folder changed within the last seconds may change again without its
  // time moving (the clock the file system stamps with is coarse): such a
  // choice is made afresh next time rather than kept.
  if (std::time(nullptr) - folderTime.tv_sec >= 2) {
    std::lock_guard lock(indexMu_);
    indexes_[key] = index;
  }
  return index;
}

std::optional<fsys::path> StaticFiles::indexOf(const fsys::path& folder) const { return folderIndex(folder).index; }

std::optional<fsys::path> StaticFiles::indexNamed(const fsys::path& folder, std::string_view name) const {
  const FolderIndex index = folderIndex(folder);
  const std::string folded = text::asciiLower(name);
  for (const auto& [n, file] : index.byName)
    if (n == folded) return file;
  return std::nullopt;
}

namespace {

// How much of a text file is read for its declaration (an HTML parser's
// pre-scan looks no further).
constexpr size_t kHeadBytes = 2048;
const char* const kDefaultCharset = "gb2312";

std::string extensionOf(const fsys::path& file) { return text::asciiLower(file.extension().string()); }

}  // namespace

namespace {
// Generated pages: whatever their extension, static HTML (never run, no
// server-side includes).
bool isPage(std::string_view ext) {
  return ext == ".htm" || ext == ".html" || ext == ".shtml" || ext == ".shtm" || ext == ".asp";
}
}  // namespace

bool StaticFiles::isText(const fsys::path& file) {
  std::string ext = extensionOf(file);
  return isPage(ext) || ext == ".css" || ext == ".js";
}

std::string StaticFiles::declaredCharset(const fsys::path& file, std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") return "utf-8";
  std::string ext = extensionOf(file);
  if (ext == ".css") {
    // "@charset" must open the sheet, exactly so, to count.
    constexpr std::string_view kRule = "@charset \"";
    if (head.substr(0, kRule.size()) != kRule) return "";
    size_t end = head.find('"', kRule.size());
    if (end == std::string_view::npos) return "";
    std::string_view label = head.substr(kRule.size(), end - kRule.size());
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != ':') return "";
    return text::asciiLower(label);
  }
  if (isPage(ext)) return net::charsetOfHtml(head);
  return "";
}

std::string StaticFiles::contentType(const fsys::path& file) {
  static const std::map<std::string, std::string> types{
      {".htm", "text/html"},        {".html", "text/html"},        {".shtml", "text/html"},
      {".shtm", "text/html"},       {".asp", "text/html"},
      {".css", "text/css"},         {".js", "application/javascript"},
      {".txt", "text/plain"},       {".xml", "text/xml"},          {".json", "application/json"},
      {".gif", "image/gif"},        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".png", "image/png"},        {".bmp", "image/bmp"},         {".ico", "image/x-icon"},
      {".svg", "image/svg+xml"},    {".webp", "image/webp"},       {".swf", "application/x-shockwave-flash"},
      {".zip", "application/zip"},  {".rar", "application/x-rar-compressed"},
      {".pdf", "application/pdf"},  {".doc", "application/msword"}, {".xls", "application/vnd.ms-excel"},
      {".mp3", "audio/mpeg"},       {".mp4", "video/mp4"},         {".flv", "video/x-flv"},
      {".wmv", "video/x-ms-wmv"},   {".avi", "video/x-msvideo"},   {".woff", "font/woff"},
      {".woff2", "font/woff2"},     {".ttf", "font/ttf"},
  };
  auto it = types.find(extensionOf(file));
  if (it == types.end()) return "application/octet-stream";
  if (!isText(file)) return it->second;
  std::string head(kHeadBytes, '\0');
  std::ifstream in(file, std::ios::binary);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  std::string charset = declaredCharset(file, head);
  return it->second + "; charset=" + (charset.empty() ? kDefaultCharset : charset);
}

}  // namespace qw::http
