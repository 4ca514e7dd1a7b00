// SiteFile: the one writer of the files the system publishes into the site
// folder (generated pages, paged lists, snippet files). Every such file goes
// through writeSiteFile.
//
// Rules kept here:
// - The site path is mapped by the request's Server, which refuses a path
//   that leaves the site folder (qw::Error).
// - The text is written in code page 936 (GB18030: the bytes of GB2312 for
//   every character GB2312 holds, nothing lost for the rest).
// - The file is written whole: a temporary file in the same folder, then a
//   rename over the old file, so a reader sees the old file or the new one,
//   never half of either, and a failed write leaves the old file.
// - A file that holds these bytes already is left as it is: no write, no
//   rename, so its modification time and inode stay and a copy to another
//   server or a cache in front moves only the pages that changed.
// - No folder is made: a missing folder is an error (76) to the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/fs/FileIO.h"

namespace qw {
class Server;
}

namespace qw::cms {

// Writes `text` to the site path `sitePath`; raises qw::Error on failure.
// True when the file was written, false when it held `text` already.
bool writeSiteFile(Server& server, std::string_view sitePath, std::string_view text);
// The same for `diskPath`, what the request's Server.MapPath gave for the
// site path (so confined to the site folder already). `mark`, when given,
// receives the mark of the very file that holds `text` now (see
// fs::writeFileIfChanged).
bool writeMappedSiteFile(const std::string& diskPath, std::string_view text, fs::FileMark* mark = nullptr);
// writeMappedSiteFile with the rename left to fs::WriteBehind under
// `owner` (see fs::writeFileIfChangedBehind for `done`).
bool writeMappedSiteFileBehind(const std::string& diskPath, std::string_view text, const std::string& owner,
                               std::function<void(const fs::FileMark*)> done);

}  // namespace qw::cms
