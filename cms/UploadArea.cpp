/*
 * Works out the upload roots from the settings and places client paths, names and extensions
 * against them. The constructor builds the roots once through tidy and rootPath. A request path
 * then goes through locate, which tidies it and picks the root, and its result goes to diskPath,
 * which checks the real location on disk. Comparisons fold case, but the paths handed out begin
 * with the root's stored spelling. Refusals come back as nullopt, "" or false, so callers must
 * test for them.
 */
#include "cms/UploadArea.h"

#include "cms/Channel.h"
#include "host/core/Error.h"
#include "host/core/TypeFunctions.h"
#include "host/core/Variant.h"
#include "host/fs/Confine.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/text/CaseFold.h"
#include "host/text/Escape.h"

namespace qw::cms {

namespace {

bool controlChar(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The cast matters where char is signed: a byte from 0x80 up, as in Chinese text, would otherwise
// be negative and count as a control character.
bool hasControlChar(std::string_view s) {
  for (char c : s)
    if (controlChar(static_cast<unsigned char>(c))) return true;
  return false;
}

// `path` (folded) is `root` (folded) or lies below it.
bool within(std::string_view path, std::string_view root) {
  // "/" already ends in a slash, so the test of the next character below would wrongly fail for
  // "/a".
  if (root == "/") return true;
  // The character after the root must be a slash, or "/upfiles/picture" would lie below
  // "/upfiles/pic".
  return path.size() >= root.size() && path.compare(0, root.size(), root) == 0 &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// A root as the settings compose it; "" when it would not be a folder of
// its own below the installation.
std::string rootPath(const std::string& composed, const std::string& installDir) {
  auto p = UploadArea::tidy(composed);
  if (!p || *p == "/") return "";
  // installDir ends in "/" while tidy's result does not, so the slash is dropped before the two
  // are compared.
  std::string install = installDir.size() > 1 ? installDir.substr(0, installDir.size() - 1) : installDir;
  if (text::foldCase(*p) == text::foldCase(install)) return "";
  return *p;
}

}  // namespace

UploadArea UploadArea::of(Services& services) {
  std::vector<std::string> dirs;
  for (int channel = 1; channel <= 3; ++channel) dirs.push_back(services.channelUpFilesDir(channel));
  return UploadArea(services.config("InstallDir"), services.config("UpFilesDir"), dirs);
}

UploadArea::UploadArea(std::string_view installDir, std::string_view upFilesDir,
                       const std::vector<std::string>& channelDirs) {
  // The slash in front is harmless when there is one already, since tidy joins runs: "sub" and
  // "/sub/" both end as "/sub/". A refused setting falls back to "/".
  installDir_ = tidy(std::string("/") + std::string(installDir)).value_or("/");
  if (installDir_ != "/") installDir_ += "/";
  // The last character goes whatever it is, so "UpFiles/" gives "UpFiles" and a setting of "/"
  // gives no site folder.
  std::string site(upFilesDir.substr(0, upFilesDir.empty() ? 0 : upFilesDir.size() - 1));
  siteFolder_ = site.empty() ? "" : rootPath(installDir_ + site, installDir_);
  if (!siteFolder_.empty()) roots_.push_back({0, siteFolder_});
  for (size_t i = 0; i < channelDirs.size(); ++i) {
    const std::string& dir = channelDirs[i];
    if (dir.empty()) continue;
    std::string p = rootPath(installDir_ == "/" ? "/" + dir : installDir_ + dir, installDir_);
    // The number comes from the position in the list, so an empty entry that was skipped does not
    // shift the channels after it.
    if (!p.empty()) roots_.push_back({static_cast<int>(i) + 1, p});
  }
}

std::string UploadArea::channelFolder(std::string_view storedDir, std::string_view installDir) {
  std::string dir(storedDir);
  // Folders are stored with a trailing separator; a folder stored without
  // one keeps its last letter.
  if (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  // No folder set: "" rather than "/", which would name the site root.
  if (dir.empty()) return "";
  if (installDir == "/") dir.insert(0, "/");
  return dir;
}

std::optional<std::string> UploadArea::tidy(std::string_view clientPath) {
  if (clientPath.empty() || hasControlChar(clientPath)) return std::nullopt;
  std::string p(clientPath);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p[0] != '/') return std::nullopt;
  // The parts are views into p, so p must not change from here until out is built.
  std::vector<std::string_view> parts;
  std::string_view rest(p);
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A step above the top refuses the whole path instead of stopping at "/": "/a/../.." has
      // nothing left to remove at its second "..".
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (std::string_view part : parts) out.append("/").append(part);
  return out.empty() ? "/" : out;
}

std::optional<UploadPlace> UploadArea::locate(std::string_view clientPath) const {
  auto p = tidy(clientPath);
  if (!p) return std::nullopt;
  std::string folded = text::foldCase(*p);
  const UploadRoot* best = nullptr;
  // Only a strictly longer root replaces the best one, so a channel folder wins over the site
  // folder around it; if both are the same path, the site folder, stored first, stays.
  for (const UploadRoot& r : roots_)
    if (within(folded, text::foldCase(r.path)) && (!best || r.path.size() > best->path.size())) best = &r;
  if (!best) return std::nullopt;
  // Folding keeps byte lengths, so the part below the root starts where the root ends.
  return UploadPlace{*best, best->path + p->substr(best->path.size())};
}

bool UploadArea::holdsRoot(std::string_view path) const {
  std::string folded = text::foldCase(path);
  // The arguments are the other way round than in locate: here the root is tested for lying below
  // the path.
  for (const UploadRoot& r : roots_)
    if (within(text::foldCase(r.path), folded)) return true;
  return false;
}

std::string UploadArea::diskPath(const Server& server, const UploadPlace& place) {
  std::string disk, rootDisk;
  // Both mappings share one guard, so a failure of either gives "".
  if (!ignoreErrors([&] {
        disk = server.MapPath(place.path);
        rootDisk = server.MapPath(place.root.path);
      }))
    return "";
  return fs::pathInside(rootDisk, disk) ? disk : "";
}

bool UploadArea::singleName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || hasControlChar(name)) return false;
  return name.find_first_of("/\\:") == std::string_view::npos;
}

std::string UploadArea::extensionOf(std::string_view name) {
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? "" : std::string(name.substr(dot + 1));
}

bool UploadArea::listed(std::string_view name, std::string_view lists) {
  // "readme" and "a." both give an empty extension and stop here, before any entry is looked at.
  std::string ext = text::foldCase(extensionOf(name));
  if (ext.empty()) return false;
  while (!lists.empty()) {
    size_t bar = lists.find('|');
    std::string_view entry = lists.substr(0, bar);
    lists = bar == std::string_view::npos ? std::string_view() : lists.substr(bar + 1);
    while (!entry.empty() && (entry.front() == ' ' || entry.front() == '.')) entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    // The whole entry must match, so "jp" is not accepted for "jpg".
    if (!entry.empty() && text::foldCase(entry) == ext) return true;
  }
  return false;
}

int UploadArea::channelNumber(std::string_view text) {
  Variant v{std::string(text)};
  if (!IsNumeric(v)) return 0;
  double n = v.dbl();
  // The range is tested on the double before the conversion, so "40000" gives 0 rather than
  // reaching integer().
  return n >= -32768 && n <= 32767 ? v.integer() : 0;
}

std::string UploadArea::pickerAddress(std::string_view dialogFolder, int channel, std::string_view startFolder) {
  // Only the start folder is URL-encoded; dialogFolder goes in as given.
  std::string out = std::string(dialogFolder) + "SelectPic.asp?";
  if (channel != 0) out += "ChannelID=" + std::to_string(channel) + "&";
  return out + "CurrPath=" + text::urlEncode(startFolder) + "&ShowVirtualPath=true";
}

bool UploadArea::mayUpload(Services& services, int channel) {
  // For an open channel its own switch and right decide alone; the site folder rights below are
  // not tried when they say no.
  if (const Channel* c = openChannel(channel))
    return services.channelAcceptsUploads(channel) && services.allowed(channel, c->rights.upload);
  // One right out of the list is enough, each asked for with channel 0.
  for (std::string_view code : kSiteFolderRights)
    if (services.allowed(0, code)) return true;
  return false;
}

}  // namespace qw::cms
