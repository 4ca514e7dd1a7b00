#include "server/UploadRoots.h"

#include <string>
#include <vector>

#include "cms/UploadArea.h"
#include "host/db/Connection.h"
#include "host/db/Recordset.h"
#include "host/fs/Confine.h"

namespace qw::server {

namespace fs = std::filesystem;

int createUploadRoots(db::Connection& site, const fs::path& siteDir) {
  std::string installDir = "/", upFilesDir;
  auto config = site.query("SELECT InstallDir, UpFilesDir FROM QW_Config ORDER BY ID LIMIT 1");
  if (!config->eof()) {
    installDir = config->field("InstallDir").text();
    upFilesDir = config->field("UpFilesDir").text();
  }
  config->close();
  std::vector<std::string> channelDirs;
  for (int channel = 1; channel <= 3; ++channel) {
    auto row = site.query("SELECT UpFilesDir FROM QW_Channel WHERE ChannelID = ?", {Variant(channel)});
    channelDirs.push_back(cms::UploadArea::channelFolder(row->eof() ? upFilesDir : row->field("UpFilesDir").text(),
                                                         installDir));
  }
  const cms::UploadArea area(installDir, upFilesDir, channelDirs);
  int made = 0;
  for (const cms::UploadRoot& root : area.roots()) {
    const fs::path disk = (siteDir / root.path.substr(1)).lexically_normal();
    std::error_code ec;
    if (!qw::fs::pathInside(siteDir, disk) || fs::exists(disk, ec)) continue;
    if (fs::create_directories(disk, ec)) ++made;
  }
  return made;
}

}  // namespace qw::server
