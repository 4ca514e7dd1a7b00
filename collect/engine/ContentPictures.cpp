#include "collect/engine/ContentPictures.h"

#include <array>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <vector>

#include "cms/ItemPages.h"
#include "collect/engine/HttpFetch.h"
#include "collect/engine/MarkerCut.h"
#include "collect/engine/TextCleaners.h"
#include "host/core/Error.h"
#include "host/core/Random.h"
#include "host/page/Server.h"
#include "host/page/Services.h"
#include "host/regex/MatchCollection.h"
#include "host/regex/RegExp.h"
#include "host/text/CaseFold.h"

namespace qw::collect {

namespace {

struct Address {
  std::string raw;
  std::string absolute;
};

std::vector<std::string> matchesOf(std::string_view text, const std::string& pattern) {
  std::vector<std::string> out;
  regex::RegExp re(pattern, true, true);
  const auto matches = re.execute(text);
  for (const regex::MatchInfo& m : matches->matches()) out.push_back(m.value);
  return out;
}

// The addresses of the tags `tagPattern`, found by `addressPattern` and
// cleaned of their attribute names, kept once each, resolved.
std::vector<Address> addresses(std::string_view content, const std::string& tagPattern,
                               const std::string& addressPattern, const std::string& attrPattern,
                               std::string_view pageUrl) {
  std::vector<Address> out;
  std::string seen;  // every raw address kept so far, lower case
  for (const std::string& tag : matchesOf(content, tagPattern)) {
    for (std::string raw : matchesOf(tag, addressPattern)) {
      raw = TextCleaners::patternReplace(raw, attrPattern, "");
      for (const char* q : {"\"", "'", " "}) TextCleaners::replaceAll(raw, q, "");
      if (raw.empty()) continue;
      const std::string lower = text::toLower(raw);
      if (seen.find(lower) != std::string::npos) continue;
      seen += lower + "\x01";
      std::string absolute = MarkerCut::definiteUrl(Variant(raw), Variant(std::string(pageUrl)));
      TextCleaners::replaceAll(absolute, std::string_view("\0", 1), "");
      out.push_back({raw, absolute});
    }
  }
  return out;
}

// Where an <img> tag's src value stands in it (quotes left out), and the
// value; npos when the tag has no src attribute.
struct SrcValue {
  size_t start = std::string::npos, length = 0;
  bool quoted = false;
  std::string value;
};

SrcValue srcOf(std::string_view tag) {
  SrcValue v;
  const std::string lower = text::toLower(std::string(tag));
  for (size_t at = lower.find("src"); at != std::string::npos; at = lower.find("src", at + 3)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(lower[at - 1]))) continue;
    size_t i = at + 3;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
      const size_t close = tag.find(tag[i], i + 1);
      if (close == std::string::npos) return v;
      v.start = i + 1;
      v.length = close - i - 1;
      v.quoted = true;
    } else {
      size_t end = i;
      while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>') ++end;
      v.start = i;
      v.length = end - i;
    }
    v.value = std::string(tag.substr(v.start, v.length));
    return v;
  }
  return v;
}

// The extensions of the pictures a collected page's <img> addresses are
// saved for.
constexpr std::array<std::string_view, 10> kPictureExtensions{"gif", "jpg", "bmp", "jpeg", "psd",
                                                              "png", "svg", "dxf", "wmf", "tiff"};

// The address pattern of those pictures in an <img> tag.
const std::string& pictureSourcePattern() {
  static const std::string pattern = [] {
    std::string alternation;
    for (std::string_view ext : kPictureExtensions) {
      if (!alternation.empty()) alternation += '|';
      alternation += ext;
    }
    return R"(src\s*=\s*.+?\.()" + alternation + ")";
  }();
  return pattern;
}

// Whether one of those extensions occurs in `address` (anywhere:
// "show.asp?f=a.jpg" is found by the pattern too).
bool pictureAddress(std::string_view address) {
  const std::string lower = text::toLower(std::string(address));
  for (std::string_view ext : kPictureExtensions)
    if (lower.find("." + std::string(ext)) != std::string::npos) return true;
  return false;
}

// Whether the last step of the address's path has an extension.
bool hasExtension(std::string_view address) {
  const std::string_view path = address.substr(0, address.find_first_of("?#"));
  const size_t slash = path.find_last_of("/\\");
  return path.find('.', slash == std::string_view::npos ? 0 : slash + 1) != std::string_view::npos;
}

