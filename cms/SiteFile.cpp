/*
 * Each writer converts the text and hands the bytes to the fs layer; they differ in who maps the
 * path and in when the rename happens.
 */
#include "cms/SiteFile.h"

#include <utility>

#include "host/fs/FileIO.h"
#include "host/page/Server.h"
#include "host/text/CodePage.h"

namespace qw::cms {

bool writeSiteFile(Server& server, std::string_view sitePath, std::string_view text) {
  return writeMappedSiteFile(server.MapPath(sitePath), text);
}

bool writeMappedSiteFile(const std::string& diskPath, std::string_view text, fs::FileMark* mark) {
  // Conversion comes first, so "unchanged" is judged on the bytes as they lie on disk.
  return fs::writeFileIfChanged(diskPath, text::toCp936(text), mark);
}

bool writeMappedSiteFileBehind(const std::string& diskPath, std::string_view text, const std::string& owner,
                               std::function<void(const fs::FileMark*)> done) {
  return fs::writeFileIfChangedBehind(diskPath, text::toCp936(text), owner, std::move(done));
}

}  // namespace qw::cms
