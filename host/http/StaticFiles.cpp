#include "host/http/StaticFiles.h"

#include <strings.h>

#include <map>

#include "host/fs/Confine.h"
#include "host/http/PageMap.h"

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
    if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0 &&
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
    auto next = child(cur, seg);
    if (!next) return std::nullopt;
    cur = *next;
  }
  if (!fs::pathInside(root_, cur) || cur == root_ / PageMap::kFileName) return std::nullopt;
  return cur;
}

std::optional<fsys::path> StaticFiles::indexOf(const fsys::path& folder) const {
  for (const char* n : {"index.html", "index.htm", "default.htm"}) {
    auto f = child(folder, n);
    std::error_code ec;
    if (f && fsys::is_regular_file(*f, ec) && fs::pathInside(root_, *f)) return f;
  }
  return std::nullopt;
}

std::string StaticFiles::contentType(const fsys::path& file) {
  static const std::map<std::string, std::string> types{
      {".htm", "text/html"},        {".html", "text/html"},        {".shtml", "text/html"},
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
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace qw::http