// The pictures whose address is no picture address, which the address
// pattern passes over: one that names another kind of file (x.exe) is
// dropped, tag and all; one without an extension (a picture served by a
// script) is made absolute in its tag, quoted or not, as the others are in
// the content. Embedded pictures (data:) stay as they are.
std::string otherPictures(std::string_view content, std::string_view pageUrl) {
  std::string out;
  size_t done = 0;
  regex::RegExp re(R"(<img\b[^>]*>)", true, true);
  const auto matches = re.execute(content);
  for (const regex::MatchInfo& m : matches->matches()) {
    const SrcValue src = srcOf(m.value);
    if (src.start == std::string::npos || src.value.empty() || pictureAddress(src.value) ||
        text::toLower(src.value).starts_with("data:"))
      continue;
    std::string tag;
    if (!hasExtension(src.value)) {
      std::string absolute = MarkerCut::definiteUrl(Variant(src.value), Variant(std::string(pageUrl)));
      if (absolute == kFalse) continue;
      // The resolution writes an address without an extension as a folder.
      if (!src.value.ends_with('/') && absolute.ends_with('/')) absolute.pop_back();
      TextCleaners::replaceAll(absolute, std::string_view("\0", 1), "");
      TextCleaners::replaceAll(absolute, "\"", "%22");
      const std::string_view whole(m.value);
      tag = std::string(whole.substr(0, src.start - (src.quoted ? 1 : 0))) + "\"" + absolute + "\"" +
            std::string(whole.substr(src.start + src.length + (src.quoted ? 1 : 0)));
    }
    const size_t at = content.find(m.value, done);  // the match's byte offset (firstIndex counts characters)
    if (at == std::string_view::npos) continue;
    out.append(content.substr(done, at - done));
    out += tag;
    done = at + m.value.size();
  }
  out.append(content.substr(done));
  return out;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool refusedExtension(std::string_view ext) {
  for (const char* r : {"asp", "asa", "aspx", "cer", "cdx", "exe", "rar", "zip"})
    if (ext == r) return true;
  return false;
}

// Makes every level of a site folder; false when one can be neither found
// nor made.
bool makeFolders(ScriptingContext& ctx, const std::string& folder) {
  std::error_code ec;
  try {
    if (std::filesystem::is_directory(ctx.Server().MapPath(folder), ec)) return true;  // the usual case
  } catch (const Error&) {
    return false;
  }
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash + 1);
    if (!HttpFetch::checkDir(ctx, level) && !HttpFetch::makeNewsDir(ctx, level)) return false;
  }
  return true;
}

// The disk folder of a site folder ("" when it leaves the site).
std::string diskFolder(ScriptingContext& ctx, const std::string& folder) {
  try {
    std::string disk = ctx.Server().MapPath(folder);
    if (!disk.empty() && disk.back() != '/') disk += '/';
    return disk;
  } catch (const Error&) {
    return "";
  }
}

}  // namespace

std::string ContentPictures::pictureFolder(ScriptingContext& ctx) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  Services services(ctx);
  // Below the installation folder, where the site's pages are served.
  std::string install = services.config("InstallDir");
  if (install.empty() || install.back() != '/') install += '/';
  std::string folder = cms::channelDirectory(install, services.config("BeyondPicDir"));
  if (folder.back() != '/') folder += '/';
  if (services.config("SaveImgByDate") == "1")
    folder += std::to_string(t.tm_year + 1900) + "-" + twoDigits(t.tm_mon + 1) + "/";
  return folder;
}

std::string ContentPictures::replaceSaveRemoteFile(ScriptingContext& ctx, std::string& files,
                                                   std::string_view content, std::string_view installDir,
                                                   std::string_view channelDir, bool& save, std::string_view pageUrl) {
  return replaceSaveRemoteFile(ctx, save ? pictureFolder(ctx) : std::string(), files, content, installDir,
                               channelDir, save, pageUrl);
}

std::string ContentPictures::replaceSaveRemoteFile(ScriptingContext& ctx, const std::string& folder,
                                                   std::string& files, std::string_view content,
                                                   std::string_view installDir, std::string_view channelDir,
                                                   bool& save, std::string_view pageUrl) {
  std::string out(content);
  if (content.empty() || content == kFalse || installDir.empty() || channelDir.empty()) return out;
  out = otherPictures(content, pageUrl);
  std::vector<Address> found =
      addresses(out, R"(<img.+?[^\>]>)", pictureSourcePattern(),
                R"(src\s*=\s*)", pageUrl);
  if (found.empty()) return out;

  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  if (save && !makeFolders(ctx, folder)) save = false;
  const std::string disk = save ? diskFolder(ctx, folder) : std::string();
  if (disk.empty()) save = false;
  const std::string stamp = std::to_string(t.tm_year + 1900) + twoDigits(t.tm_mon + 1) + twoDigits(t.tm_mday) +
                            twoDigits(t.tm_hour) + twoDigits(t.tm_min) + twoDigits(t.tm_sec);
  const std::string listedPrefix = std::string(installDir) + std::string(channelDir) + "/";
  std::vector<std::string> listed;
  for (const Address& a : found) {
    if (a.absolute == kFalse) continue;
    if (!save) {
      TextCleaners::replaceAllNoCase(out, a.raw, a.absolute);
      listed.push_back(a.absolute);
      continue;
    }
    const size_t dot = a.absolute.rfind('.');
    const std::string ext = text::toLower(dot == std::string::npos ? "" : a.absolute.substr(dot + 1));
    if (refusedExtension(ext)) {
      listed.clear();
      break;
    }
    std::string name;
    std::error_code ec;
    do {
      name = stamp + std::to_string(100 + randomBelow(900)) + "." + ext;
    } while (std::filesystem::exists(disk + name, ec));
    const std::string local = folder + name;
    if (HttpFetch::savePictureTo(disk + name, a.absolute)) {
      TextCleaners::replaceAllNoCase(out, a.raw, local);
      std::string entry = local;
      TextCleaners::replaceAllNoCase(entry, listedPrefix, "");
      listed.push_back(entry);
    } else {
      TextCleaners::replaceAllNoCase(out, a.raw, a.absolute);
    }
  }
  files.clear();
  for (size_t i = 0; i < listed.size(); ++i) files += (i ? "|" : "") + listed[i];
  return out;
}

std::string ContentPictures::replaceSwfFile(std::string_view content, std::string_view pageUrl) {
  std::string out(content);
  if (content.empty() || content == kFalse || pageUrl.empty() || pageUrl == kFalse) return out;
  for (const Address& a : addresses(content, R"(<object.+?[^\>]>)", R"(value\s*=\s*.+?\.swf)", R"(value\s*=\s*)",
                                    pageUrl))
    if (a.absolute != kFalse) TextCleaners::replaceAllNoCase(out, a.raw, a.absolute);
  return out;
}

}  // namespace qw::collect
