#include "server/UploadRoots.h"

#include <string>
#include <vector>

#include "cms/UploadArea.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/Confine.h"

namespace qw::server {

namespace fs = std::filesystem;

namespace {

// The settings the upload roots are composed from.
struct StoredFolders {
  std::string installDir = "/", upFilesDir, beyondPicDir;
  std::vector<std::string> channelDirs;  // as stored: the channel row's, or the site's when it has none

  // The area of the folders with the installation at `install`.
  cms::UploadArea areaAt(const std::string& install) const {
    std::vector<std::string> dirs;
    for (const std::string& d : channelDirs) dirs.push_back(cms::UploadArea::channelFolder(d, install));
    return cms::UploadArea(install, upFilesDir, dirs);
  }
};

StoredFolders storedFolders(db::Connection& site) {
  StoredFolders s;
  auto config = site.query("SELECT InstallDir, UpFilesDir, BeyondPicDir FROM QW_Config ORDER BY ID LIMIT 1");
  if (!config->eof()) {
    s.installDir = config->field("InstallDir").text();
    s.upFilesDir = config->field("UpFilesDir").text();
    s.beyondPicDir = config->field("BeyondPicDir").text();
  }
  config->close();
  for (int channel = 1; channel <= 3; ++channel) {
    auto row = site.query("SELECT UpFilesDir FROM QW_Channel WHERE ChannelID = ?", {Variant(channel)});
    s.channelDirs.push_back(row->eof() ? s.upFilesDir : row->field("UpFilesDir").text());
    row->close();
  }
  return s;
}

}  // namespace

int createUploadRoots(db::Connection& site, const fs::path& siteDir) {
  const StoredFolders stored = storedFolders(site);
  const cms::UploadArea area = stored.areaAt(stored.installDir);
  int made = 0;
  for (const cms::UploadRoot& root : area.roots()) {
    const fs::path disk = (siteDir / root.path.substr(1)).lexically_normal();
    std::error_code ec;
    if (!qw::fs::pathInside(siteDir, disk) || fs::exists(disk, ec)) continue;
    if (fs::create_directories(disk, ec)) ++made;
  }
  return made;
}

std::vector<std::string> uploadFolders(db::Connection& site) {
  const StoredFolders stored = storedFolders(site);
  std::vector<std::string> folders;
  for (const std::string& install : {stored.installDir, std::string("/")}) {
    const cms::UploadArea area = stored.areaAt(install);
    for (const cms::UploadRoot& root : area.roots()) folders.push_back(root.path);
    // The folder the pictures of other sites are copied to (a collected
    // page's or a saved item's): outside files too. Never the installation
    // folder itself.
    const std::string base = area.installDir() == "/" ? "" : area.installDir();
    const auto remote = cms::UploadArea::tidy(base + "/" + stored.beyondPicDir);
    if (remote && *remote != "/" && *remote + "/" != area.installDir()) folders.push_back(*remote);
  }
  return folders;
}

}  // namespace qw::server
